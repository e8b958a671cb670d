#pragma once

#include <variant>

#include "core/state/cubit.h"

// The states of AppUserCubit. Every call publishes a new state, also one equal to the current
// one; operator== only compares contents.
struct AppUserInitial {
  bool operator==(const AppUserInitial&) const = default;
};
struct AppUserLoggedIn {
  bool operator==(const AppUserLoggedIn&) const = default;
};

using AppUserState = std::variant<AppUserInitial, AppUserLoggedIn>;

// The signed-in marker that the authentication holder sets and clears and the home pages
// watch. It carries no member data: the authentication state has that.
class AppUserCubit : public Cubit<AppUserState> {
 public:
  AppUserCubit() : Cubit(AppUserInitial{}, PublishRule::Every) {}

  void updateUser() { publish(AppUserLoggedIn{}); }
  void unSetUser() { publish(AppUserInitial{}); }

  bool isLoggedIn() const { return std::holds_alternative<AppUserLoggedIn>(state()); }
};
