#pragma once

// The settings pages over the account area's real parts (session, authentication, app data and
// customisation against the demo service on loopback), with the password holder over the real
// auth repository, a theme holder over its own preference store, the settings routes installed,
// and the demo service's settings calls.

#include <memory>

#include "../my_account/account_area_rig.h"
#include "core/storage/memory_preference_store.h"
#include "core/theme/app_theme_cubit.h"
#include "fake_service/settings_routes.h"
#include "features/auth/presentation/cubit/auth_cubit.h"
#include "features/settings/presentation/pages/register_settings_pages.h"

struct SettingsRig {
  std::shared_ptr<AuthCubit> authCubit;
  std::shared_ptr<MemoryPreferenceStore> themeStore = std::make_shared<MemoryPreferenceStore>();
  std::shared_ptr<AppThemeCubit> theme = std::make_shared<AppThemeCubit>(themeStore);
  std::unique_ptr<AccountRig> account;
  std::unique_ptr<SettingsRoutes> routes;

  SettingsRig() {
    account = std::make_unique<AccountRig>(std::vector<Provider>{
        Provider::of<AuthCubit>([this] { return authCubit; }),
        Provider::of<AppThemeCubit>([this] { return theme; }),
    });
    const auto& repository = account->f.repository;
    authCubit = std::make_shared<AuthCubit>(
        std::make_shared<VerifyOtp>(repository), std::make_shared<UpdatePassword>(repository),
        std::make_shared<ResetPassword>(repository), std::make_shared<ResetPasswordRequest>(repository));
    routes = std::make_unique<SettingsRoutes>(account->f.service);
    registerSettingsPages(account->router);
  }

  AccountRig& operator*() { return *account; }
  AccountRig* operator->() { return account.get(); }

  // The requests sent to `path`, any method.
  std::size_t sentTo(const std::string& path) const {
    std::size_t count = 0;
    for (const RecordedRequest& request : account->f.service.requests())
      if (request.path == path) ++count;
    return count;
  }
  // Whether a sheet of this class is open over the window.
  bool sheetShown(const char* className) const {
    for (OverlaySheet* sheet : OverlayHost::of(account->window.get())->sheets())
      if (!sheet->isClosed() && sheet->content() && sheet->content()->inherits(className)) return true;
    return false;
  }
  int openSheets() const {
    int open = 0;
    for (OverlaySheet* sheet : OverlayHost::of(account->window.get())->sheets())
      if (!sheet->isClosed()) ++open;
    return open;
  }
};
