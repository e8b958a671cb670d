#include "features/test/presentation/widgets/ai_explanation/ai_button.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QVariantAnimation>
#include <algorithm>

#include "core/common/widgets/furniture/kit_theme.h"
#include "features/test/presentation/widgets/ai_explanation/three_dots_loader.h"

namespace {

constexpr int kIconSize = 18;
// Between the pill's ends and what it shows.
constexpr int kPadding = 16;

QEasingCurve bezier(QPointF c1, QPointF c2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(c1, c2, {1.0, 1.0});
  return curve;
}

// A four-pointed star with its centre at `c` and arms `r` long.
QPainterPath star(QPointF c, qreal r) {
  QPainterPath path;
  const qreal w = r * 0.28;
  path.moveTo(c.x(), c.y() - r);
  path.quadTo(c.x() + w, c.y() - w, c.x() + r, c.y());
  path.quadTo(c.x() + w, c.y() + w, c.x(), c.y() + r);
  path.quadTo(c.x() - w, c.y() + w, c.x() - r, c.y());
  path.quadTo(c.x() - w, c.y() - w, c.x(), c.y() - r);
  return path;
}

}  // namespace

QIcon sparkleIcon(const QColor& color) {
  constexpr int kSize = 48;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPath(star({19, 29}, 17));
  painter.drawPath(star({37, 10}, 9));
  painter.drawPath(star({38, 38}, 7));
  return QIcon(pixmap);
}

AiButton::AiButton(QString label, QIcon icon, int height, int borderRadius, QWidget* parent)
    : QPushButton(parent),
      label_(std::move(label)),
      icon_(std::move(icon)),
      height_(height),
      borderRadius_(borderRadius) {
  setObjectName(QStringLiteral("AiButton"));
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(height_);
  setAccessibleName(label_);

  // The two contents lie on one face inside the pill's padding: a stacked layout gives its
  // widgets its whole rectangle, margins or not, which would put the sparkles into the round end.
  auto* padding = new QHBoxLayout(this);
  padding->setContentsMargins(kPadding, 0, kPadding, 0);
  auto* face = new QWidget(this);
  face->setAttribute(Qt::WA_TransparentForMouseEvents);
  padding->addWidget(face);
  auto* stack = new QStackedLayout(face);
  stack->setStackingMode(QStackedLayout::StackAll);

  labelContent_ = new QWidget(face);
  labelContent_->setObjectName(QStringLiteral("label"));
  auto* row = new QHBoxLayout(labelContent_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addStretch();
  iconLabel_ = new QLabel(labelContent_);
  iconLabel_->setFixedSize(kIconSize, kIconSize);
  row->addWidget(iconLabel_);
  textLabel_ = new QLabel(label_, labelContent_);
  textLabel_->setObjectName(QStringLiteral("labelText"));
  QFont f = textLabel_->font();
  f.setPixelSize(14);
  f.setWeight(QFont::DemiBold);
  textLabel_->setFont(f);
  row->addWidget(textLabel_);
  row->addStretch();

  auto* loaderBox = new QWidget(face);
  auto* loaderRow = new QHBoxLayout(loaderBox);
  loaderRow->setContentsMargins(0, 0, 0, 0);
  loader_ = new ThreeDotsLoader(loaderBox);
  loaderRow->addWidget(loader_, 0, Qt::AlignCenter);

  // Presses belong to the button, not to what it shows.
  labelContent_->setAttribute(Qt::WA_TransparentForMouseEvents);
  loaderBox->setAttribute(Qt::WA_TransparentForMouseEvents);
  stack->addWidget(labelContent_);
  stack->addWidget(loaderBox);

  labelOpacity_ = new QGraphicsOpacityEffect(labelContent_);
  labelOpacity_->setOpacity(1.0);
  labelContent_->setGraphicsEffect(labelOpacity_);
  loaderOpacity_ = new QGraphicsOpacityEffect(loaderBox);
  loaderOpacity_->setOpacity(0.0);
  loaderBox->setGraphicsEffect(loaderOpacity_);
  loaderBox->hide();

  fade_ = new QVariantAnimation(this);
  fade_->setStartValue(0.0);
  fade_->setEndValue(1.0);
  fade_->setDuration(kFadeMs);
  connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    static const QEasingCurve easeOut = bezier({0.0, 0.0}, {0.58, 1.0});
    static const QEasingCurve easeIn = bezier({0.42, 0.0}, {1.0, 1.0});
    const qreal v = value.toReal();
    QGraphicsOpacityEffect* incoming = loading_ ? loaderOpacity_ : labelOpacity_;
    QGraphicsOpacityEffect* outgoing = loading_ ? labelOpacity_ : loaderOpacity_;
    incoming->setOpacity(easeOut.valueForProgress(v));
    outgoing->setOpacity(easeIn.valueForProgress(1.0 - v));
  });
  connect(fade_, &QVariantAnimation::finished, this,
          [this] { (loading_ ? labelContent_ : loader_->parentWidget())->hide(); });

  restyle();
}

QString AiButton::label() const { return label_; }

QSize AiButton::sizeHint() const {
  return {kPadding + std::max(labelContent_->sizeHint().width(), loader_->sizeHint().width()) + kPadding, height_};
}

QString AiButton::currentKey() const { return loading_ ? QStringLiteral("loader") : QStringLiteral("label"); }

void AiButton::setLoading(bool loading) {
  if (loading_ == loading) return;
  loading_ = loading;
  // Disabled while loading, so a second press starts nothing.
  setEnabled(!loading_);
  crossFade();
}

void AiButton::crossFade() {
  fade_->stop();
  labelContent_->show();
  loader_->parentWidget()->show();
  fade_->start();
}

void AiButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) restyle();
}

void AiButton::restyle() {
  const ThemeData& theme = kitTheme(this);
  const QColor foreground = theme.onSurface();
  const int radius = std::min(borderRadius_, height_ / 2);
  // The surface-coloured pill vanishes into the sheet's own fill: a brand outline draws it, in
  // place of the raised look's shadow, and reads against the sheet in either look. While it thinks
  // (and takes no press) the pill is filled with the brand, on which the loader's light dots and
  // text read; a faint grey would leave them white on near-white.
  const QString css = QStringLiteral(
                          "QPushButton#AiButton { background: %1; border: 1px solid %2; border-radius: %3px;"
                          " padding: 0; }"
                          "QPushButton#AiButton:disabled { background: %4; }")
                          .arg(kitCss(theme.surface()), kitCss(theme.brandOnCard()))
                          .arg(radius)
                          .arg(kitCss(theme.primary()));
  if (styleSheet() != css) setStyleSheet(css);
  QPalette palette = textLabel_->palette();
  palette.setColor(QPalette::WindowText, foreground);
  textLabel_->setPalette(palette);
  const QIcon icon = icon_.isNull() ? sparkleIcon(foreground) : icon_;
  iconLabel_->setPixmap(icon.pixmap(kIconSize, kIconSize));
}
