// The overlay host: sheets that may or may not be dismissed, the side sheet, dialogs, the
// loading overlay, the snack bar's two modes, and the popups the router's observers hear of.
#include "core/common/widgets/overlay/overlay_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/app_router.h"
#include "support/eventually.h"
#include "support/settle.h"

namespace overlay_host_test {

// A content of a known height.
QWidget* content(int height = 200) {
  auto* widget = new QLabel(QStringLiteral("content"));
  widget->setFixedHeight(height);
  return widget;
}

class OverlayHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(1000, 700);
    page_ = new QWidget(&window_);
    page_->setGeometry(window_.rect());
    host_ = OverlayHost::of(page_);
    host_->setRouter(&router_);
    window_.show();
  }
  void TearDown() override {
    if (SnackBar::current()) SnackBar::current()->dismiss();
    while (host_->queuedSnackBars() > 0) host_->hideCurrentSnackBar();
    if (SnackBar::current()) SnackBar::current()->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static void clickAt(QWidget* widget, QPoint point) { QTest::mouseClick(widget, Qt::LeftButton, {}, point); }

  AppRouter router_;
  QWidget window_;
  QWidget* page_ = nullptr;
  OverlayHost* host_ = nullptr;
};

TEST_F(OverlayHostTest, OneHostPerWindow) {
  auto* deep = new QWidget(page_);
  EXPECT_EQ(OverlayHost::of(deep), host_);
  EXPECT_EQ(host_->window(), &window_);
  EXPECT_EQ(OverlayHost::of(nullptr), nullptr);
  QWidget other;
  EXPECT_NE(OverlayHost::of(&other), host_);
}

struct DismissRow {
  const char* name;
  bool dismissible;
  bool byEscape;
  bool staysOpen;
};

TEST_F(OverlayHostTest, ABottomSheetGoesOnEscapeOrScrimOnlyWhenDismissible) {
  const std::vector<DismissRow> rows{
      {"dismissible, Escape", true, true, false},
      {"dismissible, scrim", true, false, false},
      {"not dismissible, Escape", false, true, true},
      {"not dismissible, scrim", false, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QPointer<OverlaySheet> sheet = host_->showBottomSheet(content(), row.dismissible);
    ASSERT_TRUE(sheet);
    QSignalSpy closed(sheet.data(), &OverlaySheet::closed);
    if (row.byEscape)
      QTest::keyClick(sheet.data(), Qt::Key_Escape);
    else
      clickAt(sheet.data(), QPoint(500, 100));  // above the sheet: the scrim
    EXPECT_EQ(host_->top() == sheet.data(), row.staysOpen);
    EXPECT_EQ(closed.count(), row.staysOpen ? 0 : 1);
    if (row.staysOpen) {
      EXPECT_TRUE(sheet->isVisible());
      // Only the code that opened it closes it.
      EXPECT_TRUE(host_->closeTop(QStringLiteral("done")));
      ASSERT_EQ(closed.count(), 1);
      EXPECT_EQ(closed.at(0).at(0).toString(), "done");
    }
    EXPECT_EQ(host_->top(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
  }
  EXPECT_FALSE(host_->closeTop());
}

TEST_F(OverlayHostTest, ABottomSheetSpansTheWidthAtTheBottomAndKeepsClicksFromThePage) {
  auto* button = new QPushButton(QStringLiteral("below"), page_);
  button->setGeometry(10, 10, 100, 30);
  button->show();
  QSignalSpy pressed(button, &QPushButton::clicked);

  OverlaySheet* sheet = host_->showBottomSheet(content(240), false);
  EXPECT_EQ(sheet->panelGeometry(), QRect(0, 700 - 240, 1000, 240));
  EXPECT_EQ(sheet->geometry(), window_.rect());
  clickAt(sheet, QPoint(50, 25));
  EXPECT_EQ(pressed.count(), 0);

  // A click on the sheet itself is the content's, not the scrim's.
  auto* inside = sheet->content();
  clickAt(inside, QPoint(5, 5));
  EXPECT_EQ(host_->top(), sheet);

  // A content taller than the window is cut to it; the sheet follows the window.
  window_.resize(800, 200);
  EXPECT_EQ(sheet->panelGeometry(), QRect(0, 0, 800, 200));
  host_->closeTop();
}

TEST_F(OverlayHostTest, ASideSheetSlidesInOnTheRightAndClosesOnTheScrim) {
  QPointer<OverlaySheet> sheet = host_->showSideSheet(content(), QColor(Qt::yellow));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->kind(), OverlaySheet::Kind::sideSheet);
  EXPECT_EQ(sheet->panelGeometry(), QRect(1000 - 476, 0, 476, 700));
  QWidget* panel = sheet->content()->parentWidget();
  EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::yellow));
  // It starts outside the window and ends at its place.
  EXPECT_GT(panel->x(), 1000 - 476);
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel->geometry() == sheet->panelGeometry(); }));

  // Inside the panel: stays; on the scrim: goes, with no result.
  clickAt(sheet.data(), QPoint(1000 - 100, 300));
  EXPECT_EQ(host_->top(), sheet.data());
  QSignalSpy closed(sheet.data(), &OverlaySheet::closed);
  clickAt(sheet.data(), QPoint(100, 300));
  ASSERT_EQ(closed.count(), 1);
  EXPECT_FALSE(closed.at(0).at(0).isValid());
  EXPECT_EQ(host_->top(), nullptr);
  // It slides out, then goes away.
  EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }));
}

