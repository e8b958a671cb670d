#pragma once

#include <variant>

#include "core/state/cubit.h"
#include "features/system_user/data/models/system_user_model.h"

// No system user has signed in during this run.
struct SystemUserCubitInitial {
  bool operator==(const SystemUserCubitInitial&) const = default;
};

// This system user is signed in.
struct SystemUserAuth {
  SystemUserModel user;

  bool operator==(const SystemUserAuth&) const = default;
};

using SystemUserCubitState = std::variant<SystemUserCubitInitial, SystemUserAuth>;

// The system user signed in during this run, in memory only: every start begins signed out.
class SystemUserCubit : public Cubit<SystemUserCubitState> {
 public:
  SystemUserCubit() : Cubit(SystemUserCubitInitial{}) {}

  // Replaces whoever was signed in before.
  void systemUserLoggedIn(SystemUserModel user) { publish(SystemUserAuth{std::move(user)}); }
};

// The signed-in system user, or none.
inline const SystemUserModel* signedInSystemUser(const SystemUserCubitState& state) {
  const auto* auth = std::get_if<SystemUserAuth>(&state);
  return auth ? &auth->user : nullptr;
}
