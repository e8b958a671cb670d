#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/network/remote_call.h"

class AuthUserDataLocalSource;

// The member's token for the remote-call hook: the session store's token at the moment a
// member call starts.
TokenSource sessionTokenSource(std::function<std::shared_ptr<AuthUserDataLocalSource>()> session);