TEST_F(OverlayHostTest, ContentClosesItsOwnSheetWithAResult) {
  QWidget* inner = content();
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->addWidget(inner);
  host_->showBottomSheet(content(), true);
  QPointer<OverlaySheet> side = host_->showSideSheet(holder);
  QSignalSpy closed(side.data(), &OverlaySheet::closed);
  ASSERT_EQ(host_->sheets().size(), 2u);

  // Any widget inside the content finds its sheet.
  EXPECT_TRUE(host_->close(inner, 42));
  ASSERT_EQ(closed.count(), 1);
  EXPECT_EQ(closed.at(0).at(0).toInt(), 42);
  ASSERT_EQ(host_->sheets().size(), 1u);
  EXPECT_EQ(host_->top()->kind(), OverlaySheet::Kind::bottomSheet);
  EXPECT_FALSE(host_->close(page_));

  // A content that deletes itself closes its sheet.
  QPointer<OverlaySheet> bottom = host_->top();
  delete bottom->content();
  EXPECT_EQ(host_->top(), nullptr);
}

TEST_F(OverlayHostTest, ADialogSitsInTheMiddle) {
  auto* body = content(120);
  body->setFixedWidth(300);
  OverlaySheet* dialog = host_->showDialog(body);
  EXPECT_EQ(dialog->panelGeometry(), QRect(350, 290, 300, 120));
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_EQ(host_->top(), nullptr);
}

// Cards of a fixed width (confirmations, the rating card) are shown as bottom sheets; they stand
// in the middle of the window like dialogs, not in its bottom-left corner.
TEST_F(OverlayHostTest, ABottomSheetOfAFixedWidthCardStandsInTheMiddle) {
  auto* card = content(120);
  card->setFixedWidth(300);
  OverlaySheet* sheet = host_->showBottomSheet(card);
  EXPECT_EQ(sheet->panelGeometry(), QRect(350, 290, 300, 120));
  ASSERT_TRUE(settled(&window_));
  EXPECT_EQ(card->mapTo(&window_, QPoint(0, 0)), QPoint(350, 290));
  host_->closeTop();

  window_.resize(1280, 720);
  auto* confirm = new ConfirmModal({}, {}, QStringLiteral("Are you sure ?"), QStringLiteral("Quit"));
  sheet = host_->showBottomSheet(confirm);
  ASSERT_TRUE(settled(&window_));
  const QRect placed(confirm->mapTo(&window_, QPoint(0, 0)), confirm->size());
  EXPECT_LE(std::abs(placed.center().x() - 640), 1);
  EXPECT_LE(std::abs(placed.center().y() - 360), 1);
  host_->closeTop();
}

// Records what the router tells its observers.
class RecordingObserver : public RouteObserver {
 public:
  void didPush(const RouteReport& route, const std::optional<RouteReport>&) override { pushes.push_back(route); }
  void didPop(const RouteReport& route, const std::optional<RouteReport>&) override { pops.push_back(route); }
  std::vector<RouteReport> pushes;
  std::vector<RouteReport> pops;
};

