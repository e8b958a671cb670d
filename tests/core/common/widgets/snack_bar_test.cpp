// The one floating message bar: placement, colours, replacement and hiding.
#include "core/common/widgets/snack_bar.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "support/eventually.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace snack_bar_test {

class SnackBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(800, 600);
    page_ = new QWidget(&window_);
    window_.show();
  }
  void TearDown() override {
    if (SnackBar::current()) SnackBar::current()->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QWidget window_;
  QWidget* page_ = nullptr;
};

TEST_F(SnackBarTest, FloatsAtTheBottomCentreOfTheContextsWindow) {
  SnackBar* bar = SnackBar::open(page_, "Saved");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parentWidget(), &window_);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->message(), "Saved");
  EXPECT_EQ(bar->type(), MessageType::success);
  EXPECT_EQ(bar->width(), 400);
  EXPECT_EQ(bar->x(), 200);
  EXPECT_EQ(bar->geometry().bottom() + 1, 600 - 20);
  const QLabel* label = bar->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->font().pixelSize(), 14);
  EXPECT_EQ(label->font().weight(), QFont::Medium);
  const QPushButton* action = bar->findChild<QPushButton*>();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), "Dismiss");
}

TEST_F(SnackBarTest, WidthRuleAndFollowingTheWindow) {
  const std::vector<std::pair<int, int>> rows{{1200, 400}, {600, 400}, {599, 575}, {500, 476}, {300, 276}};
  for (const auto& [windowWidth, barWidth] : rows) EXPECT_EQ(SnackBar::widthFor(windowWidth), barWidth) << windowWidth;

  window_.resize(500, 400);
  SnackBar* bar = SnackBar::open(page_, "Narrow");
  EXPECT_EQ(bar->width(), 476);
  EXPECT_EQ(bar->x(), 12);
  EXPECT_EQ(window_.width() - bar->geometry().right() - 1, 12);

  window_.resize(1000, 700);
  EXPECT_EQ(bar->width(), 400);
  EXPECT_EQ(bar->x(), 300);
  EXPECT_EQ(bar->geometry().bottom() + 1, 700 - 20);
}

TEST_F(SnackBarTest, ColourByType) {
  EXPECT_EQ(SnackBar::colorFor(MessageType::success).rgba(), 0xFF141419u);
  EXPECT_EQ(SnackBar::colorFor(MessageType::error).rgba(), 0xFFD50000u);
  EXPECT_EQ(SnackBar::colorFor(MessageType::info).rgba(), 0xFF0277BDu);
  // The dark look keeps the coloured boxes and lifts the plain one off its page, still under
  // white text.
  EXPECT_EQ(SnackBar::colorFor(MessageType::error, true).rgba(), 0xFFD50000u);
  EXPECT_EQ(SnackBar::colorFor(MessageType::info, true).rgba(), 0xFF0277BDu);
  const QColor plain = SnackBar::colorFor(MessageType::success, true);
  EXPECT_GE(kitContrast(plain, AppTheme::darkTheme().surface()), 1.5);
  EXPECT_GE(kitContrast(plain, AppTheme::darkTheme().card()), 1.3);
  EXPECT_GE(kitContrast(plain, AppTheme::roles(true).onColour), 4.5);
}

// An error is a pure red and a notice a light blue, each deep enough that its white text reads at
// 4.5 : 1 in both looks.
TEST_F(SnackBarTest, AnErrorIsARedItsTextReadsOn) {
  for (const bool dark : {false, true}) {
    const QColor error = SnackBar::colorFor(MessageType::error, dark);
    EXPECT_EQ(error.hue(), 0) << dark;
    EXPECT_EQ(error.saturation(), 255) << dark;
    EXPECT_GE(kitContrast(error, AppTheme::roles(dark).onColour), 4.5) << dark;
    EXPECT_GE(kitContrast(SnackBar::colorFor(MessageType::info, dark), AppTheme::roles(dark).onColour), 4.5) << dark;
  }
}

TEST_F(SnackBarTest, ASecondBarReplacesTheFirst) {
  QPointer<SnackBar> first = SnackBar::open(page_, "First");
  // Another window's bar also goes: one bar in the whole application.
  QWidget other;
  other.resize(700, 500);
  other.show();
  showSnackBar(&other, "Second", MessageType::error);
  SnackBar* second = SnackBar::current();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first.data());
  EXPECT_EQ(second->message(), "Second");
  EXPECT_EQ(second->parentWidget(), &other);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(window_.findChildren<SnackBar*>().size(), 0);
  second->dismiss();
}

TEST_F(SnackBarTest, HidesAfterItsDurationOrOnDismiss) {
  QPointer<SnackBar> timed = SnackBar::open(page_, "Timed", MessageType::info, 1);
  QSignalSpy gone(timed.data(), &SnackBar::dismissed);
  EXPECT_TRUE(timed->isVisible());
  EXPECT_TRUE(gone.wait(20000));
  EXPECT_EQ(SnackBar::current(), nullptr);

  QPointer<SnackBar> tapped = SnackBar::open(page_, "Tap", MessageType::success, 60);
  QTest::mouseClick(tapped->findChild<QPushButton*>(), Qt::LeftButton);
  EXPECT_EQ(SnackBar::current(), nullptr);
  ASSERT_TRUE(tapped);
  EXPECT_FALSE(tapped->isVisible());
}

