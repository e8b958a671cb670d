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
#include "fake_service/comment_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/event_routes.h"
#include "fake_service/news_routes.h"
#include "fake_service/video_routes.h"
#include "keyboard_steps.h"
#include "program_once.h"

namespace keyboard_reach_e2e_test {

using namespace e2e;
using namespace keyboard_steps;

class KeyboardReach : public DemoServiceTest {
 protected:
  DemoChatRoutes chat_{service_};
  NewsRoutes news_{service_};
  EventRoutes events_{service_};
  VideoRoutes videos_{service_};
  CommentRoutes comments_{service_};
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
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shownWith(window, QStringLiteral("drawerItem"), QStringLiteral("Novels")); }, kWait));
    EXPECT_EQ(QApplication::focusWidget(), study);
    // The group's entries follow its title row.
    press(window, Qt::Key_Tab);
    EXPECT_TRUE(inside(QApplication::focusWidget(), QStringLiteral("collapsibleSection")) &&
                named(QApplication::focusWidget(), QStringLiteral("drawerItem")))
        << "Tab went from the Study row to " << describe(QApplication::focusWidget()).toStdString();
    ASSERT_TRUE(tabTo(window, entry(QStringLiteral("Novels"))));
    EXPECT_TRUE(focusShows(window)) << "Novels holds the keyboard unmarked";

    // More opens with Enter, and its store entry leads there. Its row, last in the menu, stands
    // whole with its ring at both sizes.
    ASSERT_TRUE(tabTo(window, header(QStringLiteral("More"))));
    shootBothLooks(window, QStringLiteral("keyboard-reach-e2e-sidebar-more"));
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

