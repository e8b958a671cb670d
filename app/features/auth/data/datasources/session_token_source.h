#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/network/remote_call.h"

class AuthUserDataLocalSource;

// The member's token for the remote-call hook: the session store's token at the moment a
// member call starts, or, for a call started while a PinnedToken exists, the pinned one.
TokenSource sessionTokenSource(std::function<std::shared_ptr<AuthUserDataLocalSource>()> session);

// While it exists, member calls that start (on this thread) send this token instead of the
// stored one. Sign-out uses it to revoke a token that it has already removed from the store;
// a call reads its token as it starts, so the pin only has to last while the call is started.
class PinnedToken {
 public:
  explicit PinnedToken(std::optional<QString> token);
  ~PinnedToken();
  PinnedToken(const PinnedToken&) = delete;
  PinnedToken& operator=(const PinnedToken&) = delete;

 private:
  std::optional<std::optional<QString>> previous_;
};
