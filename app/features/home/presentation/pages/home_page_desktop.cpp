#include "features/home/presentation/pages/home_page_desktop.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/apis/updater.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/widgets/ads_slider_slot.h"
#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/furniture/staged_build.h"
#include "core/common/widgets/home_piece_slots.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/modal/update_available.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/theme/responsive.h"
#include "core/utils/text_utils.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/widgets/group_card.h"
#include "features/home/presentation/bloc/home_page_feed_bloc.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"
#include "features/home/presentation/widgets/auth_card.h"
#include "features/home/presentation/widgets/home_page_parts.h"
#include "features/home/presentation/widgets/home_sections.h"
#include "features/home/presentation/widgets/material_feeds.h"
#include "features/home/presentation/widgets/quick_links_modal.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/store/presentation/bloc/store_data_bloc.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"

namespace {

QLabel* feedTitle(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  title->setObjectName(QStringLiteral("homeSectionTitle"));
  title->setTextFormat(Qt::PlainText);
  kitFollowLook(title, [title] {
    const ThemeData& theme = kitTheme(title);
    title->setFont(theme.displaySmall().font);
    title->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.titleInk)));
  });
  return title;
}

// One line, elided: a long name (a system user's is typed on this computer) never widens the page.
ClampedLabel* greetingLabel(QWidget* parent) {
  auto* label = new ClampedLabel(QString(), 1, parent);
  label->setObjectName(QStringLiteral("homeGreeting"));
  kitFollowLook(label, [label] {
    const ThemeData& theme = kitTheme(label);
    label->setFont(theme.displayLarge().font);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(kitCss(theme.roles.titleInk)));
  });
  return label;
}

// The side column, ruled off on its left. Painted, not styled: a style sheet on the column would
// style each of its widgets again as it is built and polished.
class SideColumn : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, 1, height()), kitTheme(this).divider());
  }
};

}  // namespace