TEST_F(OverlayHostTest, EverySheetAndDialogIsReportedAsAPopupOfTheWindowsRouter) {
  // The host finds the router of the view inside its window by itself.
  AppRouter router;
  QWidget window;
  auto* view = new RouterView(router, &window);
  OverlayHost* host = OverlayHost::of(view);
  auto observer = std::make_shared<RecordingObserver>();
  router.addObserver(observer);

  host->showBottomSheet(content(), false);
  host->showSideSheet(content());
  host->showDialog(content());
  ASSERT_EQ(observer->pushes.size(), 3u);
  for (const RouteReport& report : observer->pushes) {
    EXPECT_TRUE(report.popup);
    EXPECT_FALSE(report.name.has_value());
    EXPECT_FALSE(report.screenName().has_value());
  }
  EXPECT_TRUE(observer->pops.empty());

  // The loading overlay and snack bars are no routes.
  host->showLoading();
  host->hideLoading();
  host->showSnackBar(QStringLiteral("Saved"));
  EXPECT_EQ(observer->pushes.size(), 3u);

  while (host->closeTop()) {
  }
  EXPECT_EQ(observer->pops.size(), 3u);
  EXPECT_EQ(observer->pushes.size(), 3u);
  SnackBar::current()->dismiss();
}

TEST_F(OverlayHostTest, TheLoadingOverlayCoversEverythingUntilHidden) {
  auto* button = new QPushButton(QStringLiteral("below"), page_);
  button->setGeometry(10, 10, 100, 30);
  button->show();
  QSignalSpy pressed(button, &QPushButton::clicked);
  OverlaySheet* sheet = host_->showBottomSheet(content(), true);

  host_->showLoading();
  host_->showLoading();  // once is enough
  EXPECT_TRUE(host_->isLoading());
  const auto overlays = window_.findChildren<QWidget*>(QStringLiteral("loadingOverlay"));
  ASSERT_EQ(overlays.size(), 1);
  QWidget* overlay = overlays.front();
  EXPECT_EQ(overlay->geometry(), window_.rect());
  EXPECT_GT(window_.children().indexOf(overlay), window_.children().indexOf(sheet));
  QTest::mouseClick(&window_, Qt::LeftButton, {}, QPoint(20, 20));
  clickAt(overlay, QPoint(20, 20));
  EXPECT_EQ(pressed.count(), 0);
  EXPECT_EQ(host_->top(), sheet) << "the scrim below the overlay got no click";

  host_->hideLoading();
  EXPECT_FALSE(host_->isLoading());
  host_->closeTop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.findChildren<QWidget*>(QStringLiteral("loadingOverlay")).isEmpty());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(pressed.count(), 1);
}

TEST_F(OverlayHostTest, ReplacingModeShowsAtOnceAndTheQueueWaitsItsTurn) {
  // Queue mode: one after another, each once the one before has gone.
  host_->queueSnackBar(QStringLiteral("Downloading 1/10"), MessageType::success, 60);
  host_->queueSnackBar(QStringLiteral("Downloading 2/10"), MessageType::success, 60);
  host_->queueSnackBar(QStringLiteral("Download complete"), MessageType::info, 60);
  ASSERT_NE(host_->currentSnackBar(), nullptr);
  EXPECT_EQ(host_->currentSnackBar()->message(), "Downloading 1/10");
  EXPECT_EQ(host_->queuedSnackBars(), 2);

  host_->hideCurrentSnackBar();
  EXPECT_EQ(host_->currentSnackBar()->message(), "Downloading 2/10");
  EXPECT_EQ(host_->queuedSnackBars(), 1);

  // Replacing mode: the page's message shows now; the queued bar follows it.
  SnackBar* now = host_->showSnackBar(QStringLiteral("Saved"), MessageType::success, 60);
  EXPECT_EQ(host_->currentSnackBar(), now);
  EXPECT_EQ(host_->queuedSnackBars(), 1);
  showSnackBar(page_, QStringLiteral("Saved again"), MessageType::error, 60);  // the free function: same mode
  EXPECT_EQ(host_->currentSnackBar()->message(), "Saved again");
  EXPECT_EQ(host_->queuedSnackBars(), 1);
  int visible = 0;
  for (const SnackBar* bar : window_.findChildren<SnackBar*>()) visible += bar->isVisible() ? 1 : 0;
  EXPECT_EQ(visible, 1);

  // The bar's own Dismiss lets the next one in, with its type.
  QTest::mouseClick(host_->currentSnackBar()->findChild<QPushButton*>(), Qt::LeftButton);
  ASSERT_NE(host_->currentSnackBar(), nullptr);
  EXPECT_EQ(host_->currentSnackBar()->message(), "Download complete");
  EXPECT_EQ(host_->currentSnackBar()->type(), MessageType::info);
  EXPECT_EQ(host_->queuedSnackBars(), 0);
  host_->hideCurrentSnackBar();
  EXPECT_EQ(host_->currentSnackBar(), nullptr);
}