// A JAMB set-up by keys: the page, the subject sheet and the instruction page have no stop that
// shows nothing, and no disabled button is one; a subject chosen leaves the keyboard on the next
// empty slot, not at the sidebar's top; Enter on a chosen pill's remove button removes that
// subject, the sheet staying open with the keyboard on the pill; the system-user sheets' links are
// reached and followed with Enter.
TEST_F(KeyboardReach, AJambSetUpIsWalkedWithEveryStopMarked) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter* router) {
    window->activateWindow();
    router->pushNamed(QStringLiteral("test"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("simulatorCard_jamb")); }, kWait));
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("simulatorCard_jamb")); }));
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("jambSimulatorPage")); }, kWait));
    // The subjects come in behind the page's loader, which holds the keys meanwhile.
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("loadingOverlay")); }, kWait));
    ASSERT_TRUE(settled(window));
    QWidget* setUp = shown(window, QStringLiteral("jambSimulatorPage"));

    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("subjectSlot")); }));
    {
      SCOPED_TRACE("the set-up page");
      EXPECT_EQ(unmarkedStops(window).join(QStringLiteral(", ")).toStdString(), "");
    }
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("subjectSlot")); }));
    const auto openSheet = [&] {
      press(window, Qt::Key_Space);
      QWidget* sheet = nullptr;
      const bool open = QTest::qWaitFor(
          [&] { return (sheet = shown(window, QStringLiteral("subjectModal"))) && holdsKeyboard(sheet); }, kWait);
      EXPECT_TRUE(open) << "the subject sheet did not open with the keyboard; it is at "
                        << describe(QApplication::focusWidget()).toStdString();
      EXPECT_TRUE(atRest(window));
      return open ? sheet : nullptr;
    };
    const auto pill = [](const QString& subject) {
      return [subject](QWidget* w) { return named(w, QStringLiteral("subjectPill")) && showsText(w, subject); };
    };
    const auto pick = [&](const QString& subject) {
      ASSERT_TRUE(tabTo(window, pill(subject))) << subject.toStdString();
      press(window, Qt::Key_Return);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("subjectModal")); }, kWait));
    };

    QWidget* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    {
      SCOPED_TRACE("the subject sheet");
      EXPECT_EQ(unmarkedStops(window).join(QStringLiteral(", ")).toStdString(), "");
    }
    pick(QStringLiteral("Mathematics"));
    if (HasFatalFailure()) return;
    // The keyboard stays at the place the sheet was opened from: the next empty slot.
    ASSERT_TRUE(
        QTest::qWaitFor([] { return named(QApplication::focusWidget(), QStringLiteral("subjectSlot")); }, kWait))
        << "after the subject the keyboard is at " << describe(QApplication::focusWidget()).toStdString();
    EXPECT_TRUE(inside(QApplication::focusWidget(), QStringLiteral("jambSimulatorPage")));
    EXPECT_TRUE(focusShows(window)) << "the next slot holds the keyboard unmarked";

    // Enter on Mathematics's own remove button removes it; the sheet stays, the keyboard on its pill.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(tabTo(window, [&](QWidget* w) {
      return named(w, QStringLiteral("removePill")) && pill(QStringLiteral("Mathematics"))(w->parentWidget());
    })) << "Tab never reached the remove button of Mathematics";
    EXPECT_TRUE(focusShows(window)) << "the remove button holds the keyboard unmarked";
    shootBothLooks(window, QStringLiteral("keyboard-reach-e2e-subject-remove"));
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* focus = QApplication::focusWidget();
          return pill(QStringLiteral("Mathematics"))(focus) &&
                 !focus->findChild<QWidget*>(QStringLiteral("removePill"));
        },
        kWait))
        << "the keyboard is at " << describe(QApplication::focusWidget()).toStdString();
    EXPECT_TRUE(shown(window, QStringLiteral("subjectModal"))) << "Enter picked the subject instead";
    // Chosen again, then two more, each from the slot the keyboard is left on.
    for (const QString& subject :
         {QStringLiteral("Mathematics"), QStringLiteral("Physics"), QStringLiteral("Chemistry")}) {
      if (subject != QStringLiteral("Mathematics")) {
        ASSERT_TRUE(named(QApplication::focusWidget(), QStringLiteral("subjectSlot")))
            << "before " << subject.toStdString() << " the keyboard is at "
            << describe(QApplication::focusWidget()).toStdString();
        ASSERT_NE(openSheet(), nullptr);
      }
      pick(subject);
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return holdsKeyboard(setUp); }, kWait))
        << "after the last subject the keyboard is at " << describe(QApplication::focusWidget()).toStdString();

    // The novel questions' check box is a stop too, and keeps the keyboard as it is ticked.
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("novelCheckBox")); }));
    press(window, Qt::Key_Space);
    ASSERT_TRUE(settled(window));
    EXPECT_TRUE(named(QApplication::focusWidget(), QStringLiteral("novelCheckBox")));
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("proceedButton")); }));
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("jambInstructionPage")); }, kWait));
    ASSERT_TRUE(settled(window));
    {
      SCOPED_TRACE("the instruction page");
      EXPECT_EQ(unmarkedStops(window).join(QStringLiteral(", ")).toStdString(), "");
    }

    // The system-user sheets: each link is a stop, and Enter follows it.
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("proceedToTestButton")); }));
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginToSystemUserModal")); }, kWait));
    ASSERT_TRUE(atRest(window));
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("createAccountLink")); }))
        << "Tab never reached the link to a new system account";
    EXPECT_TRUE(focusShows(window)) << "the link holds the keyboard unmarked";
    shootBothLooks(window, QStringLiteral("keyboard-reach-e2e-system-user-link"));
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("createSystemUserModal")); }, kWait));
    ASSERT_TRUE(atRest(window));
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("loginLink")); }))
        << "Tab never reached the link back to the sign-in";
    press(window, Qt::Key_Return);
    // The sign-in sheet again, with the keyboard in its first field.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return !shown(window, QStringLiteral("createSystemUserModal")) &&
                 inside(QApplication::focusWidget(), QStringLiteral("loginToSystemUserModal")) &&
                 inside(QApplication::focusWidget(), QStringLiteral("usernameField"));
        },
        kWait))
        << "the keyboard is at " << describe(QApplication::focusWidget()).toStdString();
  });
}

// The sidebar's entry of that label, reached by Tab (its group opened from the title row first when
// it is closed) and pressed with Enter.
void openByKeys(QWidget* window, const QString& label, const QString& group) {
  const auto entry = [label](QWidget* w) { return named(w, QStringLiteral("drawerItem")) && showsText(w, label); };
  if (!shownWith(window, QStringLiteral("drawerItem"), label)) {
    ASSERT_TRUE(
        tabTo(window, [&](QWidget* w) { return named(w, QStringLiteral("sectionHeader")) && showsText(w, group); }))
        << "Tab never reached the group " << group.toStdString();
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWith(window, QStringLiteral("drawerItem"), label); }, kWait));
  }
  ASSERT_TRUE(tabTo(window, entry)) << "Tab never reached " << label.toStdString();
  press(window, Qt::Key_Return);
}

