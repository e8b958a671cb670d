#pragma once

// What the two performance pages share: the chart's points, its box, and the statistics part
// that follows the exam state holder.

#include <QFrame>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "features/test/domain/entities/exam_performance.h"

class ExamCubitCubit;
class LineChart;
class QVBoxLayout;

namespace performance {

inline constexpr int kChartHeight = 288;

// One chart point per logged exam: x its number, y its percentage.
QList<QPointF> createLineChartData(const QList<LineChartPoint>& chartPoints);

// An outlined box with its title on top; its layout is a column.
QFrame* titledBox(const QString& title, const QString& name, QWidget* parent);

// The line chart of the exam log, 288 high, with its axis titles and tooltip.
LineChart* performanceChart(QWidget* parent);

// The statistics part of a performance page: empty until the exam state holder publishes after the
// page was made, then empty while it holds another kind of state, built anew from each
// ExamPerformanceLoaded, and left as it is on a correction state (a return from a correction keeps
// the figures). `build` fills the column.
class PerformanceStatistics : public QWidget {
  Q_OBJECT

 public:
  using Builder = std::function<void(const ExamPerformance&, QVBoxLayout*, QWidget*)>;

  PerformanceStatistics(std::shared_ptr<ExamCubitCubit> exam, Builder build, QWidget* parent);

  // The figures on screen; null while the part is empty.
  QWidget* content() const { return content_; }
  const ExamPerformance* shown() const { return shown_ ? &*shown_ : nullptr; }
  // The chart, kept across rebuilds so that new figures move in from the old.
  LineChart* chart() const { return chart_; }
  int renderCount() const { return renderCount_; }

 private:
  void onChanged();

  std::shared_ptr<ExamCubitCubit> exam_;
  Builder build_;
  QVBoxLayout* column_;
  QPointer<QWidget> content_;
  LineChart* chart_;
  std::optional<ExamPerformance> shown_;
  int renderCount_ = 0;
};

}  // namespace performance
