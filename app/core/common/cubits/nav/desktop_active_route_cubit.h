#pragma once

#include <QCoroTask>
#include <QString>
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
};
