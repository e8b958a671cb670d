/*
 * Draws a tinted, rounded row by hand and turns a left click or a Return, Enter or Space press
 * into one signal. The title is a child label in a layout, so Qt handles its wrapping, while the
 * background, the overlay and the chevron are painted beneath it. The mouse handlers flip the
 * pressed flag and ask for a repaint, and the colours are read from the theme at each paint.
 */
#include "features/study/presentation/widgets/action_list.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

namespace {
constexpr int kRowRadius = 12;
constexpr int kChevron = 16;
}  // namespace

ActionList::ActionList(QString title, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ActionList"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  auto* row = new QHBoxLayout(this);
  // Inner spacing 16; the chevron is painted in the right margin.
  row->setContentsMargins(16, 16, 16 + kChevron + 8, 16);
  title_ = new QLabel(std::move(title), this);
  title_->setObjectName(QStringLiteral("title"));
  // Faculty and course titles come from the service: shown as written.
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  title_->setFont(textBoldMd(this, 500).font);
  // Lets a press on the text fall through to the row, whose own handlers then see it like a press
  // on the bare tint.
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(title_, 1);
}

QString ActionList::title() const { return title_->text(); }
QColor ActionList::fill() const { return kitTheme(this).roles.chipFill; }
QColor ActionList::chevron() const { return kitTheme(this).roles.captionText; }

void ActionList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill());
  const QRectF box(rect());
  p.drawRoundedRect(box, kRowRadius, kRowRadius);
  if (pressed_ || hasFocus()) {
    p.setBrush(kitTheme(this).roles.pressOverlay);
    p.drawRoundedRect(box, kRowRadius, kRowRadius);
  }
  // With the layout's right margin of 40 the title ends 8 pixels before the chevron: in a row 300
  // wide the title stops at 260 and the chevron spans 268 to 284.
  paintKitGlyph(p, KitGlyph::chevron,
                QRectF(width() - 16 - kChevron, height() / 2.0 - kChevron / 2.0, kChevron, kChevron), chevron());
}

void ActionList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  update();
}

void ActionList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = false;
  update();
  // Qt sends the release to the widget that took the press, even when the pointer has left it, so
  // dragging off the row before letting go cancels the tap.
  if (rect().contains(event->position().toPoint())) emit tapped();
}

void ActionList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit tapped();
    return;
  }
  // The base class ignores keys it has no use for, which lets them travel on to the parent.
  QWidget::keyPressEvent(event);
}
