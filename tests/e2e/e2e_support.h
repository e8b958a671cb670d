#pragma once

// Helpers that the end-to-end tests share. The application lives in data/app.so with its own
// copies of its classes, so the tests find its widgets by object or class name, as a person finds
// them by sight, and reach its holders through the provider scope by type name.

#include <gtest/gtest.h>

#include <kelvora/build_settings.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/model/user_model.h"
#include "core/common/widgets/sidebars/drawer_item.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "core/theme/app_theme.h"
#include "core/theme/app_theme_cubit.h"
#include "core/theme/theme_applier.h"
#include "core/utils/app_tables.h"
#include "fake_service/demo_routes.h"
#include "fake_service/question_bank_routes.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/system_user/data/datasources/local_system_user_datasources_impl.h"
#include "program_once.h"
#include "program_steps.h"
#include "runner.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/look_verdict.h"
#include "support/service_with_probes.h"
#include "support/settle.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace e2e {

inline const std::string kDemoDataFolder = std::string(sourceFolder()) + "/tools/fake_service/data";
inline const char* const kDemoData = kDemoDataFolder.c_str();
// The program's start (splash included) and a page's first load under a loaded machine.
inline constexpr int kLongWait = 45000;
inline constexpr int kWait = 20000;

// The first widget of that name on show; pages rebuild their content, so hidden leftovers wait
// for deletion beside the fresh widgets.
inline QWidget* shown(QWidget* root, const QString& name) {
  if (!root) return nullptr;
  for (QWidget* widget : root->findChildren<QWidget*>(name)) {
    if (widget->isVisible()) return widget;
  }
  return nullptr;
}

inline QLabel* labelWith(QWidget* root, const std::function<bool(const QString&)>& wanted) {
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (label->isVisible() && wanted(label->text())) return label;
  }
  return nullptr;
}

inline bool hasLabel(QWidget* widget, const QString& text) {
  for (QLabel* label : widget->findChildren<QLabel*>()) {
    if (label->text() == text) return true;
  }
  return false;
}

// The sidebar's entry with that title.
inline QWidget* drawerItem(QWidget* window, const QString& title) {
  for (QWidget* item : window->findChildren<QWidget*>(QStringLiteral("drawerItem"))) {
    if (hasLabel(item, title)) return item;
  }
  return nullptr;
}

// The sidebar entries marked now, in the frame on show.
inline QStringList markedSidebarEntries(QWidget* window) {
  QStringList titles;
  QWidget* frame = shown(window, QStringLiteral("desktopMainPage"));
  if (!frame) return titles;
  for (QWidget* item : frame->findChildren<QWidget*>(QStringLiteral("drawerItem")))
    if (static_cast<DrawerItem*>(item)->fields().isActive) titles << static_cast<DrawerItem*>(item)->title();
  return titles;
}

inline bool showsPadlock(QWidget* item) {
  auto* padlock = item->findChild<QWidget*>(QStringLiteral("padlock"));
  return padlock && padlock->isVisibleTo(item);
}

// The program's own object of a class, found among the window's widgets by class name.
using program_steps::programWidget;

// A holder of the program's providers; type identity across the two copies holds by type name.
template <class T>
std::shared_ptr<T> programHolder(QWidget* window) {
  auto* scope = programWidget<ProviderScope>(window, "ProviderScope");
  return scope ? std::static_pointer_cast<T>(scope->find(typeid(T))) : nullptr;
}

using program_steps::programRouter;
using program_steps::shownSidebarEntry;
using program_steps::visitBySidebar;

// Waits for the main frame with the member's session restored (the JAMB entry without its lock).
inline bool memberFrameShown(QWidget* window) {
  return QTest::qWaitFor(
      [window] {
        QWidget* jamb = drawerItem(window, QStringLiteral("JAMB CBT Simulator"));
        return window->findChild<QWidget*>(QStringLiteral("desktopMainPage")) && jamb && !showsPadlock(jamb);
      },
      kLongWait);
}

// Clicks the first widget of that name on show, once it is there.
inline bool clickWhenShown(QWidget* window, const QString& name) {
  if (!QTest::qWaitFor([&] { return shown(window, name) != nullptr; }, kWait)) return false;
  QTest::mouseClick(shown(window, name), Qt::LeftButton);
  return true;
}

