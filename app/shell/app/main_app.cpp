/*
 * Builds the application's root widget and gives the shared router what it needs. The MainApp
 * constructor applies the theme, sets up the router, places a RouterView over it, starts listening
 * for store orders and finally navigates to "/". Router setup runs once per process and attaches
 * the root redirect, the analytics observer and the page builders. Features whose pieces appear
 * inside another feature's pages are joined here through slots, so those pages need not name the
 * concrete widget classes.
 */
#include "shell/app/main_app.h"

#include <QVBoxLayout>

#include "core/analytics/analytics_engine.h"
#include "core/analytics/app_route_observer.h"
#include "core/common/widgets/ads/ads_slider.h"
#include "core/common/widgets/ads_slider_slot.h"
#include "core/common/widgets/home_piece_slots.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "core/storage/preference_store.h"
#include "core/theme/app_theme_cubit.h"
#include "core/theme/theme_applier.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/chat/presentation/pages/register_chat_pages.h"
#include "features/comment/presentation/pages/register_discussion_page.h"
#include "features/community_questions/presentation/pages/register_question_pages.h"
#include "features/events/presentation/pages/register_event_pages.h"
#include "features/groups/presentation/pages/register_group_pages.h"
#include "features/home/presentation/pages/register_home_pages.h"
#include "features/main/presentation/pages/data/data_fetching.h"
#include "features/main/presentation/pages/desktop/desktop_main_page.h"
#include "features/main/presentation/pages/dynamic/pages_page.h"
#include "features/more/presentation/pages/more_page_desktop.h"
#include "features/my_account/presentation/pages/exam_history.h"
#include "features/my_account/presentation/pages/notification_page.h"
#include "features/my_account/presentation/pages/push_notification_page.h"
#include "features/my_account/presentation/pages/saved_questions.h"
#include "features/news/presentation/pages/register_news_pages.h"
#include "features/ranking/presentation/pages/leadersboard_page.h"
#include "features/settings/presentation/pages/questions_updates.h"
#include "features/settings/presentation/pages/register_settings_pages.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/store/presentation/pages/cart_page.h"
#include "features/store/presentation/pages/product_details_page.h"
#include "features/store/presentation/pages/register_store_pages.h"
#include "features/store/presentation/widgets/store_box_card.h"
#include "features/store/presentation/widgets/store_order_listener.h"
#include "features/study/presentation/pages/notes/register_note_pages.h"
#include "features/study/presentation/pages/novels/register_novel_pages.h"
#include "features/study/presentation/pages/past_questions/register_past_question_pages.h"
#include "features/study/presentation/pages/past_questions/study_past_question_page_desktop.h"
#include "features/study/presentation/pages/register_brochure_syllabus_pages.h"
#include "features/study/presentation/pages/videos/register_video_pages.h"
#include "features/system_user/presentation/pages/system_users_page.h"
#include "features/test/presentation/pages/correction/register_correction_page.h"
#include "features/test/presentation/pages/exam/register_exam_page.h"
#include "features/test/presentation/pages/result/register_result_page.h"
#include "features/test/presentation/pages/setup/setup_pages.h"
#include "features/user_activity/presentation/pages/register_user_profile_page.h"
#include "shell/app/root_redirect.h"
#include "shell/splash/splash_screen.h"

