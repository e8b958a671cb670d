#pragma once

#include <QWidget>
#include <memory>

class ExamCubitCubit;

namespace performance {
class PerformanceStatistics;
}

// One local system user's "Performance Analysis" in a side sheet: the overview, the JAMB and
// custom test cards and the chart of that user's exams.
class SystemUserPerformancePage : public QWidget {
  Q_OBJECT

 public:
  // Asks the exam state holder for that user's figures at once.
  SystemUserPerformancePage(qint64 systemUserId, std::shared_ptr<ExamCubitCubit> exam, QWidget* parent = nullptr);

  // Opens the page in a side sheet over the window of `context`, with the holder provided there.
  static SystemUserPerformancePage* open(QWidget* context, qint64 systemUserId);

  qint64 systemUserId() const { return systemUserId_; }
  performance::PerformanceStatistics* statistics() const { return statistics_; }
  // Closes the sheet that holds the page.
  void closeSheet();

 private:
  qint64 systemUserId_;
  std::shared_ptr<ExamCubitCubit> exam_;
  performance::PerformanceStatistics* statistics_;
};
