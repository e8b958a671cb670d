/*
 * Drives the app's modals through real windows: the update card, the confirm box, the page loader,
 * the side sheet and the picture sheet. The sheets and the loader are reached through the
 * OverlayHost of the window, so a test opens one, reads the host's state, closes it and then
 * checks what came back through a task or a callback. The picture sheet also depends on
 * process-wide state, namely the platform messenger, the camera and TMPDIR, which the tests
 * replace before the sheet opens and put back at their end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/modal/page_loader.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/modal/update_available.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/platform/platform_channels.h"
#include "core/utils/camera_capture.h"
#include "engine/messenger.h"
#include "support/await.h"
#include "support/eventually.h"
#include "support/settle.h"
#include "support/temp_dir.h"

namespace modals_test {

TEST(Modals, UpdateAvailableText) {
  // Version "0" drops the bracketed part but keeps the spaces around it: two before and one after,
  // hence the three in a row here.
  EXPECT_EQ(UpdateAvailable::messageFor(QStringLiteral("0")),
            QStringLiteral("A new version of the app   is now available"));
  EXPECT_EQ(UpdateAvailable::messageFor(QStringLiteral("5.2.0")),
            QStringLiteral("A new version of the app  (5.2.0) is now available"));
  UpdateAvailable card({}, QStringLiteral("5.2.0"));
  EXPECT_EQ(card.findChild<QLabel*>(QStringLiteral("message"))->text(), UpdateAvailable::messageFor("5.2.0"));
  EXPECT_TRUE(UpdateAvailable::downloadPage().endsWith(QStringLiteral("/download-the-kelvora-computer-software")));
}

TEST(Modals, ConfirmModalDefaultsAndHeights) {
  int cancelled = 0, confirmed = 0;
  // Both callbacks count their calls. After one click on each button both counters must be 1; a
  // button that ran the other's callback as well would leave a 2.
  ConfirmModal withIcon([&] { ++cancelled; }, [&] { ++confirmed; }, QStringLiteral("Delete?"),
                        QStringLiteral("Delete"));
  EXPECT_EQ(withIcon.height(), 320);
  EXPECT_EQ(withIcon.findChild<KitButton*>(QStringLiteral("cancelButton"))->text(), QStringLiteral("No Thanks"));
  auto* badge = withIcon.findChild<QLabel*>(QStringLiteral("badge"));
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->property("defaultIcon").toBool());
  QTest::mouseClick(withIcon.findChild<KitButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
  QTest::mouseClick(withIcon.findChild<KitButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(confirmed, 1);

  // The last argument turns the badge off, and the box is 30 pixels lower for it: 290 against 320.
  // A given cancel text replaces the default "No Thanks".
  ConfirmModal plain({}, {}, QStringLiteral("Leave?"), QStringLiteral("Yes"), QStringLiteral("Stay"), std::nullopt,
                     false);
  EXPECT_EQ(plain.height(), 290);
  EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("badge")), nullptr);
  EXPECT_EQ(plain.findChild<KitButton*>(QStringLiteral("cancelButton"))->text(), QStringLiteral("Stay"));
}

// Chosen behaviour: the overlay is up as soon as show returns, so a dismiss that comes before
// anything was painted still takes it down.
TEST(Modals, PageLoaderDismissedBeforeFullyShownGoesAway) {
  QWidget window;
  window.resize(640, 480);
  window.show();
  OverlayHost* host = OverlayHost::of(&window);
  PageLoader::dismiss();  // without a prior show: nothing
  EXPECT_FALSE(PageLoader::isShowing());
  PageLoader::show(&window);
  PageLoader::show(&window);  // a second show is ignored
  EXPECT_TRUE(host->isLoading());
  PageLoader::dismiss();
  EXPECT_FALSE(host->isLoading());
  EXPECT_FALSE(PageLoader::isShowing());
  // Letting the event loop run and looking again catches a show that was only queued and would
  // bring the loader up after its dismiss.
  ASSERT_TRUE(settled(&window));
  EXPECT_FALSE(host->isLoading());
}

TEST(Modals, PageLoaderShowTwiceDismissOnceAfterPaint) {
  QWidget window;
  window.resize(640, 480);
  window.show();
  PageLoader::show(&window);
  ASSERT_TRUE(settled(&window));  // the loader up and painted
  // Shows are not counted: this one comes while the loader is already painted, and the single
  // dismiss below must still take it down.
  PageLoader::show(&window);
  PageLoader::dismiss();
  EXPECT_FALSE(OverlayHost::of(&window)->isLoading());
}

TEST(Modals, SideSheetCompletesWithTheClosingValue) {
  QWidget window;
  window.resize(1200, 800);
  window.show();
  auto* content = new QWidget;
  auto task = showSideSheet(&window, content);
  OverlayHost* host = OverlayHost::of(&window);
  // Nothing has awaited the task yet, so the sheet must go up within the call itself.
  ASSERT_NE(host->top(), nullptr);
  EXPECT_EQ(host->top()->content(), content);
  host->closeTop(QStringLiteral("done"));
  const QVariant result = awaitTask(std::move(task));
  EXPECT_EQ(result.toString(), QStringLiteral("done"));
}

TEST(Modals, SideSheetIsTheRightHandPanelOfItsWidthInItsSurfaceColour) {
  QWidget window;
  window.resize(1200, 800);
  window.show();
  auto* content = new QWidget;
  const SideSheet sheet(content, QColor(Qt::yellow));
  EXPECT_EQ(sheet.child(), content);
  EXPECT_EQ(sheet.width(), 476);
  EXPECT_EQ(sheet.borderRadius(), 0);
  EXPECT_EQ(sheet.surfaceColour(), QColor(Qt::yellow));
  auto task = sheet.show(&window);
  OverlaySheet* shown = OverlayHost::of(&window)->top();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->kind(), OverlaySheet::Kind::sideSheet);
  EXPECT_EQ(shown->content(), content);
  // The panel sits against the right edge over the full height: x is 1200 - 476 = 724 in a window
  // 1200 wide.
  EXPECT_EQ(shown->panelGeometry(), QRect(1200 - 476, 0, 476, 800));
  // The colour is looked for on the widget the content was put into, as the content itself is left
  // unpainted by the sheet's colour argument.
  EXPECT_EQ(content->parentWidget()->palette().color(QPalette::Window), QColor(Qt::yellow));
  // Closing without a value still completes the task, with an invalid QVariant.
  OverlayHost::of(&window)->closeTop();
  EXPECT_FALSE(awaitTask(std::move(task)).isValid());
}

TEST(Modals, SideSheetGoneWithItsWindowEndsTheWait) {
  auto window = std::make_unique<QWidget>();
  window->resize(1200, 800);
  window->show();
  auto task = showSideSheet(window.get(), new QWidget);
  ASSERT_NE(OverlayHost::of(window.get())->top(), nullptr);
  window.reset();  // the sheet goes without being closed
  // Checked before awaiting, so a task that was never completed fails here instead of being waited
  // for.
  ASSERT_TRUE(task.isReady());
  EXPECT_FALSE(awaitTask(std::move(task)).isValid());
}

// The picture sheet hands on only a picked file, or every answer when asked to: a page where
// cancelling takes back an earlier pick must hear the cancel. The sheet closes either way.
TEST(Modals, PhotoSheetHandsOnPicksOrEveryAnswer) {
  struct Row {
    PhotoAnswers answers;
    QString file;  // the file selector's answer; empty: cancelled
    // Every call of the callback in order: an empty list means it never ran, while a single
    // nullopt means it ran once to report the cancel.
    std::vector<std::optional<QString>> heard;
  };
  TestDir dir;
  const QString picked = dir.filePath(QStringLiteral("class.png"));
  QImage drawn(16, 12, QImage::Format_RGB32);
  drawn.fill(0x3366CC);
  ASSERT_TRUE(drawn.save(picked));
  const std::vector<Row> rows{{PhotoAnswers::picked, picked, {picked}},
                              {PhotoAnswers::picked, QString(), {}},
                              {PhotoAnswers::all, picked, {picked}},
                              {PhotoAnswers::all, QString(), {std::nullopt}}};
  ChannelMessenger messenger;
  setPlatformMessenger(&messenger);
  for (const Row& row : rows) {
    // Set anew on each pass so the selector answers with this row's file, which the handler holds
    // as its own copy.
    messenger.setMethodHandler(channels::fileSelector, [file = row.file](MethodCall) -> QCoro::Task<MethodResult> {
      co_return MethodResult(QVariant(file));
    });
    QWidget window;
    window.resize(1200, 800);
    window.show();
    std::vector<std::optional<QString>> heard;
    // The sheet may be deleted once it closes, so it is held by a QPointer and the wait below
    // takes either a null pointer or a closed sheet as the end.
    QPointer<OverlaySheet> sheet = showPhotoSheet(
        &window, [&heard](std::optional<QString> path) { heard.push_back(std::move(path)); }, row.answers);
    ASSERT_NE(sheet, nullptr);
    auto* gallery = sheet->content()->findChild<QWidget*>(QStringLiteral("galleryRow"));
    ASSERT_NE(gallery, nullptr);
    QTest::mouseClick(gallery, Qt::LeftButton, {}, gallery->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet || sheet->isClosed(); }));
    EXPECT_EQ(heard, row.heard) << "answer " << row.file.toStdString();
  }
  // The messenger is a local of this test, so the global pointer to it is cleared before it is
  // destroyed.
  setPlatformMessenger(nullptr);
}

// A camera whose picture is `photo`; `during` runs while the preview is up.
class FakeCamera : public CameraCapture {
 public:
  explicit FakeCamera(QImage photo) : photo_(std::move(photo)) {}
  bool hasCamera() override { return true; }
  // `during` runs before the picture is returned, so it can delete the page in the middle of a
  // capture. The widget passed in is left unnamed and untouched, as it may be gone by then.
  QCoro::Task<std::optional<QImage>> capture(QWidget*) override {
    if (during) during();
    std::optional<QImage> taken = photo_;
    co_return taken;
  }
  std::function<void()> during;

 private:
  QImage photo_;
};

// The camera's picture is a file the page uploads later, in a folder of the user's own (not the
// shared temporary folder): it stays after the sheet closes and goes with the page that asked for
// it, or is never left when that page went during the capture.
TEST(Modals, TheCamerasPictureGoesWithThePageThatAskedForIt) {
  TestDir dir;
  const QString temp = dir.filePath(QStringLiteral("tmp"));
  ASSERT_TRUE(QDir().mkpath(temp));
  const QByteArray oldTemp = qgetenv("TMPDIR");
  // Set before the picture folder is asked for and before any capture, so that temporary files
  // land in the test's own directory, where leftovers can be counted.
  qputenv("TMPDIR", temp.toUtf8());
  QImage photo(64, 48, QImage::Format_RGB32);
  photo.fill(0xCC6633);
  auto camera = std::make_shared<FakeCamera>(photo);
  setCameraCapture(camera);
  // Lists files only, hidden ones included; a subfolder does not count as a leftover.
  const auto leftInTemp = [&] { return QDir(temp).entryList(QDir::Files | QDir::Hidden); };
  const QString folder = cameraPictureFolder();
  ASSERT_TRUE(folder.startsWith(dir.path())) << folder.toStdString();
  const auto leftInFolder = [&] { return QDir(folder).entryList(QDir::Files | QDir::Hidden); };

  for (const bool pageGoesDuringCapture : {false, true}) {
    SCOPED_TRACE(pageGoesDuringCapture ? "the page goes during the capture" : "the page stays");
    QWidget window;
    window.resize(1200, 800);
    window.show();
    auto* page = new QWidget(&window);
    // The page is a child of the window, so deleting it early also takes it off the window's list
    // of children and the window does not delete it again.
    QPointer<QWidget> guardedPage(page);
    camera->during = [&] {
      if (pageGoesDuringCapture) delete guardedPage.data();
    };
    std::vector<std::optional<QString>> heard;
    QPointer<OverlaySheet> sheet = showPhotoSheet(
        page, [&heard](std::optional<QString> path) { heard.push_back(std::move(path)); }, PhotoAnswers::all);
    ASSERT_NE(sheet, nullptr);
    auto* cameraRow = sheet->content()->findChild<QWidget*>(QStringLiteral("cameraRow"));
    ASSERT_NE(cameraRow, nullptr);
    QTest::mouseClick(cameraRow, Qt::LeftButton, {}, cameraRow->rect().center());
    ASSERT_TRUE(eventually([&] { return !sheet || sheet->isClosed(); }));
    // Lets work still pending after the close finish, so the files are counted in their final
    // state.
    ASSERT_TRUE(settled(&window));
    if (pageGoesDuringCapture) {
      // Even with every answer asked for, a page that is gone hears nothing, and no picture is
      // left in either folder.
      EXPECT_TRUE(heard.empty());
      EXPECT_EQ(leftInFolder(), QStringList{});
      EXPECT_EQ(leftInTemp(), QStringList{});
      // The page is already deleted on this pass, so the checks and the delete below must be
      // skipped.
      continue;
    }
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_TRUE(heard.front().has_value());
    const QString taken = *heard.front();
    EXPECT_EQ(QFileInfo(taken).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(leftInTemp(), QStringList{});
#ifdef Q_OS_UNIX
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // On Unix Qt reports the current user's rights in the User bits besides the Owner bits. With
    // those masked out, exactly read, write and enter for the owner must remain, so a single group
    // or other bit fails the check.
    EXPECT_EQ(
        QFileInfo(folder).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
        ownerOnly);
#endif
    // Loading the file back proves it is a whole image: 64 by 48, as the camera gave it.
    EXPECT_EQ(QImage(taken).size(), photo.size());
    delete page;
    // No event loop runs between the delete and this check, so the file must go during the page's
    // destruction.
    EXPECT_FALSE(QFile::exists(taken));
    EXPECT_EQ(leftInFolder(), QStringList{});
  }
  setCameraCapture(nullptr);
  // A null value means the variable was not set at all, so it is removed again rather than left
  // behind as an empty one.
  if (oldTemp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", oldTemp);
}

}  // namespace modals_test
