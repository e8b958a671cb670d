// The line chart: ticks chosen from the data, points on the pixels their values give, an empty
// series without a line, the move to a new series on an injected clock, the tooltip, and both
// looks rendered to <build>/gallery/ and looked at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QVBoxLayout>

#include "core/common/widgets/chart/line_chart.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/theme/app_theme.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace line_chart_test {

using Range = LineChart::Range;

struct RangeCase {
  double min, max;
  int ticks;
  bool whole;
  Range expected;
};

// How many pixels of the image are the colour (or nearly: anti-aliased edges differ).
int pixelsOf(const QImage& image, const QColor& colour) {
  int found = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) <
          12)
        ++found;
    }
  return found;
}

QImage render(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32);
  image.fill(kitTheme(&widget).card());
  widget.render(&image);
  return image;
}

TEST(LineChartTest, TicksFallOnRoundNumbersAroundTheData) {
  const RangeCase cases[] = {
      {0, 100, 6, true, {0, 100, 20}},
      {1, 5, 5, true, {1, 5, 1}},
      {40, 83, 5, true, {40, 90, 10}},
      {50, 50, 5, true, {49, 51, 1}},  // one value: a small span around it
      {1, 3, 5, true, {1, 3, 1}},      // exam numbers never step by halves
      {0.2, 0.9, 5, false, {0.2, 1.0, 0.2}},
      {1, 2000, 10, true, {0, 2000, 200}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    const Range got = LineChart::niceRange(c.min, c.max, c.ticks, c.whole);
    EXPECT_DOUBLE_EQ(got.min, c.expected.min);
    EXPECT_DOUBLE_EQ(got.max, c.expected.max);
    EXPECT_DOUBLE_EQ(got.step, c.expected.step);
  }
}

// Known size and range: each point's dot is drawn where its value puts it, in the series colour.
TEST(LineChartTest, PointsLandOnTheirPixels) {
  LineChart chart(288, nullptr, [] { return qint64(0); });
  chart.setAxisTitles(QStringLiteral("Exams"), QStringLiteral("Score (%)"));
  chart.resize(400, 288);
  const QList<QPointF> points{{1, 0}, {3, 50}, {5, 100}};
  chart.setPoints(points);
  EXPECT_EQ(chart.shownPoints(), points);  // a first series shows at once
  EXPECT_EQ(chart.yRange(), (Range{0, 100, 20}));
  EXPECT_EQ(chart.xRange(), (Range{0, 6, 2}));
  const QRectF plot = chart.plotArea();
  EXPECT_EQ(chart.pixelFor({0, 0}), plot.bottomLeft());
  EXPECT_EQ(chart.pixelFor({6, 100}), plot.topRight());
  EXPECT_EQ(chart.pixelFor({3, 50}), plot.center());

  const QImage image = render(chart);
  const QColor series = kitTheme(&chart).brandOnCard();
  for (const QPointF& point : points) {
    const QPoint at = chart.pixelFor(point).toPoint();
    SCOPED_TRACE(testing::Message() << point.x() << "," << point.y());
    EXPECT_EQ(image.pixelColor(at), series);
  }
  // Halfway between two grid lines and far from the line: only the background.
  EXPECT_NE(image.pixelColor(chart.pixelFor({5, 30}).toPoint()), series);
}

TEST(LineChartTest, AnEmptySeriesDrawsNoLine) {
  LineChart chart(288, nullptr, [] { return qint64(0); });
  chart.resize(400, 288);
  chart.setPoints({{1, 20}, {2, 80}});
  ASSERT_GT(pixelsOf(render(chart), kitTheme(&chart).brandOnCard()), 20);
  chart.setPoints({});
  EXPECT_TRUE(chart.shownPoints().isEmpty());
  EXPECT_EQ(pixelsOf(render(chart), kitTheme(&chart).brandOnCard()), 0);
  // The grid stays, over a default span.
  EXPECT_EQ(chart.yRange(), (Range{0, 100, 20}));
}

// What a line covers in each pixel column: its points in the column, and where it crosses the
// column's edges; nothing for a series whose x falls back.
TEST(LineChartTest, ColumnSpansHoldWhatTheLineCoversInEachColumn) {
  using Span = LineChart::ColumnSpan;
  struct Case {
    const char* what;
    QPolygonF line;
    qreal column;
    std::vector<Span> expected;
  };
  const Case cases[] = {
      {"two points in one column", QPolygonF{{{2.1, 40}, {2.6, 10}}}, 1, {{2, 10, 40, false}}},
      {"a segment across four columns",
       QPolygonF{{{0.5, 0}, {3.5, 30}}},
       1,
       {{0, 0, 5, false}, {1, 5, 15, false}, {2, 15, 25, false}, {3, 25, 30, false}}},
      {"a zigzag inside one column reaches its highest and lowest point",
       QPolygonF{{{5.0, 50}, {5.2, 90}, {5.4, 10}, {5.6, 60}}},
       1,
       {{5, 10, 90, false}}},
      {"half-pixel columns (a 200 % screen)",
       QPolygonF{{{1.0, 0}, {2.0, 20}}},
       0.5,
       {{1, 0, 10, false}, {1.5, 10, 20, false}, {2, 20, 20, false}}},
      {"x falling back", QPolygonF{{{3, 0}, {2, 10}}}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Span> got = LineChart::columnSpans(c.line, c.column);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_DOUBLE_EQ(got[i].left, c.expected[i].left) << "column " << i;
      EXPECT_NEAR(got[i].top, c.expected[i].top, 1e-9) << "column " << i;
      EXPECT_NEAR(got[i].bottom, c.expected[i].bottom, 1e-9) << "column " << i;
    }
  }
}

// 2,000 points over a few hundred pixels: painted column by column, the line covers what the same
// points drawn segment by segment with the 2 px pen cover, and reaches at most a pixel beyond.
TEST(LineChartTest, ADenseSeriesPaintsWhatItsSegmentsWould) {
  LineChart chart(288, nullptr, [] { return qint64(0); });
  chart.resize(600, 288);
  QList<QPointF> points;
  for (int i = 0; i < 2000; ++i) points.append({double(i + 1), double((i * 37) % 101) * (i < 1000 ? 1 : 0.3)});
  chart.setPoints(points);
  const QImage painted = render(chart);

  QImage segments(chart.size(), QImage::Format_ARGB32);
  segments.fill(kitTheme(&chart).card());
  {
    QPainter p(&segments);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kitTheme(&chart).brandOnCard(), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    for (qsizetype i = 1; i < points.size(); ++i)
      p.drawLine(QLineF(chart.pixelFor(points[i - 1]), chart.pixelFor(points[i])));
  }
  // How much of a pixel the line covers, from its colour between the card's and the line's.
  const QColor series = kitTheme(&chart).brandOnCard();
  const QColor card = kitTheme(&chart).card();
  const auto span = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
  };
  const auto coverage = [&](const QImage& image, int x, int y) {
    return double(span(image.pixelColor(x, y), card)) / span(series, card);
  };
  // Anti-aliased edges differ by part of a pixel: a pixel counts as missed only when the segments
  // cover it whole and the columns less than half, as beyond only when the columns cover it whole
  // and the segments touch nothing around it.
  const QRect plot = chart.plotArea().toAlignedRect();
  int missed = 0, beyond = 0, covered = 0;
  for (int y = plot.top(); y <= plot.bottom(); ++y)
    for (int x = plot.left(); x <= plot.right(); ++x) {
      const bool whole = coverage(segments, x, y) > 0.9;
      covered += whole;
      if (whole && coverage(painted, x, y) < 0.5) ++missed;
      if (!whole && coverage(painted, x, y) > 0.9) {
        bool touched = false;
        for (int dy = -1; dy <= 1 && !touched; ++dy)
          for (int dx = -1; dx <= 1 && !touched; ++dx)
            touched = segments.rect().contains(x + dx, y + dy) && coverage(segments, x + dx, y + dy) > 0.3;
        if (!touched) ++beyond;
      }
    }
  ASSERT_GT(covered, 10000);
  EXPECT_EQ(missed, 0);
  EXPECT_LT(beyond, covered / 100);
}

