#pragma once

#include <QCoroTask>
#include <memory>

class AuthUserDataLocalSource;

// The one way the member's session ends: reads the token, clears the stored session (always,
// also offline: a failure there is reported on the console and the sign-out goes on), then
// asks the service to revoke that token without waiting for its answer. Completes once the
// local session is gone; nothing about the service call ever reaches the caller.
QCoro::Task<> signOut(std::shared_ptr<AuthUserDataLocalSource> session);
