/*
 * Shows the leaderboard as tabs over a list that loads page by page, and one member's recent exams
 * on a second page. A tab change, a week choice, a pull or the end of the list becomes a
 * GetRankings event on the bloc, and the list is drawn from the state that comes back. A card's
 * history request opens the second page in a side sheet with the same bloc, where it asks for its
 * member and picks out the states carrying that id. Both pages listen to one bloc, so each has to
 * pass over the states meant for the other.
 */
#include "features/ranking/presentation/pages/leadersboard_page.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/utils/date_utils.h"
#include "features/my_account/presentation/widgets/performance_card.h"
#include "features/ranking/presentation/widgets/rank_card.h"

namespace {

// The format is set explicitly because a QLabel guesses it by default and would draw text that
// looks like HTML as rich text.
QLabel* plainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

QLabel* titleLabel(const QString& text, QWidget* parent) {
  auto* title = plainLabel(text, parent);
  title->setObjectName(QStringLiteral("pageTitle"));
  title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:700;"));
  return title;
}

// A bloc handed in wins; otherwise it is looked up from the parent, so a page built without a
// parent has to be given one.
std::shared_ptr<RankingBloc> blocFor(QWidget* parent, std::shared_ptr<RankingBloc> bloc) {
  return bloc ? std::move(bloc) : read<RankingBloc>(parent);
}

}  // namespace

// --- WeekPicker ---

WeekPicker::WeekPicker(const QStringList& weeks, const QString& current, QWidget* parent) : SheetSurface(true, parent) {
  setObjectName(QStringLiteral("weekPicker"));
  setFixedHeight(400);
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 8);
  column->setSpacing(8);
  column->addWidget(titleLabel(QStringLiteral("Select Week"), this));
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background:%1;").arg(theme.divider().name()));
  column->addWidget(divider);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("weekList"));
  list_->setFrameShape(QFrame::NoFrame);
  const QIcon icon(kitGlyphPixmap(KitGlyph::calendar, 18, theme.primary()));
  for (const QString& week : weeks) {
    // The item shows a readable text but carries the bare week in its user role: "Week 5-2025" on
    // screen, "5-2025" in the data. The bare form is what gets compared, emitted and sent.
    auto* item = new QListWidgetItem(icon, QStringLiteral("Week ") + week, list_);
    item->setData(Qt::UserRole, week);
    item->setSizeHint(QSize(0, 40));
    // With no week chosen, or one that is not in the list, no item is preselected.
    if (week == current) list_->setCurrentItem(item);
  }
  // itemClicked comes only from a mouse click, so preselecting the current week above does not
  // emit chosen.
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit chosen(item->data(Qt::UserRole).toString()); });
  column->addWidget(list_, 1);
}

// --- LeadersboardPage ---

const QList<LeadersboardPage::Board>& LeadersboardPage::boards() {
  // The label is shown and the key is sent, and the two can differ: the CBT tab asks for "custom".
  // The order here is also the tab order, since a tab's index is used directly as an index into
  // this list.
  static const QList<Board> kBoards{
      {QStringLiteral("Challenge"), QStringLiteral("challenge")}, {QStringLiteral("JAMB"), QStringLiteral("jamb")},
      {QStringLiteral("WAEC"), QStringLiteral("waec")},           {QStringLiteral("NECO"), QStringLiteral("neco")},
      {QStringLiteral("CBT"), QStringLiteral("custom")},          {QStringLiteral("Weekly"), QStringLiteral("weekly")},
      {QStringLiteral("Daily"), QStringLiteral("daily")}};
  return kBoards;
}