// Each list a sidebar entry opens, by keys alone: Tab reaches a row of the list, marked and whole in
// view, Enter opens it (a conversation with the keyboard in its message field), and Escape comes
// back to the list. The home's quick links open the same way.
TEST_F(KeyboardReach, EveryListOfTheSidebarOpensARowByKeys) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  struct Place {
    const char* entry;
    const char* group;
    const char* row;
    const char* shot;
  };
  // A conversation takes the list's place in the hub; Escape then leaves the hub.
  const Place places[] = {{"Chat", "", "Conversations", "chat"},
                          {"Video Lessons", "Study", "videosCard", "video-lessons"},
                          {"Events", "More", "eventCardDesktop", "events"},
                          {"News", "More", "newsCard", "news"}};
  runAsMember([&](QWidget* window, AppRouter* router) {
    window->activateWindow();
    ASSERT_TRUE(settled(window));
    // The home's quick links first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("quickLinkTile")); }, kWait));
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("quickLinkTile")); }))
        << "Tab never reached a quick link";
    EXPECT_TRUE(focusShows(window)) << "the quick link holds the keyboard unmarked";
    const QString home = router->currentLocation();
    press(window, Qt::Key_Return);
    // A quick link opens its page, or its sheet (the past questions' chooser).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return router->currentLocation() != home || shown(window, QStringLiteral("overlaySheet")); }, kWait))
        << "Enter on the quick link opened nothing";
    ASSERT_TRUE(settled(window));
    press(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return router->currentLocation() == home && !shown(window, QStringLiteral("overlaySheet")); }, kWait));

    for (const Place& place : places) {
      SCOPED_TRACE(place.entry);
      ASSERT_TRUE(settled(window));
      openByKeys(window, QString::fromLatin1(place.entry), QString::fromLatin1(place.group));
      if (HasFatalFailure()) return;
      const QString row = QString::fromLatin1(place.row);
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, row); }, kWait)) << "the list shows no row";
      ASSERT_TRUE(settled(window));
      const QString list = router->currentLocation();
      ASSERT_TRUE(tabTo(window, [&](QWidget* w) { return named(w, row); })) << "Tab never reached a row";
      EXPECT_TRUE(focusShows(window)) << "the row holds the keyboard unmarked";
      screenshot(window, QStringLiteral("keyboard-reach-e2e-row-%1.png").arg(QLatin1String(place.shot)));
      press(window, Qt::Key_Return);
      // A row opens its page, or its sheet (a video lesson's details).
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return router->currentLocation() != list || shown(window, QStringLiteral("overlaySheet")); }, kWait))
          << "Enter on the row opened nothing";
      if (row == QLatin1String("Conversations")) {
        // The conversation takes the keys in its message field.
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
              return textField(QApplication::focusWidget()) &&
                     inside(QApplication::focusWidget(), QStringLiteral("ChatComposer"));
            },
            kWait))
            << "the conversation opened with the keyboard at " << describe(QApplication::focusWidget()).toStdString();
        typeText(QStringLiteral("Good morning"));
        if (HasFatalFailure()) return;
      }
      ASSERT_TRUE(settled(window));
      const QString item = router->currentLocation();
      press(window, Qt::Key_Escape);
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            return row == QLatin1String("Conversations")
                       ? router->currentLocation() != item
                       : router->currentLocation() == list && !shown(window, QStringLiteral("overlaySheet"));
          },
          kWait))
          << "Escape did not come back: " << router->currentLocation().toStdString();
    }
  });
}

