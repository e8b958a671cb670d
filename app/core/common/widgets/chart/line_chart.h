#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QTimer;

// A line chart of one series of (x, y) points: the line with its dots on a light grid, axis
// titles, tick labels chosen from the data's range and a tooltip on the point under the mouse.
// A new series moves in from the one shown over 150 ms on a linear curve.
class LineChart : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAnimationMs = 150;
  // Dots are left out where points lie closer than this: they would only blot the line.
  static constexpr qreal kMinDotSpacing = 6;

  // Milliseconds on a clock that only moves forward; tests pass one they move themselves.
  using Clock = std::function<qint64()>;

  // One axis: its ends and the distance between its ticks.
  struct Range {
    double min = 0;
    double max = 1;
    double step = 1;
    bool operator==(const Range&) const = default;
  };

  explicit LineChart(int height, QWidget* parent = nullptr, Clock clock = {});

  // The series to show; the chart moves to it from what it shows now.
  void setPoints(QList<QPointF> points);
  const QList<QPointF>& points() const { return target_; }
  // The series as drawn at the clock's time of the last advance.
  const QList<QPointF>& shownPoints() const { return shown_; }
  bool isAnimating() const { return animating_; }
  // Brings the drawn series to the clock's time; the frame timer calls it while a change runs.
  void advance();

  void setAxisTitles(QString xTitle, QString yTitle);
  QString xTitle() const { return xTitle_; }
  QString yTitle() const { return yTitle_; }
  // The tooltip's text, with %1 for x and %2 for y.
  void setTooltipFormat(QString format) { tooltipFormat_ = std::move(format); }
  QString tooltipText(int index) const;

  // The axes for the series: ticks at round numbers around the data, whole steps when every
  // value is whole. Without points, 0 to 5 across and 0 to 100 up.
  Range xRange() const;
  Range yRange() const;
  // The rectangle the grid fills, and where a value lands in it, in the widget's pixels.
  QRectF plotArea() const;
  QPointF pixelFor(QPointF value) const;
  // The point under the mouse, whose tooltip is shown.
  std::optional<int> hoveredIndex() const { return hovered_; }

  // What a line through `line` (pixels, x never falling) covers in each column `column` wide
  // that it crosses: from the column's left edge, its top and bottom. None for a line whose x falls.
  struct ColumnSpan {
    qreal left = 0;
    qreal top = 0;
    qreal bottom = 0;
    bool empty = true;
  };
  static std::vector<ColumnSpan> columnSpans(const QPolygonF& line, qreal column);

  // Round ticks over [min, max] with at most about `maxTicks` of them.
  static Range niceRange(double min, double max, int maxTicks, bool whole);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  struct Layout {
    QRectF plot;
    Range x, y;
  };
  Layout layoutFor(const QSize& size) const;
  static QPointF toPixel(const Layout& layout, QPointF value);
  static QString tickText(double value, double step);
  void hoverAt(QPointF position);

  Clock clock_;
  QTimer* frames_;
  QList<QPointF> from_;
  QList<QPointF> target_;
  QList<QPointF> shown_;
  qint64 startedAt_ = 0;
  bool animating_ = false;
  QString xTitle_;
  QString yTitle_;
  QString tooltipFormat_ = QStringLiteral("%1, %2");
  std::optional<int> hovered_;
};
