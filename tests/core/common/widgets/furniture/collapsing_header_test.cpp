#include "core/common/widgets/furniture/collapsing_header.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/pinned_tab_strip.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/furniture/simple_flexible.h"
#include "core/theme/app_theme.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace collapsing_header_test {

using Behaviour = CollapsingHeaderPage::Behaviour;

constexpr int kMin = 56;
constexpr int kMax = 200;
constexpr int kRows = 50;
constexpr int kRowHeight = 40;

// A column of rows "Item 0" … "Item 49", each taking the keyboard's focus as a list row does.
QWidget* rows(const QString& prefix = QStringLiteral("Item")) {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(24, 0, 24, 0);
  layout->setSpacing(0);
  for (int i = 0; i < kRows; ++i) {
    auto* row = new QLabel(QStringLiteral("%1 %2").arg(prefix).arg(i));
    row->setObjectName(QStringLiteral("row%1").arg(i));
    row->setFixedHeight(kRowHeight);
    row->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(row);
  }
  return column;
}

PinnedTabStrip* strip() {
  auto* tabs = new PillTabBar;
  tabs->addTab(QStringLiteral("Description"));
  tabs->addTab(QStringLiteral("Features"));
  tabs->setExpanding(true);
  return new PinnedTabStrip(tabs);
}

CollapsingHeader* titled(int min = kMin, int max = kMax) {
  auto* header = new CollapsingHeader(min, max);
  header->setFlexible(new SimpleFlexible(QStringLiteral("Store")));
  return header;
}

// A shown page in the light look: a header (titled "Store" unless given) over kRows rows, a
// strip on request.
struct Shown {
  QWidget window;
  CollapsingHeaderPage* page;

  Shown(Behaviour behaviour, bool withStrip, QSize size = {800, 600}, CollapsingHeader* header = titled()) {
    window.setPalette(AppTheme::lightTheme().palette);
    page = new CollapsingHeaderPage(header, behaviour);
    if (withStrip) page->setPinnedStrip(strip());
    page->setContent(rows());
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    window.resize(size);
    window.show();
    EXPECT_TRUE(settled(&window));
  }

  QWidget* viewport() const { return page->scrollArea()->viewport(); }
  QWidget* row(int i) const { return page->content()->findChild<QWidget*>(QStringLiteral("row%1").arg(i)); }
  int maxOffset() const { return page->scrollArea()->verticalScrollBar()->maximum(); }
  QRect inViewport(QWidget* w) const { return {w->mapTo(viewport(), QPoint(0, 0)), w->size()}; }
  // What a click at the widget's centre reaches: it, or something painted over it.
  bool reachable(QWidget* w) const {
    QWidget* hit = viewport()->childAt(inViewport(w).center());
    return hit == w || (hit && w->isAncestorOf(hit));
  }
};

TEST(CollapsingHeader, PinnedHeightFollowsTheOffsetBetweenItsExtents) {
  Shown shown(Behaviour::pinned, false);
  auto* flexible = qobject_cast<SimpleFlexible*>(shown.page->header()->flexible());
  ASSERT_NE(flexible, nullptr);
  struct Row {
    int offset, height;
    qreal collapsed;
  };
  const Row table[] = {
      {0, 200, 0},      // open
      {72, 128, 0},     // half way: the small title has not begun to show
      {116, 84, 0.5},   // half way through the last 56 pixels
      {144, 56, 1},     // just closed
      {1000, 56, 1},    // beyond: clamped to the minimum
      {100000, 56, 1},  // past the scroll range
      {10, 190, 0},     // and open again on the way back
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.offset);
    shown.page->setOffset(row.offset);
    EXPECT_EQ(shown.page->header()->currentExtent(), row.height);
    EXPECT_EQ(shown.page->header()->geometry(), QRect(0, 0, shown.viewport()->width(), row.height));
    EXPECT_NEAR(flexible->collapsedOpacity(), row.collapsed, 1e-9);
    // While the header closes, the content follows its bottom edge.
    if (row.offset <= kMax - kMin) {
      EXPECT_EQ(shown.inViewport(shown.row(0)).top(), row.height);
    }
  }
  EXPECT_EQ(shown.page->offset(), 10);
}

