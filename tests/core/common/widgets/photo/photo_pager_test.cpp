// The photo pager over pictures from the fake service: where it starts, its ends, closing it, and
// each page's zoom within its scales; screenshots at 1280 x 720 in light and dark.
#include "core/common/widgets/photo/photo_pager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/back_requests.h"
#include "core/theme/app_theme.h"
#include "support/app_palette_guard.h"
#include "support/eventually.h"
#include "support/fake_service.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/temp_dir.h"

namespace photo_pager_test {

// Builds a picture of the given size in memory and returns its PNG bytes as a string, the form in
// which the fake service takes a reply body. The band covers the middle fifth of the height: for
// 800 x 400 that is rows 160 to 239.
std::string png(QSize size, QColor color) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  // A light band across the middle, so that a screenshot shows where the picture ends.
  for (int y = size.height() * 2 / 5; y < size.height() * 3 / 5; ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixelColor(x, y, QColor(0xF5, 0xE6, 0xC8));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format is named because a buffer has no file suffix to take it from.
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// The pictures' sizes: wide, tall, square, wide.
const QSize kSizes[] = {{800, 400}, {300, 600}, {500, 500}, {1600, 900}};

// Serves four PNGs from a fake service and keeps a 1280 x 720 window for the pager to open over.
// The helpers open a pager, wait for a picture, wait for the strip to come to rest, and drag with
// the mouse. A test that closes a pager and goes on must flush deferred deletes itself; TearDown
// does so for what is still open.
class PhotoPagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cache is one shared instance, so both its layers are reset: the disk layer points into
    // this test's own directory and the memory layer is emptied. Without this a picture could come
    // from an earlier test and not from the service.
    NetworkImageCache::instance().setDiskCacheDirectory(dir_.filePath(QStringLiteral("images")));
    NetworkImageCache::instance().clearMemory();
    const QColor colours[] = {QColor(0xB7, 0x0C, 0x01), QColor(0x1D, 0x4E, 0x89), QColor(0x2E, 0x7D, 0x32),
                              QColor(0x6A, 0x1B, 0x9A)};
    // Index i ties the size, the colour and the address together: p1.png is the 300 x 600 picture
    // and becomes pictures_[1]. Tests rely on this order when they name a page by number.
    for (int i = 0; i < 4; ++i) {
      const std::string path = "/storage/comments/p" + std::to_string(i) + ".png";
      service_.on("GET", path, FakeReply::text(200, png(kSizes[i], colours[i]), "image/png"));
      pictures_.append(NetworkImage::storageUrl(QStringLiteral("comments"), QStringLiteral("p%1.png").arg(i)));
    }
    // The drags and clicks below use fixed pixel positions, so they depend on this size.
    window_.resize(1280, 720);
    window_.show();
    // Qt reports a focus widget for the active window alone, and the key tests send their keys to
    // that widget.
    QApplication::setActiveWindow(&window_);
  }
  void TearDown() override {
    while (host()->top()) host()->closeTop();
    // Qt deletes a widget passed to deleteLater() when this event is delivered. Delivering it here
    // lets closed sheets go while the service, the address and the window still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  OverlayHost* host() { return OverlayHost::of(&window_); }
  PhotoPager* open(int start) { return PhotoPager::open(&window_, pictures_, start, PhotoPager::galleryZoom); }
  // The image stays null until the picture has arrived and been decoded, so a test must wait here
  // before it reads sizes or scales.
  static bool loaded(ZoomablePhotoView* page) {
    return eventually([page] { return !page->image().isNull(); });
  }
  // qWaitFor runs the event loop while it polls, which lets the strip's movement advance to its
  // end.
  static bool settled(PhotoPager* pager) {
    return QTest::qWaitFor([pager] { return !pager->isSettling(); });
  }
  // Plays a level drag at half the pager's height, with one move halfway and one at the end. A
  // drag from 300 to 900 passes 600 and pulls towards the previous page; a falling x pulls towards
  // the next one.
  static void drag(PhotoPager* pager, int fromX, int toX) {
    const int y = pager->height() / 2;
    QTest::mousePress(pager, Qt::LeftButton, {}, QPoint(fromX, y));
    QTest::mouseMove(pager, QPoint((fromX + toX) / 2, y));
    QTest::mouseMove(pager, QPoint(toX, y));
    QTest::mouseRelease(pager, Qt::LeftButton, {}, QPoint(toX, y));
  }

  TestDir dir_;
  FakeService service_;
  // Takes its address from service_, so it must be declared after it. Members are destroyed in
  // reverse order, so the window goes first and the service outlives the address that points to
  // it.
  ServiceAddress::Override address_{QString::fromStdString(service_.baseUrl())};
  QList<QUrl> pictures_;
  QWidget window_;
};

TEST_F(PhotoPagerTest, StartsOnTheGivenPictureAndNeverGoesPastTheFirstOrTheLast) {
  struct Row {
    int start;
    int shown;
  };
  // With four pictures the valid starts are 0 to 3: -3 is brought up to 0 and 9 down to 3.
  for (const Row& row : {Row{2, 2}, Row{0, 0}, Row{-3, 0}, Row{9, 3}}) {
    PhotoPager pager(pictures_, row.start);
    EXPECT_EQ(pager.currentIndex(), row.shown) << row.start;
    // A new pager rests exactly on its page, with no wait for the strip.
    EXPECT_EQ(pager.position(), row.shown) << row.start;
  }

  PhotoPager* pager = open(0);
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->geometry(), window_.rect());
  EXPECT_EQ(pager->backButton()->pos(), QPoint(24, 24));
  pager->previous();
  EXPECT_EQ(pager->currentIndex(), 0);
  // Pulled past the first page, the strip gives way a little, then bounces back.
  drag(pager, 300, 900);
  // Read straight after the release: the index must hold while the strip may still be on its way
  // back.
  EXPECT_EQ(pager->currentIndex(), 0);
  ASSERT_TRUE(settled(pager));
  EXPECT_EQ(pager->position(), 0);

