#include "core/common/widgets/furniture/pill_tab_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/theme/app_theme.h"
#include "support/look_verdict.h"

namespace pill_tab_bar_test {

// One thing a student does to the bar: click a tab, press a key, or the page choosing a tab.
struct Step {
  enum Kind { click, key, set } kind;
  int value;
};

std::vector<int> emitted(const QSignalSpy& spy) {
  std::vector<int> out;
  for (const QList<QVariant>& call : spy) out.push_back(call.at(0).toInt());
  return out;
}

// A shown bar in a host that carries the light look, as a page would hold it.
struct Shown {
  QWidget host;
  PillTabBar* bar;

  Shown(PillTabBar::Shape shape, const QStringList& labels, int width) {
    host.setPalette(AppTheme::lightTheme().palette);
    bar = new PillTabBar(shape);
    for (const QString& label : labels) bar->addTab(label);
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar);
    host.resize(width, bar->height());
    host.show();
    host.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
  }
};

TEST(PillTabBar, FirstTabBecomesCurrent) {
  PillTabBar bar;
  QSignalSpy changed(&bar, &PillTabBar::currentChanged);
  EXPECT_EQ(bar.currentIndex(), -1);
  EXPECT_EQ(bar.addTab(QStringLiteral("Followers")), 0);
  EXPECT_EQ(bar.addTab(QStringLiteral("Following")), 1);
  EXPECT_EQ(bar.currentIndex(), 0);
  EXPECT_EQ(emitted(changed), std::vector<int>{0});
  EXPECT_EQ(bar.tabText(1), QStringLiteral("Following"));
}

// Clicks, arrow keys and the page's choice move the current tab; each real change is signalled
// once, with the new index; the ends hold, and a click on the chosen tab keeps it chosen.
TEST(PillTabBar, ClicksAndKeysChooseTheCurrentTab) {
  struct Row {
    const char* name;
    std::vector<Step> steps;
    int current;
    std::vector<int> signalled;
  };
  using S = Step;
  const Row rows[] = {
      {"nothing", {}, 0, {}},
      {"click the third", {{S::click, 2}}, 2, {2}},
      {"click the chosen one", {{S::click, 0}}, 0, {}},
      {"click then back", {{S::click, 1}, {S::click, 0}}, 0, {1, 0}},
      {"right to the end and past it",
       {{S::key, Qt::Key_Right}, {S::key, Qt::Key_Right}, {S::key, Qt::Key_Right}},
       2,
       {1, 2}},
      {"left at the start", {{S::key, Qt::Key_Left}}, 0, {}},
      {"click then left", {{S::click, 1}, {S::key, Qt::Key_Left}}, 0, {1, 0}},
      {"end then home", {{S::key, Qt::Key_End}, {S::key, Qt::Key_Home}}, 0, {2, 0}},
      {"other keys", {{S::key, Qt::Key_Up}, {S::key, Qt::Key_A}}, 0, {}},
      {"page chooses", {{S::set, 2}, {S::set, 2}}, 2, {2}},
      {"page out of range", {{S::set, 3}, {S::set, -1}}, 0, {}},
  };
  for (const auto shape : {PillTabBar::Shape::pill, PillTabBar::Shape::underline}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (shape == PillTabBar::Shape::pill ? ", pill" : ", underline"));
      Shown shown(shape, {QStringLiteral("Overview"), QStringLiteral("Followers"), QStringLiteral("Following")}, 600);
      PillTabBar* bar = shown.bar;
      bar->clearFocus();
      QSignalSpy changed(bar, &PillTabBar::currentChanged);
      for (const Step& step : row.steps) {
        if (step.kind == Step::click) {
          QTest::mouseClick(bar->tabButton(step.value), Qt::LeftButton);
          // A click leaves the keys with the bar.
          EXPECT_EQ(QApplication::focusWidget(), bar);
        }
        if (step.kind == Step::key) QTest::keyClick(bar, Qt::Key(step.value));
        if (step.kind == Step::set) bar->setCurrentIndex(step.value);
      }
      EXPECT_EQ(bar->currentIndex(), row.current);
      EXPECT_EQ(emitted(changed), row.signalled);
      for (int i = 0; i < bar->count(); ++i) EXPECT_EQ(bar->tabButton(i)->isChecked(), i == row.current) << i;
    }
  }
}

