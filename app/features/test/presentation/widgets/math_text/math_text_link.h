#pragma once

#include "features/test/presentation/widgets/math_text/math_html_view.h"

// HTML with TeX maths for syllabus details and product descriptions: headings, lists with a
// right-pointing triangle, a fixed paragraph style and tappable links. An http(s) link opens in
// the system's browser; any other shows "Could not launch " and the address in a snack bar.
class MathTextLink : public MathHtmlView {
  Q_OBJECT

 public:
  static inline const QString kListMarker = QStringLiteral("\u25B8 ");

  explicit MathTextLink(QString text, QWidget* parent = nullptr);

  // What a tap on a link does (the views call it; public so it can be driven directly).
  void linkTapped(const QString& address) override;

 signals:
  // The link was handed to the system's URL launcher.
  void linkOpened(const QString& address);

 protected:
  QString documentStyleSheet(bool dark) const override;
  void finishDocument(MathDocument& document) const override;
  bool tappableLinks() const override { return true; }
};
