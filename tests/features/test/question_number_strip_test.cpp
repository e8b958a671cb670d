// The exam page's number strip in a window narrower than its tiles: the mouse wheel runs it
// sideways to the last tile, and the current tile is brought into view.

#include "features/test/presentation/pages/exam/question_number_strip.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "features/test/presentation/widgets/question_card/question_box.h"

namespace question_number_strip_test {

// Whether the whole tile lies inside the strip's visible part.
bool inView(QuestionNumberStrip& strip, int index) {
  QWidget* tile = strip.tiles().at(index);
  const QRect placed(tile->mapTo(strip.viewport(), QPoint(0, 0)), tile->size());
  return strip.viewport()->rect().contains(placed);
}

void turnWheel(QuestionNumberStrip& strip, QPoint angle) {
  const QPointF at = strip.viewport()->rect().center();
  QWheelEvent wheel(at, strip.viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(strip.viewport(), &wheel);
}

TEST(QuestionNumberStrip, TheWheelRunsTheStripToItsLastTileAndBack) {
  struct Row {
    const char* name;
    QPoint notch;  // one notch of the wheel, down (or right)
  };
  for (const Row& row : {Row{"a plain wheel", QPoint(0, -120)}, Row{"a sideways wheel", QPoint(-120, 0)}}) {
    SCOPED_TRACE(row.name);
    QuestionNumberStrip strip([](int) {});
    strip.resize(12 * QuestionBox::kSize, QuestionBox::kSize);
    strip.setTiles(QList<bool>(20, false), 0);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    ASSERT_FALSE(inView(strip, 19));
    for (int notch = 0; notch < 20 && !inView(strip, 19); ++notch) turnWheel(strip, row.notch);
    EXPECT_TRUE(inView(strip, 17));
    EXPECT_TRUE(inView(strip, 19));
    for (int notch = 0; notch < 20 && !inView(strip, 0); ++notch) turnWheel(strip, -row.notch);
    EXPECT_TRUE(inView(strip, 0));
  }
}

TEST(QuestionNumberStrip, TheCurrentTileIsBroughtIntoView) {
  QuestionNumberStrip strip([](int) {});
  strip.resize(12 * QuestionBox::kSize, QuestionBox::kSize);
  strip.setTiles(QList<bool>(20, false), 0);
  strip.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
  for (int current : {19, 17, 0}) {
    strip.setTiles(QList<bool>(20, false), current);
    EXPECT_TRUE(inView(strip, current)) << current;
  }
}

}  // namespace question_number_strip_test
