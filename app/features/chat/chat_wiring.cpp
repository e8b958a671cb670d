/*
 * Registers the chat feature with the service locator, from the data source through the repository
 * and use cases up to the two state holders. The builders run on lookup, not here, so what they
 * ask for, such as SignOutResets, has to be registered by the first lookup. Signing out resets the
 * holders, and the next sign-in requests the friends again.
 */
#include "features/chat/chat_wiring.h"

#include "core/di/register_use_case.h"
#include "core/di/service_locator.h"
#include "core/network/connection_checker.h"
#include "core/session/sign_out_resets.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/chat/data/datasources/remote_chat_data_source_impl.h"
#include "features/chat/data/repositories/chat_repository_impl.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/cubit/message_cubit.h"

void initChat() {
  ServiceLocator& locator = serviceLocator();
  // The capture refers to the locator itself and not to a local of this function, so the builder
  // can run after initChat has returned.
  locator.registerFactory<RemoteChatDataSource>([&locator] {
    return std::make_shared<RemoteChatDataSourceImpl>(locator.get<AuthUserDataLocalSource>(),
                                                      locator.get<ConnectionChecker>());
  });
  locator.registerFactory<ChatRepository>(
      [&locator] { return std::make_shared<ChatRepositoryImpl>(locator.get<RemoteChatDataSource>()); });
  registerUseCase<GetMessages>(locator);
  registerUseCase<SendMessage>(locator);
  registerUseCase<SendComposedMessage>(locator);
  registerUseCase<GetContacts>(locator);
  registerUseCase<GetFriends>(locator);
  // Both hold the member's conversations: the next person at a shared computer must not see them.
  locator.registerLazySingleton<ChatBloc>([&locator] {
    auto bloc = std::make_shared<ChatBloc>(locator.get<GetContacts>(), locator.get<GetFriends>());
    // The callback holds a plain pointer and so does not keep the bloc alive; the bloc must still
    // exist whenever the reset runs.
    locator.get<SignOutResets>()->add(bloc.get(), [holder = bloc.get()] { holder->reset(); });
    return bloc;
  });
  locator.registerLazySingleton<MessageCubit>([&locator] {
    // Looking up the cubit also builds the ChatBloc if nothing has asked for it yet.
    auto cubit = std::make_shared<MessageCubit>(locator.get<GetMessages>(), locator.get<SendMessage>(),
                                                locator.get<SendComposedMessage>(), locator.get<ChatBloc>());
    locator.get<SignOutResets>()->add(cubit.get(), [holder = cubit.get()] { holder->reset(); });
    return cubit;
  });
  // A fresh conversation list for the member who just signed in.
  addPostSignInHook([&locator] {
    if (locator.isRegistered<ChatBloc>()) locator.get<ChatBloc>()->add(FetchFriends{});
  });
}