TEST_F(SnackBarTest, ASidewaysSwipeSendsItAway) {
  QPointer<SnackBar> bar = SnackBar::open(page_, "Swipe", MessageType::success, 60);
  const QPoint start(20, bar->height() / 2);
  QTest::mousePress(bar.data(), Qt::LeftButton, {}, start);
  QTest::mouseMove(bar.data(), start + QPoint(60, 0));
  QTest::mouseRelease(bar.data(), Qt::LeftButton, {}, start + QPoint(60, 0));
  EXPECT_EQ(SnackBar::current(), bar.data());  // a short swipe snaps back
  EXPECT_EQ(bar->x(), 200);

  QTest::mousePress(bar.data(), Qt::LeftButton, {}, start);
  QTest::mouseMove(bar.data(), start + QPoint(200, 0));
  QTest::mouseRelease(bar.data(), Qt::LeftButton, {}, start + QPoint(200, 0));
  EXPECT_EQ(SnackBar::current(), nullptr);
}

// The room the bar leaves above a control it rises over.
constexpr int kGap = 8;

// Whether a tap anywhere on the control (its middle and its corners) reaches it.
bool reachable(QWidget* window, QWidget* control) {
  const QRect rect = QRect(control->mapTo(window, QPoint(0, 0)), control->size()).adjusted(2, 2, -2, -2);
  for (const QPoint point : {rect.center(), rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
    QWidget* hit = window->childAt(point);
    if (hit != control && !control->isAncestorOf(hit)) return false;
  }
  return true;
}

// A page as the cart lays one out: a scrolling column over a bottom bar that holds its
// full-width primary button.
struct PageWithBottomBar {
  QWidget window;
  QScrollArea* scroll = nullptr;
  QPushButton* listButton = nullptr;
  QPushButton* proceed = nullptr;

  explicit PageWithBottomBar(int rows) {
    window.resize(1280, 720);
    auto* column = new QVBoxLayout(&window);
    scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    for (int i = 0; i < rows; ++i) {
      listButton = new QPushButton(QStringLiteral("Remove %1").arg(i), content);
      listButton->setMinimumHeight(60);
      list->addWidget(listButton);
    }
    list->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    proceed = new QPushButton(QStringLiteral("Proceed"), &window);
    proceed->setObjectName(QStringLiteral("proceed"));
    proceed->setFixedHeight(56);
    column->addWidget(proceed);
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
};

TEST_F(SnackBarTest, RisesAboveAPagesBottomButton) {
  PageWithBottomBar page(3);
  SnackBar* bar = SnackBar::open(page.proceed, "Item Added");
  ASSERT_NE(bar, nullptr);
  const QRect button(page.proceed->mapTo(&page.window, QPoint(0, 0)), page.proceed->size());
  EXPECT_FALSE(bar->geometry().intersects(button));
  EXPECT_EQ(bar->geometry().bottom() + 1 + kGap, button.top());
  EXPECT_EQ(bar->x(), (1280 - 400) / 2);
  EXPECT_TRUE(reachable(&page.window, page.proceed));

  // The bar keeps clear when the window changes size.
  page.window.resize(1000, 800);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QRect moved(page.proceed->mapTo(&page.window, QPoint(0, 0)), page.proceed->size());
  EXPECT_EQ(bar->geometry().bottom() + 1 + kGap, moved.top());
}

// Buttons in a list that scrolls can be brought out from under the bar: it stays where it sits
// on every page, right above the fixed bar.
TEST_F(SnackBarTest, AListThatScrollsDoesNotLiftIt) {
  PageWithBottomBar page(30);
  ASSERT_GT(page.scroll->verticalScrollBar()->maximum(), 0);
  SnackBar* bar = SnackBar::open(page.proceed, "Saved");
  const QRect button(page.proceed->mapTo(&page.window, QPoint(0, 0)), page.proceed->size());
  EXPECT_EQ(bar->geometry().bottom() + 1 + kGap, button.top());
  EXPECT_TRUE(reachable(&page.window, page.proceed));
}

// A button that appears under the bar after it was shown (the next page pushed) is cleared too.
TEST_F(SnackBarTest, FollowsAButtonThatAppearsUnderIt) {
  window_.resize(800, 600);
  SnackBar* bar = SnackBar::open(page_, "Item Added", MessageType::success, 60);
  EXPECT_EQ(bar->geometry().bottom() + 1, 600 - SnackBar::kBottomMargin);
  auto* proceed = new QPushButton(QStringLiteral("Proceed"), &window_);
  proceed->setGeometry(0, 600 - 60, 800, 48);
  proceed->show();
  bar->raise();
  EXPECT_TRUE(eventually([&] { return !bar->geometry().intersects(proceed->geometry()); }));
  EXPECT_EQ(bar->geometry().bottom() + 1 + kGap, proceed->y());
  EXPECT_TRUE(reachable(&window_, proceed));
}

// When controls that stay put fill the lower half, the bar goes to the top.
TEST_F(SnackBarTest, GoesToTheTopWhenTheLowerHalfIsFullOfControls) {
  window_.resize(800, 600);
  auto* grid = new QWidget(&window_);
  grid->setGeometry(0, 250, 800, 350);
  auto* layout = new QGridLayout(grid);
  for (int i = 0; i < 12; ++i) {
    auto* subject = new QPushButton(QStringLiteral("Subject %1").arg(i));
    subject->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    layout->addWidget(subject, i / 3, i % 3);
  }
  grid->show();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  SnackBar* bar = SnackBar::open(page_, "Saved");
  EXPECT_EQ(bar->y(), SnackBar::kBottomMargin);
  EXPECT_EQ(bar->x(), 200);
  for (auto* button : grid->findChildren<QPushButton*>()) EXPECT_TRUE(reachable(&window_, button));
}

// The account pages at 1366 x 768: a column of menu entries that stay put beside the page, its
// right edge a pixel inside the bar's place, buttons along the top, and the page's full-width
// bottom button. The column only grazes the bar: it rises above the button all the same.
TEST_F(SnackBarTest, AColumnGrazingItsSideDoesNotPushItOntoTheBottomButton) {
  window_.resize(1366, 768);
  for (int i = 0; i < 14; ++i) {
    auto* entry = new QPushButton(QStringLiteral("Entry %1").arg(i), &window_);
    entry->setGeometry(242, 64 + i * 48, 484 - 242, 48);
    entry->show();
  }
  auto* top = new QPushButton(QStringLiteral("Leaderboard"), &window_);
  top->setGeometry(760, 14, 300, 42);
  top->show();
  auto* save = new QPushButton(QStringLiteral("Save Changes"), &window_);
  save->setGeometry(509, 712, 833, 44);
  save->show();
  SnackBar* bar = SnackBar::open(page_, QStringLiteral("Password updated"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->x(), (1366 - 400) / 2);
  EXPECT_FALSE(bar->geometry().intersects(save->geometry()));
  EXPECT_EQ(bar->geometry().bottom() + 1 + kGap, save->y());
  EXPECT_TRUE(reachable(&window_, save));
}

// Whether the bar covers an enabled control the student sees (the part of it in view).
bool coversAControl(QWidget* window, const SnackBar* bar) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w == bar || bar->isAncestorOf(w) || !w->isVisible() || !w->isEnabled()) continue;
    if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w)) continue;
    QRect rect(w->mapTo(window, QPoint(0, 0)), w->size());
    for (QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget())
      rect &= QRect(a->mapTo(window, QPoint(0, 0)), a->size());
    if (!rect.isEmpty() && rect.intersects(bar->geometry())) return true;
  }
  return false;
}

