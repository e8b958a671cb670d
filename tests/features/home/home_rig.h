#pragma once

// The home pages over real parts: the demo home feed, news and events of the fake service, the
// session store in a temporary folder, and the app-wide holders the pages read, provided by the
// page rig's scope; the sheets on the overlay find the quick-link and customisation holders in the
// locator. The sign-in sheet only records who asked for it.

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/common/widgets/home_piece_slots.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/theme/app_theme.h"
#include "fake_service/event_routes.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/news_routes.h"
#include "features/auth/auth_fixture.h"
#include "features/events/data/datasources/remote_event_datasource.h"
#include "features/events/data/repositories/event_repository_impl.h"
#include "features/events/presentation/bloc/event_bloc.h"
#include "features/groups/data/datasources/group_remote_datasource_impl.h"
#include "features/groups/data/repositories/group_repository_impl.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/home/data/datasources/home_remote_data_source.h"
#include "features/home/data/repositories/home_repository_impl.h"
#include "features/home/presentation/bloc/home_page_feed_bloc.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"
#include "features/home/presentation/pages/register_home_pages.h"
#include "features/news/data/datasources/remote_news_datasource.h"
#include "features/news/data/repositories/news_repository_impl.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/store/presentation/bloc/store_data_bloc.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "support/app_palette_guard.h"
#include "support/customization_holder.h"
#include "support/page_rig.h"

// A catalogue that counts its fetches and answers with nothing.
class CountingStore : public StoreRepository {
 public:
  int fetches = 0;
  QCoro::Task<Result<QList<ShopItem>>> getStoreItems() override {
    ++fetches;
    co_return QList<ShopItem>();
  }
  QCoro::Task<Result<qint64>> createOrder(QList<CartItemModel>) override { co_return qint64(0); }
  QCoro::Task<Result<OrderEntity>> getOrder(qint64) override { co_return OrderEntity{}; }
  QCoro::Task<Result<bool>> verifyOrder(QString, QString, QString) override { co_return false; }
};

struct HomeRig : AuthFixture, PageRig<HomeRig> {
  NewsRoutes newsRoutes{service};
  EventRoutes eventRoutes{service};
  std::shared_ptr<AuthBloc> auth = bloc();
  std::shared_ptr<SystemUserCubit> systemUser = std::make_shared<SystemUserCubit>();
  std::shared_ptr<AppCustomizationCubit> customization = makeCustomizationHolder();
  std::shared_ptr<QuickLinkCubit> quickLinks = std::make_shared<QuickLinkCubit>(preferences);
  std::shared_ptr<HomePageFeedBloc> feed = std::make_shared<HomePageFeedBloc>(std::make_shared<GetHomePageFeed>(
      std::make_shared<HomeRepositoryImpl>(std::make_shared<HomeRemoteDataSourceImpl>(session))));
  std::shared_ptr<NewsRepository> newsRepository =
      std::make_shared<NewsRepositoryImpl>(std::make_shared<RemoteNewsDatasourceImpl>());
  std::shared_ptr<NewsBloc> news = std::make_shared<NewsBloc>(std::make_shared<GetNew>(newsRepository),
                                                              std::make_shared<GetNewsDetail>(newsRepository));
  std::shared_ptr<EventRepository> eventRepository =
      std::make_shared<EventRepositoryImpl>(std::make_shared<RemoteEventDatasourceImpl>());
  std::shared_ptr<EventBloc> events = std::make_shared<EventBloc>(std::make_shared<GetEvent>(eventRepository),
                                                                  std::make_shared<SetReminder>(eventRepository));
  std::shared_ptr<GroupRepository> groupRepository =
      std::make_shared<GroupRepositoryImpl>(std::make_shared<GroupRemoteDatasourceImpl>(session));
  std::shared_ptr<GroupBloc> groups = std::make_shared<GroupBloc>(
      std::make_shared<CreateGroup>(groupRepository), std::make_shared<GetGroup>(groupRepository),
      std::make_shared<GetGroups>(groupRepository), std::make_shared<GroupAction>(groupRepository));
  std::shared_ptr<CountingStore> storeRepository = std::make_shared<CountingStore>();
  std::shared_ptr<StoreDataBloc> store =
      std::make_shared<StoreDataBloc>(std::make_shared<GetStoreData>(storeRepository));
  std::shared_ptr<AppDataCubit> appData = appDataWith(std::nullopt);
  std::shared_ptr<ClassroomCubit> classroom = std::make_shared<ClassroomCubit>();
  std::shared_ptr<CartCubit> cart = std::make_shared<CartCubit>(preferences);
  std::shared_ptr<NotificationsCubit> notifications = std::make_shared<NotificationsCubit>();
  // Every view that asked for the sign-in sheet.
  std::vector<QWidget*> signInRequests;

