/*
 * Puts the group tests' window together in dependency order: fake routes first, then each
 * repository, then the holder that reads through it. The constructor finishes the service and the
 * stored sign-in before it opens the window, and the destructor closes the window while the
 * holders still exist. The tests and the pages share the same holders, so an event a test adds
 * shows on the page, and what a page sends can be read back from the service's record.
 */
#pragma once

// A window over the demo group service with the real group, filter-data and member-account
// holders provided in its scope, a router with the groups layout and the create-group page on
// their routes, and the demo member signed in.

#include <memory>
#include <string>
#include <vector>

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
#include "support/page_rig.h"

// The bases are built before the members, so the initialisers below can already use `service`. The
// members are built in the order they are declared: keep each repository above the holder made
// from it.
struct GroupRig : GroupFixture, PageRig<GroupRig> {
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
  // The account routes and the token must be in place before `open`, since pages may ask for them
  // as soon as they are built. The providers capture `this`, so the rig has to stay where it was
  // built.
  GroupRig() {
    member_account_routes::install(service);
    storeSignedIn(QString::fromStdString(DemoChatRoutes::kDemoToken));
    open(this,
         {
             Provider::of<FilterdataCubit>([this] { return filter; }),
             Provider::of<GroupBloc>([this] { return groups; }),
             Provider::of<GroupDetailsCubit>([this] { return details; }),
             Provider::of<MemberAccountCubit>([this] { return account; }),
             Provider::of<FeaturedGroupBloc>([this] { return featured; }),
         },
         registerGroupPages);
  }
  // Runs before any member is destroyed, so the pages go while the holders and routes they use are
  // alive.
  ~GroupRig() { close(); }

  std::vector<RecordedRequest> requests(const std::string& method, const std::string& path) const {
    return requestsAt(service, method, path);
  }
};
