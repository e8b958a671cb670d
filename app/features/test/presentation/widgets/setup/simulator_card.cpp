/*
 * Paints a card that leads to a simulator's set-up page, its look chosen from a type word and the
 * current brightness. Each paint derives colours and picture names afresh through fromType(),
 * draws the face with paintSimulatorFace() and lays the title and description over it. A click or
 * a key goes to tap(), which leaves it to the sign-in gate whether the simulator is stored and the
 * route pushed. The auth bloc's state sets only how faded the face is.
 */
#include "features/test/presentation/widgets/setup/simulator_card.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/common/widgets/furniture/asset_picture.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/theme/simulator_colours.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"

namespace {

QString picture(const QString& name) { return QStringLiteral("assets/images/") + name; }

}  // namespace

SimulatorUIConfig SimulatorUIConfig::fromType(const QString& type, bool dark) {
  SimulatorUIConfig config;
  // Any word outside these four takes the JAMB pictures, while the colours are looked up with the
  // word as given. So "waec" in the dark gets waec-simulator.png with bg-custom-dark.png, and
  // "jamb" in the light gets jamb-simulator.png with bg-jamb.png.
  const bool jamb = type != QLatin1String("waec") && type != QLatin1String("neco") && type != QLatin1String("custom") &&
                    type != QLatin1String("challenge");
  config.icon = picture((jamb ? QStringLiteral("jamb") : type) + QStringLiteral("-simulator.png"));
  const QString backdrop = jamb ? QStringLiteral("bg-jamb") : QStringLiteral("bg-custom");
  config.backgroundImage = picture(backdrop + (dark ? QStringLiteral("-dark.png") : QStringLiteral(".png")));
  const SimulatorColours colours = simulatorColourRow(kSimulatorCardColours, type).in(dark);
  config.background = colours.background;
  config.border = colours.border;
  config.titleColor = colours.title;
  config.textColor = colours.text;
  return config;
}

Simulator simulatorFromType(const QString& type) { return enumFromName<Simulator>(type).value_or(Simulator::jamb); }

SimulatorCard::SimulatorCard(QString title, QString description, QString route, QString type, QWidget* parent,
                             std::shared_ptr<AuthBloc> authBloc, std::shared_ptr<ClassroomCubit> classroom)
    : QWidget(parent),
      title_(std::move(title)),
      description_(std::move(description)),
      route_(std::move(route)),
      type_(std::move(type)),
      authBloc_(authBloc ? std::move(authBloc) : read<AuthBloc>(parent)),
      classroom_(classroom ? std::move(classroom) : read<ClassroomCubit>(parent)) {
  setObjectName(QStringLiteral("simulatorCard_") + type_);
  setFixedHeight(kHeight);
  setMinimumWidth(320);
  setCursor(Qt::PointingHandCursor);
  // The same 12 as the corners drawn in paintSimulatorFace(); change them together.
  setProperty("focusRadius", 12);
  tapsOnKeys(this, [this] { tap(); });
  // Signing in or out alters only the opacity, so a repaint is enough.
  connect(authBloc_.get(), &StateNotifier::changed, this, [this] { update(); });
}

qreal SimulatorCard::cardOpacity() const {
  // Every state but AuthSuccess counts as a guest.
  return std::holds_alternative<AuthSuccess>(authBloc_->state()) ? 1.0 : kGuestOpacity;
}

void SimulatorCard::tap() {
  requireSignIn(this, [this] {
    // The simulator is set before the route is pushed, so the page that opens already finds the
    // choice in the cubit.
    classroom_->setSimulator(simulatorFromType(type_));
    navigationOf(this).pushNamed(route_);
  });
}

void SimulatorCard::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed, even outside it; the bounds check lets a
  // student drag off the card to cancel.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void paintSimulatorFace(QPainter& p, const QWidget* card, const SimulatorUIConfig& config, const QString& type,
                        const QRectF& icon, qreal badgeRadius, int initialSize) {
  const int width = card->width();
  const int height = card->height();
  // The half-pixel inset puts the 1-pixel border on whole pixels: a card 320 by 98 gets a box from
  // 0.5 to 319.5 and from 0.5 to 97.5.
  const QRectF box = QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath clip;
  clip.addRoundedRect(box, 12, 12);
  // Set before the backdrop is drawn, whose square corner would otherwise stick out past the
  // rounded one.
  p.setClipPath(clip);
  p.setPen(QPen(config.border, 1));
  p.setBrush(config.background);
  p.drawRoundedRect(box, 12, 12);
  const bool left = type == QLatin1String("jamb");
  const QPixmap backdrop = assetPicture(config.backgroundImage, QSize(height, height));
  if (!backdrop.isNull()) {
    // Measured in the card's own units: at a pixel ratio of 2, a pixmap 196 pixels tall counts as
    // 98. Raw pixels would misplace it.
    const QSizeF size = backdrop.deviceIndependentSize();
    p.drawPixmap(QPointF(left ? 0 : width - size.width(), height - size.height()), backdrop);
  }
  if (paintAssetPicture(p, config.icon, icon)) return;
  // Without the picture: a rounded badge with the simulator's initial.
  p.setPen(Qt::NoPen);
  p.setBrush(config.border);
  p.drawRoundedRect(icon, badgeRadius, badgeRadius);
  QFont badge = card->font();
  badge.setPixelSize(initialSize);
  badge.setWeight(QFont::Bold);
  p.setFont(badge);
  p.setPen(config.titleColor);
  p.drawText(icon, Qt::AlignCenter, type.left(1).toUpper());
}

void SimulatorCard::paintEvent(QPaintEvent*) {
  const SimulatorUIConfig config = SimulatorUIConfig::fromType(type_, kitIsDark(this));
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(cardOpacity());
  const QRectF icon(16, (height() - 64) / 2.0, 64, 64);
  paintSimulatorFace(p, this, config, type_, icon, 16, 26);
  p.setPen(config.titleColor);
  // A guest's card fades its fill and badge; its title and text stay whole, so that the student
  // reads what signing in opens.
  p.setOpacity(1.0);
  // The icon spans 16 to 80, so the text starts at 94; on a card 320 wide that leaves 320 - 94 -
  // 16 = 210 for it.
  const qreal x = icon.right() + 14;
  const qreal textWidth = width() - x - 16;
  QFont title = font();
  title.setPixelSize(16);
  title.setWeight(QFont::DemiBold);
  p.setFont(title);
  const QFontMetricsF titleMetrics(title);
  p.drawText(QRectF(x, 22, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
             titleMetrics.elidedText(title_, Qt::ElideRight, textWidth));
  QFont text = font();
  text.setPixelSize(10);
  text.setWeight(QFont::Medium);
  p.setFont(text);
  p.setPen(config.textColor);
  const QFontMetricsF textMetrics(text);
  // The box is two lines tall and drawText() clips to it, so a longer description loses its
  // further lines.
  p.drawText(QRectF(x, 24 + titleMetrics.height(), textWidth, textMetrics.lineSpacing() * 2),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description_);
}
