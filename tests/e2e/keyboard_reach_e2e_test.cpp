// The keyboard's way through the rest of a student's roads, with keys alone: a chat message's picture
// chosen in the file dialog by typing its name and Enter leaves the window with its keys; the
// sidebar's closed groups open from their title rows; a JAMB set-up, its subject sheet and
// instruction page are walked with every stop marked, the keyboard coming back to the place the
// sheet was opened from and Enter pressing a pill's own remove button; the system-user sheets'
// links are reached; and the login page and the user-name step take the first keys typed. No click
// and no focus set by the test: every key goes to whatever holds the keyboard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <vector>

#include "core/common/widgets/rounded_button.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/demo_chat_routes.h"
#include "keyboard_steps.h"
#include "program_once.h"

namespace keyboard_reach_e2e_test {

using namespace e2e;
using namespace keyboard_steps;

class KeyboardReach : public DemoServiceTest {
 protected:
  DemoChatRoutes chat_{service_};
};

// Each control of a whole round of Tab shows that it holds the keyboard as it holds it; the ones
// that do not, those Tab stops at twice running and the disabled buttons it stops at, named.
QStringList unmarkedStops(QWidget* window) {
  QStringList unmarked;
  QWidget* last = nullptr;
  tabTo(window, [&](QWidget* stop) {
    if (!marked(stop)) unmarked << describe(stop) + QStringLiteral(" after ") + describe(last);
    // A button that cannot be pressed is no stop: the ring would promise what Enter does not do.
    if (auto* button = qobject_cast<RoundedButton*>(stop); button && button->isDisabled())
      unmarked << describe(stop) + QStringLiteral(" disabled");
    if (stop == last) unmarked << describe(stop) + QStringLiteral(" again");
    last = stop;
    return false;
  });
  return unmarked;
}

// The layer a sheet's content stands on.
QWidget* layerOf(QWidget* content) {
  for (QWidget* up = content; up; up = up->parentWidget())
    if (up->objectName() == QStringLiteral("overlaySheet")) return up;
  return nullptr;
}

QFileDialog* shownDialog() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<QFileDialog*>(top); found && found->isVisible()) return found;
  return nullptr;
}

// Saves the window at 1280 × 720 and 1024 × 600 in the look on show, the keyboard where it is.
void shootSizes(QWidget* window, const QString& name, const QString& look) {
  for (const QSize size : {QSize(1280, 720), QSize(1024, 600)}) {
    atSize(window, size);
    EXPECT_TRUE(focusShows(window)) << name.toStdString() << ": " << describe(QApplication::focusWidget()).toStdString()
                                    << " holds the keyboard unmarked at " << size.width() << "x" << size.height();
    screenshot(window, QStringLiteral("%1-%2x%3-%4.png").arg(name).arg(size.width()).arg(size.height()).arg(look));
  }
  atDesignSize(window);
}

void shootBothLooks(QWidget* window, const QString& name) {
  shootSizes(window, name, QStringLiteral("light"));
  setLook(window, ThemeMode::dark);
  shootSizes(window, name, QStringLiteral("dark"));
  setLook(window, ThemeMode::light);
}

