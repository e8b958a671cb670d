#include "features/test/presentation/pages/setup/setup_page.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/theme/responsive.h"

SetupPage::SetupPage(QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  frame_ = new QVBoxLayout;
  frame_->setContentsMargins(24, 0, 24, 0);
  outer->addLayout(frame_);
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The choices come into view as Tab reaches them: the page is no stop of its own, where the
  // keyboard would rest unseen.
  scroll_->setFocusPolicy(Qt::NoFocus);
  outer->addWidget(scroll_, 1);
  builtDesktop_ = desktop();
}

bool SetupPage::desktop() const {
  const QWidget* sizing = parentWidget() && width() < 10 ? parentWidget() : this;
  return Responsive::isDesktop(sizing);
}

QVBoxLayout* SetupPage::freshBody() {
  if (body_) {
    body_->hide();
    body_->deleteLater();
    if (scroll_->widget() == body_) scroll_->takeWidget();
  }
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("setupBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  body_ = body;
  builtDesktop_ = desktop();
  return column;
}

void SetupPage::rebuild() {
  // A choice made down the page (a test mode, a subject) rebuilds the body: the student stays
  // where they were instead of being thrown back to the top.
  const int scrolled = scroll_->verticalScrollBar()->value();
  // So does the keyboard: a choice made with the keys (a mode, a check, a subject's removal) leaves
  // it on the same control of the new content, not on whatever Tab would reach after the old one.
  FocusPlace place;
  QWidget* focus = QApplication::focusWidget();
  if (body_ && focus && body_->isAncestorOf(focus)) {
    place = FocusPlace(this, focus);
    // Held by the page meanwhile: hidden with the keyboard, the old content would hand it on.
    setFocus(Qt::OtherFocusReason);
  }
  build();
  // Put on show only once built: a view added to a shown content outside a layout would stay hidden.
  if (body_ && scroll_->widget() != body_) {
    scroll_->setWidget(body_);
    body_->show();
    // Size the new body now, so that the scroll range is there to restore the position into.
    QEvent layoutRequest(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scroll_, &layoutRequest);
    scroll_->verticalScrollBar()->setValue(scrolled);
  }
  if (QWidget* control = place.control()) control->setFocus(Qt::OtherFocusReason);
}

QBoxLayout* SetupPage::columns() const {
  if (desktop()) {
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    return row;
  }
  auto* column = new QVBoxLayout;
  column->setSpacing(16);
  return column;
}

void SetupPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (body_ && desktop() != builtDesktop_) rebuild();
}

QColor greyColour(const QWidget* context) { return kitTheme(context).roles.noteText; }

QString greyStyle(const QWidget* context) {
  return QStringLiteral("color:%1;font-size:13px;").arg(greyColour(context).name());
}

QLabel* setupText(const QString& text, const QString& style, QWidget* parent, const QString& objectName) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(style);
  label->setWordWrap(true);
  if (!objectName.isEmpty()) label->setObjectName(objectName);
  return label;
}

QWidget* setupHeading(KitGlyph glyph, const QString& text, const QString& style, QWidget* parent, bool glyphAfter) {
  auto* heading = new QWidget(parent);
  auto* row = new QHBoxLayout(heading);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  QLabel* icon = kitGlyphLabel(glyph, 16, kitTheme(parent).primary(), heading);
  QLabel* label = setupText(text, style, heading);
  label->setWordWrap(false);
  row->addWidget(glyphAfter ? label : icon);
  row->addWidget(glyphAfter ? icon : label);
  row->addStretch(1);
  return heading;
}

QWidget* summaryBox(QWidget* parent, QVBoxLayout** column) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("summaryBox"));
  box->setAttribute(Qt::WA_StyledBackground);
  box->setProperty("card", true);  // the app sheet's outlined card, in the theme's colours
  *column = new QVBoxLayout(box);
  (*column)->setContentsMargins(16, 16, 16, 16);
  (*column)->setSpacing(8);
  return box;
}
