// Coming back to a page the program built again: the student leaves something half done (a chat
// message with its picture, a group post with its picture or with a photo just taken with the
// camera, the three password fields, a searched list read down to its third page), goes four pages
// deeper by the sidebar to places not yet visited and comes back with Escape. The page on show then
// is a new one, built again on the way back, and holds what was left: the texts, the pictures, the
// search, the rows and the scroll place. A new search on the list then starts at its first page and
// its top.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "core/utils/camera_capture.h"
#include "e2e_support.h"
#include "fake_service/block_routes.h"
#include "fake_service/comment_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_group_routes.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/news_routes.h"
#include "fake_service/settings_routes.h"
#include "fake_service/store_routes.h"
#include "group_roads.h"
#include "program_once.h"
#include "runner.h"

namespace comeback_e2e_test {

using namespace e2e;
using namespace student_clicks;

// Four places by the sidebar that none of the roads has visited before it leaves its page.
struct Place {
  const char* entry;
  const char* section;  // the sidebar's section that holds it, opened first when it is closed
  const char* location;
};
const Place kDeeper[] = {{"All Simulators", "Test", "/test"},
                         {"Events", "More", "/events"},
                         {"News", "More", "/news"},
                         {"JAMB Syllabus", "Study", "/study/jamb-syllabus"}};

// Escape, as the student presses it: to whatever holds the keyboard, else to the page on show. (Made-up
// key events carry no time stamp: two sent to the window alone would read as one travelling up.)
void pressEscape(QWidget* window, AppRouter* router) {
  QWidget* focused = QApplication::focusWidget();
  QWidget* page = router->currentPage();
  QTest::keyClick(focused && focused->window() == window ? focused : page ? page : window, Qt::Key_Escape);
}

// The sidebar on show.
QWidget* shownSidebar(QWidget* window) { return shown(window, QStringLiteral("sidebar")); }

// Taps the sidebar's entry, opening its section first when it is closed, as the student does.
void visit(QWidget* window, const Place& place) {
  const QString entry = QString::fromLatin1(place.entry);
  if (!program_steps::shownSidebarEntry(window, entry)) {
    ASSERT_TRUE(clickText(shownSidebar(window), QString::fromLatin1(place.section))) << place.section;
  }
  ASSERT_TRUE(program_steps::visitBySidebar(window, entry, QString::fromLatin1(place.location), kWait)) << place.entry;
}

// Goes four pages deeper by the sidebar, then back with Escape until the page it left is on top.
void deeperAndBack(QWidget* window, AppRouter* router) {
  const int depth = router->depth();
  const QString location = router->currentLocation();
  for (const Place& place : kDeeper) {
    visit(window, place);
    if (::testing::Test::HasFatalFailure()) return;
  }
  ASSERT_EQ(router->depth(), depth + 4);
  while (router->depth() > depth) {
    const int now = router->depth();
    pressEscape(window, router);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->depth() == now - 1; }, kWait))
        << "back from " << router->currentLocation().toStdString() << " at depth " << now << ", the keyboard with "
        << (focused ? focused->metaObject()->className() + std::string(" ") + focused->objectName().toStdString()
                    : std::string("nothing"));
  }
  ASSERT_EQ(router->currentLocation(), location);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        QWidget* page = router->currentPage();
        return page && page->isVisible();
      },
      kWait));
}

// A small drawing saved in the test's home, as a picture the student attaches.
QString drawnPicture(const QString& path) {
  QImage drawn(240, 180, QImage::Format_RGB32);
  drawn.fill(QColor(250, 248, 240));
  QPainter pen(&drawn);
  pen.setPen(QPen(QColor(20, 40, 120), 6));
  for (int y = 40; y <= 140; y += 30) pen.drawLine(30, y, 210, y + 10);
  pen.end();
  return drawn.save(path) ? path : QString();
}

// The only visible line or text field inside `root`'s first widget of that name on show.
QString fieldText(QWidget* window, const QString& name) {
  QWidget* holder = shown(window, name);
  if (!holder) return QStringLiteral("<no %1>").arg(name);
  for (QLineEdit* line : holder->findChildren<QLineEdit*>())
    if (line->isVisible()) return line->text();
  if (auto* line = qobject_cast<QLineEdit*>(holder)) return line->text();
  for (QPlainTextEdit* area : holder->findChildren<QPlainTextEdit*>())
    if (area->isVisible()) return area->toPlainText();
  return QStringLiteral("<no field in %1>").arg(name);
}

void typeIn(QWidget* window, const QString& name, const QString& text) {
  QWidget* holder = shown(window, name);
  ASSERT_NE(holder, nullptr) << name.toStdString();
  QWidget* field = nullptr;
  for (QLineEdit* line : holder->findChildren<QLineEdit*>())
    if (!field && line->isVisible()) field = line;
  for (QPlainTextEdit* area : holder->findChildren<QPlainTextEdit*>())
    if (!field && area->isVisible()) field = area;
  ASSERT_NE(field, nullptr) << name.toStdString();
  field->setFocus();
  QTest::keyClicks(field, text);
}