inline QString databasePath() { return QDir(*applicationSupportFolder()).filePath(QStringLiteral("database.db")); }

// The session a sign-in leaves behind, in the files the program reads at start.
inline void storeDemoMemberSession() { ASSERT_TRUE(program_steps::storeMemberSession(kDemoDataFolder)); }

// The class's system account Tola Adeyemi in the program's database before it starts, as the
// system-users page leaves it; its id.
inline qint64 createTolaSystemUser(const QString& username, const QString& password) {
  LocalSystemUserDatasourcesImpl store(std::make_shared<Database>(connect(databasePath())));
  return awaitTask(store.createSystemUser(QStringLiteral("Tola"), QStringLiteral("Adeyemi"), username, password));
}

// The look the student chose last time, in the file the program reads at start.
inline void storeDarkLook() {
  const QString folder = *applicationSupportFolder();
  QDir().mkpath(folder);
  SettingsPreferenceStore(QDir(folder).filePath("preferences.ini"))
      .setString(QStringLiteral("theme"), QStringLiteral("ThemeMode.dark"));
}

// The stored look has arrived (it follows the first, light frame through the theme's animation).
inline bool darkLookShown(QWidget* window) {
  const QColor dark = AppTheme::theme(true).palette.color(QPalette::Window);
  return QTest::qWaitFor(
      [&] {
        QWidget* frame = shown(window, QStringLiteral("desktopMainPage"));
        return frame && frame->palette().color(QPalette::Window) == dark;
      },
      kWait);
}

// Closes the program's window as the user does, with its close button. An exam still running asks
// first, as its Quit does: the road is over, so the answer is its "Quit".
inline void closeProgramWindow(QWidget* window) {
  QPointer<QWidget> open(window);
  open->close();
  (void)QTest::qWaitFor([&] { return !open || !open->isVisible() || shown(open, QStringLiteral("quitConfirmModal")); },
                        kWait);
  QWidget* asked = open && open->isVisible() ? shown(open, QStringLiteral("quitConfirmModal")) : nullptr;
  if (QWidget* quit = asked ? shown(asked, QStringLiteral("confirmButton")) : nullptr)
    QTest::mouseClick(quit, Qt::LeftButton, {}, quit->rect().center());
}

// Runs the program and, once its window is up, the steps; then closes it as the user does.
inline void runProgram(const std::function<void(QWidget* window)>& steps) {
  QTimer::singleShot(0, [&steps] {
    QWidget* window = nullptr;
    if (QTest::qWaitFor([&] { return (window = visibleMainWindow()) != nullptr; }, kLongWait)) steps(window);
    if (QWidget* open = visibleMainWindow()) closeProgramWindow(open);
  });
  EXPECT_EQ(RunRunner(), 0);
}

// The first widget of that name on show holding a label with that text.
inline QWidget* shownWith(QWidget* root, const QString& name, const QString& text) {
  if (!root) return nullptr;
  for (QWidget* widget : root->findChildren<QWidget*>(name))
    if (widget->isVisible() && hasLabel(widget, text)) return widget;
  return nullptr;
}

// Taps the middle of the first widget of that name on show holding that text, once it is there.
inline bool tapWhenShown(QWidget* root, const QString& name, const QString& text) {
  if (!QTest::qWaitFor([&] { return shownWith(root, name, text) != nullptr; }, kWait)) return false;
  QWidget* target = shownWith(root, name, text);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  return true;
}

// The window at `size`, laid out and with its sheets slid in. The window system answers a size on a
// later turn; the window's own size counts once the two agree.
inline void atSize(QWidget* window, QSize size) {
  const auto agreed = [window] { return window->windowHandle() && window->size() == window->windowHandle()->size(); };
  if (window->isFullScreen() || window->isMaximized()) {
    window->showNormal();
    // Leaving the maximised state gives the window back its own size: a resize before that arrives is lost.
    ASSERT_TRUE(QTest::qWaitFor(agreed, kWait)) << "the window kept its maximised size";
  }
  window->resize(size);
  ASSERT_TRUE(QTest::qWaitFor([&] { return agreed() && window->size() == size; }, kWait))
      << "the window stayed " << window->width() << " x " << window->height();
  settleLayouts();
  ASSERT_TRUE(atRest(window)) << "the window did not come to rest";
}