TEST(CollapsingHeader, OpensAsFarAsItsContentAsks) {
  auto* banner = new QWidget;
  auto* column = new QVBoxLayout(banner);
  auto* picture = new QLabel(QStringLiteral("Banner"));
  picture->setFixedHeight(240);
  column->addWidget(picture);
  auto* header = new CollapsingHeader(80, 0);
  header->setFlexible(banner);
  Shown shown(Behaviour::pinned, false, {800, 600}, header);
  const int asked = banner->sizeHint().height();
  EXPECT_GE(asked, 240);
  EXPECT_EQ(header->maxExtent(), asked);
  for (const auto& [offset, extent] : {std::pair{0, asked}, {100, asked - 100}, {1000, 80}}) {
    SCOPED_TRACE(offset);
    shown.page->setOffset(offset);
    EXPECT_EQ(header->currentExtent(), extent);
    if (offset <= asked - 80) {
      EXPECT_EQ(shown.inViewport(shown.row(0)).top(), extent);
    }
  }
  // A flexible part that asks for nothing leaves the header at its minimum.
  CollapsingHeader bare(80, 0);
  bare.setFlexible(new QWidget);
  EXPECT_EQ(bare.maxExtent(), 80);
}

TEST(CollapsingHeader, FloatingHeaderHidesScrollingDownAndComesBackScrollingUp) {
  Shown shown(Behaviour::floating, true);
  const int full = kMax;
  struct Step {
    int offset, shown;
  };
  const Step steps[] = {
      {0, 200},    // at the top, shown in full
      {30, 170},   // down 30: 30 of it has gone
      {500, 0},    // far down: gone
      {700, 0},    // further down: still gone
      {680, 20},   // up 20: 20 of it back at once
      {600, 100},  // up another 80
      {300, 200},  // up past its height: all of it
      {320, 180},  // down again: going again
      {250, 200},  // back up
      {900, 0},    // a jump down hides all of it
      {0, 200},    // a jump to the top brings all of it
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.offset);
    shown.page->setOffset(step.offset);
    EXPECT_EQ(shown.page->headerShown(), step.shown);
    EXPECT_EQ(shown.page->header()->geometry(), QRect(0, step.shown - full, shown.viewport()->width(), full));
    EXPECT_EQ(shown.page->pinnedStrip()->y(), step.shown);
  }
  // Tabbing into the header while it is away brings it back.
  auto* close = new RoundIconButton(KitGlyph::cross, 34);
  shown.page->header()->setToolbar(close);
  shown.page->setOffset(900);
  ASSERT_EQ(shown.page->headerShown(), 0);
  shown.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window));
  close->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(shown.page->headerShown(), full);
  EXPECT_EQ(shown.page->header()->y(), 0);
}

TEST(CollapsingHeader, StripAndToolbarStayInViewAtEveryOffset) {
  for (const Behaviour behaviour : {Behaviour::pinned, Behaviour::floating}) {
    Shown shown(behaviour, true);
    auto* toolbar = new QWidget;
    auto* row = new QHBoxLayout(toolbar);
    row->addWidget(new BackWidget);
    row->addStretch(1);
    shown.page->header()->setToolbar(toolbar);
    QWidget* back = toolbar->findChild<BackWidget*>();
    const int max = shown.maxOffset();
    ASSERT_GT(max, 1000);
    for (const int offset : {0, 30, 144, max / 2, max, max - 40, 0}) {
      SCOPED_TRACE(testing::Message() << (behaviour == Behaviour::pinned ? "pinned " : "floating ") << offset);
      shown.page->setOffset(offset);
      QWidget* band = shown.page->pinnedStrip();
      const QRect at = shown.inViewport(band);
      EXPECT_TRUE(band->isVisible());
      EXPECT_EQ(at.top(), shown.page->headerShown());
      EXPECT_TRUE(shown.viewport()->rect().contains(at));
      EXPECT_TRUE(shown.reachable(static_cast<PinnedTabStrip*>(band)->tabs()->tabButton(1)));
      EXPECT_EQ(shown.page->coveredHeight(), at.bottom() + 1);
      // The pinned header's toolbar row keeps its back button on the page.
      if (behaviour == Behaviour::pinned) {
        EXPECT_TRUE(shown.reachable(back));
      }
    }
  }
}

