/*
 * Puts a whole signed-in app window under a page test, built from real repositories, cubits and
 * blocs that talk to a fake service. Members are initialised in declaration order: the routes go
 * onto `service` first, then the repositories, then the holders that take them. The constructor
 * publishes the holders, signs the demo member in and only then opens the window, whose providers
 * hand pages those same objects. A test moves through the router, usually by openProfile, and then
 * checks the page, the shared holders or the requests the service recorded.
 */
#pragma once

// A window over the demo service's members (profiles, follows, activity, conversations) with the
// real app-data, follow, activity, chat and sign-in holders in its scope and in the locator for
// the sheets, the member profile and the conversation page on their routes, and the demo member
// signed in.

#include <memory>
#include <string>
#include <vector>

#include "../chat/chat_fixture.h"
#include "core/common/app_data/app_data_remote_data_source.h"
#include "core/common/app_data/app_data_repository.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/network/connection_checker.h"
#include "fake_service/block_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_routes.h"
#include "fake_service/member_profile_routes.h"
#include "features/chat/presentation/pages/register_chat_pages.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/presentation/cubit/action_cubit.h"
#include "features/my_account/presentation/cubit/block_cubit.h"
#include "features/user_activity/data/datasources/remote_activity_datasource_impl.h"
#include "features/user_activity/data/repositories/activity_repository_impl.h"
#include "features/user_activity/presentation/bloc/user_activity_bloc.h"
#include "features/user_activity/presentation/pages/register_user_profile_page.h"
#include "features/user_activity/presentation/pages/user_profile.h"
#include "support/page_rig.h"
#include "support/test_paths.h"

// Answers without looking at any network, so the machine's own connection does not enter into a
// test.
class AlwaysOnline : public ConnectionChecker {
 public:
  QCoro::Task<bool> isConnected() override { co_return true; }
};

using HeldUserProfileUsecase = Held<UserProfileUsecase, Profile, UserProfileParams>;

// The bases are built before the members, which is why the initialisers below can use inherited
// names such as `service`, `session` and `preferences`. A new holder must be declared after
// everything its initialiser takes.
struct ProfileRig : ChatFixture, PageRig<ProfileRig> {
  DemoChatRoutes chatRoutes{service};
  // The demo pictures, the member placeholder among them; installed first, so that the member
  // profiles below answer "/api/members/v2/profile" in place of the demo routes' two members.
  bool demoRoutes = (demo_routes::install(service, std::string(sourceFolder()) + "/tools/fake_service/data"), true);
  MemberProfileRoutes profileRoutes{service, std::string(sourceFolder()) + "/tools/fake_service/data"};
  std::shared_ptr<AppDataRepository> appRepository = std::make_shared<AppDataRepositoryImpl>(
      std::make_shared<AppDataRemoteDataSourceImpl>(), std::make_shared<AlwaysOnline>(),
      std::make_shared<AppDataLocalDataSourceImpl>(preferences));
  // Wrapped in Held, so a test can hold back profile replies; it shares appRepository with the
  // AppDataUsecase given to the same cubit.
  std::shared_ptr<HeldUserProfileUsecase> getProfile = std::make_shared<HeldUserProfileUsecase>(appRepository);
  std::shared_ptr<AppDataCubit> appData =
      std::make_shared<AppDataCubit>(std::make_shared<AppDataUsecase>(appRepository), getProfile);
  std::shared_ptr<MemberAccountRepository> account =
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
  std::shared_ptr<ActionCubit> action =
      std::make_shared<ActionCubit>(std::make_shared<AddFriend>(account), std::make_shared<UnFriend>(account));
  // The conversation page's own holders, and its block-and-report sheet.
  std::shared_ptr<NotificationsCubit> notifications = std::make_shared<NotificationsCubit>();
  BlockRoutes blockRoutes{service};
  // The bool exists only to run a call during member initialisation: the comma operator discards
  // the call's result and yields true. It must stay below both chatRoutes and blockRoutes, as it
  // uses the two.
  bool blocksFollowed = (chatRoutes.followBlocks(blockRoutes), true);
  std::shared_ptr<BlockCubit> block =
      std::make_shared<BlockCubit>(std::make_shared<GetBlockedUsers>(account), std::make_shared<UnBlockUser>(account),
                                   std::make_shared<BlockUser>(account));
  std::shared_ptr<RemoteActivityDatasource> activityRemote = std::make_shared<RemoteActivityDatasourceImpl>(session);
  std::shared_ptr<ActivityRepository> activityRepository = std::make_shared<ActivityRepositoryImpl>(activityRemote);
  // These use cases are the plain ones, without gates, so activity replies land as they come.
  std::shared_ptr<UserActivityBloc> activity = std::make_shared<UserActivityBloc>(
      std::make_shared<GetActivityStat>(activityRepository), std::make_shared<GetActivities>(activityRepository));
  std::shared_ptr<AuthBloc> authBloc = bloc(appData);