// Both looks of what the page shows now, at 1280 x 720 and 1366 x 768.
void shootBothLooks(QWidget* window, const QString& name) {
  for (const bool dark : {false, true}) {
    setLook(window, dark ? ThemeMode::dark : ThemeMode::light);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(settled(window));
    shootAtBothSizes(window, name, dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
  }
}

// The first demo group's page, from the chat hub's Groups tab, with its composer on show.
void openFirstGroup(QWidget* window) {
  ASSERT_TRUE(openHubTab(window, QStringLiteral("Groups")));
  const QString first = QStringLiteral("Mathematics Practice Group 1");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return group_roads::cardTitled(shown(window, QStringLiteral("GroupTabPage")), first) != nullptr; }, kWait));
  QWidget* card = group_roads::cardTitled(shown(window, QStringLiteral("GroupTabPage")), first);
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, card->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("GroupComposer")) != nullptr; }, kWait));
}

// Types the post, goes four pages deeper and back: the group page built again holds the text.
void typeLeaveAndComeBack(QWidget* window, AppRouter* router, const QString& typed) {
  typeIn(window, QStringLiteral("GroupComposer"), typed);
  if (::testing::Test::HasFatalFailure()) return;
  const QPointer<QWidget> left = router->currentPage();
  deeperAndBack(window, router);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_NE(router->currentPage(), left.data()) << "the group page was never built again";
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("GroupComposer")) != nullptr; }, kWait));
  EXPECT_EQ(fieldText(window, QStringLiteral("GroupComposer")), typed);
}

// A camera whose picture is a small drawing.
class DrawnCamera : public CameraCapture {
 public:
  bool hasCamera() override { return true; }
  QCoro::Task<std::optional<QImage>> capture(QWidget*) override {
    QImage drawn(320, 240, QImage::Format_RGB32);
    drawn.fill(QColor(230, 240, 250));
    std::optional<QImage> taken = drawn;
    co_return taken;
  }
};

// Puts `camera` into the program as the computer's camera (null takes it out again): the program's
// own setCameraCapture, in data/app.so, since the test's copy would only change the test's camera.
bool putCameraIntoProgram(std::shared_ptr<CameraCapture> camera) {
  QLibrary program(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app.so")));
  using SetCamera = void (*)(std::shared_ptr<CameraCapture>);
  // setCameraCapture(std::shared_ptr<CameraCapture>), as the compiler names it.
  auto set = reinterpret_cast<SetCamera>(program.resolve("_Z16setCameraCaptureSt10shared_ptrI13CameraCaptureE"));
  if (!set) return false;
  set(std::move(camera));
  return true;
}

class Comeback : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    // The file dialog of the system is not used: ours is answered by the test.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    home_feed_routes::install(service_);
    member_account_routes::install(service_);
  }

  // Sends the group post on show; whether it went with a picture of that file name, not empty.
  bool postSentWith(QWidget* window, const QString& fileName) {
    if (!clickWhenShown(shown(window, QStringLiteral("GroupComposer")), QStringLiteral("commentSendButton")))
      return false;
    if (!QTest::qWaitFor([&] { return sent("POST", "/api/comments/v2/group/1").size() == 1; }, kWait)) return false;
    const RecordedRequest post = sent("POST", "/api/comments/v2/group/1")[0];
    for (const RecordedPart& part : post.parts)
      if (part.name == "images[]" && part.fileName == fileName.toStdString() && !part.content.empty()) return true;
    return false;
  }

  DemoChatRoutes chat_{service_};
  BlockRoutes blocks_{service_};
  bool blocksFollowed_ = (chat_.followBlocks(blocks_), true);
  DemoGroupRoutes groups_{service_};
  CommentRoutes comments_{service_};
  NewsRoutes news_{service_};
  StoreRoutes store_{service_};
  SettingsRoutes settings_{service_};
};

TEST_F(Comeback, AChatMessageAndItsPictureWaitInTheConversation) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString picture = drawnPicture(home_.filePath(QStringLiteral("working.png")));
  ASSERT_FALSE(picture.isEmpty());
  const QString typed = QStringLiteral("Here is my working for question 4, see the picture");
  const QString bola = QStringLiteral("Bola Ade");
  runAsMember([&](QWidget* window, AppRouter* router) {
    ASSERT_TRUE(tapSidebarEntry(window, QStringLiteral("Chat")));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("Conversations"), bola));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatComposer")) != nullptr; }, kWait));
    answerFileDialog(picture);
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ChatPictureButton")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("galleryRow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatThumbnail")) != nullptr; }, kWait));
    typeIn(window, QStringLiteral("ChatComposer"), typed);
    if (HasFatalFailure()) return;
    const QPointer<QWidget> left = router->currentPage();

    deeperAndBack(window, router);
    if (HasFatalFailure()) return;
    EXPECT_NE(router->currentPage(), left.data()) << "the conversation was never built again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatComposer")) != nullptr; }, kWait));
    EXPECT_EQ(fieldText(window, QStringLiteral("ChatComposer")), typed);
    EXPECT_NE(shown(window, QStringLiteral("ChatThumbnail")), nullptr) << "the picture is gone";
    shootBothLooks(window, QStringLiteral("comeback-e2e-chat"));
  });
}