  // A pull of 600 pixels, a little under half of the 1280, is enough to turn the page.
  drag(pager, 900, 300);
  EXPECT_EQ(pager->currentIndex(), 1);
  // The keys go to whatever has the focus and not to the pager by name, which also checks that
  // opening it took the focus. From page 1, three presses ask for 2, 3 and 4, and the last is held
  // at 3.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(pager->currentIndex(), 3);
  ASSERT_TRUE(settled(pager));
  drag(pager, 900, 100);
  // This must be read before settled() runs the event loop, since the strip is past the last page
  // just after the release. The index stays at 3 all the while.
  EXPECT_GT(pager->position(), 3);
  EXPECT_EQ(pager->currentIndex(), 3);
  ASSERT_TRUE(settled(pager));
  EXPECT_EQ(pager->position(), 3);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_EQ(pager->currentIndex(), 2);
}

TEST_F(PhotoPagerTest, EscapeABackRequestAndTheBackArrowCloseItAndNothingBelow) {
  // A sheet already open stays under the pager and outlives it.
  host()->showBottomSheet(new QLabel(QStringLiteral("below")));
  enum class Way { escape, mouseBack, altLeft, arrow };
  for (const Way way : {Way::escape, Way::mouseBack, Way::altLeft, Way::arrow}) {
    SCOPED_TRACE(int(way));
    // A QPointer turns null when the pager is deleted, so the end of the round can check that it
    // is really gone.
    QPointer<PhotoPager> pager = open(1);
    // The sheet below and the pager.
    ASSERT_EQ(host()->sheets().size(), 2u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == pager.data(); }));
    switch (way) {
      case Way::escape: QTest::keyClick(pager, Qt::Key_Escape); break;
      case Way::mouseBack: QTest::mouseClick(pager, Qt::BackButton, {}, QPoint(640, 360)); break;
      case Way::altLeft: QTest::keyClick(pager, Qt::Key_Left, Qt::AltModifier); break;
      case Way::arrow: QTest::mouseClick(pager->backButton(), Qt::LeftButton); break;
    }
    // One sheet is left, so closing took the pager and not the sheet under it.
    EXPECT_EQ(host()->sheets().size(), 1u);
    // The pager can still be read because its deletion is deferred. An index of 1 shows that
    // Alt+Left went back and did not also turn the page, as a plain Left would.
    EXPECT_EQ(pager->currentIndex(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pager.isNull());
  }
}

