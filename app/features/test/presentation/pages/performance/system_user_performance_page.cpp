/*
 * Puts one system user's exam figures in a side sheet, with a close button and title over the
 * statistics part. The constructor hands that part a builder for the three cards and then requests
 * the user's figures; the answer arrives through the shared exam state holder, whose change makes
 * the statistics part run the builder.
 */
#include "features/test/presentation/pages/performance/system_user_performance_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/pages/performance/performance_statistics.h"
#include "features/test/presentation/widgets/performance/performance_cards.h"

SystemUserPerformancePage::SystemUserPerformancePage(qint64 systemUserId, std::shared_ptr<ExamCubitCubit> exam,
                                                     QWidget* parent)
    : QWidget(parent), systemUserId_(systemUserId), exam_(std::move(exam)) {
  setObjectName(QStringLiteral("SystemUserPerformancePage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 8, 0);
  column->setSpacing(16);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(new Close([this] { closeSheet(); }, this));
  auto* title = new QLabel(QStringLiteral("Performance Analysis"), this);
  title->setObjectName(QStringLiteral("performanceTitle"));
  title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
  top->addWidget(title, 1);
  column->addLayout(top);
  // The builder captures nothing and works only from the figures passed in, because it runs again
  // for each new set. A JAMB average score of 250 gives the title "JAMB Test Score (250)"; the
  // custom card has no such score and passes nullopt.
  statistics_ = new performance::PerformanceStatistics(
      exam_,
      [](const ExamPerformance& figures, QVBoxLayout* into, QWidget* host) {
        into->addWidget(new performance::PerformanceOverviewCard(figures.overallAverage, figures.totalExams, host));
        into->addWidget(new performance::SimulatorCard(
            QStringLiteral("JAMB Test Score (%1)").arg(figures.jambAverageScore), QStringLiteral("jamb"),
            figures.jambAverage, figures.jambExams, figures.jambAverageScore, host));
        into->addWidget(new performance::SimulatorCard(QStringLiteral("Custom Test"), QStringLiteral("custom"),
                                                       figures.customAverage, figures.customExams, std::nullopt, host));
      },
      this);
  column->addWidget(statistics_, 1);
  // Asked last: the statistics part ignores figures held before it connected, so it must be
  // listening before the request publishes any state.
  startDetached(exam_->examPerformance(systemUserId_), this, QStringLiteral("reading a system user's performance"));
}

// The page is made without a parent and handed to the sheet. Showing is tied to `context`, while
// the page's own request is tied to the page.
SystemUserPerformancePage* SystemUserPerformancePage::open(QWidget* context, qint64 systemUserId) {
  auto* page = new SystemUserPerformancePage(systemUserId, read<ExamCubitCubit>(context));
  startDetached(showSideSheet(context, page), context, QStringLiteral("showing a system user's performance"));
  return page;
}

// Does nothing when no overlay host is found for the page.
void SystemUserPerformancePage::closeSheet() {
  if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
}
