#include "features/events/presentation/widgets/event_cards.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/rounded_button.h"
#include "features/events/presentation/widgets/event_widgets.h"

namespace {

QLabel* makeTitle(const QString& text, QWidget* parent) {
  const ThemeData& theme = kitTheme(parent);
  // Two whole lines at most, the second ending in an ellipsis; the whole title is in the tooltip.
  auto* label = new ClampedLabel(text, 2, parent);
  label->setObjectName(QStringLiteral("eventTitle"));
  QFont font = theme.bodyMedium().font;
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  label->setCursor(Qt::PointingHandCursor);
  // Cards are often built before they are placed in a dark page: the colour follows where it shows.
  // The card is watched, not the label: a label with a style sheet of its own no longer hears of
  // its parents' palettes, and the card paints its ground in the card's look.
  kitFollowLook(parent, [label, parent] {
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(kitCss(kitTheme(parent).onSurface())));
  });
  return label;
}

void paintCard(QWidget* card) {
  const ThemeData& theme = kitTheme(card);
  QPainter painter(card);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(theme.roles.cardBorder, 1));
  painter.setBrush(theme.card());
  painter.drawRoundedRect(QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

bool isTap(QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

// --- EventCardDesktop ---

EventCardDesktop::EventCardDesktop(QString title, QString date, QString image, QString slug, Event event,
                                   QWidget* parent)
    : QWidget(parent), slug_(std::move(slug)), event_(std::move(event)) {
  setObjectName(QStringLiteral("eventCardDesktop"));
  // The keyboard opens the event as a tap on its title does; "Set Reminder" keeps its own keys.
  tapsOnKeys(this, [this] { open(); });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 12, 12);
  row->setSpacing(16);
  auto* column = new QVBoxLayout;
  column->setSpacing(10);
  title_ = makeTitle(title, this);
  title_->installEventFilter(this);
  column->addWidget(title_);
  column->addStretch(1);
  auto* foot = new QHBoxLayout;
  foot->setSpacing(12);
  chip_ = new EventDateChip(date, this);
  foot->addWidget(chip_, 0, Qt::AlignVCenter);
  foot->addStretch(1);
  reminder_ = setReminderButton(title, slug_, this);
  foot->addWidget(reminder_, 0, Qt::AlignVCenter);
  column->addLayout(foot);
  row->addLayout(column, 1);
  picture_ = new EventPicture(std::move(image), 10, this);
  picture_->setFixedSize(kPictureWidth, kPictureHeight);
  connect(picture_, &EventPicture::tapped, this, &EventCardDesktop::open);
  row->addWidget(picture_, 0, Qt::AlignVCenter);
}

void EventCardDesktop::open() {
  // The event as given, with the slug the row was built with.
  Event opened = event_;
  opened.slug = slug_;
  openEvent(this, opened, router_);
}

void EventCardDesktop::paintEvent(QPaintEvent*) { paintCard(this); }

bool EventCardDesktop::eventFilter(QObject* watched, QEvent* event) {
  if (watched == title_ && isTap(event)) {
    open();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// --- events::EventCard ---

namespace events {

EventCard::EventCard(QString title, QString date, QString image, QString slug, bool isReminderSet, Event event,
                     QWidget* parent)
    : QWidget(parent), slug_(std::move(slug)), event_(std::move(event)) {
  setObjectName(QStringLiteral("eventCard"));
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 10, 10, 14);
  column->setSpacing(10);
  picture_ = new EventPicture(std::move(image), 10, this);
  picture_->setFixedHeight(kPictureHeight);
  connect(picture_, &EventPicture::tapped, this, &EventCard::open);
  column->addWidget(picture_);
  // The chip sits over the picture's lower edge, half on it: room for its lower half.
  chip_ = new EventDateChip(date, this);
  column->addSpacing(chip_->sizeHint().height() / 2);
  title_ = makeTitle(title, this);
  title_->installEventFilter(this);
  column->addWidget(title_);
  column->addStretch(1);
  if (isReminderSet) {
    pill_ = ::reminderSetPill(this);
    column->addWidget(pill_, 0, Qt::AlignLeft);
  } else {
    reminder_ = setReminderButton(title, slug_, this);
    column->addWidget(reminder_, 0, Qt::AlignLeft);
  }
}

void EventCard::open() {
  Event opened = event_;
  opened.slug = slug_;
  openEvent(this, opened, router_);
}

void EventCard::placeChip() {
  const QSize size = chip_->sizeHint();
  const QRect picture = picture_->geometry();
  chip_->setGeometry(picture.center().x() - size.width() / 2, picture.bottom() + 1 - size.height() / 2, size.width(),
                     size.height());
  chip_->raise();
}

void EventCard::paintEvent(QPaintEvent*) { paintCard(this); }

void EventCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChip();
}

bool EventCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == title_ && isTap(event)) {
    open();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace events

// --- event_main::EventCard ---

namespace event_main {

EventCard::EventCard(QString title, QString date, QString slug, Event event, QWidget* parent)
    : QWidget(parent), slug_(std::move(slug)), event_(std::move(event)) {
  setObjectName(QStringLiteral("eventMainCard"));
  setFixedWidth(kWidth);
  setCursor(Qt::PointingHandCursor);
  tapsOnKeys(this, [this] { open(); });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 14);
  column->setSpacing(10);
  chip_ = new EventDateChip(date, this);
  chip_->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(chip_, 0, Qt::AlignHCenter);
  title_ = makeTitle(title, this);
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(title_);
  column->addStretch(1);
}

void EventCard::open() {
  Event opened = event_;
  opened.slug = slug_;
  openEvent(this, opened, router_);
}

void EventCard::paintEvent(QPaintEvent*) { paintCard(this); }

void EventCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    open();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace event_main