TEST_F(PhotoPagerTest, EachPageZoomsWithinItsScales) {
  PhotoPager* pager = open(0);
  struct Row {
    int index;
    qreal minimumOfContained;
  };
  // Every position has the first picture's lower bound: one that grew with the position would
  // start the later pictures below it.
  for (const Row& row : {Row{0, 0.5}, Row{3, 0.5}, Row{1, 0.5}}) {
    SCOPED_TRACE(row.index);
    pager->goTo(row.index, false);
    // Fetched anew in each round, since the current page differs from row to row.
    ZoomablePhotoView* page = pager->currentPage();
    ASSERT_TRUE(loaded(page));
    const QSizeF image = page->image().size();
    // The lower bound is measured from the scale that shows the whole picture, the upper from the
    // one that fills the page. On a 1280 x 720 page the 800 x 400 picture has ratios 1.6 and 1.8,
    // so it starts at 1.6, stops at 0.8 going out and at 7.38 going in.
    const qreal contained = PhotoZoom::containedScale(image, page->size());
    const qreal covered = PhotoZoom::coveredScale(image, page->size());
    EXPECT_DOUBLE_EQ(page->scale(), contained);
    const QPoint centre = page->rect().center();

    // Far out with the wheel, then far in with a touchpad's pinch.
    for (int i = 0; i < 20; ++i) {
      QWheelEvent wheel(centre, page->mapToGlobal(centre), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(page, &wheel);
    }
    EXPECT_DOUBLE_EQ(page->scale(), contained * row.minimumOfContained);
    for (int i = 0; i < 40; ++i) {
      QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, centre, centre,
                                page->mapToGlobal(centre), 0.5, {});
      QApplication::sendEvent(page, &pinch);
    }
    EXPECT_DOUBLE_EQ(page->scale(), covered * 4.1);

    // A double-click on a zoomed photo returns it to where it started; another zooms in again.
    QTest::mouseDClick(page, Qt::LeftButton, {}, centre);
    EXPECT_DOUBLE_EQ(page->scale(), contained);
    QTest::mouseDClick(page, Qt::LeftButton, {}, centre);
    // Either side can win. On a 1280 x 720 page the 800 x 400 picture goes to 3.2, twice its
    // contained scale, while the 300 x 600 one goes to about 4.27, its covered scale.
    EXPECT_DOUBLE_EQ(page->scale(), std::max(covered, 2 * contained));
  }
  // The page left behind starts afresh.
  pager->goTo(2, false);
  // Page 1 was the last row and was left zoomed in by the second double-click, so its scale has to
  // change back for this to hold.
  EXPECT_DOUBLE_EQ(pager->page(1)->scale(), pager->page(1)->initialScale());
}

TEST_F(PhotoPagerTest, OnlyTheServicesPicturesAreLoaded) {
  PhotoPager pager({QUrl(QStringLiteral("http://elsewhere.example/p0.png")), pictures_[0]}, 0);
  ZoomablePhotoView* foreign = pager.page(0);
  // Checked without waiting: the foreign address is refused during construction and not after a
  // failed request.
  EXPECT_EQ(foreign->loader()->status(), NetworkImage::Status::failed);
  EXPECT_TRUE(foreign->image().isNull());
  // Page 1 loads although page 0 is the current one. Waiting for it also gives a stray request
  // time to show up in the list below.
  ASSERT_TRUE(loaded(pager.page(1)));
  for (const auto& request : service_.requests()) EXPECT_EQ(request.path, "/storage/comments/p0.png");
}

// What a student sees at 1280 x 720, light and dark; screenshots go to <build>/screenshots.
TEST_F(PhotoPagerTest, LooksRightInLightAndDark) {
  // The loop changes the palette of the whole application, so the guard must live until the test
  // ends.
  const AppPaletteGuard restore;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    window_.setStyleSheet(theme.styleSheet);
    // The light round shows the wide picture and the dark round the tall one, so both kinds of
    // empty margin get looked at.
    PhotoPager* pager = open(dark ? 1 : 0);
    ASSERT_TRUE(loaded(pager->currentPage()));
    // The leading colons reach the shared helper, which takes a widget; the fixture's own
    // settled(), which takes a pager, hides it.
    ASSERT_TRUE(::settled(&window_));
    window_.grab().save(folder + QStringLiteral("photo-pager-%1.png").arg(dark ? "dark" : "light"));
    const std::vector<LookFinding> findings = lookCheck(&window_);
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    host()->closeTop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace photo_pager_test