LeadersboardPage::LeadersboardPage(QWidget* parent, std::shared_ptr<RankingBloc> bloc)
    : QWidget(parent), bloc_(blocFor(parent, std::move(bloc))) {
  setObjectName(QStringLiteral("leadersboardPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 16, 24, 0);
  column->setSpacing(14);

  auto* bar = new QHBoxLayout;
  bar->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  bar->addStretch(1);
  bar->addWidget(titleLabel(QStringLiteral("Leaderboard"), this));
  bar->addStretch(1);
  calendar_ = new RoundIconButton(KitGlyph::calendar, 34, this);
  calendar_->setObjectName(QStringLiteral("weekPickerButton"));
  calendar_->setToolTip(QStringLiteral("Select Week"));
  connect(calendar_, &QPushButton::clicked, this, &LeadersboardPage::openWeekPicker);
  // Holds the title centred while the calendar is hidden.
  auto* calendarSlot = new QWidget(this);
  calendarSlot->setFixedSize(34, 34);
  auto* slotLayout = new QHBoxLayout(calendarSlot);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  slotLayout->addWidget(calendar_);
  bar->addWidget(calendarSlot);
  column->addLayout(bar);

  tabs_ = new PillTabBar(PillTabBar::Shape::pill, this);
  tabs_->setObjectName(QStringLiteral("leaderboardTabs"));
  for (const Board& board : boards()) tabs_->addTab(board.label);
  // Seven boards in the side sheet the board opens in: closer tabs keep every label whole there.
  tabs_->setTabSidePadding(8);
  column->addWidget(tabs_, 0, Qt::AlignLeft);
  // Connected only after the tabs are added: onTabChanged() writes to the heading labels, which
  // are not built until further down.
  connect(tabs_, &PillTabBar::currentChanged, this, &LeadersboardPage::onTabChanged);

  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("rankingList"));
  list_->setEmptyBox(QStringLiteral("No rankings available"));
  list_->setShowsFailureMessage(false);
  list_->setEstimatedRowHeight(RankCard::kHeight);
  list_->setRowSpacing(10);
  // The builder reads rows_ when a card is needed, so rows_ must be up to date before the list is
  // told its row count. Card numbers count from 1: the row at index 0 gets 1. An index outside
  // rows_ builds no card.
  list_->setRowBuilder([this](int index) -> QWidget* {
    if (index < 0 || index >= rows_.size()) return nullptr;
    auto* card = new RankCard(rows_.at(index), index + 1);
    connect(card, &RankCard::historyRequested, this, &LeadersboardPage::openHistory);
    return card;
  });
  headingBox_ = new QWidget(this);
  auto* heading = new QHBoxLayout(headingBox_);
  heading->setContentsMargins(0, 0, 0, 6);
  heading_ = plainLabel(QString(), headingBox_);
  heading_->setObjectName(QStringLiteral("rankingHeading"));
  heading_->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;"));
  heading->addWidget(heading_);
  heading->addStretch(1);
  weekLabel_ = plainLabel(QString(), headingBox_);
  weekLabel_->setObjectName(QStringLiteral("rankingWeek"));
  heading->addWidget(weekLabel_);
  clearWeek_ = new RoundIconButton(KitGlyph::cross, 24, headingBox_);
  clearWeek_->setObjectName(QStringLiteral("clearWeekButton"));
  clearWeek_->setToolTip(QStringLiteral("Clear week"));
  connect(clearWeek_, &QPushButton::clicked, this, &LeadersboardPage::clearWeek);
  heading->addWidget(clearWeek_);
  list_->setHeading(headingBox_);
  PullToRefresh* pull = list_->enablePullToRefresh(std::chrono::seconds(1));
  connect(pull, &PullToRefresh::refreshRequested, this, [this, pull] {
    refresh();
    // The indicator stays for its one-second hold, whatever the reply does meanwhile.
    pull->finishRefresh();
  });
  // By now the page number has moved past 1, so this asks with an offset above zero, which the
  // bloc takes as continuing the list on screen. Passing false keeps the request from asking for
  // the loading state, which would replace the rows.
  connect(list_, &StatusListView::nextRequested, this, [this] { getRanking(currentKey(), false); });
  column->addWidget(list_, 1);

  updateHeading();
  // Only ranking states change the list: a member's history shown meanwhile leaves it as it is.
  connect(bloc_.get(), &StateNotifier::changed, this, [this] {
    if (!isRankingProfileState(bloc_->state())) render();
  });
  // The listener is in place before the first request, so no state that request causes can be
  // missed. The list stays blank until one arrives.
  list_->showBlank();
  getRanking(currentKey());
}

// A tab bar with nothing selected may report a negative index; it is raised to 0, which means the
// first board.
QString LeadersboardPage::currentKey() const {
  const int index = std::max(tabs_->currentIndex(), 0);
  return boards().at(index).key;
}

// Sends the request for the current page number and then moves the number on, so a caller that
// wants a new list must set it back to 1 first. The bloc reads only whether the offset is above
// zero and counts its pages itself, so a number that ran ahead over an ignored request skips no
// rows.
void LeadersboardPage::getRanking(const QString& viewOption, bool refresh) {
  std::optional<QString> simulator;
  // The other boards name a simulator, and their key serves as both values: the JAMB tab sends
  // "jamb" as view option and as simulator, while the weekly tab sends no simulator at all.
  if (viewOption != QLatin1String("challenge") && viewOption != QLatin1String("weekly") &&
      viewOption != QLatin1String("daily"))
    simulator = viewOption;
  std::optional<QString> week;
  // An empty week means all weeks and is sent as no value rather than as an empty string.
  if (!week_.isEmpty()) week = week_;
  bloc_->add(GetRankings{kPageSize, (pageNumber_ - 1) * kPageSize, viewOption, simulator, refresh, week});
  ++pageNumber_;
}

// The page number goes back to 1 before the request, so that the new board starts at offset 0. The
// chosen week is kept across boards, and the heading goes on showing it.
void LeadersboardPage::onTabChanged(int index) {
  if (index < 0 || index >= boards().size()) return;
  pageNumber_ = 1;
  label_ = boards().at(index).label;
  updateHeading();
  getRanking(boards().at(index).key);
}

// Page 1 gives offset (1 - 1) * kPageSize = 0, which makes the bloc start the list afresh; a
// larger number would only ask for the next page.
void LeadersboardPage::refresh() {
  pageNumber_ = 1;
  getRanking(currentKey());
}

void LeadersboardPage::openWeekPicker() {
  OverlayHost* host = OverlayHost::of(this);
  // Without an overlay host there is nowhere to show the sheet, and while picker_ is set a second
  // press opens no second one.
  if (!host || picker_) return;
  picker_ = new WeekPicker(getWeeks(), week_);
  connect(picker_, &WeekPicker::chosen, this, &LeadersboardPage::chooseWeek);
  host->showBottomSheet(picker_);
}

// The week is stored first because both the heading and the request read it. The request goes out
// before the sheet is closed, and the close passes the week on as the sheet's result.
void LeadersboardPage::chooseWeek(const QString& week) {
  week_ = week;
  updateHeading();
  refresh();
  if (picker_) {
    if (OverlayHost* host = OverlayHost::of(this)) host->close(picker_, week);
  }
}

// An emptied week hides the week label and its clear button and makes the next request cover all
// weeks.
void LeadersboardPage::clearWeek() {
  week_.clear();
  updateHeading();
  refresh();
}

void LeadersboardPage::updateHeading() {
  heading_->setText(label_ + QStringLiteral(" Ranking"));
  weekLabel_->setText(QStringLiteral("Week ") + week_);
  weekLabel_->setVisible(!week_.isEmpty());
  clearWeek_->setVisible(!week_.isEmpty());
  // This compares with the tab label "Daily", not with the key "daily", so renaming that board's
  // label means changing this line too.
  calendar_->setVisible(label_ != QLatin1String("Daily"));
}

// Turns the bloc's current ranking state into one of the list's views. The caller filters out the
// profile states; one that got through would fall into the blank branch and clear the rows.
void LeadersboardPage::render() {
  const RankingState& state = bloc_->state();
  if (std::holds_alternative<RankingLoading>(state)) {
    list_->showLoading();
    return;
  }
  const auto* loaded = std::get_if<RankingLoaded>(&state);
  // The initial and the error state both end here: the rows are dropped and the list goes blank
  // without a message. An error state means that no rows were loaded, as a failed later page is
  // published as a loaded list.
  if (!loaded) {
    rows_.clear();
    list_->showBlank();
    return;
  }
  if (loaded->rankings.isEmpty()) {
    rows_.clear();
    list_->showEmpty();
    return;
  }
  // A next page keeps the cards built; a new list builds them afresh.
  const bool continues =
      loaded->rankings.size() >= rows_.size() && std::equal(rows_.cbegin(), rows_.cend(), loaded->rankings.cbegin());
  rows_ = loaded->rankings;
  if (!continues) list_->resetRows();
  // The loading foot stands for a further page to come, the end foot for a list that is complete.
  list_->showRows(int(rows_.size()), loaded->hasMore ? StatusListView::Foot::loading : StatusListView::Foot::end);
}

void LeadersboardPage::openHistory(qint64 id, const QString& username, const QString& photo) {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  // The keys must match those the details page reads from its member map; a route passes the same
  // map as its extra data.
  QVariantMap member{{QStringLiteral("username"), username}, {QStringLiteral("photo"), photo}};
  // The sheet sits outside the providers and the page stack: it takes this page's holder and router.
  auto* details = new LeadersboardDetailsPage(QString::number(id), member, nullptr, bloc_, &AppRouter::of(this));
  host->showSideSheet(details, kitTheme(this).surface());
}

// --- LeadersboardDetailsPage ---

LeadersboardDetailsPage::LeadersboardDetailsPage(QString id, QVariantMap member, QWidget* parent,
                                                 std::shared_ptr<RankingBloc> bloc, AppRouter* router)
    : QWidget(parent), bloc_(blocFor(parent, std::move(bloc))), router_(router), idText_(std::move(id)) {
  setObjectName(QStringLiteral("leadersboardDetailsPage"));
  bool ok = false;
  // Base 10 is fixed, so "42" gives 42 while an empty text or "0x2A" fails and leaves memberId_
  // unset. The member idText_ is read because the parameter has already been moved from.
  const qint64 parsed = idText_.toLongLong(&ok, 10);
  if (ok) memberId_ = parsed;
  // As much of the name as its lines show: one as long as a record would hold the window up.
  const QString username = cutShortText(member.value(QStringLiteral("username")).toString());
  const QString photo = member.value(QStringLiteral("photo")).toString();
  const ThemeData& theme = kitTheme(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 0);
  column->setSpacing(12);
  auto* bar = new QHBoxLayout;
  bar->setSpacing(12);
  bar->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  bar->addWidget(titleLabel(QStringLiteral("CBT Exam History"), this));
  bar->addStretch(1);
  column->addLayout(bar);

  // The order of the pages matters: blank, loading, history, error. show() reaches the history by
  // its index 2, so a page inserted before it would break that.
  stack_ = new QStackedLayout;
  blank_ = new QWidget(this);
  stack_->addWidget(blank_);
  loading_ = new QWidget(this);
  auto* loadingColumn = new QVBoxLayout(loading_);
  loadingColumn->addWidget(new Loader(loading_), 0, Qt::AlignHCenter | Qt::AlignTop);
  loadingColumn->addStretch(1);
  stack_->addWidget(loading_);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("historyScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  content_ = new QWidget(scroll);
  auto* contentColumn = new QVBoxLayout(content_);
  contentColumn->setContentsMargins(0, 0, 0, 16);
  contentColumn->setSpacing(12);
  memberRow_ = new QFrame(content_);
  memberRow_->setObjectName(QStringLiteral("memberRow"));
  memberRow_->setCursor(Qt::PointingHandCursor);
  // The id selector keeps the background and border on the row itself instead of passing them on
  // to the widgets inside.
  memberRow_->setStyleSheet(QStringLiteral("#memberRow{background:%1;border:1px solid %2;border-radius:12px;}")
                                .arg(theme.card().name(), theme.roles.cardBorder.name()));
  // A QFrame has no clicked signal, so eventFilter() watches the row for mouse releases.
  memberRow_->installEventFilter(this);
  auto* memberLayout = new QHBoxLayout(memberRow_);
  memberLayout->setContentsMargins(14, 12, 14, 12);
  memberLayout->setSpacing(12);
  memberLayout->addWidget(new MemberAvatar(photo, 48, memberRow_));
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  // One line each, elided: a long name never widens the sheet.
  name_ = new ClampedLabel(username, 1, memberRow_);
  name_->setObjectName(QStringLiteral("memberName"));
  name_->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;border:none;"));
  handle_ = new ClampedLabel(QStringLiteral("@") + username, 1, memberRow_);
  handle_->setObjectName(QStringLiteral("memberHandle"));
  handle_->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(theme.roles.secondaryText.name()));
  names->addWidget(name_);
  names->addWidget(handle_);
  memberLayout->addLayout(names, 1);
  contentColumn->addWidget(memberRow_);
  auto* lastExams = plainLabel(QStringLiteral("Last 10 Exams"), content_);
  lastExams->setObjectName(QStringLiteral("lastExamsHeading"));
  lastExams->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;"));
  contentColumn->addWidget(lastExams);
  // Holds only the exam cards, so render() can empty this layout without touching the member row
  // or the heading.
  cards_ = new QVBoxLayout;
  cards_->setSpacing(10);
  contentColumn->addLayout(cards_);
  contentColumn->addStretch(1);
  scroll->setWidget(content_);
  stack_->addWidget(scroll);

  error_ = plainLabel(QString(), this);
  error_->setObjectName(QStringLiteral("historyError"));
  error_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  error_->setWordWrap(true);
  stack_->addWidget(error_);
  column->addLayout(stack_, 1);

  // Every state change of the shared bloc arrives here, leaderboard ones included; render() sorts
  // out its own.
  connect(bloc_.get(), &StateNotifier::changed, this, &LeadersboardDetailsPage::render);
  show(QStringLiteral("blank"));
  // A member id that is no number asks nothing and shows nothing.
  if (memberId_) bloc_->add(GetRankingUserProfile{*memberId_});
}

// Lists the cards in the order render() added them; layout items that hold no widget are left out.
QList<QWidget*> LeadersboardDetailsPage::examCards() const {
  QList<QWidget*> cards;
  for (int i = 0; i < cards_->count(); ++i)
    if (QWidget* card = cards_->itemAt(i)->widget()) cards.push_back(card);
  return cards;
}

// Switches the visible page of the stack and records the phase. A name other than loading, loaded
// or error shows the blank page.
void LeadersboardDetailsPage::show(const QString& phase) {
  phase_ = phase;
  if (phase == QLatin1String("loading"))
    stack_->setCurrentWidget(loading_);
  else if (phase == QLatin1String("loaded"))
    stack_->setCurrentIndex(2);
  else if (phase == QLatin1String("error"))
    stack_->setCurrentWidget(error_);
  else
    stack_->setCurrentWidget(blank_);
}

void LeadersboardDetailsPage::render() {
  if (!memberId_) return;
  const RankingState& state = bloc_->state();
  // Only the history of this page's member; ranking states and other members' leave it as it is.
  if (const auto* loading = std::get_if<RankingProfileLoading>(&state)) {
    if (loading->id == *memberId_) show(QStringLiteral("loading"));
    return;
  }
  if (const auto* error = std::get_if<RankingProfileError>(&state)) {
    if (error->id != *memberId_) return;
    error_->setText(error->message);
    show(QStringLiteral("error"));
    return;
  }
  const auto* loaded = std::get_if<RankingProfileLoaded>(&state);
  // Checking the id keeps a history asked for by another details page on the same bloc from being
  // drawn here.
  if (!loaded || loaded->id != *memberId_) return;
  // The layout gives up each item it hands out, and deleting an item does not delete its widget,
  // so both are deleted. Without this, a second loaded state would add its cards below the old
  // ones.
  while (QLayoutItem* item = cards_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const QList<ExamData>& records = loaded->examLogs.data;
  // At most kShownExams records become cards, in the order they were sent; a shorter history
  // simply gives fewer, and an empty one gives none. Cards are numbered from 1.
  for (int i = 0; i < std::min<int>(int(records.size()), kShownExams); ++i) {
    const ExamData& record = records.at(i);
    PerformanceCard::Params params;
    params.number = i + 1;
    params.subjects = record.subjects;
    params.type = record.exam.simulator.toUpper();
    // An empty or non-numeric text reads as 0.
    params.scoreText = QString::number(static_cast<qint64>(std::floor(record.jambScore.trimmed().toDouble())));
    params.date = formatDate(record.examDate);
    params.percentage = static_cast<int>(std::floor(record.score.trimmed().toDouble()));
    auto* card = new PerformanceCard(params);
    // Given only when this page was handed a router, as it is in a side sheet; otherwise the card
    // is left to itself.
    if (router_) card->setRouter(router_);
    cards_->addWidget(card);
  }
  show(QStringLiteral("loaded"));
}

// The router passed in comes first, since a page in a sheet has none above it; a routed page finds
// its own. The route gets the id text exactly as it was received.
void LeadersboardDetailsPage::openProfile() {
  AppRouter& router = router_ ? *router_ : AppRouter::of(this);
  router.pushNamed(QStringLiteral("user-profile"), {{QStringLiteral("id"), idText_}});
  // From a sheet, the profile opens on the page below: the sheet makes way.
  if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
}

// Treats a left-button release inside the member row as a click. The position is relative to the
// row, so a press that is dragged out and released elsewhere opens nothing. Returning true ends
// the handling of that event, and all others take the normal path.
bool LeadersboardDetailsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == memberRow_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && memberRow_->rect().contains(mouse->position().toPoint())) {
      openProfile();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// --- wiring ---

void showLeadersboardSheet(QWidget* context) {
  // The host is checked before the page is built, so without one nothing is created that would
  // have no owner.
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return;
  // The page has no parent yet and could not look up the bloc itself, so it is read from the
  // calling widget, as is the theme colour below.
  auto* page = new LeadersboardPage(nullptr, read<RankingBloc>(context));
  host->showSideSheet(page, kitTheme(context).surface());
}

// Routed pages get the match's host as parent and no bloc, so each looks up its bloc from that
// host. A details route without an id yields an empty text, which is no number, so the page stays
// blank and asks nothing.
void registerRankingPages(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("LeadersboardPage"),
                        [](const RouteMatch& match) -> QWidget* { return new LeadersboardPage(match.host); });
  router.setPageBuilder(QStringLiteral("LeadersboardDetailsPage"), [](const RouteMatch& match) -> QWidget* {
    // Opened by its address alone there is no member map: an empty name and the default picture.
    return new LeadersboardDetailsPage(match.params.value(QStringLiteral("id")).toString(), match.extra.toMap(),
                                       match.host);
  });
}
