#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <memory>

#include "core/theme/app_theme.h"

class AppThemeCubit;
class QVariantAnimation;
class QWidget;
class SystemThemeWatcher;

// Announces, to every view that keeps colours of its own, that a switch of look has ended: the new
// sheet has re-polished every widget (putting back the palettes they had when first polished) and
// the final palette is in place. Views restyle at once, in the same turn of the event loop, so
// that nothing is drawn in the old look's ink however late a slow machine gets to later turns.
class LookSwitches : public QObject {
  Q_OBJECT

 public:
  static LookSwitches& instance();
  // How many switches have ended in this process.
  quint64 ended() const { return ended_; }
  void announceEnd();

 signals:
  void switchEnded();

 private:
  quint64 ended_ = 0;
};

// Puts the active theme on a root widget (or, without one, on the whole application) and
// follows AppThemeCubit: each change runs a 200 ms linear animation of the palette colours from
// the old look to the new one; the new style sheet and font are set when it ends (re-parsing
// a sheet every frame would be far too heavy). The first look is applied at once, without
// animation. In system mode it asks the desktop without blocking and follows its switches.
class ThemeApplier : public QObject {
  Q_OBJECT
  // Read by name where the type itself is not at hand (the whole program loaded as a library).
  Q_PROPERTY(bool dark READ isDark)
  Q_PROPERTY(bool settled READ isSettled)

 public:
  static constexpr int kDurationMs = 200;

  ThemeApplier(std::shared_ptr<AppThemeCubit> cubit, QWidget* root = nullptr, QObject* parent = nullptr);
  ~ThemeApplier() override;

  // The look in force, or the one an animation that runs is heading to.
  const ThemeData& theme() const { return dark_ ? darkTheme_ : lightTheme_; }
  bool isDark() const { return dark_; }
  // No animation runs and the look's final sheet and palette are in place.
  bool isSettled() const;

 signals:
  // The final palette, style sheet and font of a look are in place.
  void applied(bool dark);

 private:
  void follow();
  void startTransition(bool dark);
  void applyFully(const ThemeData& theme);
  void setPalette(const QPalette& palette);
  QPalette currentPalette() const;
  QCoro::Task<> followSystem(quint64 generation);

  std::shared_ptr<AppThemeCubit> cubit_;
  QPointer<QWidget> root_;
  bool appWide_ = false;  // no root widget: the application palette, sheet and font
  ThemeData lightTheme_;
  ThemeData darkTheme_;
  bool dark_ = false;
  bool settled_ = false;
  QPalette from_;
  QVariantAnimation* animation_ = nullptr;
  SystemThemeWatcher* systemWatcher_ = nullptr;
  // Bumped by every published state, so a late system answer cannot undo a newer choice.
  quint64 generation_ = 0;
};
