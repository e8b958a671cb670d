// The exam page's number strip in a window narrower than its tiles: the mouse wheel runs it
// sideways to the last tile, and the current tile is brought into view; between its tiles the
// panel it lies on shows.

#include "features/test/presentation/pages/exam/question_number_strip.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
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

// The strip lies on the number panel, whose colour differs from the window's in the dark look: the
// row of tiles paints no band of the window's colour over it.
TEST(QuestionNumberStrip, ThePanelShowsBetweenTheTiles) {
  QWidget panel;
  panel.setObjectName(QStringLiteral("panel"));
  panel.setAttribute(Qt::WA_StyledBackground);
  panel.setStyleSheet(QStringLiteral("#panel { background: #123456; }"));
  auto* column = new QVBoxLayout(&panel);
  column->setContentsMargins(0, 0, 0, 0);
  auto* strip = new QuestionNumberStrip([](int) {}, &panel);
  column->addWidget(strip);
  panel.resize(6 * QuestionBox::kSize, QuestionBox::kSize);
  strip->setTiles(QList<bool>(4, false), 0);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  const QImage shot = panel.grab().toImage();
  const QRect row(strip->widget()->mapTo(&panel, QPoint(0, 0)), strip->widget()->size());
  int panelPixels = 0;
  for (int y = row.top(); y <= row.bottom(); ++y)
    for (int x = row.left(); x <= row.right(); ++x) panelPixels += shot.pixelColor(x, y) == QColor(0x123456);
  EXPECT_GT(panelPixels, row.width() * row.height() / 10) << "the row paints over the panel";
}

}  // namespace question_number_strip_test