// The window at the design size of 1280 by 720, before a screenshot.
inline void atDesignSize(QWidget* window) { atSize(window, QSize(1280, 720)); }

// The window saved at 1280 by 720 and at 1366 by 768 (the two screens students have most), as
// `<name>-<width>x<height><suffix>.png`; left at the design size.
inline void shootAtBothSizes(QWidget* window, const QString& name, const QString& suffix = QString()) {
  for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
    atSize(window, size);
    screenshot(window, QStringLiteral("%1-%2x%3%4.png").arg(name).arg(size.width()).arg(size.height()).arg(suffix));
  }
  atDesignSize(window);
}

// Runs the program with the demo member's session stored and, once the member's frame shows at the
// design size, the steps with the program's router. The test fails unless the steps run to their
// end: an assertion that fails inside them ends them.
inline void runAsMember(const std::function<void(QWidget* window, AppRouter* router)>& steps) {
  storeDemoMemberSession();
  bool done = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    steps(window, router);
    done = !::testing::Test::HasFatalFailure();
  });
  EXPECT_TRUE(done);
}

// Taps the middle of the sidebar's entry with that title, as the student does.
inline bool tapSidebarEntry(QWidget* window, const QString& title) {
  QWidget* item = drawerItem(window, title);
  if (!item) {
    ADD_FAILURE() << "no sidebar entry " << title.toStdString();
    return false;
  }
  QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
  return true;
}

// The pill tab on show under `root` that bears that label.
inline QAbstractButton* pillTab(QWidget* root, const QString& label) {
  for (auto* tab : root->findChildren<QAbstractButton*>(QStringLiteral("pillTab")))
    if (tab->isVisible() && tab->text() == label) return tab;
  return nullptr;
}

// The chat hub by the sidebar's "Chat", and there the tab that bears that label.
inline bool openHubTab(QWidget* window, const QString& label) {
  if (!tapSidebarEntry(window, QStringLiteral("Chat"))) return false;
  if (!QTest::qWaitFor([&] { return pillTab(window, label) != nullptr; }, kWait)) {
    ADD_FAILURE() << "no hub tab " << label.toStdString();
    return false;
  }
  QTest::mouseClick(pillTab(window, label), Qt::LeftButton);
  return true;
}

// From the program's start: taps the sidebar's entry at the design size, waits for its list to show
// the row `listed` and saves the screen as `shot`.
inline bool openListFromSidebar(QWidget* window, const QString& entry, const QString& listed, const QString& shot) {
  if (!QTest::qWaitFor([&] { return drawerItem(window, entry) != nullptr; }, kLongWait)) {
    ADD_FAILURE() << "no sidebar entry " << entry.toStdString();
    return false;
  }
  atDesignSize(window);
  QWidget* item = drawerItem(window, entry);
  QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
  if (!QTest::qWaitFor([&] { return shownWith(window, QStringLiteral("ActionList"), listed) != nullptr; }, kWait)) {
    ADD_FAILURE() << "no list row " << listed.toStdString() << " after " << entry.toStdString();
    return false;
  }
  atDesignSize(window);
  screenshot(window, shot);
  return true;
}

// Answers the file dialog the picture sheet opens with `file`, once it shows.
inline void answerFileDialog(const QString& file) {
  QTimer::singleShot(0, [file] {
    QFileDialog* dialog = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<QFileDialog*>(top); found && found->isVisible()) dialog = found;
          return dialog != nullptr;
        },
        kWait);
    if (!dialog) return;
    dialog->selectFile(file);
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