TEST_F(OverlayHostTest, AQueuedBarFollowsWhenTheBarOnScreenTimesOut) {
  host_->queueSnackBar(QStringLiteral("first"), MessageType::success, 1);
  host_->queueSnackBar(QStringLiteral("second"), MessageType::success, 60);
  QPointer<SnackBar> first = host_->currentSnackBar();
  QSignalSpy gone(first.data(), &SnackBar::dismissed);
  EXPECT_TRUE(gone.wait(20000));
  ASSERT_NE(host_->currentSnackBar(), nullptr);
  EXPECT_EQ(host_->currentSnackBar()->message(), "second");
}

TEST_F(OverlayHostTest, TheSnackBarStaysAboveSheetsOpenedAfterIt) {
  SnackBar* bar = host_->showSnackBar(QStringLiteral("Saved"), MessageType::success, 60);
  OverlaySheet* sheet = host_->showSideSheet(content());
  EXPECT_EQ(bar->parentWidget(), &window_);
  EXPECT_GT(window_.children().indexOf(bar), window_.children().indexOf(sheet));
  // Its Dismiss still takes clicks over the scrim.
  QTest::mouseClick(bar->findChild<QPushButton*>(), Qt::LeftButton);
  EXPECT_EQ(host_->currentSnackBar(), nullptr);
  EXPECT_EQ(host_->top(), sheet);
}

// A content that paints itself all over, as a sheet's card does.
QWidget* opaqueContent(int height, QColor fill) {
  QWidget* widget = content(height);
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, fill);
  widget->setPalette(palette);
  return widget;
}

// A dialog opened over another layer dims the layer's panel, not the page a second time: the page
// around them stays as the first scrim left it, instead of sinking towards black.
TEST_F(OverlayHostTest, ALayerOverAnotherDimsThePanelBeneathNotThePageTwice) {
  enum class Beneath { sideSheet, bottomSheet, dialog };
  struct Row {
    const char* name;
    Beneath beneath;
  };
  const Row rows[] = {{"over a side sheet", Beneath::sideSheet},
                      {"over a bottom sheet", Beneath::bottomSheet},
                      {"over a dialog", Beneath::dialog}};
  page_->setAutoFillBackground(true);
  QPalette light = page_->palette();
  light.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
  page_->setPalette(light);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QColor card(0xFF, 0xE0, 0x40);
    QPointer<OverlaySheet> below;
    switch (row.beneath) {
      case Beneath::sideSheet: below = host_->showSideSheet(opaqueContent(200, card), card); break;
      case Beneath::bottomSheet: below = host_->showBottomSheet(opaqueContent(200, card)); break;
      case Beneath::dialog: below = host_->showDialog(opaqueContent(300, card)); break;
    }
    ASSERT_TRUE(below);
    QWidget* panel = below->content()->parentWidget();
    ASSERT_TRUE(eventually([&] { return panel->geometry() == below->panelGeometry(); }));
    // A point of the page beside every panel, and one of the panel beneath that the dialog leaves.
    const QPoint onPage(5, 5);
    const QRect lower = below->panelGeometry();
    const QPoint onPanel = lower.topLeft() + QPoint(4, 4);
    const QImage before = window_.grab().toImage();
    QPointer<OverlaySheet> over = host_->showDialog(content(40));
    ASSERT_TRUE(over);
    ASSERT_FALSE(over->panelGeometry().contains(onPanel));
    ASSERT_FALSE(lower.contains(onPage));
    const QImage after = window_.grab().toImage();
    EXPECT_EQ(QColor(after.pixel(onPage)).name(), QColor(before.pixel(onPage)).name()) << "the page dimmed twice";
    EXPECT_LT(QColor(after.pixel(onPanel)).lightness(), QColor(before.pixel(onPanel)).lightness())
        << "the panel beneath not dimmed";
    host_->closeTop();
    host_->closeTop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(eventually([&] { return below.isNull() && over.isNull(); }));
  }
}