TEST_F(Comeback, AGroupPostAndItsPictureWaitOnTheGroupPage) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString picture = drawnPicture(home_.filePath(QStringLiteral("diagram.png")));
  ASSERT_FALSE(picture.isEmpty());
  const QString typed = QStringLiteral("My working for question 4, with the diagram");
  runAsMember([&](QWidget* window, AppRouter* router) {
    openFirstGroup(window);
    if (HasFatalFailure()) return;
    answerFileDialog(picture);
    ASSERT_TRUE(clickWhenShown(shown(window, QStringLiteral("GroupComposer")), QStringLiteral("commentPictureButton")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("galleryRow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("PhotoModal")); }, kWait));
    typeLeaveAndComeBack(window, router, typed);
    if (HasFatalFailure()) return;
    shootBothLooks(window, QStringLiteral("comeback-e2e-group"));
    if (HasFatalFailure()) return;

    // The post goes out with the picture chosen before the student left.
    EXPECT_TRUE(postSentWith(window, QStringLiteral("diagram.png"))) << "the post went without its picture";
  });
}

// A photo taken with the camera for a group post belongs to the page, not to the page's view: it is
// still there when the student comes back four pages later and goes out with the post; it goes when
// the page does. What a run that crashed left in the camera's folder is gone at the start.
TEST_F(Comeback, APhotoTakenForAGroupPostWaitsWithThePageAndGoesWithIt) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QDir camera(cameraPictureFolder());
  ASSERT_TRUE(camera.path().startsWith(home_.path())) << camera.path().toStdString();
  ASSERT_TRUE(QDir().mkpath(camera.path()));
  const QString leftover = camera.filePath(QStringLiteral("kelvora-camera-crashed.jpg"));
  {
    QFile left(leftover);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("a photo of the run before");
  }
  const QString typed = QStringLiteral("My diagram for question 4, just photographed");
  runAsMember([&](QWidget* window, AppRouter* router) {
    EXPECT_FALSE(QFile::exists(leftover)) << "what the crashed run left is still there";
    ASSERT_TRUE(putCameraIntoProgram(std::make_shared<DrawnCamera>()));
    openFirstGroup(window);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clickWhenShown(shown(window, QStringLiteral("GroupComposer")), QStringLiteral("commentPictureButton")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("cameraRow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("PhotoModal")); }, kWait));
    QString photo;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QStringList taken = camera.entryList(QDir::Files);
          taken.removeAll(QFileInfo(leftover).fileName());
          if (taken.size() == 1) photo = camera.filePath(taken.front());
          return !photo.isEmpty();
        },
        kWait))
        << "no photo in " << camera.path().toStdString();
    typeLeaveAndComeBack(window, router, typed);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(QFile::exists(photo)) << "the photo went with the page's earlier view";
    EXPECT_TRUE(postSentWith(window, QFileInfo(photo).fileName())) << "the post went without its photo";

    // The student leaves the group page: the photo goes with it.
    const int depth = router->depth();
    pressEscape(window, router);
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->depth() == depth - 1; }, kWait));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(photo); }, kWait)) << "the photo outlived its page";
    EXPECT_TRUE(putCameraIntoProgram(nullptr));
  });
}

TEST_F(Comeback, TheThreePasswordFieldsWaitOnChangePassword) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter* router) {
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("appBarAvatar")));
    ASSERT_TRUE(clickText(window, QStringLiteral("Change Password")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("PasswordSettings")) != nullptr; }, kWait));
    typeInto(window, "currentPassword", QStringLiteral("demo1234"));
    typeInto(window, "newPassword", QStringLiteral("fresh-pass-1"));
    typeInto(window, "confirmPassword", QStringLiteral("fresh-pass-2"));
    const QPointer<QWidget> left = router->currentPage();

    deeperAndBack(window, router);
    if (HasFatalFailure()) return;
    EXPECT_NE(router->currentPage(), left.data()) << "the password page was never built again";
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("PasswordSettings")) != nullptr; }, kWait));
    EXPECT_EQ(fieldText(window, QStringLiteral("currentPassword")), QStringLiteral("demo1234"));
    EXPECT_EQ(fieldText(window, QStringLiteral("newPassword")), QStringLiteral("fresh-pass-1"));
    EXPECT_EQ(fieldText(window, QStringLiteral("confirmPassword")), QStringLiteral("fresh-pass-2"));
  });
}