// Switches the program's look and waits until the switch has ended: the theme's animation has run
// and the look's sheet and palette are in place, which is when the views restyle.
inline void setLook(QWidget* window, ThemeMode mode) {
  std::shared_ptr<AppThemeCubit> theme = programHolder<AppThemeCubit>(window);
  ASSERT_NE(theme, nullptr);
  QObject* applier = nullptr;
  for (QObject* object : window->findChildren<QObject*>())
    if (qstrcmp(object->metaObject()->className(), "ThemeApplier") == 0) applier = object;
  ASSERT_NE(applier, nullptr);
  [[maybe_unused]] auto changed = theme->setTheme(mode);
  // The system's look is whatever the desktop answers; the others are known.
  const bool known = mode != ThemeMode::system;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return applier->property("settled").toBool() &&
               (!known || applier->property("dark").toBool() == (mode == ThemeMode::dark));
      },
      kLongWait))
      << "the look did not switch";
}

// Puts the text into the shown field of that name inside `sheet` at once, as a paste does (a name
// thousands of characters long among them).
inline void typeInSheet(QWidget* sheet, const char* field, const QString& text) {
  QWidget* holder = shown(sheet, QLatin1String(field));
  ASSERT_NE(holder, nullptr) << field;
  auto* input = holder->findChild<QLineEdit*>();
  ASSERT_NE(input, nullptr) << field;
  input->setFocus();
  input->setText(text);
}

// Types into the shown line field of that name (or the one inside it), replacing its text.
inline void typeInto(QWidget* root, const char* field, const QString& text) {
  QWidget* holder = shown(root, QLatin1String(field));
  ASSERT_NE(holder, nullptr) << field;
  QLineEdit* input = qobject_cast<QLineEdit*>(holder);
  if (!input) input = holder->findChild<QLineEdit*>();
  ASSERT_NE(input, nullptr) << field;
  input->setFocus();
  input->selectAll();
  QTest::keyClicks(input, text);
}

// Points the program this test process starts at its own service and probe server, on ports the
// system chose, so that whole-program tests run side by side; without a probe server the probes go
// to a port nobody listens on. The demo data's pictures name the demo port: the service answers
// those addresses as its own.
inline void pointProgramAt(FakeService& service, const FakeService* probes) {
  qputenv("KELVORA_SERVICE_HOST", QByteArray::fromStdString(service.baseUrl()));
  qputenv("KELVORA_PROBE_HOST",
          QByteArray::fromStdString(probes ? probes->baseUrl() : "http://127.0.0.1:" + std::to_string(closedPort())));
  service.answerAsOwn(std::string(buildSettings::serviceHost));
}

// A run of the program against the demo service on ports of its own (its data folder, question bank
// and routes), with the program's home in a temporary folder.
class DemoServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening());
    ASSERT_TRUE(probes_.isListening());
    pointProgramAt(service_, &probes_);
    service_.serveDataFolder(kDemoData);
    bank_.emplace(service_, loadDemoQuestionBank(std::string(kDemoData) + "/question_bank"));
    demo_routes::install(service_, kDemoData);
  }
  // The requests the demo service received with that method and path, in order.
  std::vector<RecordedRequest> sent(const std::string& method, const std::string& path) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service_.requests())
      if (request.method == method && request.path == path) found.push_back(request);
    return found;
  }

  TestDir home_;
  ServiceWithProbes demo_;
  FakeService& service_ = demo_.service;
  FakeService& probes_ = demo_.probes;
  std::optional<QuestionBankRoutes> bank_;
};

// The member signs out from the account menu and Tunde, the demo member whose address is not yet
// verified, signs in with his code: the home page is on show after it.
inline void nextMemberSignsIn(QWidget* window, AppRouter* router) {
  router->pushNamed(QStringLiteral("account"));
  ASSERT_TRUE(tapWhenShown(window, QStringLiteral("accountMenuRow"), QStringLiteral("Logout")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == std::optional<QString>("login"); }, kWait));
  typeInto(window, "loginUsernameField", QStringLiteral("tunde"));
  typeInto(window, "loginPasswordField", QStringLiteral("demo1234"));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("loginButton")));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return router->currentRouteName() == std::optional<QString>("verify-auth-otp"); }, kWait))
      << router->currentLocation().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("verifyEmailCodeEntry")) != nullptr; }, kWait));
  QTest::keyClicks(shown(window, QStringLiteral("verifyEmailCodeEntry"))->findChild<QLineEdit*>(),
                   QStringLiteral("123456"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/main/0"); }, kWait))
      << router->currentLocation().toStdString();
}

}  // namespace e2e
