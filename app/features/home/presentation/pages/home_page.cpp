/*
 * Shows the narrow home page and keeps it in step with shared state holders. The constructor makes
 * the top bar and the scroll area once, while rebuild replaces the whole scrolled body each time
 * the customization state changes. A sign-in change redoes the greeting, and an app user change
 * redoes the promotions. start runs one event loop turn later: it hooks up scrolling and back
 * requests, then claims the opening, and only a granted claim goes on to the loads and the update
 * check.
 */
#include "features/home/presentation/pages/home_page.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/apis/updater.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/widgets/ads_slider_slot.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/modal/kit_artwork.h"
#include "core/common/widgets/modal/update_available.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/utils/mobile_app_featured.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "features/home/presentation/bloc/home_page_feed_bloc.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"
#include "features/home/presentation/widgets/app_bar_actions.h"
#include "features/home/presentation/widgets/auth_card.h"
#include "features/home/presentation/widgets/home_page_parts.h"
#include "features/home/presentation/widgets/home_sections.h"
#include "features/home/presentation/widgets/quick_links_modal.h"
#include "features/news/presentation/bloc/news_bloc.h"

HomePage::HomePage(QWidget* parent, quint64 opening)
    : HomePageBase(parent),
      quit_([] { QCoreApplication::exit(0); }),
      starts_(homeProvided<HomePageFeedBloc>(parent)),
      opening_(opening) {
  setObjectName(QStringLiteral("homePage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  bar_ = new QFrame(this);
  bar_->setObjectName(QStringLiteral("homeTopBar"));
  bar_->setFixedHeight(kTopBarHeight);
  auto* barRow = new QHBoxLayout(bar_);
  barRow->setContentsMargins(16, kTopSpace, 0, 0);
  barRow->setSpacing(12);
  greeting_ = new QLabel(bar_);
  greeting_->setObjectName(QStringLiteral("homeGreeting"));
  // The greeting can carry the member's display name; as plain text, markup in a name is shown
  // literally and not rendered.
  greeting_->setTextFormat(Qt::PlainText);
  barRow->addWidget(greeting_, 1, Qt::AlignVCenter | Qt::AlignLeft);
  // The avatar does nothing here: this page has no account panel.
  actions_ = new AppBarActions([] {}, bar_);
  // A narrow window squeezes the actions rather than growing wider than the screen.
  actions_->setMinimumWidth(1);
  barRow->addWidget(actions_, 0, Qt::AlignVCenter);
  column->addWidget(bar_);

  scroll_ = home_page_parts::buildScroll(this);
  column->addWidget(scroll_, 1);

  kitFollowLook(this, [this] { restyleBar(); });
  // The page is the context of these connections, so Qt drops them when the page is destroyed,
  // even though the holders are shared and may live on.
  if (customization_) connect(customization_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  if (auth_) connect(auth_.get(), &StateNotifier::changed, this, [this] { onAuthChanged(); });
  if (appUser_) connect(appUser_.get(), &StateNotifier::changed, this, [this] { renderPromo(); });
  // Needs scroll_ in place, since it reads the scroll bar and hands the new body to the scroll
  // area.
  rebuild();
  updateGreeting();
  // On the next turn: the page is often built inside another page's answer to a sign-in, and
  // the sequence restores the session, which would answer that page again from within itself.
  QTimer::singleShot(0, this, [this] { start(); });
}

// The interception's callback holds a raw pointer to this page, so it is given up before any
// member is destroyed.
HomePage::~HomePage() { interception_.release(); }

void HomePage::start() {
  // Scrolling and back requests belong to this widget, not to the opening, so they are hooked up
  // before the claim that may end the method early.
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int offset) { scrollListener(offset); });
  interception_ = BackRequests::intercept(this, [this] { return myInterceptor(); });
  // A page built again for an opening that already started shows what the holders hold.
  if (starts_ && !starts_->claimStartOf(opening_)) return;
  // Without a feed bloc there is nothing to claim from, and the loads then run for each page
  // built.
  startLoads();
  startDetached(checkForUpdate(), this, QStringLiteral("checking for a newer version"));
}

bool HomePage::myInterceptor() {
  // While there is a page to go back to, the request is left to the navigation; true is answered
  // only when this page takes it over with the exit question.
  if (navigationOf(this).canPop()) return false;
  // The question opens on the next turn, after this answer has been given. The timer is bound to
  // the page and does not fire once the page is gone.
  QTimer::singleShot(0, this, [this] { showConfirmModal(); });
  return true;
}

void HomePage::showConfirmModal() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  // The close callback is written before the modal exists, so it reads the modal through this
  // shared holder, which is filled in once the modal is constructed. The pointers are QPointers:
  // if the host, the modal or the page has been deleted by the time a button is pressed, they read
  // as null and the callback does nothing.
  auto holder = std::make_shared<QPointer<QWidget>>();
  QPointer<OverlayHost> owner(host);
  QPointer<HomePage> self(this);
  auto* modal = new ConfirmModal(
      [owner, holder] {
        if (owner && *holder) owner->close(*holder);
      },
      [self] {
        if (self && self->quit_) self->quit_();
      },
      kExitMessage, QStringLiteral("Yes, leave"), QStringLiteral("No, later"), exitSvg(), true);
  modal->setObjectName(QStringLiteral("exitConfirmModal"));
  *holder = modal;
  host->showBottomSheet(modal);
}

