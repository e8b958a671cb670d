// How fast the desktop home page shows: from the route to its first paint at 1280 x 720 with a
// loaded feed (20 project materials, 20 booklets, 10 groups) and 6 news posts and 6 events in
// their holders (target 100 ms warm), and a fetch of the feed repainted (target 16 ms): its two state
// changes, loading and loaded, both repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <memory>

#include "core/apis/service_address.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "core/storage/memory_secret_store.h"
#include "core/theme/app_theme.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/home/presentation/bloc/home_page_feed_bloc.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"
#include "features/home/presentation/pages/register_home_pages.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "support/fake_service.h"
#include "widget_bench_main.h"

namespace {

// The feed, the posts and the events from memory, answered without a wait.
class MemoryHome : public HomeRepository {
 public:
  // Read at the moment of each call and copied into the answer, so it must be filled before the
  // first fetch; later fetches then repeat the same rows.
  HomeFeed feed;
  QCoro::Task<Result<HomeFeed>> getHomeFeeds() override { co_return feed; }
};
class MemoryNews : public NewsRepository {
 public:
  // getPosts() ignores its arguments and returns this whole list. The number of posts is therefore
  // set by what the window's constructor appends, not by the limit in the request.
  NewsFull posts;
  QCoro::Task<Result<FormData>> getFormData() override { co_return FormData{}; }
  QCoro::Task<Result<NewsFull>> getPosts(std::optional<qint64>, std::optional<qint64>, int, int) override {
    co_return posts;
  }
  QCoro::Task<Result<NewsDetails>> getDetails(qint64) override { co_return NewsDetails{}; }
};
class MemoryEvents : public EventRepository {
 public:
  QList<Event> events;
  QCoro::Task<Result<QList<Event>>> getEvents(int, int) override { co_return events; }
  QCoro::Task<Result<QString>> setReminder(QString, QString) override { co_return QString(); }
};

// Ids run in separate ranges, 100 to 119 for materials, 200 to 219 for booklets and 300 to 309 for
// groups, so no two rows share one.
HomeFeed loadedFeed() {
  HomeFeed feed;
  for (int i = 0; i < 20; ++i) {
    Material material;
    material.id = 100 + i;
    material.title = QStringLiteral("Project material %1 on the economics of small farms").arg(i);
    material.price = 1500 + i;
    material.institution.title = QStringLiteral("University of Ibadan");
    feed.materials << material;
    // The list took a copy, so the same object can be changed into the booklet. Price and school
    // carry over: for i = 3 the material is 103 and the booklet 203, both at 1503.
    material.id = 200 + i;
    material.title = QStringLiteral("POST UTME booklet %1").arg(i);
    feed.pastQuestions << material;
  }
  for (int i = 0; i < 10; ++i) {
    Group group;
    group.id = 300 + i;
    group.title = QStringLiteral("Study group %1").arg(i);
    group.slug = QStringLiteral("study-group-%1").arg(i);
    group.membersCount = 40 + i;
    feed.groups << group;
  }
  return feed;
}

// The fixture both benchmarks share. Members are built in the order they are declared, and later
// ones use earlier ones: the address needs the running service, and the blocs need their
// repositories. Keep that order when adding one.
struct HomeWindow {
  FakeService service;
  ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  // One store for both the signed-in user's local data and the quick links.
  std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
  std::shared_ptr<AppUserCubit> appUser = std::make_shared<AppUserCubit>();
  std::shared_ptr<AuthBloc> auth = std::make_shared<AuthBloc>(
      nullptr, nullptr, appUser,
      std::make_shared<AuthUserDataLocalSourceImpl>(preferences, std::make_shared<MemorySecretStore>()), nullptr,
      nullptr, nullptr, nullptr, nullptr, nullptr);
  std::shared_ptr<MemoryHome> home = std::make_shared<MemoryHome>();
  std::shared_ptr<HomePageFeedBloc> feed = std::make_shared<HomePageFeedBloc>(std::make_shared<GetHomePageFeed>(home));
  std::shared_ptr<MemoryNews> newsRepository = std::make_shared<MemoryNews>();
  std::shared_ptr<NewsBloc> news = std::make_shared<NewsBloc>(std::make_shared<GetNew>(newsRepository),
                                                              std::make_shared<GetNewsDetail>(newsRepository));
  std::shared_ptr<MemoryEvents> eventRepository = std::make_shared<MemoryEvents>();
  std::shared_ptr<EventBloc> events = std::make_shared<EventBloc>(std::make_shared<GetEvent>(eventRepository),
                                                                  std::make_shared<SetReminder>(eventRepository));
  std::shared_ptr<GroupBloc> groups = std::make_shared<GroupBloc>(nullptr, nullptr, nullptr, nullptr);
  std::shared_ptr<QuickLinkCubit> quickLinks = std::make_shared<QuickLinkCubit>(preferences);
  std::shared_ptr<ClassroomCubit> classroom = std::make_shared<ClassroomCubit>();
  QWidget window;
  ProviderScope* scope = nullptr;
  AppRouter* router = nullptr;
  // The same size as the window, so a render fills it without scaling or clipping. Premultiplied
  // ARGB is a format Qt's raster painter draws to quickly.
  QImage frame{1280, 720, QImage::Format_ARGB32_Premultiplied};

