/*
 * Cross-fades two views of one title as the bar's height changes. setExtents() turns the heights
 * into a single number, collapsed_, and apply() writes it to one opacity effect and its complement
 * to the other, so the two sum to 1. The expanded effect sits on the background when there is one
 * and on the large title otherwise, so large_ stays null beside a background. Geometry is set by
 * hand in resizeEvent().
 */
#include "core/common/widgets/furniture/simple_flexible.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <algorithm>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

qreal SimpleFlexible::collapseProgress(qreal current, qreal minimum, qreal maximum) {
  const qreal range = maximum - minimum;
  // A bar with no room to collapse counts as fully collapsed, which also avoids a division by
  // zero.
  if (range <= 0) return 1;
  return std::clamp(1 - (current - minimum) / range, 0.0, 1.0);
}

qreal SimpleFlexible::collapsedOpacity(qreal current, qreal minimum, qreal maximum) {
  const qreal t = collapseProgress(current, minimum, maximum);
  const qreal range = maximum - minimum;
  // Heights from 56 to 256 give a range of 200 and begin = 1 - 56 / 200 = 0.72; at height 84, t is
  // 0.86 and the opacity (0.86 - 0.72) / 0.28 = 0.5. A range under 56 clamps begin to 0, so the
  // fade takes the whole collapse.
  const qreal begin = range > 0 ? std::max(0.0, 1 - kFadeSpan / range) : 0.0;
  if (begin >= 1) return t >= 1 ? 1 : 0;
  return std::clamp((t - begin) / (1 - begin), 0.0, 1.0);
}

SimpleFlexible::SimpleFlexible(QString title, QWidget* background, QWidget* parent)
    : QWidget(parent), title_(title), background_(background) {
  setObjectName(QStringLiteral("SimpleFlexible"));
  expandedEffect_ = new QGraphicsOpacityEffect(this);
  collapsedEffect_ = new QGraphicsOpacityEffect(this);
  small_ = new QLabel(title, this);
  small_->setObjectName(QStringLiteral("collapsedTitle"));
  if (background_) {
    background_->setParent(this);
    background_->lower();
    background_->setGraphicsEffect(expandedEffect_);
    small_->setFont(textBoldMd(parent).font);
    small_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(kitTheme(this).roles.onColour)));
    small_->setWordWrap(true);
    small_->setFixedWidth(200);
    small_->setMaximumHeight(2 * small_->fontMetrics().lineSpacing());
  } else {
    large_ = new QLabel(title, this);
    large_->setObjectName(QStringLiteral("expandedTitle"));
    large_->setFont(textDisplayLg(parent).font);
    large_->setGraphicsEffect(expandedEffect_);
    small_->setFont(textBoldLg(parent).font);
    small_->setAlignment(Qt::AlignCenter);
  }
  small_->setGraphicsEffect(collapsedEffect_);
  apply();
}

void SimpleFlexible::setExtents(qreal current, qreal minimum, qreal maximum) {
  collapsed_ = collapsedOpacity(current, minimum, maximum);
  apply();
}

void SimpleFlexible::setTitle(const QString& title) {
  title_ = title;
  small_->setText(title);
  if (large_) large_->setText(title);
  // The full title has just replaced the shortened one, so it must be cut again; the handler
  // ignores its event, hence the null.
  if (background_) resizeEvent(nullptr);
}

void SimpleFlexible::apply() {
  expandedEffect_->setOpacity(expandedOpacity());
  collapsedEffect_->setOpacity(collapsed_);
}

void SimpleFlexible::resizeEvent(QResizeEvent*) {
  if (background_) {
    background_->setGeometry(rect());
    const int h = small_->sizeHint().height();
    small_->setGeometry(70, (height() - h) / 2, 200, h);
    // At most two lines of 200: what does not fit is cut with an ellipsis.
    const QFontMetrics metrics = small_->fontMetrics();
    // Cuts from title_, not from the label's text, which may already be shortened. Two average
    // characters are held back from the 400 pixels, since wrapping between words leaves the first
    // line partly empty.
    small_->setText(metrics.elidedText(title_, Qt::ElideRight, 2 * 200 - 2 * metrics.averageCharWidth()));
    return;
  }
  // The contents margins keep the large title clear of a toolbar row over the bar.
  const QMargins margins = contentsMargins();
  // The 48 is the 24 kept free on both sides; qMax stops a narrow bar from giving a negative
  // width.
  large_->setGeometry(24 + margins.left(), 16 + margins.top(), qMax(0, width() - 48 - margins.left() - margins.right()),
                      large_->sizeHint().height());
  small_->setGeometry(0, 0, width(), height());
}