HomePageDesktop::HomePageDesktop(QWidget* parent, quint64 opening)
    : HomePageBase(parent),
      systemUser_(homeProvided<SystemUserCubit>(parent)),
      feed_(homeProvided<HomePageFeedBloc>(parent)),
      store_(homeProvided<StoreDataBloc>(parent)),
      groupBloc_(homeProvided<GroupBloc>(parent)),
      opening_(opening) {
  setObjectName(QStringLiteral("homePageDesktop"));
  staged_ = new StagedBuild(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  scroll_ = home_page_parts::buildScroll(this);
  column->addWidget(scroll_);

  if (customization_) connect(customization_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  if (auth_) connect(auth_.get(), &StateNotifier::changed, this, [this] { onAuthChanged(); });
  if (systemUser_) connect(systemUser_.get(), &StateNotifier::changed, this, [this] { updateGreeting(); });
  if (appUser_) connect(appUser_.get(), &StateNotifier::changed, this, [this] { renderPromo(); });
  if (feed_) connect(feed_.get(), &StateNotifier::changed, this, [this] { renderFeed(); });

  QWidget* top = window();
  tablet_ = Responsive::isTablet(double(top ? top->width() : width()));
  rebuild();
  // On the next turn: the page is often built inside another page's answer to a sign-in, and
  // the sequence restores the session, which would answer that page again from within itself.
  QTimer::singleShot(0, this, [this] { start(); });
}

void HomePageDesktop::start() {
  // A page built again for an opening that already started shows what the holders hold.
  if (feed_ && !feed_->claimStartOf(opening_)) return;
  // In this order; none of them waits for another.
  startLoads();
  startDetached(checkForUpdate(), this, QStringLiteral("checking for a newer version"));
  getFeeds();
  if (store_ && !std::holds_alternative<StoreDataLoaded>(store_->state())) store_->add(FetchStoreData{});
}

void HomePageDesktop::getFeeds() {
  if (feed_) feed_->add(FetchHomePageFeed{});
}

QCoro::Task<> HomePageDesktop::checkForUpdate() {
  QPointer<HomePageDesktop> self(this);
  Updater updater;
  const bool upToDate = co_await updater.isUpToDate();  // a failed check answers true
  if (!self || upToDate) co_return;
  AppVersion latest;
  try {
    latest = co_await updater.getLatestVersion();
  } catch (const std::exception& error) {
    qWarning("The latest version could not be read: %s", error.what());
    co_return;
  }
  if (!self) co_return;
  self->showUpdate(latest.windows);
}

void HomePageDesktop::showUpdate(const QString& version) {
  latestVersion_ = version;
  openUpdateSheet(this, version);
}

bool HomePageDesktop::isSwitchedOff(MobileAppFeatured feature) const {
  return customization_ && isFeatureDisabled(disabledFeatures(customization_->state()), feature);
}

void HomePageDesktop::rebuild() {
  const std::optional<QList<int>> off =
      customization_ ? disabledFeatures(customization_->state()) : std::optional<QList<int>>();
  plain_ = isFeatureDisabled(off, MobileAppFeatured::home);
  staged_->cancel();
  strips_.clear();
  promo_ = nullptr;
  groups_ = nullptr;
  groupsShown_.reset();
  side_ = nullptr;
  greeting_ = nullptr;
  const int keptScroll = scroll_->verticalScrollBar()->value();
  dropContent();
  // The new content reads the holders through this page, so it hangs below it before it is built.
  // On a page not yet on show it goes into the scroll area first, as moving it there once built
  // would restyle all of it again; on a page on show (a switch of width or of features) only once
  // built, as what is added to a shown widget shows a turn later and the page would blink empty.
  content_ = new QWidget(this);
  const bool onShow = scroll_->isVisible();
  if (!onShow) scroll_->setWidget(content_);
  if (plain_) {
    buildPlain(content_);
  } else {
    QWidget* row = content_;
    row->setObjectName(QStringLiteral("homeLayout"));
    auto* columns = new QHBoxLayout(row);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(buildMain(row), 1, Qt::AlignTop);
    if (!tablet_) {
      side_ = buildSide(row);
      columns->addWidget(side_, 0);
    }
  }
  if (onShow) scroll_->setWidget(content_);
  // Built again where the student had scrolled to (a switch of features or of width): the parts
  // below the fold are there at once, so that the place is still there.
  if (keptScroll > 0) staged_->finish();
  scroll_->verticalScrollBar()->setValue(keptScroll);
  updateGreeting();
  renderPromo();
  renderGroups();
}

void HomePageDesktop::buildPlain(QWidget* outer) {
  outer->setObjectName(QStringLiteral("homePlainLayout"));
  auto* row = new QHBoxLayout(outer);
  row->setContentsMargins(24, 24, 24, 24);
  auto* column = new QWidget(outer);
  column->setFixedWidth(kNarrowColumnWidth);
  auto* box = new QVBoxLayout(column);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  greeting_ = greetingLabel(column);
  box->addWidget(greeting_);
  box->addSpacing(24);
  if (!customization_ ||
      !hasNoChild(QStringLiteral("quick_links"), disabledFeatures(customization_->state()).value_or(QList<int>()))) {
    home_page_parts::addQuickLinks(this, box, column, QuickLinkGrid::Variant::desktopPlain,
                                   [this](const QuickCardModel& card) { openQuickLink(card); });
  }
  box->addStretch(1);
  row->addWidget(column, 0, Qt::AlignTop);
  row->addStretch(1);
}

QWidget* HomePageDesktop::buildMain(QWidget* parent) {
  auto* main = new QWidget(parent);
  main->setObjectName(QStringLiteral("homeMainColumn"));
  auto* box = new QVBoxLayout(main);
  box->setContentsMargins(24, 24, 24, 0);
  box->setSpacing(0);
  greeting_ = greetingLabel(main);
  box->addWidget(greeting_);
  box->addSpacing(16);

  // The sign-in card or the promotions.
  promo_ = home_page_parts::addPromoAndSimulators(this, box, main, SimulatorShortcuts::Arrangement::row);

  const QList<int> off =
      customization_ ? disabledFeatures(customization_->state()).value_or(QList<int>()) : QList<int>();
  if (!hasNoChild(QStringLiteral("quick_links"), off)) {
    home_page_parts::addQuickLinks(
        this, box, main, QuickLinkGrid::Variant::desktop, [this](const QuickCardModel& card) { openQuickLink(card); },
        staged_);
    box->addSpacing(20);
  }

  // What lies below the fold comes on the turns after the window has drawn the top: each part
  // fills its own box, in the order of the column.
  const auto later = [this, main, box](std::function<void(QVBoxLayout*)> part) {
    auto* holder = new QWidget(main);
    auto* partBox = new QVBoxLayout(holder);
    partBox->setContentsMargins(0, 0, 0, 0);
    partBox->setSpacing(0);
    box->addWidget(holder);
    staged_->add([partBox, part = std::move(part)] { part(partBox); });
  };

  if (!isSwitchedOff(MobileAppFeatured::kelvoraStore)) {
    later([this, main](QVBoxLayout* box) { buildStore(box, main); });
  }

  if (!isSwitchedOff(MobileAppFeatured::chat)) {
    later([this, main](QVBoxLayout* box) {
      buildGroups(box, main);
      renderGroups();
    });
  }

  if (tablet_ && !isSwitchedOff(MobileAppFeatured::upcomingEvents)) {
    later([this, main](QVBoxLayout* box) {
      box->addSpacing(24);
      box->addWidget(new HomeSectionHeader(
          QStringLiteral("Upcoming Event"), HomeSectionHeader::Look::side, QStringLiteral("View All"),
          [this] { pushHomeRoute(this, QStringLiteral("events")); }, main));
      box->addSpacing(20);
      box->addWidget(new HomeEventsList(HomeEventsList::Form::horizontal, main));
    });
  }
  // The side column is gone at this width: the news follows in the main column instead.
  if (tablet_ && !isSwitchedOff(MobileAppFeatured::latestNews)) {
    later([main](QVBoxLayout* box) {
      box->addSpacing(40);
      box->addWidget(new HomeNewsSection(main));
    });
  }
  box->addSpacing(24);
  box->addStretch(1);
  return main;
}

void HomePageDesktop::buildStore(QVBoxLayout* box, QWidget* main) {
  {
    box->addWidget(feedTitle(QStringLiteral("Buy Now"), main));
    box->addSpacing(20);
    auto* storeRow = new QHBoxLayout;
    storeRow->setContentsMargins(0, 0, 0, 0);
    StoreBoxCardData data{QStringLiteral("Join the JAMB\nWhatsapp Group"), QStringLiteral("Join Now"), kStoreBoxItem,
                          [this] { openStoreBox(); }};
    storeRow->addWidget(HomePieceSlots::storeBoxCard(data, main));
    storeRow->addStretch(1);
    box->addLayout(storeRow);
    const HomePageFeedState state = feed_ ? feed_->state() : HomePageFeedState{};
    const std::pair<const char*, const char*> strips[] = {
        {"POST UTME Past Questions", "store-past-questions"},
        {"Project Materials", "project-materials"},
    };
    for (const auto& [title, route] : strips) {
      const bool booklets = QLatin1String(route) == QLatin1String("store-past-questions");
      box->addSpacing(40);
      const QString routeName = QString::fromLatin1(route);
      box->addWidget(new HomeSectionHeader(
          QString::fromLatin1(title), HomeSectionHeader::Look::feed, QStringLiteral("View All"),
          [this, routeName] { pushHomeRoute(this, routeName); }, main));
      auto* strip = new MaterialFeeds(
          state, booklets ? QStringLiteral("past_questions") : QStringLiteral("materials"), [this] { getFeeds(); },
          main);
      strips_ << strip;
      box->addWidget(strip);
    }
    box->addSpacing(40);
  }
}

void HomePageDesktop::buildGroups(QVBoxLayout* box, QWidget* main) {
  {
    box->addWidget(new HomeSectionHeader(
        QStringLiteral("Suggested group"), HomeSectionHeader::Look::feed, QStringLiteral("View All"),
        [this] { pushHomeRoute(this, QStringLiteral("groups-chats-page")); }, main));
    box->addSpacing(16);
    auto* groups = new QWidget(main);
    groups->setObjectName(QStringLiteral("homeGroupStrip"));
    groups_ = new QVBoxLayout(groups);
    groups_->setContentsMargins(0, 16, 0, 0);
    groups_->setSpacing(0);
    box->addWidget(groups);
  }
}

QWidget* HomePageDesktop::buildSide(QWidget* parent) {
  auto* side = new SideColumn(parent);
  side->setObjectName(QStringLiteral("homeSideColumn"));
  side->setFixedWidth(kSideColumnWidth);
  auto* box = new QVBoxLayout(side);
  // The rule takes the column's first pixel.
  box->setContentsMargins(21, 24, 20, 0);
  box->setSpacing(0);
  if (!isSwitchedOff(MobileAppFeatured::latestNews)) box->addWidget(new HomeNewsSection(side));
  box->addSpacing(50);
  const bool events = !isSwitchedOff(MobileAppFeatured::upcomingEvents);
  if (events) {
    box->addWidget(new HomeSectionHeader(
        QStringLiteral("Upcoming Event"), HomeSectionHeader::Look::side, QStringLiteral("View All"),
        [this] { pushHomeRoute(this, QStringLiteral("events")); }, side));
  }
  box->addSpacing(20);
  if (events) {
    // Below the news: on a later turn, as the main column's lower parts.
    auto* holder = new QWidget(side);
    auto* holderBox = new QVBoxLayout(holder);
    holderBox->setContentsMargins(0, 0, 0, 0);
    box->addWidget(holder);
    staged_->add(
        [holder, holderBox] { holderBox->addWidget(new HomeEventsList(HomeEventsList::Form::vertical, holder)); });
  }
  box->addSpacing(32);
  box->addStretch(1);
  return side;
}

void HomePageDesktop::renderPromo() { renderPromoFor(isSwitchedOff(MobileAppFeatured::promosBanner)); }

void HomePageDesktop::renderFeed() {
  if (!feed_) return;
  // A strip a turn, then the groups: a feed's strips and groups built in one turn hold the window
  // too long. Each shows the feed as it is when its turn comes.
  for (const QPointer<MaterialFeeds>& strip : strips_)
    staged_->add([this, strip] {
      if (strip) strip->setFeedState(feed_->state());
    });
  staged_->add([this] { renderGroups(); });
}

void HomePageDesktop::renderGroups() {
  if (!groups_) return;
  // The strip already shows this feed (its turn was queued twice).
  if (groupsShown_ && *groupsShown_ == (feed_ ? feed_->state() : HomePageFeedState{})) return;
  groupsShown_ = feed_ ? feed_->state() : HomePageFeedState{};
  clearHomeLayout(groups_);
  QWidget* box = groups_->parentWidget();
  const HomePageFeedState state = feed_ ? feed_->state() : HomePageFeedState{};
  if (std::holds_alternative<HomePageFeedLoading>(state)) {
    groups_->addWidget(new Loader(box), 0, Qt::AlignHCenter);
  } else if (const auto* loaded = std::get_if<HomePageFeedLoaded>(&state)) {
    if (loaded->feeds.groups.isEmpty() || !groupBloc_) return;
    auto* scroll = new QScrollArea(box);
    scroll->setObjectName(QStringLiteral("homeGroupScroll"));
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea,#homeGroupRow{background:transparent;}"));
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("homeGroupRow"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (const Group& group : loaded->feeds.groups)
      row->addWidget(new GroupCardDesktop(GroupCardData::of(group, false), groupBloc_, strip));
    row->addStretch(1);
    scroll->setWidget(strip);
    scroll->setFixedHeight(strip->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height());
    groups_->addWidget(scroll);
  } else if (const auto* failed = std::get_if<HomePageFeedError>(&state)) {
    if (isNetworkError(failed->message)) {
      groups_->addWidget(new NoInternetPage([this] { getFeeds(); }, box));
    } else {
      auto* message = new QLabel(failed->message, box);
      message->setObjectName(QStringLiteral("homeGroupError"));
      message->setTextFormat(Qt::PlainText);
      message->setWordWrap(true);
      message->setContentsMargins(0, 20, 0, 20);
      groups_->addWidget(message);
    }
  }
}

void HomePageDesktop::updateGreeting() {
  if (!greeting_) return;
  const std::optional<User>* user = auth_ ? &auth_->signedInUser() : nullptr;
  const bool member = user && user->has_value();
  QString name = member ? (*user)->displayName.value_or(QString()) : QString();
  if (!plain_ && systemUser_) {
    // Rule of the full layout: the active system user's first name goes before the member's name.
    if (const SystemUserEntity* local = signedInSystemUser(systemUser_->state()); local && !local->firstName.isEmpty())
      name = local->firstName;
  }
  greeting_->setFullText(homeGreeting(member, name));
}

void HomePageDesktop::onAuthChanged() {
  updateGreeting();
  askForUsernameAfterSignIn(this, *auth_);
}

void HomePageDesktop::openQuickLink(const QuickCardModel& card) {
  const bool member = auth_ && auth_->isSignedIn();
  if (card.requiresAuth && !member) {
    openHomeSignIn(this);
    return;
  }
  if (card.pathParameters) {
    QVariantMap params;
    for (auto it = card.pathParameters->cbegin(); it != card.pathParameters->cend(); ++it)
      params.insert(it.key(), it.value());
    pushHomeRoute(this, card.routeName, params);
    return;
  }
  if (card.routeName == QStringLiteral("account")) {
    pushHomeRoute(this, QStringLiteral("profile"));
    return;
  }
  if (card.routeName == QStringLiteral("study-past-questions-page")) {
    HomePieceSlots::openStudyPastQuestions(this);
    return;
  }
  pushHomeRoute(this, card.routeName);
}

void HomePageDesktop::openStoreBox() {
  QWidget* page = HomePieceSlots::productDetailsPage(this, QStringLiteral("whatsapp"), QString::number(kStoreBoxItem));
  startDetached(showSideSheet(this, page, kitTheme(this).surface()), this, QStringLiteral("showing a store item"));
}

void HomePageDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  QWidget* top = window();
  const bool tablet = Responsive::isTablet(double(top ? top->width() : width()));
  if (tablet != tablet_) {
    tablet_ = tablet;
    if (!plain_) rebuild();
  }
}
