/*
 * Holds the app's theme mode as published state and mirrors it in the preference store under one
 * key: start-up reads it back, each change writes it.
 */
#include "core/theme/app_theme_cubit.h"

#include <qcorotimer.h>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <exception>
#include <utility>

#include "core/storage/preference_store.h"

AppThemeCubit::AppThemeCubit(std::shared_ptr<PreferenceStore> store)
    : Cubit(AppThemeInitial{ThemeMode::light}, PublishRule::Every), store_(std::move(store)) {}

QCoro::Task<> AppThemeCubit::loadInit() {
  // Yield once: whoever created the holder draws its first frame in the light theme.
  QPointer<AppThemeCubit> self(this);
  QTimer turn;
  turn.setSingleShot(true);
  turn.start(0);
  co_await turn;
  // The holder may be destroyed during the wait, so no member may be touched before this check.
  if (!self) co_return;

  try {
    const auto stored = store_->getString(kKey);
    // With nothing stored, the light mode from the constructor stands.
    if (!stored) co_return;
    publish(AppThemeInitial{parseThemeMode(*stored)});
  } catch (const std::exception& error) {
    qWarning("AppThemeCubit: restoring the theme mode failed: %s", error.what());
  }
}

QCoro::Task<> AppThemeCubit::setTheme(ThemeMode mode) {
  // Published before the write, so a store that throws loses only the saved choice, not the switch
  // on screen.
  publish(AppThemeInitial{mode});
  try {
    store_->setString(kKey, themeModeName(mode));
  } catch (const std::exception& error) {
    qWarning("AppThemeCubit: storing the theme mode failed: %s", error.what());
  }
  // Nothing is awaited here; this statement is what makes the function a coroutine.
  co_return;
}

std::shared_ptr<AppThemeCubit> makeAppThemeCubit(std::shared_ptr<PreferenceStore> store) {
  auto cubit = std::make_shared<AppThemeCubit>(std::move(store));
  cubit->loadInit();  // runs on the event loop; nobody waits for it
  return cubit;
}
