#pragma once

#include <QString>
#include <QtGlobal>
#include <variant>

#include "core/common/entities/user.h"

// The states of AuthBloc. Every state published reaches the listeners, also one equal to the
// current one; operator== only compares contents, for readers and tests.

// Nobody is signed in.
struct AuthInitial {
  bool operator==(const AuthInitial&) const = default;
};
// A request of the holder is running.
struct AuthLoading {
  bool operator==(const AuthLoading&) const = default;
};
// A member is signed in.
struct AuthSuccess {
  User user;
  bool operator==(const AuthSuccess&) const = default;
};
// The last request failed; the message is shown as it is.
struct AuthFailure {
  QString message;
  bool operator==(const AuthFailure&) const = default;
};
// A sign-up succeeded; the new member verifies the e-mail code and then signs in.
struct AuthRegistrationSuccess {
  User user;
  bool operator==(const AuthRegistrationSuccess&) const = default;
};
// A profile step succeeded for the member with this id.
struct AuthProfileSuccess {
  qint64 userId = 0;
  bool operator==(const AuthProfileSuccess&) const = default;
};

using AuthState =
    std::variant<AuthInitial, AuthLoading, AuthSuccess, AuthFailure, AuthRegistrationSuccess, AuthProfileSuccess>;
