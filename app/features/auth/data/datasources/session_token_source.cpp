/*
 * Builds the token hook: the supplied function is asked for the store on every call, not just
 * once.
 */
#include "features/auth/data/datasources/session_token_source.h"

#include "features/auth/data/datasources/auth_user_data_local_source.h"

TokenSource sessionTokenSource(std::function<std::shared_ptr<AuthUserDataLocalSource>()> session) {
  return [session = std::move(session)]() -> QCoro::Task<std::optional<QString>> { return session()->getToken(); };
}
