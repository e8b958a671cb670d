#pragma once

// The account area over real parts: the session store and the authentication holder of the
// auth fixture, the profile holder over the real app-data repository, the filter-data holder
// over the news service, all against the demo service's member routes on loopback; the
// customisation and active-route holders; a store catalogue that counts its loads; and a router
// with the account menu, the More frame and the profile editing page, at 1280 x 720.

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/app_data/app_data_remote_data_source.h"
#include "core/common/app_data/app_data_repository.h"
#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/network/connection_checker.h"
#include "core/network/reachability_checker.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "fake_service/demo_routes.h"
#include "fake_service/news_routes.h"
#include "features/auth/auth_fixture.h"
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/data/repositories/app_customization_repository_impl.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/more/presentation/pages/more_page_desktop.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "features/news/data/datasources/remote_news_datasource.h"
#include "features/news/data/repositories/news_repository_impl.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"
#include "features/store/domain/repositories/store_repository.h"
#include "features/store/domain/usecases/get_store_data.h"
#include "features/store/presentation/bloc/store_data_bloc.h"
#include "support/customization_holder.h"
#include "support/look_verdict.h"
#include "support/page_rig.h"
#include "support/test_paths.h"

// Whether the machine is online, as the test says; the repositories ask before they call.
class SwitchableConnection : public ConnectionChecker {
 public:
  bool online = true;
  QCoro::Task<bool> isConnected() override { co_return online; }
};

// A catalogue that answers with nothing and counts how often it was asked.
class CountingStoreRepository : public StoreRepository {
 public:
  int loads = 0;
  QCoro::Task<Result<QList<ShopItem>>> getStoreItems() override {
    ++loads;
    co_return QList<ShopItem>();
  }
  QCoro::Task<Result<qint64>> createOrder(QList<CartItemModel>) override { co_return qint64(0); }
  QCoro::Task<Result<OrderEntity>> getOrder(qint64) override {
    co_return std::unexpected(Failure{QStringLiteral("-")});
  }
  QCoro::Task<Result<bool>> verifyOrder(QString, QString, QString) override { co_return false; }
};

// A left click in the middle of the widget, as a mouse gives it.
inline void clickOn(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

struct AccountRig {
  AuthFixture f;
  std::string data = std::string(sourceFolder()) + "/tools/fake_service/data";
  NewsRoutes news{f.service};
  std::shared_ptr<SwitchableConnection> connection = std::make_shared<SwitchableConnection>();
  std::shared_ptr<AppDataRepository> appDataRepository = std::make_shared<AppDataRepositoryImpl>(
      std::make_shared<AppDataRemoteDataSourceImpl>(), connection,
      std::make_shared<AppDataLocalDataSourceImpl>(std::make_shared<MemoryPreferenceStore>()));
  std::shared_ptr<AppDataCubit> appData = std::make_shared<AppDataCubit>(
      std::make_shared<AppDataUsecase>(appDataRepository), std::make_shared<UserProfileUsecase>(appDataRepository));
  std::shared_ptr<SignOutResets> resets = std::make_shared<SignOutResets>();
  std::shared_ptr<AuthBloc> authBloc = f.bloc(appData, resets);
  std::shared_ptr<DesktopActiveRouteCubit> activeRoute = std::make_shared<DesktopActiveRouteCubit>();
  std::shared_ptr<AppCustomizationCubit> customization;
  std::shared_ptr<CountingStoreRepository> store = std::make_shared<CountingStoreRepository>();
  std::shared_ptr<StoreDataBloc> storeData = std::make_shared<StoreDataBloc>(std::make_shared<GetStoreData>(store));
  std::shared_ptr<FilterdataCubit> filter = std::make_shared<FilterdataCubit>(std::make_shared<GetFormData>(
      std::make_shared<NewsRepositoryImpl>(std::make_shared<RemoteNewsDatasourceImpl>())));
  // The member's own lists, for the pages the More frame leads to.
  std::shared_ptr<MemberAccountRepositoryImpl> accountRepository =
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
  std::shared_ptr<MemberAccountCubit> memberAccount = std::make_shared<MemberAccountCubit>(
      std::make_shared<GetAccountGroups>(accountRepository), std::make_shared<GetAccountMaterials>(accountRepository),
      std::make_shared<GetAccountOrders>(accountRepository), std::make_shared<GetAccountReminders>(accountRepository));
  AppRouter router;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

  // `extra`: further holders the pages under test read, provided beside the account area's.
  explicit AccountRig(std::vector<Provider> extra = {}) {
    f.service.serveDataFolder(data);
    demo_routes::install(f.service, data);
    customization = makeCustomizationHolder();
    registerMorePages(router);
    std::vector<Provider> providers{
        Provider::of<AuthBloc>([this] { return authBloc; }),
        Provider::of<AppDataCubit>([this] { return appData; }),
        Provider::of<DesktopActiveRouteCubit>([this] { return activeRoute; }),
        Provider::of<AppCustomizationCubit>([this] { return customization; }),
        Provider::of<StoreDataBloc>([this] { return storeData; }),
        Provider::of<FilterdataCubit>([this] { return filter; }),
        Provider::of<MemberAccountCubit>([this] { return memberAccount; }),
    };
    providers.insert(providers.end(), extra.begin(), extra.end());
    showFrame(window.get(), frameScope(window.get(), std::move(providers)), router);
  }
  AccountRig(const AccountRig&) = delete;
  AccountRig& operator=(const AccountRig&) = delete;
  ~AccountRig() { closeFrame(window); }

  // Signs the stored demo member (70) in, as the splash screen's restore does.
  void signIn(QString token = QStringLiteral("demo-token-ada")) {
    f.storeSignedIn(std::move(token));
    authBloc->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return authBloc->isSignedIn(); }));
  }
  // Loads the profile of `memberId` into the holder and waits for it.
  void loadProfile(qint64 memberId) {
    awaitTask(appData->getProfile(memberId));
    ASSERT_TRUE(std::holds_alternative<AppUserProfile>(appData->state()));
  }
  void disable(QList<int> ids) {
    AppCustomization custom;
    custom.disabledFeatures = std::move(ids);
    awaitTask(customization->setCustomization(std::move(custom)));
  }

  // The one on show; a replaced page may linger hidden until it is deleted.
  template <class Page>
  Page* find() const {
    Page* hidden = nullptr;
    for (Page* page : window->findChildren<Page*>()) {
      if (page->isVisible()) return page;
      if (!hidden) hidden = page;
    }
    return hidden;
  }
  bool on(const char* name) const { return router.currentRouteName() == std::optional<QString>(name); }
  QString snack() const { return snackMessage(); }
  // The requests sent to exactly `path`.
  std::vector<RecordedRequest> sent(const std::string& method, const std::string& path) const {
    return requestsAt(f.service, method, path);
  }

  // Saves the window to <build>/screenshots/<name>-light.png or -dark.png once the page came to
  // rest (replies in, sheets slid in, layouts done), and has the look check judge it.
  void shoot(const QString& name, bool dark) const {
    ASSERT_TRUE(settled(window.get())) << name.toStdString() << ": the page never came to rest";
    const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
    QDir().mkpath(folder);
    ASSERT_TRUE(window->grab().toImage().save(folder + name +
                                              (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"))));
    const QString verdict = lookVerdict(window.get());
    EXPECT_TRUE(verdict.isEmpty()) << name.toStdString() << ": " << verdict.toStdString();
  }
};
