#pragma once

// A window over the demo chat service with the real chat, message, block and notification holders
// provided in its scope (and registered for the sheets on the overlay), a router with the hub's
// layout and the conversation page on their routes, and the demo member signed in on request.

#include <memory>
#include <string>
#include <vector>

#include "chat_fixture.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "fake_service/block_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "features/chat/presentation/pages/chat_screen.h"
#include "features/chat/presentation/pages/register_chat_pages.h"
#include "features/groups/data/datasources/group_remote_datasource_impl.h"
#include "features/groups/data/repositories/group_repository_impl.h"
#include "features/groups/presentation/bloc/featured_group_bloc.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/presentation/cubit/block_cubit.h"
#include "support/page_rig.h"

struct ChatRig : ChatFixture, PageRig<ChatRig> {
  DemoChatRoutes routes{service};
  // Blocks and unblocks, which the block status and the sends follow.
  BlockRoutes blockRoutes{service};
  bool blocksFollowed = (routes.followBlocks(blockRoutes), true);
  std::shared_ptr<AuthBloc> authBloc = bloc();
  std::shared_ptr<MemberAccountRepository> account =
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
  std::shared_ptr<BlockCubit> block =
      std::make_shared<BlockCubit>(std::make_shared<GetBlockedUsers>(account), std::make_shared<UnBlockUser>(account),
                                   std::make_shared<BlockUser>(account));
  std::shared_ptr<NotificationsCubit> notifications = std::make_shared<NotificationsCubit>();
  // The hub's groups tab reads the group holders.
  std::shared_ptr<GroupRepository> groupRepository =
      std::make_shared<GroupRepositoryImpl>(std::make_shared<GroupRemoteDatasourceImpl>(session));
  std::shared_ptr<FeaturedGroupBloc> featuredGroups =
      std::make_shared<FeaturedGroupBloc>(std::make_shared<GetGroups>(groupRepository));
  std::shared_ptr<GroupBloc> groupBloc = std::make_shared<GroupBloc>(
      std::make_shared<CreateGroup>(groupRepository), std::make_shared<GetGroup>(groupRepository),
      std::make_shared<GetGroups>(groupRepository), std::make_shared<GroupAction>(groupRepository), featuredGroups);

  ChatRig() {
    registerCurrent(&ChatRig::authBloc);
    registerCurrent(&ChatRig::chat);
    registerCurrent(&ChatRig::messages);
    registerCurrent(&ChatRig::block);
    registerCurrent<SignInState>(&ChatRig::authBloc);
    auto member = authBloc;
    open(this,
         {
             Provider::of<AuthBloc>([member] { return member; }),
             Provider::of<SignInState>([member] { return std::static_pointer_cast<SignInState>(member); }),
             Provider::of<ChatBloc>([this] { return chat; }),
             Provider::of<MessageCubit>([this] { return messages; }),
             Provider::of<BlockCubit>([this] { return block; }),
             Provider::of<NotificationsCubit>([this] { return notifications; }),
             Provider::of<GroupBloc>([this] { return groupBloc; }),
             Provider::of<FeaturedGroupBloc>([this] { return featuredGroups; }),
         },
         registerChatPages);
  }
  ~ChatRig() { close(); }

  void signIn() {
    storeSignedIn(QString::fromStdString(DemoChatRoutes::kDemoToken));
    authBloc->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return authBloc->isSignedIn(); }));
  }

  // The conversation with `partner` open, its messages in and the composer shown; null if not.
  ChatScreen* openConversation(int partner) {
    router->go(QStringLiteral("/chats/%1").arg(partner));
    auto* screen = find<ChatScreen>();
    const bool ready = screen && eventually([screen] {
                         return !screen->bubbles().isEmpty() && screen->bottomBar() == ChatScreen::BottomBar::composer;
                       });
    return ready ? screen : nullptr;
  }

  std::vector<RecordedRequest> requests(const std::string& method, const std::string& prefix) const {
    return requestsTo(service, method, prefix);
  }
};
