#pragma once

// A window over the demo chat service with the real chat, message, block and notification holders
// provided in its scope (and registered for the sheets on the overlay), a router with the hub's
// layout and the conversation page on their routes, and the demo member signed in on request.

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "chat_fixture.h"
#include "core/common/cubits/notifications_cubit.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/router/app_router.h"
#include "fake_service/demo_chat_routes.h"
#include "features/chat/presentation/pages/register_chat_pages.h"
#include "features/groups/data/datasources/group_remote_datasource_impl.h"
#include "features/groups/data/repositories/group_repository_impl.h"
#include "features/groups/presentation/bloc/featured_group_bloc.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/presentation/cubit/block_cubit.h"

struct ChatRig : ChatFixture {
  DemoChatRoutes routes{service};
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
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  ProviderScope* scope = nullptr;
  AppRouter* router = nullptr;

  // Sheets on the overlay find the app-wide holders in the locator: there they are this rig's.
  static inline ChatRig* current = nullptr;
  template <class T, class Owner>
  static void registerCurrent(std::shared_ptr<T> Owner::*member) {
    if (serviceLocator().isRegistered<T>()) return;
    serviceLocator().registerFactory<T>(
        [member]() -> std::shared_ptr<T> { return current ? current->*member : nullptr; });
  }

  ChatRig() {
    current = this;
    registerCurrent(&ChatRig::authBloc);
    registerCurrent(&ChatRig::chat);
    registerCurrent(&ChatRig::messages);
    registerCurrent(&ChatRig::block);
    if (!serviceLocator().isRegistered<SignInState>())
      serviceLocator().registerFactory<SignInState>(
          []() -> std::shared_ptr<SignInState> { return current ? current->authBloc : nullptr; });
    auto member = authBloc;
    scope = new ProviderScope(
        std::vector<Provider>{
            Provider::of<AuthBloc>([member] { return member; }),
            Provider::of<SignInState>([member] { return std::static_pointer_cast<SignInState>(member); }),
            Provider::of<ChatBloc>([this] { return chat; }),
            Provider::of<MessageCubit>([this] { return messages; }),
            Provider::of<BlockCubit>([this] { return block; }),
            Provider::of<NotificationsCubit>([this] { return notifications; }),
            Provider::of<GroupBloc>([this] { return groupBloc; }),
            Provider::of<FeaturedGroupBloc>([this] { return featuredGroups; }),
        },
        nullptr, window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    router = new AppRouter(scope);
    registerChatPages(*router);
    router->setPageBuilder(QStringLiteral("HomePage"), [](const RouteMatch& match) { return new QWidget(match.host); });
    OverlayHost::of(window.get())->setRouter(router);
    scope->setChild(new RouterView(*router, scope));
    window->resize(1280, 720);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    router->go(QStringLiteral("/home"));
  }
  ~ChatRig() {
    current = nullptr;
    if (SnackBar::current()) SnackBar::current()->dismiss();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void signIn() {
    storeSignedIn(QString::fromStdString(DemoChatRoutes::kDemoToken));
    authBloc->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return authBloc->isSignedIn(); }));
  }

  OverlayHost* host() const { return OverlayHost::of(window.get()); }
  // The content of the top open layer, or null.
  QWidget* top() const {
    for (auto sheets = host()->sheets(); !sheets.empty(); sheets.pop_back())
      if (!sheets.back()->isClosed()) return sheets.back()->content();
    return nullptr;
  }
  std::vector<RecordedRequest> requests(const std::string& method, const std::string& prefix) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service.requests())
      if (request.method == method && request.path.starts_with(prefix)) found.push_back(request);
    return found;
  }
  QString snack() const { return SnackBar::current() ? SnackBar::current()->message() : QString(); }
  template <class T>
  T* find() const {
    return window->findChild<T*>();
  }
};
