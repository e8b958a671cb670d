/*
 * Paints a scrim whose strength follows an animated opacity. The visible flag flips at once and
 * decides who gets the mouse, while the opacity catches up over the fade.
 */
#include "core/common/widgets/furniture/overlay_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "core/common/widgets/furniture/kit_theme.h"

OverlayWidget::OverlayWidget(bool visible, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), visible_(visible), opacity_(visible ? 1.0 : 0.0), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("OverlayWidget"));
  setAttribute(Qt::WA_TransparentForMouseEvents, !visible_);
  fade_ = new QVariantAnimation(this);
  fade_->setDuration(kFadeMs);
  connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    opacity_ = value.toReal();
    update();
  });
}

void OverlayWidget::setOverlayVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  setAttribute(Qt::WA_TransparentForMouseEvents, !visible_);
  fade_->stop();
  // Starts from the opacity reached so far, so a turn midway makes no jump: hidden at 0.4, it runs
  // from 0.4 to 0.
  fade_->setStartValue(opacity_);
  fade_->setEndValue(visible_ ? 1.0 : 0.0);
  fade_->start();
}

void OverlayWidget::paintEvent(QPaintEvent*) {
  if (opacity_ <= 0) return;
  QPainter p(this);
  // Full opacity gives half of 255; at 0.5 the alpha is 63.75, rounded to 64.
  p.fillRect(rect(), kitWithAlpha(kitTheme(this).roles.scrim, qRound(127.5 * opacity_)));
}

void OverlayWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (visible_ && event->button() == Qt::LeftButton && onTap_) onTap_();
}
