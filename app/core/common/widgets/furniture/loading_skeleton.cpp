/*
 * Paints a placeholder card whose shapes share one moving gradient. The shape chosen at
 * construction fixes the height and decides what lead and bars return; both are worked out from
 * the current width on each call, so resizing needs no extra state. Showing the widget starts an
 * endless animation, each tick stores the phase and asks for a repaint, and hiding stops it.
 */
#include "core/common/widgets/furniture/loading_skeleton.h"

#include <QPainter>
#include <QVariantAnimation>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

namespace {
constexpr int kPad = 16;
}

LoadingSkeleton::LoadingSkeleton(Shape shape, QWidget* parent) : QWidget(parent), shape_(shape) {
  // Indexed by the shape's value, so the names must stay in the order of the enum.
  static const char* const names[] = {"LoadingSkeletonListCard", "LoadingSkeletonProfileBox", "LoadingSkeletonVideoBox",
                                      "LoadingSkeletonListActionCard"};
  setObjectName(QString::fromLatin1(names[int(shape)]));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  switch (shape) {
    // Padding above and below the 48 high circle: 80 in all.
    case Shape::listCard: setFixedHeight(2 * kPad + 48); break;
    case Shape::profileBox: setFixedHeight(300); break;
    case Shape::videoBox: setFixedHeight(80); break;
    case Shape::listActionCard: setFixedHeight(2 * kPad + 16); break;
  }
  setMinimumWidth(240);
  // The band sweeps only while shown, so hidden skeletons cost nothing.
  sweep_ = new QVariantAnimation(this);
  sweep_->setStartValue(0.0);
  sweep_->setEndValue(1.0);
  sweep_->setDuration(1500);
  sweep_->setLoopCount(-1);
  connect(sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    phase_ = value.toReal();
    update();
  });
}

bool LoadingSkeleton::isSweeping() const { return sweep_->state() == QAbstractAnimation::Running; }

// Starting a stopped animation rewinds it, so each show begins with the band at the left.
void LoadingSkeleton::showEvent(QShowEvent*) { sweep_->start(); }
void LoadingSkeleton::hideEvent(QHideEvent*) { sweep_->stop(); }

QRectF LoadingSkeleton::lead() const {
  switch (shape_) {
    case Shape::listCard:
    case Shape::profileBox: return {kPad, kPad, 48, 48};
    case Shape::videoBox: return {10, 10, 80, 60};
    case Shape::listActionCard: return {};
  }
  return {};
}

QList<QRectF> LoadingSkeleton::bars() const {
  if (shape_ == Shape::listActionCard) return {QRectF(kPad, kPad, 200, 16)};
  const QRectF first = lead();
  const qreal left = first.right() + 12;
  // Centres the 16 high bar, the gap of 8 and the 14 high bar, 38 together, on the lead: for a
  // list card 16 + (48 - 38) / 2 = 21.
  const qreal top = first.top() + (first.height() - 16 - 8 - 14) / 2;
  // The first bar runs to the right padding and never gets a negative width: 240 wide with left at
  // 76 leaves 148.
  return {QRectF(left, top, qMax<qreal>(0, width() - kPad - left), 16), QRectF(left, top + 16 + 8, 100, 14)};
}

QColor LoadingSkeleton::cardColour() const {
  if (shape_ == Shape::listCard) return Qt::transparent;
  if (shape_ == Shape::listActionCard) return kitTheme(this).roles.paleFill;
  return roundBorder(brightnessOf(this)).color;
}

void LoadingSkeleton::paintEvent(QPaintEvent*) {
  const BoxDecoration card = roundBorder(brightnessOf(this));
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(card.borderColor, card.borderWidth));
  p.setBrush(cardColour());
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), card.radius, card.radius);
  // A lighter band, a third of the width, crossing from left to right.
  const qreal band = width() / 3.0;
  // The centre goes from one band before the left edge to one past the right: 300 wide, from -100
  // to 400. At both ends the gradient lies wholly outside, so the loop's jump back is not seen.
  const qreal centre = -band + phase_ * (width() + 2 * band);
  QLinearGradient shimmer(centre - band, 0, centre + band, 0);
  const ThemeRoles& roles = kitTheme(this).roles;
  shimmer.setColorAt(0, roles.skeletonBase);
  shimmer.setColorAt(0.5, roles.skeletonShine);
  shimmer.setColorAt(1, roles.skeletonBase);
  p.setPen(Qt::NoPen);
  // The gradient is in widget coordinates, so the band crosses lead and bars as one.
  p.setBrush(shimmer);
  const QRectF first = lead();
  if (shape_ == Shape::videoBox)
    p.drawRoundedRect(first, 6, 6);
  else if (!first.isEmpty())
    p.drawEllipse(first);
  for (const QRectF& bar : bars()) p.drawRoundedRect(bar, 4, 4);
}