// The account panel by keys: Enter on the avatar opens it with the keyboard on its first entry, Tab
// goes round every entry it shows, each marked, and Escape closes it, the keyboard back on the
// avatar. Its "App Settings" leads to the updates, whose "Update Questions" downloads the bank.
TEST_F(KeyboardReach, TheAccountPanelsEntriesAndTheBankDownloadAreReachedByKeys) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter* router) {
    window->activateWindow();
    ASSERT_TRUE(settled(window));
    const auto avatar = [](QWidget* w) { return named(w, QStringLiteral("appBarAvatar")); };
    const auto openPanel = [&] {
      ASSERT_TRUE(tabTo(window, avatar)) << "Tab never reached the avatar";
      press(window, Qt::Key_Return);
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("accountPanel")); }, kWait));
      ASSERT_TRUE(inside(QApplication::focusWidget(), QStringLiteral("accountPanel")))
          << "the panel opened with the keyboard at " << describe(QApplication::focusWidget()).toStdString();
    };
    openPanel();
    if (HasFatalFailure()) return;
    QWidget* panel = shown(window, QStringLiteral("accountPanel"));
    QStringList entries;
    for (QWidget* item : panel->findChildren<QWidget*>(QStringLiteral("accountDrawerItem")))
      if (item->isVisible()) entries << item->findChildren<QLabel*>().value(1)->text();
    ASSERT_FALSE(entries.isEmpty());
    QStringList reached;
    QStringList unmarked;
    for (int i = 0; i < entries.size(); ++i) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_TRUE(named(focus, QStringLiteral("accountDrawerItem"))) << describe(focus).toStdString();
      reached << focus->findChildren<QLabel*>().value(1)->text();
      if (!marked(focus)) unmarked << reached.last();
      press(window, Qt::Key_Tab);
    }
    EXPECT_EQ(reached, entries);
    EXPECT_EQ(unmarked.join(QStringLiteral(", ")).toStdString(), "");
    // Round the panel, not out of it.
    EXPECT_TRUE(inside(QApplication::focusWidget(), QStringLiteral("accountPanel")))
        << "Tab left the open panel for " << describe(QApplication::focusWidget()).toStdString();
    press(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("accountPanel")); }, kWait));
    EXPECT_TRUE(avatar(QApplication::focusWidget())) << describe(QApplication::focusWidget()).toStdString();

    // App Settings, its updates and the bank's download.
    openPanel();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tabTo(window, [](QWidget* w) {
      return named(w, QStringLiteral("accountDrawerItem")) && showsText(w, QStringLiteral("App Settings"));
    }));
    const QString before = router->currentLocation();
    press(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() != before; }, kWait))
        << "App Settings opened nothing";
    ASSERT_TRUE(settled(window));
    // The settings' tabs are one stop, whose tabs the arrows choose.
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("settingsTabs")); }))
        << "Tab never reached the settings' tabs";
    for (int i = 0; i < 6 && !shown(window, QStringLiteral("questionsUpdates")); ++i) {
      press(window, Qt::Key_Right);
      ASSERT_TRUE(settled(window));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("questionsUpdates")); }, kWait));
    // "Update Questions" can be pressed once the waiting questions are counted.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          auto* status = qobject_cast<QLabel*>(shown(window, QStringLiteral("updateStatus")));
          return status && status->text().startsWith(QLatin1String("All questions are"));
        },
        kWait));
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("updateQuestionsButton")); }))
        << "Tab never reached Update Questions";
    EXPECT_TRUE(focusShows(window)) << "Update Questions holds the keyboard unmarked";
    screenshot(window, QStringLiteral("keyboard-reach-e2e-update-questions.png"));
    press(window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sent("GET", "/api/classroom/new_question").empty(); }, kLongWait))
        << "the bank's download never started";
  });
}

// The login page and the user-name step open with the keyboard in their first field: what the
// student types first lands there. The login page's stops all show themselves, its links too. In the
// look of the parameter from the start, so that the page is built in it.
class KeyboardReachLook : public KeyboardReach, public ::testing::WithParamInterface<bool> {};

TEST_P(KeyboardReachLook, TheLoginPageAndTheUserNameStepTakeTheFirstKeys) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const bool dark = GetParam();
  if (dark) storeDarkLook();
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("desktopMainPage")); }, kLongWait));
    if (dark) {
      ASSERT_TRUE(darkLookShown(window));
    }
    atDesignSize(window);
    window->activateWindow();
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    const std::pair<const char*, const char*> steps[] = {{"/login", "loginUsernameField"},
                                                         {"/signup/username", "usernameField"}};
    for (const auto& [path, field] : steps) {
      SCOPED_TRACE(path);
      router->go(QString::fromLatin1(path));
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QLatin1String(field)); }, kWait));
      ASSERT_TRUE(settled(window));
      typeText(QStringLiteral("amaka"));
      if (HasFatalFailure()) return;
      auto* input = shown(window, QLatin1String(field))->findChild<QLineEdit*>();
      ASSERT_NE(input, nullptr);
      EXPECT_EQ(input->text(), QStringLiteral("amaka"))
          << "the keys went to " << describe(QApplication::focusWidget()).toStdString();
      if (qstrcmp(path, "/login") == 0) {
        EXPECT_EQ(unmarkedStops(window).join(QStringLiteral(", ")).toStdString(), "");
        ASSERT_TRUE(tabTo(window, [](QWidget* w) { return named(w, QStringLiteral("createAccountLink")); }))
            << "Tab never reached Create Account";
        shootSizes(window, QStringLiteral("keyboard-reach-e2e-login-link"),
                   dark ? QStringLiteral("dark") : QStringLiteral("light"));
        press(window, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == QStringLiteral("signup"); }, kWait));
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, KeyboardReachLook, ::testing::Bool());

}  // namespace keyboard_reach_e2e_test
