/*
 * Builds and paints the small parts the event cards share, and carries out the two things a user
 * can do with an event: open it or ask for a reminder. Opening hands the event to an EventBloc and
 * then pushes the details route. A reminder goes through the sign-in gate first and ends in
 * ReminderModal. The widgets take their colours and fonts from kitTheme, and their inner marks let
 * the mouse through so that the widget around them gets the tap.
 */
#include "features/events/presentation/widgets/event_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <stdexcept>

#include "core/common/widgets/furniture/gradient_text.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/rounded_button.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/router/navigation.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "features/events/presentation/widgets/set_reminder_modal.h"
#include "features/news/presentation/widgets/news_glyphs.h"

// --- EventDateChip ---

EventDateChip::EventDateChip(QString date, QWidget* parent) : QWidget(parent), date_(std::move(date)) {
  setObjectName(QStringLiteral("eventDateChip"));
  const ThemeData& theme = kitTheme(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 5, 12, 5);
  row->setSpacing(6);
  row->addWidget(new NewsGlyph(NewsGlyph::Kind::calendar, 14, theme.roles.rampOrange, this));
  TextStyle style = theme.bodySmall();
  style.font.setPixelSize(12);
  style.font.setWeight(QFont::DemiBold);
  auto* text = new GradientText(date_, style, kitOrangeToBlue(this), this);
  text->setObjectName(QStringLiteral("eventDate"));
  row->addWidget(text);
  // The dark look's ramp reads on its card: taken again when the look switches.
  kitFollowLook(this, [this, text] { text->setGradient(kitOrangeToBlue(this)); });
  // Fixed both ways, so a layout keeps the chip at its size hint instead of stretching the pill;
  // events::EventCard relies on the same hint when it places the chip by hand.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void EventDateChip::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.setBrush(theme.card());
  // A 1 px pen is centred on its path, so the box is pulled in by half a pixel to keep the whole
  // line inside the widget. A chip 28 high gives a box 27 high and a radius of 13.5, which makes
  // the ends full half circles.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

// --- EventPicture ---

EventPicture::EventPicture(QString image, int radius, QWidget* parent) : QWidget(parent), radius_(radius) {
  setObjectName(QStringLiteral("eventPicture"));
  setCursor(Qt::PointingHandCursor);
  image_ = new NetworkImage(this);
  image_->setObjectName(QStringLiteral("eventPictureImage"));
  image_->setFit(NetworkImage::Fit::cover);
  image_->setCornerRadius(radius);
  // The image covers the whole box; without this it would be the target of the release, and
  // `tapped` is emitted from this widget's own handler.
  image_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Until it has the picture the grey box shows through: no ring, no error mark.
  image_->hide();
  // Both results are connected before the path is set, so one reported straight away is not
  // missed.
  connect(image_, &NetworkImage::loaded, this, [this] { image_->show(); });
  connect(image_, &NetworkImage::failed, this, [this] { image_->hide(); });
  // With no file name nothing is requested: the image stays hidden and the calendar mark is
  // painted.
  if (!image.isEmpty()) image_->setStoragePath(kFolder, image);
}

// Asks the load status, not the visibility: a loaded picture on a page that is itself hidden still
// counts.
bool EventPicture::showsPicture() const { return image_->status() == NetworkImage::Status::loaded; }

void EventPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kitTheme(this).roles.skeletonBase);
  painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
  // An event without a picture shows a calendar mark, so the box still reads as the event's.
  if (!showsPicture()) {
    // At most 32, and no more than half the shorter side. A 140 by 112 box gives min(32, 56) = 32
    // with the mark's corner at (54, 40); a 40 by 40 box gives 20.
    const qreal side = std::min<qreal>(32, std::min(width(), height()) / 2.0);
    const QRectF mark(QPointF(width() / 2.0 - side / 2, height() / 2.0 - side / 2), QSizeF(side, side));
    paintKitGlyph(painter, KitGlyph::calendar, mark, kitTheme(this).roles.neutralMid);
  }
}

// The image is in no layout, so its size is kept equal to the box here.
void EventPicture::resizeEvent(QResizeEvent*) { image_->setGeometry(rect()); }

void EventPicture::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed even when the pointer has left it, so the
  // position is tested: dragging off the picture before letting go cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit tapped();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// --- EventGlyph ---

