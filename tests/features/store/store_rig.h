#pragma once

// The store's pages over real parts: the fake service's demo store and home feed on loopback, the
// catalogue's copy in a SQLite file, the cart under a preference file, the member's session and
// the real holders, provided in a window of a student's size with the store's routes on its router.

#include <QCoreApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "../auth/auth_fixture.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/data/datasources/database/database.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/store_routes.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/home/data/datasources/home_remote_data_source.h"
#include "features/home/data/repositories/home_repository_impl.h"
#include "features/home/presentation/bloc/home_page_feed_bloc.h"
#include "features/store/data/datasources/local_store_datasource.h"
#include "features/store/data/datasources/store_remote_data_source.h"
#include "features/store/data/repositories/store_repository_impl.h"
#include "features/store/presentation/bloc/store_data_bloc.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/cubit/store_item_cubit.h"
#include "features/store/presentation/cubit/store_order_cubit.h"
#include "features/store/presentation/pages/register_store_pages.h"
#include "support/page_rig.h"

// The connection as the test sets it.
class StoreLine : public ConnectionChecker {
 public:
  bool online = true;
  QCoro::Task<bool> isConnected() override { co_return online; }
};

struct StoreRig : AuthFixture, PageRig<StoreRig> {
  StoreRoutes routes{service};
  std::shared_ptr<Database> database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("store.db"))));
  std::shared_ptr<LocalStoreDatasourceImpl> local = std::make_shared<LocalStoreDatasourceImpl>(database);
  std::shared_ptr<StoreLine> line = std::make_shared<StoreLine>();
  std::shared_ptr<StoreRepositoryImpl> repository =
      std::make_shared<StoreRepositoryImpl>(line, std::make_shared<StoreRemoteDataSourceImpl>(session), local);
  std::shared_ptr<StoreDataBloc> catalogue =
      std::make_shared<StoreDataBloc>(std::make_shared<GetStoreData>(repository));
  std::shared_ptr<StoreItemCubit> items = std::make_shared<StoreItemCubit>(local);
  std::shared_ptr<StoreOrderCubit> orders = std::make_shared<StoreOrderCubit>(
      std::make_shared<CreateOrder>(repository), std::make_shared<GetOrder>(repository),
      std::make_shared<VerifyOrder>(repository));
  std::shared_ptr<CartCubit> cart = std::make_shared<CartCubit>(preferences);
  std::shared_ptr<HomePageFeedBloc> feed = std::make_shared<HomePageFeedBloc>(std::make_shared<GetHomePageFeed>(
      std::make_shared<HomeRepositoryImpl>(std::make_shared<HomeRemoteDataSourceImpl>(session))));
  std::shared_ptr<AuthBloc> auth = bloc();
  // The start-up data holder the locator answers with while this rig stands: the rigs of the pages
  // that read it set one, the others none. One registration for every rig of the run, so a rig
  // never finds the locator still answering for one that has gone.
  std::shared_ptr<AppDataCubit> appData;

  StoreRig() {
    home_feed_routes::install(service);
    registerCurrent(&StoreRig::catalogue);
    registerCurrent(&StoreRig::items);
    registerCurrent(&StoreRig::orders);
    registerCurrent(&StoreRig::cart);
    registerCurrent(&StoreRig::feed);
    registerCurrent(&StoreRig::auth);
    registerCurrent(&StoreRig::appData);
    registerCurrent<SignInState>(&StoreRig::auth);
    open(this,
         {
             Provider::of<StoreDataBloc>([this] { return catalogue; }),
             Provider::of<StoreItemCubit>([this] { return items; }),
             Provider::of<StoreOrderCubit>([this] { return orders; }),
             Provider::of<CartCubit>([this] { return cart; }),
             Provider::of<HomePageFeedBloc>([this] { return feed; }),
             Provider::of<AuthBloc>([this] { return auth; }),
             Provider::of<SignInState>([this] { return std::static_pointer_cast<SignInState>(auth); }),
         },
         [](AppRouter& router) {
           registerStorePages(router);
           registerSignInViews(router);
         });
  }
  ~StoreRig() {
    OverlayHost* overlays = host();
    while (overlays && overlays->closeTop()) {
    }
    close();
    setSignInSheetOpener({});
    awaitTask(database->customSelect(QStringLiteral("SELECT 1")));
  }

  // The demo member signed in, with the telephone number given (the demo's has no leading "0").
  void signIn(const std::string& phone = "8012345678") {
    Json user = Json::parse(kServiceUser);
    user["phone"] = phone;
    std::optional<QString> token = QStringLiteral("tok-ada-123");
    awaitTask(session->storeUserData(UserModel::fromJson(user), std::move(token)));
    auth->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return auth->isSignedIn(); }));
  }
  // The catalogue fetched into the offline copy.
  void loadCatalogue() {
    catalogue->add(FetchStoreData{});
    ASSERT_TRUE(eventually([this] { return std::holds_alternative<StoreDataLoaded>(catalogue->state()); }));
  }

  // The router builds the page within the call; its layouts run before it is looked at.
  template <class Page>
  Page* go(const QString& location) {
    router->go(location);
    settleLayouts();
    return qobject_cast<Page*>(router->currentPage());
  }
  template <class Page>
  Page* push(const QString& location) {
    router->push(location);
    settleLayouts();
    return qobject_cast<Page*>(router->currentPage());
  }
  std::vector<RecordedRequest> checkouts() const { return requestsTo(service, "POST", StoreRoutes::kCheckoutPath); }
  bool loginShown() const { return window->findChild<QWidget*>(QStringLiteral("loginModal")) != nullptr; }
};