struct ScrollingPageRow {
  const char* name;
  int tileRows;     // rows of number tiles from the top of the page's lower half
  bool composer;    // a composer ("+", the text, "Send") along the bottom
  int extraHeight;  // how much taller than the window the page is (it scrolls a little)
};

// A page that scrolls as a whole (its tiles and its composer inside the scroll area) keeps them
// where the student sees them: the bar covers none of them, on the page or above it.
TEST_F(SnackBarTest, CoversNoControlOfAPageThatScrollsAsAWhole) {
  const std::vector<ScrollingPageRow> rows{
      {"number tiles", 4, false, 40},
      {"composer", 0, true, 60},
      {"tiles over a composer", 3, true, 30},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget window;
    window.resize(1280, 720);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(&window);
    scroll->setWidgetResizable(true);
    column->addWidget(scroll);
    auto* content = new QWidget;
    content->setMinimumHeight(720 + row.extraHeight);
    auto* layout = new QVBoxLayout(content);
    layout->addStretch(1);
    auto* tiles = new QGridLayout;
    for (int i = 0; i < row.tileRows * 10; ++i) {
      auto* tile = new QPushButton(QString::number(i + 1), content);
      tile->setFixedSize(48, 48);
      tiles->addWidget(tile, i / 10, i % 10);
    }
    layout->addLayout(tiles);
    if (row.composer) {
      auto* composer = new QHBoxLayout;
      composer->addWidget(new QPushButton(QStringLiteral("+"), content));
      composer->addWidget(new QLineEdit(content), 1);
      composer->addWidget(new QPushButton(QStringLiteral("Send"), content));
      layout->addLayout(composer);
    }
    layout->addSpacing(row.extraHeight / 2);
    scroll->setWidget(content);
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    SnackBar* bar = SnackBar::open(content, QStringLiteral("Something went wrong"), MessageType::error);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(coversAControl(&window, bar)) << bar->geometry().y();
    bar->dismiss();
  }
}

}  // namespace snack_bar_test