// A new series moves in linearly over 150 ms of the chart's clock, and no further.
TEST(LineChartTest, ChangesMoveInOverAHundredAndFiftyMilliseconds) {
  qint64 now = 1000;
  LineChart chart(288, nullptr, [&now] { return now; });
  chart.resize(400, 288);
  chart.setPoints({{1, 0}, {2, 0}});
  now += LineChart::kAnimationMs;
  chart.advance();
  ASSERT_FALSE(chart.isAnimating());

  chart.setPoints({{1, 100}, {2, 50}, {3, 40}});
  EXPECT_TRUE(chart.isAnimating());
  struct Step {
    qint64 after;
    QList<QPointF> shown;
    bool running;
  };
  const Step steps[] = {
      {0, {{1, 0}, {2, 0}, {3, 0}}, true},         // a new point rises from the old series' last height
      {75, {{1, 50}, {2, 25}, {3, 20}}, true},     // halfway in time, halfway in value
      {150, {{1, 100}, {2, 50}, {3, 40}}, false},  // there, and the frames stop
      {400, {{1, 100}, {2, 50}, {3, 40}}, false},
  };
  const qint64 start = now;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.after);
    now = start + step.after;
    chart.advance();
    EXPECT_EQ(chart.shownPoints(), step.shown);
    EXPECT_EQ(chart.isAnimating(), step.running);
  }
}