// A page pushed over the page beneath a sheet stands above the sheet until it is popped; a go
// closes every sheet, and so does replacing the page beneath.
TEST(OverlayHostPages, APushedPageCoversTheSheetsOfThePageBeneathUntilPopped) {
  enum class Then { popBack, go, replace };
  struct Row {
    const char* name;
    bool side;
    Then then;
  };
  const Row rows[] = {{"bottom sheet, pop", false, Then::popBack},
                      {"side sheet, pop", true, Then::popBack},
                      {"bottom sheet, go", false, Then::go},
                      {"side sheet, go", true, Then::go},
                      {"bottom sheet, replace", false, Then::replace}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    AppRouter router;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new RouterView(router, &window);
    layout->addWidget(view);
    window.resize(1000, 700);
    window.show();
    OverlayHost* host = OverlayHost::of(&window);
    router.go("/main/0");
    QPointer<OverlaySheet> sheet = row.side ? host->showSideSheet(content()) : host->showBottomSheet(content());
    QPointer<OverlaySheet> dialog = host->showDialog(content(80));
    ASSERT_TRUE(sheet && dialog);

    router.push("/signup");
    EXPECT_TRUE(sheet->isCovered());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(router.currentPage()->isVisible());
    EXPECT_EQ(host->sheets().size(), 2u);

    if (row.then == Then::popBack) {
      router.pop();
      ASSERT_TRUE(sheet && dialog);
      EXPECT_FALSE(sheet->isCovered());
      EXPECT_TRUE(sheet->isVisible());
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(host->top(), dialog.data());
      // The dialog stays above the sheet it was opened over.
      const QObjectList& layers = window.children();
      EXPECT_GT(layers.indexOf(dialog.data()), layers.indexOf(sheet.data()));
    } else {
      if (row.then == Then::go) {
        router.go("/login");
      } else {
        router.pop();
        router.replace("/login");
      }
      EXPECT_TRUE(host->sheets().empty());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The keyboard through the layers: a sheet with fields opens with the keyboard in its first field,
// Tab goes round the sheet's own controls and not to the page under the scrim, a notice's one
// button takes Enter, and closing hands the keyboard back to where it was.
TEST_F(OverlayHostTest, TheKeyboardGoesIntoALayerStaysThereAndComesBack) {
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  auto* opener = new QPushButton(QStringLiteral("Open"), page_);
  auto* pageField = new QLineEdit(page_);
  opener->show();
  pageField->show();
  opener->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(eventually([&] { return opener->hasFocus(); }));

  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  auto* name = new QLineEdit(form);
  auto* password = new QLineEdit(form);
  auto* send = new QPushButton(QStringLiteral("Send"), form);
  column->addWidget(new QLabel(QStringLiteral("Sign in"), form));
  column->addWidget(name);
  column->addWidget(password);
  column->addWidget(send);
  OverlaySheet* sheet = host_->showBottomSheet(form);
  ASSERT_TRUE(eventually([&] { return name->hasFocus(); })) << "the sheet opened without the keyboard in its field";
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("tola"));
  EXPECT_EQ(name->text(), QStringLiteral("tola"));
  // Round the sheet twice: never the page beneath.
  std::vector<QWidget*> visited;
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(visited, (std::vector<QWidget*>{password, send, name, password, send, name}));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), send);
  sheet->close();
  EXPECT_TRUE(eventually([&] { return opener->hasFocus(); })) << "the keyboard did not come back";

  // A notice with one button: Enter answers it.
  auto* notice = new QWidget;
  auto* noticeColumn = new QVBoxLayout(notice);
  noticeColumn->addWidget(new QLabel(QStringLiteral("Invalid login details"), notice));
  auto* ok = new RoundedButton(
      QStringLiteral("OK"), [this] { host_->closeTop(); }, notice);
  noticeColumn->addWidget(ok);
  host_->showDialog(notice);
  ASSERT_TRUE(eventually([&] { return ok->hasFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(eventually([&] { return host_->top() == nullptr && opener->hasFocus(); }));

  // A choice of two keeps the keyboard on the layer: Enter picks nothing unasked.
  auto* choice = new QWidget;
  auto* choiceColumn = new QVBoxLayout(choice);
  int picked = 0;
  choiceColumn->addWidget(new RoundedButton(
      QStringLiteral("Quit"), [&] { ++picked; }, choice));
  choiceColumn->addWidget(new RoundedButton(
      QStringLiteral("Cancel"), [&] { ++picked; }, choice));
  OverlaySheet* asked = host_->showDialog(choice);
  ASSERT_TRUE(eventually([&] { return asked->hasFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(settled(&window_));
  EXPECT_EQ(picked, 0);
  asked->close();
}

// While a layer is open the page under it takes no keys: the keyboard sent there (the window given
// its keys back after a file dialog) goes to the layer; a layer opened over another, whose opener
// went meanwhile, hands the keyboard back to that layer, not to the page beneath both.
TEST_F(OverlayHostTest, TheKeyboardNeverRestsOnThePageUnderAnOpenLayer) {
  window_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  auto* pageField = new QLineEdit(page_);
  pageField->show();
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  auto* name = new QLineEdit(form);
  auto* picture = new QPushButton(QStringLiteral("Change picture"), form);
  column->addWidget(name);
  column->addWidget(picture);
  OverlaySheet* sheet = host_->showBottomSheet(form);
  ASSERT_TRUE(eventually([&] { return name->hasFocus(); }));

  pageField->setFocus(Qt::ActiveWindowFocusReason);
  EXPECT_FALSE(pageField->hasFocus()) << "the page under the layer took the keyboard";
  EXPECT_TRUE(sheet->hasFocus() || sheet->isAncestorOf(QApplication::focusWidget()));

  // The picture sheet opened from the form's button, which the pick then takes away.
  picture->setFocus(Qt::TabFocusReason);
  auto* pictures = new QWidget;
  auto* pictureColumn = new QVBoxLayout(pictures);
  pictureColumn->addWidget(new QPushButton(QStringLiteral("Camera"), pictures));
  pictureColumn->addWidget(new QPushButton(QStringLiteral("Gallery"), pictures));
  OverlaySheet* over = host_->showBottomSheet(pictures);
  ASSERT_TRUE(eventually([&] { return over->hasFocus(); }));
  delete picture;
  over->close();
  ASSERT_TRUE(settled(&window_));
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus == sheet || sheet->isAncestorOf(focus))
      << "the keyboard went to " << (focus ? focus->metaObject()->className() : "nothing");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(sheet->isAncestorOf(QApplication::focusWidget())) << "Tab left the form's sheet";
  sheet->close();
}

// A page pushed over a sheet that holds the keyboard (a sheet's "Start Study" opening the reader)
// takes the keyboard: the hidden sheet's button does not keep it.
TEST(OverlayHostPages, APageCoveringASheetTakesItsKeyboard) {
  AppRouter router;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new RouterView(router, &window));
  window.resize(1000, 700);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  OverlayHost* host = OverlayHost::of(&window);
  router.go("/main/0");
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  auto* start = new QPushButton(QStringLiteral("Start Study"), form);
  column->addWidget(start);
  QPointer<OverlaySheet> sheet = host->showBottomSheet(form);
  start->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(start->hasFocus());
  router.push("/signup");
  ASSERT_TRUE(sheet && sheet->isCovered());
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus && (focus == router.currentPage() || router.currentPage()->isAncestorOf(focus)))
      << "the keyboard stayed at " << (focus ? focus->metaObject()->className() : "nothing");
  router.pop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace overlay_host_test