  ProfileRig() {
    // Holders are registered by pointer to member, so a member has to be initialised before this
    // body runs, as all those named here are.
    registerCurrent(&ProfileRig::authBloc);
    registerCurrent(&ProfileRig::chat);
    registerCurrent(&ProfileRig::messages);
    registerCurrent(&ProfileRig::appData);
    registerCurrent(&ProfileRig::action);
    registerCurrent(&ProfileRig::activity);
    registerCurrent(&ProfileRig::block);
    // The same object as above under a second type, for code that looks up the SignInState
    // interface instead of AuthBloc.
    registerCurrent<SignInState>(&ProfileRig::authBloc);
    // The token has to be stored before AuthLoadInitial is added, because that event loads the
    // sign-in from what is stored.
    storeSignedIn(QString::fromStdString(DemoChatRoutes::kDemoToken));
    authBloc->add(AuthLoadInitial{});
    // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot be
    // used in a constructor. After a failed sign-in the window is therefore still opened, with the
    // failure recorded.
    EXPECT_TRUE(eventually([this] { return authBloc->isSignedIn(); }));
    // The two sign-in providers keep their own shared pointer, while the others reach their holder
    // through `this` and so depend on the rig being alive.
    auto member = authBloc;
    open(this,
         {
             Provider::of<AuthBloc>([member] { return member; }),
             Provider::of<SignInState>([member] { return std::static_pointer_cast<SignInState>(member); }),
             Provider::of<AppDataCubit>([this] { return appData; }),
             Provider::of<ActionCubit>([this] { return action; }),
             Provider::of<UserActivityBloc>([this] { return activity; }),
             Provider::of<ChatBloc>([this] { return chat; }),
             Provider::of<MessageCubit>([this] { return messages; }),
             Provider::of<BlockCubit>([this] { return block; }),
             Provider::of<NotificationsCubit>([this] { return notifications; }),
         },
         [](AppRouter& router) {
           registerChatPages(router);
           registerUserProfilePage(router);
         });
  }
  // A destructor's body runs before the members are destroyed, so the window is closed while the
  // holders its providers reach through `this` still exist.
  ~ProfileRig() { close(); }

  // The profile page of `member` by its route, once it shows what it will show; null if not.
  UserProfile* openProfile(const QString& member) {
    router->go(QStringLiteral("/user-profile/") + member);
    auto* page = qobject_cast<UserProfile*>(router->currentPage());
    // Another kind of page gives null through the cast. A route id that is no number gives a page
    // without a member, which is returned at once, because it would show neither a profile nor a
    // failure to wait for.
    if (!page || !page->memberId()) return page;
    // A failure also ends the wait, so a caller that needs the card must check showing() itself.
    // Null here means that neither view appeared in time.
    return eventually([page] {
      return page->showing() == UserProfile::Showing::profile || page->showing() == UserProfile::Showing::failure;
    })
               ? page
               : nullptr;
  }

  // Matches the start of the path: "/api/members/unfriend/" also finds a request to
  // "/api/members/unfriend/57".
  std::vector<RecordedRequest> requests(const std::string& method, const std::string& prefix) const {
    return requestsTo(service, method, prefix);
  }
};