// A count shows its number in a badge beside the label and widens the tab; no count hides it.
TEST(PillTabBar, CountBadgesShowAndHide) {
  Shown shown(PillTabBar::Shape::pill, {QStringLiteral("Followers"), QStringLiteral("Following")}, 600);
  PillTabBar* bar = shown.bar;
  const int plainWidth = bar->tabButton(0)->width();
  EXPECT_FALSE(bar->tabBadge(0)->isVisible());
  EXPECT_EQ(bar->tabCount(0), std::nullopt);

  bar->setTabCount(0, 1204);
  bar->setTabCount(1, 0);
  settleLayouts();
  for (int i : {0, 1}) {
    QLabel* badge = bar->tabBadge(i);
    EXPECT_TRUE(badge->isVisible()) << i;
    // The badge lies inside its tab, to the right of the label.
    EXPECT_TRUE(bar->tabButton(i)->rect().contains(badge->geometry())) << i;
    EXPECT_GT(badge->x(), bar->tabButton(i)->fontMetrics().horizontalAdvance(bar->tabText(i))) << i;
  }
  EXPECT_EQ(bar->tabBadge(0)->text(), QStringLiteral("1204"));
  EXPECT_EQ(bar->tabBadge(1)->text(), QStringLiteral("0"));
  EXPECT_EQ(bar->tabCount(0), 1204);
  EXPECT_GT(bar->tabButton(0)->width(), plainWidth);

  bar->setTabCount(0, std::nullopt);
  bar->setTabCount(7, 3);  // no such tab: nothing happens
  settleLayouts();
  EXPECT_FALSE(bar->tabBadge(0)->isVisible());
  EXPECT_TRUE(bar->tabBadge(1)->isVisible());
  EXPECT_EQ(bar->tabButton(0)->width(), plainWidth);
}

// Tabs that do not fit scroll sideways: the wheel moves them, and the chosen tab is brought
// into view; tabs that fit do not scroll, and expanding ones share the width equally.
TEST(PillTabBar, ScrollsWhenTheTabsOverflow) {
  QStringList many;
  for (const char* subject : {"Mathematics", "English Language", "Physics", "Chemistry", "Biology", "Economics",
                              "Government", "Literature in English"})
    many << QString::fromLatin1(subject);
  Shown shown(PillTabBar::Shape::pill, many, 360);
  PillTabBar* bar = shown.bar;
  QScrollBar* sideways = bar->scrollArea()->horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), 0);
  EXPECT_EQ(sideways->value(), 0);

  const auto inView = [bar](int index) {
    QWidget* tab = bar->tabButton(index);
    const QRect shownAt(tab->mapTo(bar->scrollArea()->viewport(), QPoint(0, 0)), tab->size());
    return bar->scrollArea()->viewport()->rect().contains(shownAt);
  };
  EXPECT_FALSE(inView(7));
  bar->setFocus();
  QTest::keyClick(bar, Qt::Key_End);
  EXPECT_EQ(bar->currentIndex(), 7);
  EXPECT_TRUE(inView(7));
  QTest::keyClick(bar, Qt::Key_Home);
  EXPECT_EQ(sideways->value(), 0);
  EXPECT_TRUE(inView(0));

  // A plain wheel turn (vertical) moves the tabs sideways.
  QWidget* viewport = bar->scrollArea()->viewport();
  const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
  QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  EXPECT_GT(sideways->value(), 0);

  Shown fits(PillTabBar::Shape::pill, {QStringLiteral("Description"), QStringLiteral("Features")}, 600);
  fits.bar->setExpanding(true);
  settleLayouts();
  EXPECT_EQ(fits.bar->scrollArea()->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(fits.bar->tabButton(0)->width(), fits.bar->tabButton(1)->width());
  EXPECT_GE(fits.bar->tabButton(0)->width() * 2, fits.bar->scrollArea()->viewport()->width() - 1);
}

}  // namespace pill_tab_bar_test
