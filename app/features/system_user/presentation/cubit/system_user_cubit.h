#pragma once

#include <variant>

#include "core/state/cubit.h"
#include "features/system_user/domain/entities/system_user_entity.h"

// No system user has signed in during this run.
struct SystemUserCubitInitial {
  bool operator==(const SystemUserCubitInitial&) const = default;
};

// This system user is signed in.
struct SystemUserAuth {
  SystemUserEntity user;

  bool operator==(const SystemUserAuth&) const = default;
};

using SystemUserCubitState = std::variant<SystemUserCubitInitial, SystemUserAuth>;

// The system user signed in during this run, in memory only: every start begins signed out.
class SystemUserCubit : public Cubit<SystemUserCubitState> {
 public:
  SystemUserCubit() : Cubit(SystemUserCubitInitial{}) {}

  // Replaces whoever was signed in before.
  void systemUserLoggedIn(SystemUserEntity user) { publish(SystemUserAuth{std::move(user)}); }
  // Nobody is signed in any more (the member signed out: the next student starts afresh).
  void signOut() { publish(SystemUserCubitInitial{}); }
};

// The signed-in system user, or none.
inline const SystemUserEntity* signedInSystemUser(const SystemUserCubitState& state) {
  const auto* auth = std::get_if<SystemUserAuth>(&state);
  return auth ? &auth->user : nullptr;
}
