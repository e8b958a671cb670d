#include "features/auth/data/datasources/session_token_source.h"

#include "features/auth/data/datasources/auth_user_data_local_source.h"

namespace {

// The pinned token, when one is pinned; the outer optional tells "pinned: none" from "not pinned".
thread_local std::optional<std::optional<QString>> pinned;

QCoro::Task<std::optional<QString>> ready(std::optional<QString> token) { co_return token; }

}  // namespace

TokenSource sessionTokenSource(std::function<std::shared_ptr<AuthUserDataLocalSource>()> session) {
  // Not a coroutine itself: the pin must be read at once, while the call is being started.
  return [session = std::move(session)]() -> QCoro::Task<std::optional<QString>> {
    if (pinned) return ready(*pinned);
    return session()->getToken();
  };
}

PinnedToken::PinnedToken(std::optional<QString> token) : previous_(std::move(pinned)) { pinned = std::move(token); }

PinnedToken::~PinnedToken() { pinned = std::move(previous_); }