namespace {

// Every screen change is written to the console and reported to the analytics.
void addAnalyticsObserver(AppRouter& router) {
  // The analytics engine needs a preference store. Where none is registered, the router merely
  // goes without this observer and a warning is logged, so the application still starts.
  ServiceLocator& locator = serviceLocator();
  if (!locator.isRegistered<PreferenceStore>()) {
    qWarning("AppRouter: no preference store is registered; screen changes are not reported");
    return;
  }
  auto engine = std::make_shared<AnalyticsEngine>(locator.get<PreferenceStore>());
  // The observer takes over the only engine pointer held here, so the engine lives on through the
  // observer after this function returns.
  router.addObserver(std::make_shared<AppRouteObserver>(std::move(engine)));
}

// The pages that exist so far; every other route shows its placeholder until its feature lands.
void registerPages(AppRouter& router) {
  // The builder runs when the route is shown, not now. match.host serves both as the place
  // SplashSetup reads its providers from and as the new page's parent.
  router.setPageBuilder(pages::kSplashScreen, [](const RouteMatch& match) -> QWidget* {
    return new SplashScreen(SplashSetup::fromProviders(match.host), match.host);
  });
  router.setPageBuilder(pages::kSystemUsersPage,
                        [](const RouteMatch& match) -> QWidget* { return new SystemUsersPage(match.host); });
  registerDesktopFrame(router);
  registerSignInViews(router);
  registerExamPage(router);
  registerCorrectionPage(router);
  registerResultPage(router);
  registerTestSetupPages(router);
  registerQuestionsUpdatesPage(router);
  registerNotePages(router);
  registerExamHistoryPage(router);
  registerSavedQuestionsPage(router);
  registerSettingsPages(router);
  registerPastQuestionPages(router);
  registerNovelPages(router);
  registerBrochureSyllabusPages(router);
  registerRankingPages(router);
  registerDiscussionPage(router);
  registerNewsPages(router);
  registerEventPages(router);
  registerVideoPages(router);
  registerDataFetchingPage(router);
  registerPagesPage(router);
  // Pages that show the promotion slider take it from the slot; the pages place their own gate.
  AdsSliderSlot::setBuilder([](QWidget* parent) -> QWidget* { return new AdsSlider(parent); });
  registerChatPages(router);
  registerQuestionPages(router);
  registerGroupPages(router);
  registerUserProfilePage(router);
  registerMorePages(router);
  registerStorePages(router);
  registerHomePages(router);
  registerNotificationPage(router);
  registerAccountExtraPages(router);
  // The pieces of other features that the home pages place; the rest keep their stand-ins.
  HomePieceSlots::setLeadersboardPage(
      [](QWidget* context) -> QWidget* { return new LeadersboardPage(nullptr, read<RankingBloc>(context)); });
  HomePieceSlots::setStudyPastQuestionOpener([](QWidget* context) { StudyPastQuestionPageDesktop::open(context); });
  HomePieceSlots::setStoreBoxCard([](const StoreBoxCardData& data, QWidget* parent) -> QWidget* {
    // Null tells the slot's user that there is no card for this item; only kWhatsappItem is
    // answered here.
    if (data.itemId != StoreBoxCard::kWhatsappItem) return nullptr;
    StoreBoxCard* card = StoreBoxCard::whatsapp(parent);
    // An empty onTap is not passed on, so it cannot overwrite the callback the card already has.
    if (data.onTap) card->setOnTap(data.onTap);
    return card;
  });
  // Mind the order: the slot passes category and then id, while the page's constructor takes id
  // first. Both are QStrings, so swapping them would still compile and open the wrong product. The
  // page is created without a parent, which leaves its ownership to the caller.
  HomePieceSlots::setProductDetailsPage([](QWidget*, const QString& category, const QString& id) -> QWidget* {
    return new ProductDetailsPage(id, category);
  });
  // The context is ignored and the page has no parent, so whoever calls the slot has to place or
  // delete it.
  HomePieceSlots::setCartPage([](QWidget*) -> QWidget* { return new CartPage; });
}

// The process's router gets its redirect, observers and pages once, however many root views
// are built on it.
void setUpRouter(AppRouter& router) {
  // The flag belongs to the process and not to the router passed in, which fits because MainApp
  // passes the single AppRouter instance. Without it a second root view would add a second
  // analytics observer, and each screen change would be reported twice. A different router passed
  // later would get no pages at all.
  static bool done = false;
  if (done) return;
  done = true;
  router.setRootRedirect(signInRootRedirect);
  addAnalyticsObserver(router);
  registerPages(router);
}

}  // namespace

MainApp::MainApp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MainApp"));
  // The whole application follows the theme, dialogs and sheets included.
  theme_ = new ThemeApplier(read<AppThemeCubit>(this), nullptr, this);

  AppRouter& router = AppRouter::instance();
  // Has to run before the first navigation at the end of this constructor, which depends on the
  // redirect and on the splash page's builder being in place.
  setUpRouter(router);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The view is created over the shared router, so a further MainApp would get its own view but
  // the same routes and observers.
  layout->addWidget(new RouterView(router, this));
  // Orders started anywhere lead to their payment page (or their refusal) while the program runs.
  new StoreOrderListener(read<StoreOrderCubit>(this), this, &router);
  // The redirect on "/" decides between the splash screen and the main page.
  router.go(QStringLiteral("/"));
}
