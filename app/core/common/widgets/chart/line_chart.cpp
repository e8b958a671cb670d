/*
 * Draws one series over a grid and moves it to each new series by the clock. setPoints() fixes
 * where the motion starts and ends, advance() sets shown_ for the current time and asks for a
 * repaint, and paintEvent() draws shown_. Axes, tooltip text and hit tests come from target_
 * instead, so they take their final values as soon as a series is set. The layout is not stored:
 * layoutFor() works it out from the size, titles and points on each call, so painting and hit
 * testing agree without any refresh after a change.
 */
#include "core/common/widgets/chart/line_chart.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/common/widgets/furniture/kit_theme.h"

namespace {

constexpr qreal kTop = 14;
constexpr qreal kRight = 18;
constexpr qreal kTickGap = 6;
constexpr qreal kTitleGap = 8;
constexpr qreal kDotRadius = 3.5;
constexpr qreal kHoverReach = 16;

// The timer starts on the first call and is shared by the charts that use this default. Only
// differences between readings matter, so the starting point is free.
qint64 steadyMilliseconds() {
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

// 1, 2, 5 or 10 times a power of ten, near `value`: rounded, or the next up.
double niceNumber(double value, bool round) {
  // The value must be above zero for the logarithm. For 23 the exponent is 1 and the fraction 2.3,
  // so rounding gives 20 and the next up gives 50.
  const double exponent = std::floor(std::log10(value));
  const double fraction = value / std::pow(10.0, exponent);
  double nice = 10;
  if (round) {
    nice = fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10;
  } else {
    nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
  }
  return nice * std::pow(10.0, exponent);
}

bool allWhole(const QList<QPointF>& points, bool alongX) {
  return std::all_of(points.begin(), points.end(), [alongX](const QPointF& p) {
    const double v = alongX ? p.x() : p.y();
    return v == std::floor(v);
  });
}

QFont labelFont(const QWidget* widget) {
  QFont font = widget->font();
  font.setPixelSize(11);
  return font;
}

QFont titleFont(const QWidget* widget) {
  QFont font = widget->font();
  font.setPixelSize(12);
  font.setWeight(QFont::Medium);
  return font;
}

}  // namespace

// An empty Clock falls back to the steady one, so clock_ can be called without a test.
LineChart::LineChart(int height, QWidget* parent, Clock clock)
    : QWidget(parent), clock_(clock ? std::move(clock) : Clock(steadyMilliseconds)), frames_(new QTimer(this)) {
  setObjectName(QStringLiteral("LineChart"));
  setFixedHeight(height);
  setMinimumWidth(200);
  // Without tracking, Qt reports mouse moves only while a button is held, and hovering would show
  // no tooltip.
  setMouseTracking(true);
  frames_->setInterval(16);
  connect(frames_, &QTimer::timeout, this, &LineChart::advance);
}

void LineChart::setPoints(QList<QPointF> points) {
  // Starting from what is drawn, not from the old target, lets a change that comes in mid-motion
  // carry on without a jump.
  from_ = shown_;
  target_ = std::move(points);
  // The index belongs to the old series and may lie past the end of the new one.
  hovered_.reset();
  startedAt_ = clock_();
  animating_ = true;
  // Points the old series lacks rise from its last height (or appear where they are).
  while (from_.size() > target_.size()) from_.removeLast();
  const std::optional<double> lastHeight = from_.isEmpty() ? std::nullopt : std::optional(from_.last().y());
  for (qsizetype i = from_.size(); i < target_.size(); ++i)
    from_.append(QPointF(target_[i].x(), lastHeight.value_or(target_[i].y())));
  // Called before the timer starts so that shown_ has the new length at once. It may also finish
  // the motion if the clock has already run far enough, and then no timer is needed.
  advance();
  if (animating_) frames_->start();
}

void LineChart::advance() {
  if (!animating_) return;
  // Halfway, at 75 ms, t is 0.5 and a point going from height 10 to 20 is drawn at 15. A late
  // frame is clamped to 1, so a point never overshoots.
  const double t = std::clamp(double(clock_() - startedAt_) / kAnimationMs, 0.0, 1.0);
  if (t >= 1.0) {
    // Copies the target instead of blending, so the series ends on its exact values.
    shown_ = target_;
    animating_ = false;
    frames_->stop();
  } else {
    shown_.resize(target_.size());
    for (qsizetype i = 0; i < target_.size(); ++i) shown_[i] = from_[i] + (target_[i] - from_[i]) * t;
  }
  update();
}

void LineChart::setAxisTitles(QString xTitle, QString yTitle) {
  xTitle_ = std::move(xTitle);
  yTitle_ = std::move(yTitle);
  update();
}

QString LineChart::tooltipText(int index) const {
  if (index < 0 || index >= target_.size()) return {};
  const Layout layout = layoutFor(size());
  // Values are written with as many decimals as the ticks of their axis, and come from the target
  // even while the line still moves.
  return tooltipFormat_.arg(tickText(target_[index].x(), layout.x.step), tickText(target_[index].y(), layout.y.step));
}

LineChart::Range LineChart::niceRange(double min, double max, int maxTicks, bool whole) {
  // An infinite or NaN end has no usable ticks, so the default axis from 0 to 1 is returned.
  if (!std::isfinite(min) || !std::isfinite(max)) return {};
  if (max < min) std::swap(min, max);
  if (max == min) {
    // A single value sits in the middle of a small span around it.
    min -= 1;
    max += 1;
  }
  // At least two ticks, since the step below divides by maxTicks - 1.
  maxTicks = std::max(2, maxTicks);
  // For 3 to 47 with 6 ticks, the span 44 goes up to 50, the step is 50 / 5 = 10, and the ends
  // move outwards to 0 and 50.
  const double span = niceNumber(max - min, false);
  double step = niceNumber(span / (maxTicks - 1), true);
  // Whole data gets no fractional ticks: 1 to 3 with 6 ticks would give a step of 0.5, which
  // becomes 1.
  if (whole) step = std::max(1.0, std::round(step));
  return Range{std::floor(min / step) * step, std::ceil(max / step) * step, step};
}

LineChart::Range LineChart::xRange() const { return layoutFor(size()).x; }
LineChart::Range LineChart::yRange() const { return layoutFor(size()).y; }
QRectF LineChart::plotArea() const { return layoutFor(size()).plot; }

QPointF LineChart::pixelFor(QPointF value) const { return toPixel(layoutFor(size()), value); }

// Each range must have its max above its min, or the division fails. The y axis is turned over
// because widget pixels grow downwards: with 0 to 50 on a plot from 14 to 214, the value 25 lands
// at 214 - 100 = 114.
QPointF LineChart::toPixel(const Layout& layout, QPointF value) {
  const double x = (value.x() - layout.x.min) / (layout.x.max - layout.x.min);
  const double y = (value.y() - layout.y.min) / (layout.y.max - layout.y.min);
  return {layout.plot.left() + x * layout.plot.width(), layout.plot.bottom() - y * layout.plot.height()};
}

QString LineChart::tickText(double value, double step) {
  // Enough decimals to tell neighbouring ticks apart: a step of 0.5 gets one and 0.02 gets two,
  // with six as the limit.
  const int decimals = step >= 1 ? 0 : std::clamp(int(std::ceil(-std::log10(step))), 1, 6);
  return QString::number(value, 'f', decimals);
}

// The order matters: the plot's height decides the y ticks, the widest y label decides the left
// margin, and only then are the plot's width and the x ticks known.
LineChart::Layout LineChart::layoutFor(const QSize& size) const {
  const QFontMetricsF labels(labelFont(this));
  const QFontMetricsF titles(titleFont(this));
  Layout layout;
  const qreal bottom = labels.height() + kTickGap + (xTitle_.isEmpty() ? 0 : titles.height() + kTitleGap) + 4;
  const qreal plotHeight = std::max<qreal>(1, size.height() - kTop - bottom);
  // Fixed axes stand in for an empty series, because minmax_element() would return end iterators
  // that must not be read.
  if (target_.isEmpty()) {
    layout.y = Range{0, 100, 20};
  } else {
    const auto [low, high] = std::minmax_element(target_.begin(), target_.end(),
                                                 [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    // Allows about one tick per 40 px of height, so a plot 240 px high asks for 6; the x axis
    // below uses 70 px, as its labels lie side by side.
    layout.y = niceRange(low->y(), high->y(), std::max(2, int(plotHeight / 40)), allWhole(target_, false));
  }
  qreal labelWidth = 0;
  // Half a step of slack keeps the last tick when repeated addition ends slightly above max. The
  // loops that draw the grid use the same bound, so each label drawn was measured here.
  for (double v = layout.y.min; v <= layout.y.max + layout.y.step / 2; v += layout.y.step)
    labelWidth = std::max(labelWidth, labels.horizontalAdvance(tickText(v, layout.y.step)));
  const qreal left = 4 + (yTitle_.isEmpty() ? 0 : titles.height() + kTitleGap) + labelWidth + kTickGap;
  const qreal plotWidth = std::max<qreal>(1, size.width() - left - kRight);
  layout.plot = QRectF(left, kTop, plotWidth, plotHeight);
  if (target_.isEmpty()) {
    layout.x = Range{0, 5, 1};
  } else {
    const auto [low, high] = std::minmax_element(target_.begin(), target_.end(),
                                                 [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    layout.x = niceRange(low->x(), high->x(), std::max(2, int(plotWidth / 70)), allWhole(target_, true));
  }
  return layout;
}

std::vector<LineChart::ColumnSpan> LineChart::columnSpans(const QPolygonF& line, qreal column) {
  std::vector<ColumnSpan> spans;
  if (line.size() < 2 || column <= 0) return spans;
  for (qsizetype i = 1; i < line.size(); ++i)
    if (line[i].x() < line[i - 1].x()) return spans;  // only a series that runs left to right
  // Columns lie on multiples of the column width, not at the line's start. With a width of 1, a
  // line from 10.4 to 12.7 has first = 10 and three spans, at 10, 11 and 12.
  const double first = std::floor(line.first().x() / column);
  const auto index = [&](double x) { return static_cast<std::size_t>(std::floor(x / column) - first); };
  spans.resize(index(line.last().x()) + 1);
  for (std::size_t k = 0; k < spans.size(); ++k) spans[k].left = (first + double(k)) * column;
  // Widens a span to take in y. The first y sets both ends, so the zeros a new span starts with
  // never count.
  const auto note = [&](std::size_t k, qreal y) {
    ColumnSpan& span = spans[k];
    span.top = span.empty ? y : std::min(span.top, y);
    span.bottom = span.empty ? y : std::max(span.bottom, y);
    span.empty = false;
  };
  for (qsizetype i = 1; i < line.size(); ++i) {
    const QPointF a = line[i - 1];
    const QPointF b = line[i];
    const std::size_t from = index(a.x());
    const std::size_t to = index(b.x());
    note(from, a.y());
    note(to, b.y());
    // Where the segment crosses a column's edge it lies in both columns.
    for (std::size_t k = from + 1; k <= to; ++k) {
      const qreal edge = spans[k].left;
      // This runs only when the segment reaches a later column, so b.x() is above a.x() and the
      // division is sound; a vertical segment is covered by the two notes above. From (10, 0) to
      // (12, 8) with columns 1 wide, the edge at 11 gives 4 and the one at 12 gives 8.
      const qreal y = a.y() + (edge - a.x()) / (b.x() - a.x()) * (b.y() - a.y());
      note(k - 1, y);
      note(k, y);
    }
  }
  std::erase_if(spans, [](const ColumnSpan& span) { return span.empty; });
  return spans;
}

void LineChart::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  const Layout layout = layoutFor(size());
  const QRectF plot = layout.plot;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont labels = labelFont(this);
  const QFontMetricsF labelMetrics(labels);
  p.setFont(labels);
  const auto xPixel = [&](double x) { return toPixel(layout, QPointF(x, layout.y.min)).x(); };
  const auto yPixel = [&](double y) { return toPixel(layout, QPointF(layout.x.min, y)).y(); };

  // The grid and its tick labels.
  const QColor grid = theme.divider();
  const QColor text = theme.roles.mutedText;
  for (double v = layout.y.min; v <= layout.y.max + layout.y.step / 2; v += layout.y.step) {
    // A line one pixel wide is sharp under anti-aliasing only when centred on a pixel, hence the
    // rounding and the half.
    const qreal y = std::round(yPixel(v)) + 0.5;
    p.setPen(QPen(grid, 1));
    p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    p.setPen(text);
    p.drawText(QRectF(0, y - labelMetrics.height() / 2, plot.left() - kTickGap, labelMetrics.height()),
               Qt::AlignRight | Qt::AlignVCenter, tickText(v, layout.y.step));
  }
  for (double v = layout.x.min; v <= layout.x.max + layout.x.step / 2; v += layout.x.step) {
    const qreal x = std::round(xPixel(v)) + 0.5;
    p.setPen(QPen(grid, 1));
    p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    p.setPen(text);
    p.drawText(QRectF(x - 40, plot.bottom() + kTickGap, 80, labelMetrics.height()), Qt::AlignHCenter | Qt::AlignTop,
               tickText(v, layout.x.step));
  }

  // The axis titles: the x title under its labels, the y title turned up the left side.
  const QFont titles = titleFont(this);
  const QFontMetricsF titleMetrics(titles);
  p.setFont(titles);
  p.setPen(theme.roles.secondaryText);
  if (!xTitle_.isEmpty()) {
    const qreal top = plot.bottom() + kTickGap + labelMetrics.height() + kTitleGap;
    p.drawText(QRectF(plot.left(), top, plot.width(), titleMetrics.height()), Qt::AlignCenter, xTitle_);
  }
  if (!yTitle_.isEmpty()) {
    p.save();
    // After the turn, x runs up the widget and y to the right, so the box is centred on the plot's
    // height and the text fills the strip that layoutFor() left from x = 4.
    p.translate(4, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), titleMetrics.height()), Qt::AlignCenter, yTitle_);
    p.restore();
  }

  if (shown_.isEmpty()) return;
  // The series, kept inside the grid while it moves.
  p.save();
  // The axes already fit the new series, so moving points can lie outside them. The margin leaves
  // room for whole dots on the plot's edge.
  p.setClipRect(plot.adjusted(-kDotRadius - 1, -kDotRadius - 1, kDotRadius + 1, kDotRadius + 1));
  QPolygonF line;
  line.reserve(shown_.size());
  for (const QPointF& point : shown_) line.append(toPixel(layout, point));
  // The brand red as it reads on cards: the seed in the light look, a lighter red in the dark.
  const QColor series = theme.brandOnCard();
  // Segment by segment with flat caps: one wide polyline that zigzags is stroked as a single
  // self-crossing outline, and round caps are curves, both far dearer to Qt (2,000 points took
  // 950 ms as a polyline, 60 ms with round caps, under 8 ms so). The dots cover the joins; where
  // points are too close for dots the joins are under a pixel.
  // Where points lie closer than a pixel column, the segments cover one another many times over
  // and each long one still costs its full anti-aliased outline: the line is then painted as what
  // it covers, column by column: under half the work for the same picture.
  const qreal column = 1.0 / std::max<qreal>(1, p.device()->devicePixelRatioF());
  // The test uses the average distance between points: 2,000 points across 500 px are about 0.25
  // px apart, below a column of 1 px, so columns are painted.
  const std::vector<LineChart::ColumnSpan> spans =
      line.size() > 1 && std::abs(line.last().x() - line.first().x()) / (line.size() - 1) < column
          ? LineChart::columnSpans(line, column)
          : std::vector<LineChart::ColumnSpan>{};
  // No spans means either that the points are far enough apart or that x falls somewhere; both are
  // drawn as segments.
  if (!spans.empty()) {
    p.setPen(Qt::NoPen);
    p.setBrush(series);
    // The pen's 2 px, centred on the column like a vertical stroke: half a pixel on each side.
    for (const LineChart::ColumnSpan& span : spans)
      p.drawRect(QRectF(span.left + column / 2 - 1, span.top - 1, 2, span.bottom - span.top + 2));
  } else {
    p.setPen(QPen(series, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QList<QLineF> segments;
    segments.reserve(line.size());
    for (qsizetype i = 1; i < line.size(); ++i) segments.append(QLineF(line[i - 1], line[i]));
    p.drawLines(segments);
  }
  // Average pixels between points: across 400 px, 21 points are 20 apart and get dots, while 101
  // are 4 apart and get none. A single point counts as far enough apart, since its dot is all
  // there is to see.
  const qreal spacing = line.size() > 1 ? plot.width() / (layout.x.max - layout.x.min) *
                                              std::abs(shown_.last().x() - shown_.first().x()) / (line.size() - 1)
                                        : kMinDotSpacing;
  if (spacing >= kMinDotSpacing) {
    p.setPen(Qt::NoPen);
    p.setBrush(series);
    for (const QPointF& dot : line) p.drawEllipse(dot, kDotRadius, kDotRadius);
  }
  p.restore();

  // The hovered point's tooltip, kept inside the chart.
  if (!hovered_ || *hovered_ >= line.size()) return;
  // The ring follows the drawn point, so it moves with the line during a change.
  const QPointF at = line[*hovered_];
  p.setPen(QPen(theme.card(), 2));
  p.setBrush(series);
  p.drawEllipse(at, kDotRadius + 2, kDotRadius + 2);
  const QString tip = tooltipText(*hovered_);
  p.setFont(labels);
  const QSizeF box(labelMetrics.horizontalAdvance(tip) + 16, labelMetrics.height() + 10);
  QRectF bubble(at.x() - box.width() / 2, at.y() - box.height() - 10, box.width(), box.height());
  // Without room above the point, the bubble goes below it.
  if (bubble.top() < 0) bubble.moveTop(at.y() + 10);
  // The inner max keeps the upper bound from falling below zero when the bubble is wider than the
  // chart, as std::clamp needs ordered bounds.
  bubble.moveLeft(std::clamp(bubble.left(), 0.0, std::max(0.0, width() - bubble.width())));
  p.setPen(Qt::NoPen);
  p.setBrush(theme.colorScheme.inverseSurface);
  p.drawRoundedRect(bubble, 6, 6);
  p.setPen(theme.colorScheme.onInverseSurface);
  p.drawText(bubble, Qt::AlignCenter, tip);
}

void LineChart::hoverAt(QPointF position) {
  const Layout layout = layoutFor(size());
  std::optional<int> nearest;
  // Distances are compared squared, so no root is needed: the reach of 16 px becomes 256. A point
  // further away never counts.
  qreal best = kHoverReach * kHoverReach;
  for (qsizetype i = 0; i < target_.size(); ++i) {
    const QPointF d = toPixel(layout, target_[i]) - position;
    const qreal distance = QPointF::dotProduct(d, d);
    // On a tie the later point wins, which is also the one painted on top.
    if (distance <= best) {
      best = distance;
      nearest = int(i);
    }
  }
  // Most moves stay on the same point or on none, and need no repaint.
  if (nearest == hovered_) return;
  hovered_ = nearest;
  update();
}

void LineChart::mouseMoveEvent(QMouseEvent* event) { hoverAt(event->position()); }

void LineChart::leaveEvent(QEvent*) {
  if (!hovered_) return;
  hovered_.reset();
  update();
}