TEST(LineChartTest, HoveringAPointShowsItsValues) {
  LineChart chart(288, nullptr, [] { return qint64(0); });
  chart.setTooltipFormat(QStringLiteral("Exam %1: %2%"));
  chart.resize(400, 288);
  chart.setPoints({{1, 40}, {2, 75}, {3, 60}});
  const auto move = [&chart](QPointF to) {
    QMouseEvent event(QEvent::MouseMove, to, chart.mapToGlobal(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &event);
  };
  move(chart.pixelFor({2, 75}) + QPointF(3, -2));
  ASSERT_EQ(chart.hoveredIndex(), 1);
  EXPECT_EQ(chart.tooltipText(1), QStringLiteral("Exam 2: 75%"));
  move(chart.plotArea().topLeft() + QPointF(2, 2));
  EXPECT_FALSE(chart.hoveredIndex().has_value());
}

TEST(LineChartTest, GalleryLightAndDark) {
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/gallery");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QPalette appPalette = QApplication::palette();
  std::vector<LookFinding> findings;
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    for (const bool empty : {false, true}) {
      QWidget frame;
      frame.setPalette(theme.palette);
      frame.setStyleSheet(theme.styleSheet);
      frame.setAutoFillBackground(true);
      auto* column = new QVBoxLayout(&frame);
      column->setContentsMargins(24, 24, 24, 24);
      auto* chart = new LineChart(288, &frame, [] { return qint64(0); });
      chart->setAxisTitles(QStringLiteral("Exams"), QStringLiteral("Score (%)"));
      chart->setTooltipFormat(QStringLiteral("Exam %1: %2%"));
      column->addWidget(chart);
      frame.resize(640, 340);
      frame.show();
      QList<QPointF> points;
      const double scores[] = {35, 52, 48, 66, 71, 58, 80, 77};
      if (!empty)
        for (int i = 0; i < 8; ++i) points.append({double(i + 1), scores[i]});
      chart->setPoints(points);
      if (!empty) {
        const QPointF at = chart->pixelFor(points[4]);
        QMouseEvent event(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(chart, &event);
      }
      ASSERT_TRUE(settled(&frame));
      const QString name = QStringLiteral("line_chart%1_%2").arg(empty ? "_empty" : "", dark ? "dark" : "light");
      EXPECT_TRUE(frame.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
      for (LookFinding found : lookCheck(&frame)) {
        found.detail += QStringLiteral(", ") + name;
        findings.push_back(found);
      }
    }
  }
  QApplication::setPalette(appPalette);
  EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
}

}  // namespace line_chart_test