TEST(CollapsingHeader, EveryRowScrollsIntoViewBelowTheHeader) {
  struct Row {
    Behaviour behaviour;
    bool strip;
  };
  for (const Row& row : {Row{Behaviour::pinned, false}, Row{Behaviour::pinned, true}, Row{Behaviour::floating, false},
                         Row{Behaviour::floating, true}}) {
    SCOPED_TRACE(testing::Message() << (row.behaviour == Behaviour::pinned ? "pinned" : "floating")
                                    << (row.strip ? " with strip" : ""));
    Shown shown(row.behaviour, row.strip);
    // At the top the first row starts just below the header and the strip.
    EXPECT_EQ(shown.inViewport(shown.row(0)).top(), shown.page->coveredHeight());
    shown.page->setOffset(shown.maxOffset());
    const QRect last = shown.inViewport(shown.row(kRows - 1));
    EXPECT_GE(last.top(), shown.page->coveredHeight());
    EXPECT_EQ(last.bottom() + 1, shown.viewport()->height());
    EXPECT_TRUE(shown.reachable(shown.row(kRows - 1)));
    // Tabbing back to a row that lies under the header brings it out from under it.
    shown.page->setOffset(shown.maxOffset() - 100);
    QWidget* under = nullptr;
    for (int i = 0; i < kRows && !under; ++i) {
      const int middle = shown.inViewport(shown.row(i)).center().y();
      if (middle > 0 && middle < shown.page->coveredHeight()) under = shown.row(i);
    }
    ASSERT_NE(under, nullptr);
    EXPECT_FALSE(shown.reachable(under));
    shown.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window));
    under->setFocus(Qt::BacktabFocusReason);
    EXPECT_GE(shown.inViewport(under).top(), shown.page->coveredHeight());
    EXPECT_TRUE(shown.reachable(under));
  }
}

TEST(CollapsingHeader, PagingDownAndUpSkipsNothingHiddenUnderTheHeader) {
  for (const Behaviour behaviour : {Behaviour::pinned, Behaviour::floating}) {
    SCOPED_TRACE(behaviour == Behaviour::pinned ? "pinned" : "floating");
    Shown shown(behaviour, true);
    // The part of the scrolled body that shows below the header and the strip.
    const auto seen = [&] {
      return std::pair{shown.page->offset() + shown.page->coveredHeight(),
                       shown.page->offset() + shown.viewport()->height()};
    };
    int steps = 0;
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
      const int end = key == Qt::Key_PageDown ? shown.maxOffset() : 0;
      while (shown.page->offset() != end) {
        const auto before = seen();
        QTest::keyClick(shown.page->scrollArea(), key);
        const auto after = seen();
        ASSERT_NE(after, before);
        if (key == Qt::Key_PageDown) {
          EXPECT_LE(after.first, before.second);
        } else {
          EXPECT_GE(after.second, before.first);
        }
        ++steps;
      }
    }
    EXPECT_GT(steps, 6);
  }
}

TEST(CollapsingHeader, AWheelOverTheHeaderScrollsThePage) {
  Shown shown(Behaviour::pinned, true);
  QWidget* header = shown.page->header();
  const QPointF at(header->width() / 2.0, 20);
  QWheelEvent wheel(at, header->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(header, &wheel);
  EXPECT_GT(shown.page->offset(), 0);
  EXPECT_LT(shown.page->header()->currentExtent(), kMax);
}

// The look at 1280 x 720, light and dark, open and closed: written to <build>/screenshots for
// people to look at, and looked at by the look check.
TEST(CollapsingHeader, ReadsInBothLooksOpenAndClosed) {
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  ASSERT_TRUE(QDir().mkpath(folder));
  std::vector<LookFinding> findings;
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    Shown shown(Behaviour::pinned, true, {1280, 720}, titled(kMin, 130));
    shown.window.setPalette(theme.palette);
    shown.window.setFont(theme.font);
    shown.window.setStyleSheet(theme.styleSheet);
    for (const auto& [name, offset] : {std::pair{"expanded", 0}, std::pair{"collapsed", 400}}) {
      shown.page->setOffset(offset);
      ASSERT_TRUE(settled(&shown.window));
      const QString path = folder + QStringLiteral("collapsing-header-%1-%2.png").arg(name, dark ? "dark" : "light");
      EXPECT_TRUE(shown.window.grab().save(path)) << path.toStdString();
      for (LookFinding found : lookCheck(&shown.window)) {
        found.detail += QStringLiteral(", %1 %2").arg(name, dark ? "dark" : "light");
        findings.push_back(found);
      }
    }
  }
  EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
}

}  // namespace collapsing_header_test
