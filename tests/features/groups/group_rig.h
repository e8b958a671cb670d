#pragma once

// A window over the demo group service with the real group, filter-data and member-account
// holders provided in its scope, a router with the groups layout and the create-group page on
// their routes, and the demo member signed in.

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_group_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/news_routes.h"
#include "features/groups/presentation/pages/register_group_pages.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "features/news/data/datasources/remote_news_datasource.h"
#include "features/news/data/repositories/news_repository_impl.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"
#include "group_fixture.h"

struct GroupRig : GroupFixture {
  DemoGroupRoutes routes{service};
  NewsRoutes news{service};
  std::shared_ptr<NewsRepository> newsRepository =
      std::make_shared<NewsRepositoryImpl>(std::make_shared<RemoteNewsDatasourceImpl>());
  std::shared_ptr<FilterdataCubit> filter =
      std::make_shared<FilterdataCubit>(std::make_shared<GetFormData>(newsRepository));
  std::shared_ptr<MemberAccountRepository> accountRepository =
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
  std::shared_ptr<MemberAccountCubit> account = std::make_shared<MemberAccountCubit>(
      std::make_shared<GetAccountGroups>(accountRepository), std::make_shared<GetAccountMaterials>(accountRepository),
      std::make_shared<GetAccountOrders>(accountRepository), std::make_shared<GetAccountReminders>(accountRepository));
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  ProviderScope* scope = nullptr;
  AppRouter* router = nullptr;

  GroupRig() {
    member_account_routes::install(service);
    storeSignedIn(QString::fromStdString(DemoChatRoutes::kDemoToken));
    scope = new ProviderScope(
        std::vector<Provider>{
            Provider::of<FilterdataCubit>([this] { return filter; }),
            Provider::of<GroupBloc>([this] { return groups; }),
            Provider::of<GroupDetailsCubit>([this] { return details; }),
            Provider::of<MemberAccountCubit>([this] { return account; }),
            Provider::of<FeaturedGroupBloc>([this] { return featured; }),
        },
        nullptr, window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    router = new AppRouter(scope);
    registerGroupPages(*router);
    router->setPageBuilder(QStringLiteral("HomePage"), [](const RouteMatch& match) { return new QWidget(match.host); });
    OverlayHost::of(window.get())->setRouter(router);
    scope->setChild(new RouterView(*router, scope));
    window->resize(1280, 720);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    router->go(QStringLiteral("/home"));
  }
  ~GroupRig() {
    if (SnackBar::current()) SnackBar::current()->dismiss();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  OverlayHost* host() const { return OverlayHost::of(window.get()); }
  // The content of the top open layer, or null.
  QWidget* top() const {
    for (auto sheets = host()->sheets(); !sheets.empty(); sheets.pop_back())
      if (!sheets.back()->isClosed()) return sheets.back()->content();
    return nullptr;
  }
  std::vector<RecordedRequest> requests(const std::string& method, const std::string& path) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service.requests())
      if (request.method == method && request.path == path) found.push_back(request);
    return found;
  }
  QString snack() const { return SnackBar::current() ? SnackBar::current()->message() : QString(); }
};
