/*
 * Shows the member's reminders as a grid of event cards that reflows with the page's width. The
 * account holder is the one source of data: refetch() asks it for the list, its changed signal
 * leads to render(), and render() picks the spinner, offline, empty or list view through the
 * AccountListArea. Cards are kept between states and rebuilt when the list differs. placeCards()
 * alone puts them in the grid, after a rebuild and on resizing, and skips the work while the
 * column count stands.
 */
#include "features/my_account/presentation/pages/reminder.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "core/utils/date_utils.h"
#include "core/utils/text_styles.h"
#include "features/events/presentation/widgets/event_cards.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "features/my_account/presentation/widgets/account_list_parts.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

namespace my_account {

namespace {
// Both values are used twice, in the layouts built by the constructor and in the column arithmetic
// of placeCards(). A margin or spacing changed in one place alone would make the column count
// wrong.
constexpr int kReminderSide = 24;
constexpr int kGap = 20;
}  // namespace

// A given holder is taken over; without one it is looked up from `parent`. The views are built
// before the holder is connected, because render() needs the area, the list and the grid.
Reminder::Reminder(QWidget* parent, std::shared_ptr<MemberAccountCubit> account)
    : QWidget(parent), account_(account ? std::move(account) : read<MemberAccountCubit>(parent)) {
  setObjectName(QStringLiteral("Reminder"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  area_ = new AccountListArea(
      QStringLiteral("Reminder"), [this] { refetch(); }, this);
  column->addWidget(area_);

  QWidget* empty = area_->emptyView();
  auto* emptyColumn = new QVBoxLayout(empty);
  emptyColumn->setContentsMargins(kReminderSide, 100, kReminderSide, 0);
  emptyColumn->setSpacing(0);
  emptyColumn->addWidget(new StorePicture(QStringLiteral("assets/images/empty.svg"), {80, 80}, empty), 0,
                         Qt::AlignHCenter);
  emptyColumn->addSpacing(21);
  auto* emptyText = new QLabel(QStringLiteral("You have no reminder"), empty);
  emptyText->setObjectName(QStringLiteral("ReminderEmptyText"));
  emptyText->setFont(textDisplayMd(this).font);
  emptyText->setAlignment(Qt::AlignCenter);
  emptyColumn->addWidget(emptyText, 0, Qt::AlignHCenter);
  emptyColumn->addStretch(1);

  area_->scroll()->viewport()->setAutoFillBackground(false);
  list_ = area_->list();
  auto* listColumn = new QVBoxLayout(list_);
  listColumn->setContentsMargins(kReminderSide, 20, kReminderSide, 50);
  listColumn->setSpacing(0);
  heading_ = new QLabel(QStringLiteral("Reminder "), list_);
  heading_->setObjectName(QStringLiteral("ReminderHeading"));
  // Takes the bold large style for its size and family, then drops the weight to normal.
  QFont large = textBoldLg(this).font;
  large.setWeight(QFont::Normal);
  heading_->setFont(large);
  listColumn->addWidget(heading_);
  listColumn->addSpacing(22);
  grid_ = new QGridLayout;
  grid_->setHorizontalSpacing(kGap);
  grid_->setVerticalSpacing(kGap);
  grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  listColumn->addLayout(grid_);
  listColumn->addStretch(1);
  // The scroll area fills its content; the page's ground shows through instead.
  list_->setAutoFillBackground(false);

  // The theme is read inside the callback rather than captured, so a later run picks up the
  // colours then in force.
  kitFollowLook(this, [this, emptyText] {
    const ThemeData& theme = kitTheme(this);
    const QString ink = QStringLiteral("color:%1;background:transparent;").arg(kitCss(theme.roles.titleInk));
    heading_->setStyleSheet(ink);
    emptyText->setStyleSheet(ink + QStringLiteral("font-weight:600;"));
  });
  // Connected first, so a state published during the fetch is not missed. render() then shows what
  // the holder already has, and refetch() asks for a newer list.
  connect(account_.get(), &StateNotifier::changed, this, &Reminder::render);
  render();
  refetch();
}

// The leading :: is needed: inside this namespace a bare Reminder is this page, not the entity.
QString Reminder::pictureOf(const ::Reminder& reminder) {
  return reminder.event.newsRef ? reminder.event.newsRef->image : QString();
}

// The list is a copy, but the cards belong to the page: the next rebuild in render() schedules
// them for deletion, so callers should not hold on to them.
QList<events::EventCard*> Reminder::cards() const { return cards_; }

NoInternetPage* Reminder::offlineView() const { return area_->offline(); }
bool Reminder::showsOffline() const { return area_->showsOffline(); }
bool Reminder::showsSpinner() const { return area_->showsSpinner(); }
bool Reminder::showsEmpty() const { return area_->showsEmpty(); }
bool Reminder::showsList() const { return area_->showsList(); }

// Also run by the offline page's retry. Nothing is returned here; the outcome arrives through the
// holder's changed signal.
void Reminder::refetch() {
  startDetached(account_->getReminders(), this, QStringLiteral("loading the member's reminders"));
}

void Reminder::render() {
  const MemberAccountInitial& state = account_->current();
  // Checked before the list, so a failure shows the offline page even when reminders are held. The
  // cards built earlier stay and can be shown again without a rebuild.
  if (area_->showStatus(state.status)) return;
  if (state.reminders.isEmpty()) {
    area_->showEmpty();
    return;
  }
  area_->showList();
  // The holder publishes every state; the cards are rebuilt only when the list changed.
  if (state.reminders == shown_ && !cards_.isEmpty()) return;
  shown_ = state.reminders;
  // deleteLater() destroys a card only once control is back in the event loop, so it is taken out
  // of the grid and hidden now; otherwise it would linger among the new ones.
  for (events::EventCard* card : cards_) {
    grid_->removeWidget(card);
    card->hide();
    card->deleteLater();
  }
  cards_.clear();
  for (const ::Reminder& reminder : shown_) {
    const Event& event = reminder.event;
    // The day the member is to be reminded, in the app's own form: the event's date is the
    // service's free text, in whatever form it was written.
    auto* card = new events::EventCard(event.title, formatDate(reminder.reminderDate), pictureOf(reminder), event.slug,
                                       true, event, list_);
    cards_ << card;
  }
  // Zero is never a computed count, so this forces placeCards() to place the new cards even when
  // the number of columns is unchanged.
  columns_ = 0;
  placeCards();
}

void Reminder::placeCards() {
  // As many cards a row as the page's width takes, in the service's order.
  const int width = area_->scroll()->viewport()->width() - 2 * kReminderSide;
  // n cards need n widths but only n - 1 gaps, hence the gap added to the width. If a card were
  // 300 wide, 940 pixels would give 960 / 320 = 3 columns, while 940 / 320 would give 2. At least
  // one column is kept, however narrow the page.
  const int columns = std::max(1, (width + kGap) / (events::EventCard::kWidth + kGap));
  if (columns == columns_) return;
  columns_ = columns;
  for (events::EventCard* card : cards_) grid_->removeWidget(card);
  // Row and column follow from the index: with 3 columns, card 4 goes to row 1, column 1.
  for (int i = 0; i < cards_.size(); ++i) grid_->addWidget(cards_[i], i / columns, i % columns);
}

void Reminder::paintEvent(QPaintEvent*) {
  // The page's own plain ground, apart from the cards on it.
  QPainter(this).fillRect(rect(), kitTheme(this).roles.quietFill);
}

void Reminder::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCards();
}

}  // namespace my_account