  explicit HomeRig(const std::string& latestWindows = "5.1.0", const std::string& latestAndroid = "5.1.0") {
    home_feed_routes::install(service);
    answerVersion(latestWindows, latestAndroid);
    HomePieceSlots::reset();
    registerCurrent(&HomeRig::quickLinks);
    registerCurrent(&HomeRig::customization);
    setSignInSheetOpener([this](QWidget* context) { signInRequests.push_back(context); });
  }
  ~HomeRig() {
    close();
    setSignInSheetOpener({});
  }

  void answerVersion(const std::string& windows, const std::string& android = "5.1.0") {
    service.on("GET", "/api/app/versions",
               FakeReply::json(200, R"({"status":1,"message":"ok","data":{"windows":")" + windows + R"(","android":")" +
                                        android + R"(","ios":"5.1.0"}})"));
  }

  // Shows the window, `width` wide, and goes to `location`.
  void openAt(const QString& location, int width = 1280, int height = 720) {
    auto signIn = std::static_pointer_cast<SignInState>(auth);
    open(this,
         {
             Provider::of<AuthBloc>([this] { return auth; }),
             Provider::of<SignInState>([signIn] { return signIn; }),
             Provider::of<AppUserCubit>([this] { return appUser; }),
             Provider::of<AppDataCubit>([this] { return appData; }),
             Provider::of<SystemUserCubit>([this] { return systemUser; }),
             Provider::of<AppCustomizationCubit>([this] { return customization; }),
             Provider::of<QuickLinkCubit>([this] { return quickLinks; }),
             Provider::of<HomePageFeedBloc>([this] { return feed; }),
             Provider::of<NewsBloc>([this] { return news; }),
             Provider::of<EventBloc>([this] { return events; }),
             Provider::of<GroupBloc>([this] { return groups; }),
             Provider::of<StoreDataBloc>([this] { return store; }),
             Provider::of<ClassroomCubit>([this] { return classroom; }),
             Provider::of<CartCubit>([this] { return cart; }),
             Provider::of<NotificationsCubit>([this] { return notifications; }),
         },
         [](AppRouter&) {});
    // The rig's own "/home" stands in for the narrow page until the home pages are registered.
    registerHomePages(*router);
    window->resize(width, height);
    // The page of `location` is built at the window's new size.
    settleLayouts();
    router->go(location);
    // What the page asked for on opening has answered.
    ASSERT_TRUE(::settled(window.get())) << location.toStdString();
  }

  template <class Page>
  Page* page() const {
    return qobject_cast<Page*>(router->currentPage());
  }

  // Waits until the news and the events have arrived (the narrow page asks for no feed).
  bool listsSettled() const {
    return eventually([this] {
      return std::holds_alternative<NewsLoaded>(news->state()) && std::holds_alternative<EventLoaded>(events->state());
    });
  }

  // Waits until the feed, the news and the events have arrived.
  bool settled() const {
    return eventually([this] {
      return std::holds_alternative<HomePageFeedLoaded>(feed->state()) &&
             std::holds_alternative<NewsLoaded>(news->state()) && std::holds_alternative<EventLoaded>(events->state());
    });
  }

  // Screenshots of the window in the light and the dark look, each judged by the look check; the
  // page of the moment is built again under each look, as the program builds its pages.
  void shootLooks(const QString& name) {
    const AppPaletteGuard restore;
    const QString location = router->currentLocation();
    for (const bool dark : {false, true}) {
      const ThemeData theme = AppTheme::theme(dark);
      QApplication::setPalette(theme.palette);
      window->setStyleSheet(theme.styleSheet);
      router->go(location);
      ASSERT_TRUE(eventually([this] {
        return std::holds_alternative<NewsLoaded>(news->state()) &&
               std::holds_alternative<EventLoaded>(events->state());
      })) << name.toStdString();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      shoot(name, dark);
    }
    window->setStyleSheet(QString());
  }

  // The texts of every label on show under `root`.
  static QStringList shownTexts(QWidget* root) {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>())
      if (label->isVisibleTo(root)) texts << label->text();
    return texts;
  }
};