EventGlyph::EventGlyph(Kind kind, int size, QColor colour, QWidget* parent)
    : QWidget(parent), kind_(kind), colour_(std::move(colour)) {
  setObjectName(kind == Kind::bell ? QStringLiteral("bellGlyph") : QStringLiteral("checkCircleGlyph"));
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EventGlyph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The widget is a fixed square, so the width serves as the side and each coordinate below is a
  // fraction of it; the marks scale with the size given to the constructor.
  const qreal s = width();
  // One twelfth of the side, but not under 1.4: a 16 px glyph would get 1.33 and is raised to 1.4,
  // a 24 px one gets 2.
  QPen pen(colour_, std::max(1.4, s / 12));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (kind_ == Kind::bell) {
    QPainterPath bell;
    // Runs from the lower left corner along the base, up the right side to the crown at 0.16, and
    // down the left as its mirror image. The last curve ends on the starting point, which closes
    // the outline.
    bell.moveTo(0.2 * s, 0.72 * s);
    bell.lineTo(0.8 * s, 0.72 * s);
    bell.cubicTo(0.72 * s, 0.62 * s, 0.74 * s, 0.5 * s, 0.74 * s, 0.42 * s);
    bell.cubicTo(0.74 * s, 0.26 * s, 0.63 * s, 0.16 * s, 0.5 * s, 0.16 * s);
    bell.cubicTo(0.37 * s, 0.16 * s, 0.26 * s, 0.26 * s, 0.26 * s, 0.42 * s);
    bell.cubicTo(0.26 * s, 0.5 * s, 0.28 * s, 0.62 * s, 0.2 * s, 0.72 * s);
    painter.drawPath(bell);
    // The short stroke below the base is the clapper, the next one the stub on the crown.
    painter.drawLine(QPointF(0.44 * s, 0.86 * s), QPointF(0.56 * s, 0.86 * s));
    painter.drawLine(QPointF(0.5 * s, 0.1 * s), QPointF(0.5 * s, 0.16 * s));
  } else {
    painter.drawEllipse(QRectF(0.1 * s, 0.1 * s, 0.8 * s, 0.8 * s));
    QPainterPath tick;
    tick.moveTo(0.32 * s, 0.52 * s);
    tick.lineTo(0.45 * s, 0.64 * s);
    tick.lineTo(0.68 * s, 0.38 * s);
    painter.drawPath(tick);
  }
}

// --- Actions ---

namespace {

// Prefers the bloc provided around `context`. A null result and a std::logic_error from the lookup
// both fall through to the registered one; other exceptions reach the caller.
std::shared_ptr<EventBloc> eventBlocFor(const QWidget* context) {
  try {
    if (auto bloc = read<EventBloc>(context)) return bloc;
  } catch (const std::logic_error&) {
  }
  return serviceLocator().get<EventBloc>();
}

}  // namespace

QString eventImage(const Event& event) { return event.newsRef ? event.newsRef->image : QString(); }

void openReminder(QWidget* context, const QString& title, const QString& slug) {
  // Signing in may outlast the widget that asked. The callback holds a guarded pointer and its own
  // copies of the texts, and opens nothing once the widget is gone.
  QPointer<QWidget> guarded(context);
  requireSignIn(context, [guarded, title, slug] {
    if (guarded) ReminderModal::open(guarded, title, slug);
  });
}

RoundedButton* setReminderButton(const QString& title, const QString& slug, QWidget* parent) {
  const ThemeData& theme = kitTheme(parent);
  auto* button = new RoundedButton(QStringLiteral("Set Reminder"), {}, parent);
  button->setObjectName(QStringLiteral("setReminderButton"));
  button->setButtonHeight(34);
  button->setFixedHeight(34);
  button->setHugsLabel(14);
  // Half of the fixed height of 34, which rounds the ends fully; change the two together.
  button->setRadius(17);
  button->setColor(theme.primary());
  button->setTextColor(theme.onPrimary());
  button->setFontWeight(QFont::Medium);
  button->setPrefix(new EventGlyph(EventGlyph::Kind::bell, 16, theme.onPrimary()));
  QPointer<RoundedButton> self(button);
  // The button is itself the context for the sheet, so the sign-in gate and the overlay are looked
  // up from where it sits when it is pressed.
  button->setOnPressed([self, title, slug] {
    if (self) openReminder(self, title, slug);
  });
  return button;
}

void openEvent(QWidget* context, const Event& event, Navigation* router) {
  // Selected before the push, so the bloc has been handed the event by the time the details page
  // is asked for. The route carries just the slug, taken from `event`, which is why the cards
  // write their own slug into the copy they pass.
  eventBlocFor(context)->add(SetEvent{event});
  Navigation& target = router ? *router : navigationOf(context);
  target.pushNamed(QStringLiteral("event-details"), {{QStringLiteral("slug"), event.slug}});
}

QWidget* reminderSetPill(QWidget* parent) {
  const ThemeData& theme = kitTheme(parent);
  auto* pill = new QWidget(parent);
  pill->setObjectName(QStringLiteral("reminderSetPill"));
  pill->setAttribute(Qt::WA_StyledBackground);
  // The id selector keeps the fill and the radius on the pill itself; a bare rule would also apply
  // to the label and glyph inside it.
  pill->setStyleSheet(
      QStringLiteral("#reminderSetPill{background:%1;border-radius:17px;}").arg(kitCss(theme.roles.pillSuccessFill)));
  pill->setFixedHeight(34);
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(14, 0, 12, 0);
  row->setSpacing(6);
  auto* label = new QLabel(QStringLiteral("Reminder set"), pill);
  label->setObjectName(QStringLiteral("reminderSetLabel"));
  QFont font = theme.bodySmall().font;
  font.setWeight(QFont::Medium);
  label->setFont(font);
  // The label's green, deepened where the pale pill would swallow it.
  const QColor ink = kitReadableOn(theme.roles.pillSuccessLabel, theme.roles.pillSuccessFill);
  label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(kitCss(ink)));
  row->addWidget(label);
  row->addWidget(new EventGlyph(EventGlyph::Kind::checkCircle, 16, ink, pill));
  pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return pill;
}
