#pragma once

#include <QTextBrowser>
#include <QUrl>

// Service-provided HTML at 14 px with red links; a link opens only when it is https on the
// service's own host (the parsed scheme and host, so look-alike hosts do not pass).
class HtmlText : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HtmlText(QString html, QWidget* parent = nullptr);

  // Whether a tapped link may be opened.
  static bool mayOpen(const QUrl& link);
  // What a tap on the link does: opens it when allowed; true when it was handed on.
  bool activate(const QUrl& link);

 signals:
  // A link was handed to the URL launcher.
  void linkOpened(const QUrl& link);

 protected:
  // Loads nothing: QTextBrowser and its document would otherwise read local files named by the
  // HTML (an image's file: or relative source).
  QVariant loadResource(int type, const QUrl& name) override;
};
