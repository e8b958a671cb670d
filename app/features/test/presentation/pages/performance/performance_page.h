#pragma once

#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/common/model/dropdown_option.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "features/test/domain/entities/exam_performance.h"
#include "features/test/domain/entities/question_type.h"

class ExamCubitCubit;
class ExamPerformanceCubit;
class QVBoxLayout;

namespace performance {
class PerformanceStatistics;
}

// "Performance Analysis" of every exam on this computer ("account-perfomance"): the overview, one
// card per simulator, the per-subject percentages filtered by simulator and period, and the chart.
class PerformancePage : public QWidget {
  Q_OBJECT

 public:
  // Reads ExamCubitCubit and ExamPerformanceCubit from the providers above `parent` unless given;
  // asks both for their figures at once.
  explicit PerformancePage(QWidget* parent = nullptr, std::shared_ptr<ExamCubitCubit> exam = nullptr,
                           std::shared_ptr<ExamPerformanceCubit> overall = nullptr);

  // "All" (empty value), then each simulator of the app's table by its title and name.
  static QList<QuestionType> simulatorOptions();
  // "All time" (empty value), "This Week", "This Month", "This Year".
  static const QList<DropdownOption>& periodOptions();

  const QuestionType& selectedSimulator() const { return simulator_; }
  const DropdownOption& selectedPeriod() const { return period_; }
  // Make the choice and ask for the percentages again; an unknown value is ignored.
  void selectSimulator(const QString& value);
  void selectPeriod(int index);

  performance::PerformanceStatistics* statistics() const { return statistics_; }
  // The filters and the subject rows of the box "Overall Performance"; null while it is not shown.
  QComboBox* simulatorBox() const { return simulatorBox_; }
  PillTabBar* periodTabs() const { return periodTabs_; }
  QWidget* subjectRows() const { return rows_; }

 private:
  // Runs inside the statistics' constructor too, when the figures are already there.
  void buildStatistics(const ExamPerformance& figures, QVBoxLayout* column, QWidget* parent);
  void renderRows();
  void askOverall();

  std::shared_ptr<ExamCubitCubit> exam_;
  std::shared_ptr<ExamPerformanceCubit> overall_;
  QuestionType simulator_;
  DropdownOption period_;
  performance::PerformanceStatistics* statistics_;
  QPointer<QComboBox> simulatorBox_;
  QPointer<PillTabBar> periodTabs_;
  QPointer<QWidget> rows_;
};