QCoro::Task<> HomePage::checkForUpdate() {
  // The page can be destroyed during either wait, so members are reached through this pointer,
  // which is tested again after each successful wait before it is used.
  QPointer<HomePage> self(this);
  Updater updater;
  const bool upToDate = co_await updater.isUpToDate();  // a failed check answers true
  if (!self) co_return;
  // Read after the first wait, so a customization that arrived in the meantime counts.
  if (self->customization_ &&
      isFeatureDisabled(disabledFeatures(self->customization_->state()), MobileAppFeatured::questionUpdates))
    co_return;
  if (upToDate) co_return;
  AppVersion latest;
  try {
    latest = co_await updater.getLatestVersion();
  } catch (const std::exception& error) {
    // A failed read of the latest version is only logged; the member is not told.
    qWarning("The latest version could not be read: %s", error.what());
    co_return;
  }
  if (!self) co_return;
  // The version this program compares is the Windows one, so that is the one it names.
  self->latestVersion_ = latest.windows;
  openUpdateSheet(self, latest.windows);
}

void HomePage::rebuild() {
  // Without a customization holder, or while its state has no list, nothing counts as switched
  // off, and the sections tested with isOff are shown.
  const QList<int> off =
      customization_ ? disabledFeatures(customization_->state()).value_or(QList<int>()) : QList<int>();
  auto isOff = [&off](MobileAppFeatured feature) { return off.contains(value(feature)); };
  // Read before the old body is dropped, because the scroll range goes with it; the offset is put
  // back once the new body is in the scroll area.
  const int keptScroll = scroll_->verticalScrollBar()->value();
  dropContent();
  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("homeBody"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* top = new QWidget(content);
  auto* box = new QVBoxLayout(top);
  box->setContentsMargins(20, 24, 23, 24);
  box->setSpacing(0);
  promo_ = home_page_parts::addPromoAndSimulators(this, box, top, SimulatorShortcuts::Arrangement::column);
  // The quick links are not tested with isOff like the sections below: they go by whether their
  // group has any child left under the switched-off features.
  if (!hasNoChild(QStringLiteral("quick_links"), off)) {
    home_page_parts::addQuickLinks(this, box, top, QuickLinkGrid::Variant::narrow,
                                   [this](const QuickCardModel& card) { openQuickLink(card); });
  }
  column->addWidget(top);

  if (!isOff(MobileAppFeatured::upcomingEvents)) {
    auto* events = new QWidget(content);
    auto* eventsBox = new QVBoxLayout(events);
    // There is no right margin, so the horizontal list can run to the edge of the page; the header
    // brings its own 24 pixels to line up with the other sections.
    eventsBox->setContentsMargins(24, 0, 0, 0);
    eventsBox->setSpacing(0);
    auto* header = new HomeSectionHeader(
        QStringLiteral("Upcoming Event"), HomeSectionHeader::Look::side, QStringLiteral("View All"),
        [this] { pushHomeRoute(this, QStringLiteral("events")); }, events);
    header->setContentsMargins(0, 0, 24, 0);
    eventsBox->addWidget(header);
    eventsBox->addSpacing(20);
    eventsBox->addWidget(new HomeEventsList(HomeEventsList::Form::horizontal, events));
    column->addWidget(events);
  }
  column->addSpacing(24);
  if (!isOff(MobileAppFeatured::latestNews)) {
    auto* news = new QWidget(content);
    auto* newsBox = new QVBoxLayout(news);
    newsBox->setContentsMargins(24, 0, 24, 0);
    newsBox->addWidget(new HomeNewsSection(news));
    column->addWidget(news);
  }
  column->addSpacing(50);
  // Takes up the spare height, so a short page keeps its sections at the top.
  column->addStretch(1);
  content_ = content;
  scroll_->setWidget(content);
  // Qt cuts the value to the current range, so an offset too large for a shorter body ends at its
  // bottom.
  scroll_->verticalScrollBar()->setValue(keptScroll);
  // promo_ now points to the new body's part, which has to be rendered for the current state.
  renderPromo();
}

void HomePage::renderPromo() {
  // Without a customization holder the banner counts as switched on.
  renderPromoFor(customization_ &&
                 isFeatureDisabled(disabledFeatures(customization_->state()), MobileAppFeatured::promosBanner));
}

void HomePage::updateGreeting() {
  const bool member = auth_ && auth_->isSignedIn();
  // The user is dereferenced only when signed in. A member without a display name is greeted with
  // an empty name but still as a member.
  const QString name = member ? auth_->signedInUser()->displayName.value_or(QString()) : QString();
  greeting_->setText(homeGreeting(member, name));
}

void HomePage::onAuthChanged() {
  updateGreeting();
  // The holder needs no null test here, as this method is connected only when there is one.
  askForUsernameAfterSignIn(this, *auth_);
}

void HomePage::openQuickLink(const QuickCardModel& card) {
  // A guest who taps a card meant for members is sent to the sign-in; the card's route is not
  // passed along.
  if (card.requiresAuth && !(auth_ && auth_->isSignedIn())) {
    openHomeSignIn(this);
    return;
  }
  // Stays empty for a card without path parameters, and the route is pushed all the same.
  QVariantMap params;
  if (card.pathParameters)
    for (auto it = card.pathParameters->cbegin(); it != card.pathParameters->cend(); ++it)
      params.insert(it.key(), it.value());
  // This form pushes every route name as it is, "account" and the past-question launcher too.
  pushHomeRoute(this, card.routeName, params);
}

void HomePage::scrollListener(int offset) {
  // Restyles only when the flag flips. For the offsets 5, 40 and 0, starting at the top, the bar
  // is styled at 5 and at 0 but not at 40.
  if (offset > 0 && !isScrolled_) {
    isScrolled_ = true;
    restyleBar();
  } else if (offset <= 0 && isScrolled_) {
    isScrolled_ = false;
    restyleBar();
  }
}

bool HomePage::showsDivider() const { return isScrolled_; }

void HomePage::restyleBar() {
  const ThemeData& theme = kitTheme(this);
  const QString border =
      isScrolled_ ? QStringLiteral("border-bottom:1px solid %1;").arg(kitCss(theme.divider())) : QStringLiteral("");
  // The selector must match the object name set in the constructor, and it keeps the rule off the
  // bar's children. The bottom border comes after border:none, as the later declaration wins;
  // placed before it, the line would vanish.
  bar_->setStyleSheet(QStringLiteral("#homeTopBar{background:%1;border:none;%2}").arg(kitCss(theme.surface()), border));
  greeting_->setFont(theme.displayLarge().font);
  greeting_->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(kitCss(theme.roles.titleInk)));
}
