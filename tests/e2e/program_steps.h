#pragma once

// Steps in the whole program that the end-to-end tests and the benchmarks that start the program
// take alike: finding its window, router and sidebar entries, storing the demo member's session,
// and visiting a page by its sidebar entry. Nothing here asserts (a benchmark has no test to fail):
// the callers judge what the steps return.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/common/model/user_model.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/json/json_reader.h"
#include "core/router/app_router.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "support/await.h"

namespace program_steps {

// The program's main window once it is on show, else null.
inline QWidget* visibleMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowTitle() == QLatin1String("Kelvora CBT 5") && widget->isVisible()) return widget;
  }
  return nullptr;
}

// The program's own object of a class, found among the window's widgets by class name: the
// program is a copy of its own, so its classes are known by name.
template <class T>
T* programWidget(QWidget* window, const char* className) {
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (qstrcmp(widget->metaObject()->className(), className) == 0) return static_cast<T*>(widget);
  }
  return nullptr;
}

inline AppRouter* programRouter(QWidget* window) {
  auto* view = programWidget<RouterView>(window, "RouterView");
  return view ? &view->router() : nullptr;
}

// The sidebar's entry on show with that title (the frames beneath the one on show have theirs too).
inline QWidget* shownSidebarEntry(QWidget* window, const QString& title) {
  for (QWidget* item : window->findChildren<QWidget*>(QStringLiteral("drawerItem"))) {
    if (!item->isVisible()) continue;
    for (QLabel* label : item->findChildren<QLabel*>())
      if (label->text() == title) return item;
  }
  return nullptr;
}

// The session a sign-in of the demo member leaves behind, in the files the program reads at start,
// from the demo data's sign-in reply; false when the demo data has none.
inline bool storeMemberSession(const std::string& demoData) {
  const QString folder = *applicationSupportFolder();
  QDir().mkpath(folder);
  QFile demo(QString::fromStdString(demoData) + "/POST/api/members/v2/login.json");
  if (!demo.open(QIODevice::ReadOnly)) return false;
  const Json user = Json::parse(demo.readAll().toStdString())["data"]["user"];
  AuthUserDataLocalSourceImpl session(
      std::make_shared<SettingsPreferenceStore>(QDir(folder).filePath("preferences.ini")),
      std::make_shared<FileSecretStore>(QDir(folder).filePath("secrets.json")));
  awaitTask(session.storeUserData(UserModel::fromJson(user), QStringLiteral("demo-token-ada")));
  return true;
}

// Taps the sidebar's entry as the student does and waits until the router shows the entry's page,
// at `location`, shown and `ready`: a page the tap opened anew above the one before; false if the
// entry or the page did not show within `wait` ms each.
inline bool visitBySidebar(
    QWidget* window, const QString& entry, const QString& location, int wait,
    const std::function<bool()>& ready = [] { return true; }) {
  AppRouter* router = programRouter(window);
  if (!router || !QTest::qWaitFor([&] { return shownSidebarEntry(window, entry) != nullptr; }, wait)) return false;
  const int depth = router->depth();
  const QWidget* before = router->currentPage();
  QWidget* item = shownSidebarEntry(window, entry);
  QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
  return QTest::qWaitFor(
      [&] {
        QWidget* page = router->currentPage();
        return router->depth() <= depth + 1 && router->currentLocation() == location && page && page != before &&
               page->isVisible() && ready();
      },
      wait);
}

}  // namespace program_steps
