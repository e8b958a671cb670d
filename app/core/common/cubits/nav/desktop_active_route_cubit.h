#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <optional>
#include <variant>

#include "core/state/cubit.h"

// The active menu entry: a key of the menus' own vocabulary (not a route name) and a title that
// travels with it. States compare by value.
struct DesktopActiveRouteInitial {
  QString name;
  QString title;

  bool operator==(const DesktopActiveRouteInitial&) const = default;
};

using DesktopActiveRouteState = std::variant<DesktopActiveRouteInitial>;

// Remembers which desktop menu entry is highlighted; changed only by the menus that navigate.
class DesktopActiveRouteCubit : public Cubit<DesktopActiveRouteState> {
 public:
  static inline const QString kHome = QStringLiteral("home");

  DesktopActiveRouteCubit() : Cubit(DesktopActiveRouteInitial{kHome, QStringLiteral("Home")}) {}

  // The key currently highlighted.
  const QString& activeName() const { return std::get<DesktopActiveRouteInitial>(state()).name; }

  // Publishes the new entry at once (an equal one changes nothing); the task is already
  // complete when it is returned.
  QCoro::Task<> updateRoute(QString name, QString title);

  // Whether the student last left the sidebar's section of that title open or closed; none
  // before they touched it. Every frame builds its own sidebar, which takes this up again, so a
  // section does not fold at every navigation. Not a state: nothing redraws for it.
  std::optional<bool> sectionOpen(const QString& title) const;
  void rememberSection(const QString& title, bool open);
  // How far down the student last left the sidebar's menu, which the next frame's sidebar takes up
  // again rather than starting at the top. Not a state either.
  int sidebarScroll() const { return sidebarScroll_; }
  void rememberSidebarScroll(int offset) { sidebarScroll_ = offset; }

 private:
  QHash<QString, bool> sections_;
  int sidebarScroll_ = 0;
};
