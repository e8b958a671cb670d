#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QBoxLayout;
#include <QLabel>

#include "core/common/widgets/furniture/kit_glyph.h"
class QScrollArea;
class QVBoxLayout;

// The scrolling frame of the set-up and instruction pages: the content is rebuilt whole from the
// state holders, and the old content is deleted later, since a tap inside it may still be running.
class SetupPage : public QWidget {
  Q_OBJECT

 public:
  // The content on show (for tests and rebuilds).
  QWidget* body() const { return body_; }

 protected:
  explicit SetupPage(QWidget* parent);

  // Builds the content again and puts it on show; every subclass calls it at the end of its constructor.
  void rebuild();
  // Fills a fresh content (from freshBody) from the state holders.
  virtual void build() = 0;
  // A fresh, empty content in place of the old one; returns its column.
  QVBoxLayout* freshBody();
  // Side by side on the desktop layout, one under the other otherwise.
  QBoxLayout* columns() const;
  bool desktop() const;

  void resizeEvent(QResizeEvent* event) override;

  QVBoxLayout* frame_ = nullptr;  // above the scrolling content: views that must outlive a rebuild

 private:
  QScrollArea* scroll_ = nullptr;
  QPointer<QWidget> body_;
  bool builtDesktop_ = false;
};

// A label with a style sheet and, when given, an object name.
QLabel* setupText(const QString& text, const QString& style, QWidget* parent, const QString& objectName = {});
// A heading with the kit's icon in the brand red beside it: before the text, or after it when asked.
QWidget* setupHeading(KitGlyph glyph, const QString& text, const QString& style, QWidget* parent,
                      bool glyphAfter = false);
// The heading, grey and small styles the pages share.
inline const QString kHeadingStyle = QStringLiteral("font-size:18px;font-weight:600;");
// The grey of the small notes: a deep grey on the light look's white, the theme's muted text on
// the dark look's surfaces and cards.
QColor greyColour(const QWidget* context);
QString greyStyle(const QWidget* context);
inline const QString kBoldStyle = QStringLiteral("font-size:14px;font-weight:600;");
// A rounded bordered box for the summaries, with its column.
QWidget* summaryBox(QWidget* parent, QVBoxLayout** column);