TEST_F(Comeback, ASearchedListReadToItsThirdPageComesBackThereAndANewSearchStartsAtTheTop) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  // Every demo project material has an "a" in its title: the search keeps all three pages.
  const QString searched = QStringLiteral("a");
  auto pagesAsked = [&] {
    int pages = 0;
    for (const RecordedRequest& request : sent("GET", StoreRoutes::kMaterialsPath))
      if (request.queryValue("keyword") == searched.toStdString()) ++pages;
    return pages;
  };
  runAsMember([&](QWidget* window, AppRouter* router) {
    visit(window, {"Kelvora Store", "More", "/store"});
    if (HasFatalFailure()) return;
    // The store's "View All" of the project materials: the booklets' comes first.
    auto viewAll = [&]() -> QWidget* {
      QList<QWidget*> found;
      for (QWidget* all : window->findChildren<QWidget*>(QStringLiteral("storeViewAll")))
        if (all->isVisible()) found.append(all);
      return found.size() > 1 ? found.at(1) : nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewAll() != nullptr; }, kWait));
    ASSERT_TRUE(clickPlace(viewAll()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == "/store/project-materials"; }, kWait));
    typeIn(window, QStringLiteral("materialsSearch"), searched);
    if (HasFatalFailure()) return;
    auto* list = qobject_cast<QWidget*>(shown(window, QStringLiteral("materialsList")));
    ASSERT_NE(list, nullptr);
    auto bar = [&]() -> QScrollBar* {
      QWidget* on = shown(window, QStringLiteral("materialsList"));
      for (QAbstractScrollArea* area : on ? on->findChildren<QAbstractScrollArea*>() : QList<QAbstractScrollArea*>())
        if (area->isVisible()) return area->verticalScrollBar();
      return nullptr;
    };
    // Down to the end again and again, as the student scrolls, until the third page came.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          if (QScrollBar* b = bar()) b->setValue(b->maximum());
          return pagesAsked() >= 3 && shown(window, QStringLiteral("materialsList")) &&
                 textShown(window, QStringLiteral("No more Data"));
        },
        kLongWait))
        << pagesAsked() << " pages asked";
    ASSERT_TRUE(settled(window));
    QScrollBar* before = bar();
    ASSERT_NE(before, nullptr);
    const int place = before->maximum() * 3 / 4;
    before->setValue(place);
    ASSERT_TRUE(settled(window));
    const int placeNow = before->value();
    const int asked = pagesAsked();
    const QPointer<QWidget> left = router->currentPage();

    deeperAndBack(window, router);
    if (HasFatalFailure()) return;
    EXPECT_NE(router->currentPage(), left.data()) << "the materials page was never built again";
    EXPECT_EQ(fieldText(window, QStringLiteral("materialsSearch")), searched);
    // The three pages of the search asked again, and the list where the student left it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QScrollBar* b = bar();
          return pagesAsked() >= asked + 3 && b && b->value() == placeNow;
        },
        kLongWait))
        << pagesAsked() - asked << " pages asked again, scrolled to " << (bar() ? bar()->value() : -1) << " not "
        << placeNow;
    shootBothLooks(window, QStringLiteral("comeback-e2e-materials"));
    if (HasFatalFailure()) return;

    // A new search there, typed on: its first page alone, shown from the top. ("ar" is in six
    // of the ten titles: two pages of results.)
    const QString narrower = QStringLiteral("ar");
    auto narrowerPages = [&] {
      std::vector<std::string> pages;
      for (const RecordedRequest& request : sent("GET", StoreRoutes::kMaterialsPath))
        if (request.queryValue("keyword") == narrower.toStdString())
          pages.push_back(request.queryValue("page").value_or("-"));
      return pages;
    };
    QWidget* field = shown(window, QStringLiteral("materialsSearch"));
    ASSERT_NE(field, nullptr);
    QLineEdit* line = field->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    QTest::keyClick(line, Qt::Key_End);
    QTest::keyClicks(line, QStringLiteral("r"));
    // The first of the new results on show: the list is the new search's.
    const QString first = QStringLiteral("Inventory records for a small pharmacy (1)");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !narrowerPages().empty() && bar() && textShown(shown(window, "materialsList"), first); },
        kLongWait))
        << narrowerPages().size() << " pages asked";
    ASSERT_TRUE(settled(window));
    EXPECT_EQ(narrowerPages(), std::vector<std::string>{"1"});
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->value(), 0);
    shootBothLooks(window, QStringLiteral("comeback-e2e-materials-searched"));
  });
}

}  // namespace comeback_e2e_test
