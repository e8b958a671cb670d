#pragma once

#include <QCoroTask>
#include <memory>
#include <variant>

#include "core/state/cubit.h"
#include "core/theme/theme_mode.h"

class PreferenceStore;

// The one kind of theme state: the mode in force.
struct AppThemeInitial {
  ThemeMode mode = ThemeMode::light;
  bool operator==(const AppThemeInitial&) const = default;
};

using AppThemeState = std::variant<AppThemeInitial>;

// Holds the chosen theme mode, restores it from the preference key "theme" and stores each
// new choice. Publishes every state, equal or not, so choosing the active mode still reaches
// the listeners.
class AppThemeCubit : public Cubit<AppThemeState> {
 public:
  static inline const QString kKey = QStringLiteral("theme");

  explicit AppThemeCubit(std::shared_ptr<PreferenceStore> store);

  ThemeMode mode() const { return std::get<AppThemeInitial>(state()).mode; }

  // Publishes the stored mode, if any, one event-loop turn later, so the first frame is
  // light and a stored mode arrives through the theme animation. An unreadable value is
  // reported on the console and left in place; nothing is published then.
  QCoro::Task<> loadInit();

  // Publishes the mode first, so the view switches at once, then stores it under "theme".
  QCoro::Task<> setTheme(ThemeMode mode);

 private:
  std::shared_ptr<PreferenceStore> store_;
};

// The wiring's builder: a new holder whose loadInit is started and not awaited.
std::shared_ptr<AppThemeCubit> makeAppThemeCubit(std::shared_ptr<PreferenceStore> store);
