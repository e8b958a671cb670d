/*
 * Shows the exam figures as a scrollable column of cards with the score chart last. Each change
 * signal of the exam state holder leads to onChanged, which clears the old figures and, when the
 * new state carries performance figures, copies them, has the page's builder fill the column and
 * appends the chart box. One chart widget serves every rebuild, so it is taken out of the old
 * content before that is deleted and put into the new box afterwards.
 */
#include "features/test/presentation/pages/performance/performance_statistics.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/chart/line_chart.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"

namespace performance {

// Keeps the order of the log: exam number 3 with a percentage of 65 becomes the point (3, 65), and
// an empty log gives an empty list.
QList<QPointF> createLineChartData(const QList<LineChartPoint>& chartPoints) {
  QList<QPointF> points;
  points.reserve(chartPoints.size());
  for (const LineChartPoint& point : chartPoints) points.append(QPointF(point.number, point.percentageScore));
  return points;
}

QFrame* titledBox(const QString& title, const QString& name, QWidget* parent) {
  auto* box = new QFrame(parent);
  box->setObjectName(name);
  box->setProperty("card", true);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(12);
  auto* heading = new QLabel(title, box);
  heading->setObjectName(name + QStringLiteral("Title"));
  heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; border: none;"));
  column->addWidget(heading);
  return box;
}

LineChart* performanceChart(QWidget* parent) {
  auto* chart = new LineChart(kChartHeight, parent);
  chart->setObjectName(QStringLiteral("performanceChart"));
  chart->setAxisTitles(QStringLiteral("Exams"), QStringLiteral("Score (%)"));
  chart->setTooltipFormat(QStringLiteral("Exam %1: %2%"));
  return chart;
}

PerformanceStatistics::PerformanceStatistics(std::shared_ptr<ExamCubitCubit> exam, Builder build, QWidget* parent)
    : QWidget(parent), exam_(std::move(exam)), build_(std::move(build)), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("performanceStatistics"));
  column_->setContentsMargins(0, 0, 0, 0);
  chart_ = performanceChart(this);
  chart_->hide();
  // Figures already held belong to whoever asked before (another page, another system user):
  // the part waits for the states its page's request brings.
  connect(exam_.get(), &StateNotifier::changed, this, &PerformanceStatistics::onChanged);
}

void PerformanceStatistics::onChanged() {
  const ExamCubitState& state = exam_->state();
  // Returning before the counter rises keeps renderCount_ to the states that cleared or rebuilt
  // the part.
  if (std::holds_alternative<ExamCorrectionLoaded>(state)) return;
  ++renderCount_;
  // The chart outlives the figures around it.
  chart_->hide();
  // Until now the chart is a child of the old chart box, and deleting the content would delete it
  // too and leave chart_ dangling.
  chart_->setParent(this);
  if (content_) delete content_.data();
  shown_.reset();
  const auto* loaded = std::get_if<ExamPerformanceLoaded>(&state);
  if (!loaded) return;
  // A copy, so shown() does not depend on the holder keeping this state.
  shown_ = loaded->performance;
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("performanceScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget(scroll);
  inner->setObjectName(QStringLiteral("performanceContent"));
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 12, 16);
  column->setSpacing(16);
  build_(*shown_, column, inner);
  QFrame* chartBox = titledBox(QStringLiteral("Performance Chart"), QStringLiteral("performanceChartBox"), inner);
  chartBox->layout()->addWidget(chart_);
  chart_->setPoints(createLineChartData(shown_->chartPoints));
  // The chart was hidden explicitly above, so showing its new box would not bring it back.
  chart_->show();
  column->addWidget(chartBox);
  column->addStretch(1);
  scroll->setWidget(inner);
  content_ = scroll;
  column_->addWidget(scroll);
}

}  // namespace performance