// A picture for a chat message, by keys: the composer's picture button opens the sheet, its gallery
// row the file dialog, where the name is typed and Enter pressed with the list of completions
// open. The window has its keys again, where the button that opened the sheet stood (the chosen
// picture's remove button now): Tab goes on to the message, the typing arrives and Enter sends it,
// and a sheet opens with Enter and closes with Escape as before.
TEST_F(KeyboardReach, APictureChosenByTypingItsNameLeavesTheKeysToTheWindow) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  // The dialog of the system is not used: Qt's own, which the keys drive.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  // Where the dialog opens: the pictures folder of the student's (here the test's) home.
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  ASSERT_TRUE(QDir().mkpath(pictures));
  QImage photo(240, 240, QImage::Format_RGB32);
  photo.fill(QColor(0x3d, 0x7b, 0xc4));
  ASSERT_TRUE(photo.save(QDir(pictures).filePath(QStringLiteral("working.png"))));
  const QString message = QStringLiteral("Here is my working for question 4.");
  runAsMember([&](QWidget* window, AppRouter* router) {
    window->activateWindow();
    router->push(QStringLiteral("/chats/%1").arg(DemoChatRoutes::kBolaId));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatPictureButton")); }, kWait));
    ASSERT_TRUE(settled(window));
    QWidget* button = shown(window, QStringLiteral("ChatPictureButton"));
    ASSERT_TRUE(tabTo(window, [&](QWidget* w) { return w == button; })) << "Tab never reached the picture button";
    EXPECT_TRUE(focusShows(window)) << "the picture button holds the keyboard unmarked";
    press(window, Qt::Key_Return);
    QWidget* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = shown(window, QStringLiteral("PhotoModal"))); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(layerOf(sheet)); }, kWait))
        << "the picture sheet opened without the keyboard; it is at "
        << describe(QApplication::focusWidget()).toStdString();
    ASSERT_TRUE(atRest(window));
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("galleryRow")); }));
    EXPECT_TRUE(focusShows(window)) << "the gallery row holds the keyboard unmarked";
    press(window, Qt::Key_Return);

    ASSERT_TRUE(QTest::qWaitFor([] { return shownDialog() && QApplication::activeWindow() == shownDialog(); }, kWait))
        << "the file dialog did not take the keyboard";
    typeText(QStringLiteral("working.png"));
    if (HasFatalFailure()) return;
    // The completions of the typed name come up, as they do for a student, and Enter goes to them.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kWait));
    press(window, Qt::Key_Return);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownDialog() && !shown(window, QStringLiteral("PhotoModal")); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatThumbnail")); }, kWait))
        << "the typed name chose no picture";
    // The chosen picture stands where its button stood, and its remove button has the keyboard.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return named(QApplication::focusWidget(), QStringLiteral("ChatRemovePicture")) && window->isActiveWindow();
        },
        kWait))
        << "the keyboard did not come back to the composer; it is at "
        << describe(QApplication::focusWidget()).toStdString();
    shootBothLooks(window, QStringLiteral("keyboard-reach-e2e-picture-chosen"));

    // The message is typed where Tab leads and sent with Enter, with its picture.
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return textField(w) && inside(w, QStringLiteral("ChatComposer")); }))
        << "Tab never reached the message field";
    typeText(message);
    if (HasFatalFailure()) return;
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sent("POST", "/api/members/messages").empty(); }, kWait))
        << "Enter sent nothing";
    const RecordedRequest request = sent("POST", "/api/members/messages").front();
    bool withText = request.body.find(message.toStdString()) != std::string::npos, withPicture = false;
    for (const RecordedPart& part : request.parts) {
      withText = withText || part.content == message.toStdString();
      withPicture = withPicture || part.fileName == "working.png";
    }
    EXPECT_TRUE(withText) << "the message went without its text";
    EXPECT_TRUE(withPicture) << "the message went without its picture";

    // A sheet still opens with the keys and Escape still closes it, the keyboard back where it was.
    // Once sent, the composer has its picture button again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatPictureButton")); }, kWait));
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("ChatPictureButton")); }));
    button = QApplication::focusWidget();
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = shown(window, QStringLiteral("PhotoModal"))); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(layerOf(sheet)); }, kWait));
    ASSERT_TRUE(atRest(window));
    press(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("PhotoModal")); }, kWait));
    EXPECT_EQ(QApplication::focusWidget(), button) << describe(QApplication::focusWidget()).toStdString();
  });
}

// The sidebar's "Study" and "More" groups, closed, are stops of their own: Space or Enter on the
// title row opens the group, whose entries Tab then reaches in the menu's order, and closes it again.
TEST_F(KeyboardReach, TheSidebarsClosedGroupsOpenAndCloseFromTheKeyboard) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter* router) {
    window->activateWindow();
    ASSERT_TRUE(settled(window));
    const auto header = [](const QString& title) {
      return [title](QWidget* w) { return named(w, QStringLiteral("sectionHeader")) && showsText(w, title); };
    };
    const auto entry = [](const QString& label) {
      return [label](QWidget* w) { return named(w, QStringLiteral("drawerItem")) && showsText(w, label); };
    };
    ASSERT_TRUE(tabTo(window, header(QStringLiteral("Study")))) << "Tab never reached the Study group";
    QWidget* study = QApplication::focusWidget();
    shootBothLooks(window, QStringLiteral("keyboard-reach-e2e-sidebar-group"));
    ASSERT_FALSE(shownWith(window, QStringLiteral("drawerItem"), QStringLiteral("Novels"))) << "the group was open";
    press(window, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWith(window, QStringLiteral("drawerItem"), QStringLiteral("Novels")); },
                                kWait));
    EXPECT_EQ(QApplication::focusWidget(), study);
    // The group's entries follow its title row.
    press(window, Qt::Key_Tab);
    EXPECT_TRUE(inside(QApplication::focusWidget(), QStringLiteral("collapsibleSection")) &&
                named(QApplication::focusWidget(), QStringLiteral("drawerItem")))
        << "Tab went from the Study row to " << describe(QApplication::focusWidget()).toStdString();
    ASSERT_TRUE(tabTo(window, entry(QStringLiteral("Novels"))));
    EXPECT_TRUE(focusShows(window)) << "Novels holds the keyboard unmarked";

    // More opens with Enter, and its store entry leads there.
    ASSERT_TRUE(tabTo(window, header(QStringLiteral("More"))));
    press(window, Qt::Key_Return);
    ASSERT_TRUE(tabTo(window, entry(QStringLiteral("Kelvora Store")))) << "Tab never reached the store";
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation().contains(QStringLiteral("store")); }, kWait))
        << router->currentLocation().toStdString();

    // And the Study row closes its group again.
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(tabTo(window, header(QStringLiteral("Study"))));
    press(window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !shownWith(window, QStringLiteral("drawerItem"), QStringLiteral("Novels")); }, kWait));
  });
}

}  // namespace keyboard_reach_e2e_test