  HomeWindow() {
    service.on("GET", "/api/app/versions",
               FakeReply::json(200, R"({"status":1,"data":{"windows":"5.1.0","android":"5.1.0","ios":"5.1.0"}})"));
    // Filled before any event is added below, since the repositories answer with what they hold
    // when asked.
    home->feed = loadedFeed();
    for (int i = 0; i < 6; ++i) {
      News post;
      post.id = 400 + i;
      post.title = QStringLiteral("Admission list %1 is out for the new session").arg(i);
      post.datePosted = QStringLiteral("3 March, 2026");
      post.commentsCount = i;
      newsRepository->posts.posts << post;
      Event event;
      event.id = 500 + i;
      event.title = QStringLiteral("Screening exercise %1").arg(i);
      event.slug = QStringLiteral("screening-%1").arg(i);
      event.eventDate = QStringLiteral("Jan 5, 2027");
      eventRepository->events << event;
    }
    // Set while the window has no children: a style sheet changed later would make Qt restyle the
    // whole tree.
    const ThemeData theme = AppTheme::theme(false);
    window.setPalette(theme.palette);
    window.setFont(theme.font);
    window.setStyleSheet(theme.styleSheet);
    // Each provider hands out the fixture's own object, so the state loaded() checks is the state
    // of the bloc the page gets. The lambdas hold `this`, so the fixture must stay at one address.
    scope = new ProviderScope(
        {
            Provider::of<AuthBloc>([this] { return auth; }),
            Provider::of<AppUserCubit>([this] { return appUser; }),
            Provider::of<HomePageFeedBloc>([this] { return feed; }),
            Provider::of<NewsBloc>([this] { return news; }),
            Provider::of<EventBloc>([this] { return events; }),
            Provider::of<GroupBloc>([this] { return groups; }),
            Provider::of<QuickLinkCubit>([this] { return quickLinks; }),
            Provider::of<ClassroomCubit>([this] { return classroom; }),
        },
        nullptr, &window);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scope);
    router = new AppRouter(scope);
    registerHomePages(*router);
    scope->setChild(new RouterView(*router, scope));
    window.resize(1280, 720);
    window.show();
    // Loaded before the route, as after the splash and an earlier visit.
    feed->add(FetchHomePageFeed{});
    news->add(GetNews{6, 0});
    events->add(GetEvents{6, 0});
    settle();
  }

  // Runs what is queued, then deletes what was left to deleteLater(), which processEvents() called
  // by hand can leave alive; without that step, pages from earlier iterations could pile up. The
  // last pass handles what the deletions themselves post.
  void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  // True only when all three blocs hold their loaded state at once. The benchmarks wait on it with
  // no time limit, so the memory repositories must answer with success.
  bool loaded() const {
    return std::holds_alternative<HomePageFeedLoaded>(feed->state()) &&
           std::holds_alternative<NewsLoaded>(news->state()) && std::holds_alternative<EventLoaded>(events->state());
  }
  // Delivers pending posted events first, layout requests among them, then draws the whole window
  // into the image in the same turn, with no wait for the window system.
  void paint() {
    QApplication::sendPostedEvents();
    window.render(&frame);
  }
};

// Built on first use, when the application object that widgets need exists. It is never deleted,
// so no widget is destroyed after the application at exit.
HomeWindow& homeWindow() {
  static HomeWindow* shared = new HomeWindow;
  return *shared;
}

void BM_RouteToFirstPaint(benchmark::State& state) {
  HomeWindow& w = homeWindow();
  for (auto _ : state) {
    // Leaves home and clears up before the clock starts, so the timed part has to open the page
    // again.
    w.router->go(QStringLiteral("/login"));
    w.settle();
    QElapsedTimer clock;
    clock.start();
    w.router->go(QStringLiteral("/main/0"));
    // The start sequence asks again; the answers come from memory, so the page paints them.
    while (!w.loaded()) QApplication::processEvents();
    w.paint();
    // Manual time is in seconds: 45,000,000 ns is passed as 0.045 and reported as 45 ms.
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
// The minimum of 2 s counts the manual times, so at 50 ms an opening it takes at least 40
// iterations.
BENCHMARK(BM_RouteToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FeedStateRepaint(benchmark::State& state) {
  HomeWindow& w = homeWindow();
  // Opens, loads and paints the page once before the loop, so the iterations time only the fetch
  // on a page already showing.
  w.router->go(QStringLiteral("/main/0"));
  w.settle();
  while (!w.loaded()) QApplication::processEvents();
  w.paint();
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    // A fetch publishes its loading state and then the loaded feed: two changes, two repaints.
    w.feed->add(FetchHomePageFeed{});
    while (!std::holds_alternative<HomePageFeedLoaded>(w.feed->state())) QApplication::processEvents();
    w.paint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    // The clean-up is already outside the manual time; pausing keeps it out of the CPU time too.
    state.PauseTiming();
    w.settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FeedStateRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

KELVORA_WIDGET_BENCHMARK_MAIN();
