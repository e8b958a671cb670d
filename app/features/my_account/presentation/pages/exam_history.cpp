/*
 * Shows logged exams as cards, once as the member's own page and once as a sheet for one system
 * user. The shared base asks the state holder for a history in reload() and draws whatever the
 * holder reports in render(), while the two views supply the cards and the frame around the list.
 * Each view lays out the list first and then calls render() and reload() from its own constructor.
 * The own page also follows the submitter, so that a finished upload reloads the list.
 */
#include "features/my_account/presentation/pages/exam_history.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/require_sign_in.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/state/start_detached.h"
#include "features/my_account/presentation/widgets/performance_card.h"
#include "features/my_account/presentation/widgets/top_again_watcher.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/cubit/exam_submitter_cubit.h"
#include "features/test/presentation/pages/performance/system_user_performance_page.h"

namespace {

QLabel* titleLabel(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  title->setObjectName(QStringLiteral("historyTitle"));
  title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:700;"));
  return title;
}

}  // namespace

// --- ExamHistoryList ---

ExamHistoryList::ExamHistoryList(std::optional<qint64> systemUserId, AppRouter* router, QWidget* parent)
    : QWidget(parent), cubit_(read<ExamCubitCubit>(parent)), systemUserId_(systemUserId), router_(router) {
  list_ = new StatusListView(this);
  list_->setObjectName(QStringLiteral("historyList"));
  list_->setEmptyBox(kEmptyTitle, kEmptyMessage);
  list_->setEstimatedRowHeight(120);
  list_->setRowSpacing(12);
  // Reads `logs_` when a row is built, not when this is set, so `logs_` must be filled before rows
  // are shown. An index outside the list yields no card.
  list_->setRowBuilder([this](int index) -> QWidget* {
    if (index < 0 || index >= logs_.size()) return nullptr;
    return buildCard(logs_.at(index), index);
  });
  connect(cubit_.get(), &StateNotifier::changed, this, [this] { render(); });
  watcher_ = new TopAgainWatcher(this, router);
  connect(watcher_, &TopAgainWatcher::topAgain, this, [this] { reload(); });
}

// The answer does not come back here: it arrives as a change of the holder's state, which calls
// render().
void ExamHistoryList::reload() {
  startDetached(cubit_->examExamHistory(systemUserId_), this, QStringLiteral("loading the exam history"));
}

// `logs_` is emptied on every path that shows no rows, so logs() always agrees with the list on
// screen.
void ExamHistoryList::render() {
  const auto* history = std::get_if<ExamHistoryLoaded>(&cubit_->state());
  // Another kind of state, or a history read for another view, is not this view's list.
  if (!history || history->systemUserId != systemUserId_ || history->status == Status::initial) {
    logs_.clear();
    list_->showLoading();
    onShown(false);
    return;
  }
  if (history->status == Status::failure) {
    logs_.clear();
    list_->showFailure(kFailure);
    // True means that this view's request has been answered, even by a failure. An override that
    // needs a real history must check the status as well.
    onShown(true);
    return;
  }
  logs_ = history->logs;
  if (logs_.isEmpty()) {
    list_->showEmpty();
  } else {
    // A new list rebuilds its cards (a sent card turns into its sent form).
    list_->showRows(0, StatusListView::Foot::none);
    list_->showRows(int(logs_.size()), StatusListView::Foot::none);
  }
  onShown(true);
}

// --- ExamHistory ---

ExamHistory::ExamHistory(QWidget* parent)
    : ExamHistoryList(std::nullopt, nullptr, parent), submitter_(read<ExamSubmitterCubit>(parent)) {
  setObjectName(QStringLiteral("examHistoryPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 0);
  column->setSpacing(16);
  auto* header = new QHBoxLayout;
  header->addWidget(titleLabel(QStringLiteral("Exam History"), this));
  header->addStretch(1);
  clear_ = new Button(
      QStringLiteral("Clear all Exam History"), [this] { confirmClear(); }, this);
  clear_->setObjectName(QStringLiteral("clearHistoryButton"));
  clear_->setHugsLabel(20);
  header->addWidget(clear_);
  column->addLayout(header);
  column->addWidget(list_, 1);
  connect(submitter_.get(), &StateNotifier::changed, this, [this] { onSubmitterChanged(); });
  // The base constructor cannot do this, because buildCard() and onShown() are virtual and would
  // not reach this class from there. Drawing first shows what the holder already has, or the
  // loading state, before the new request is answered.
  render();
  reload();
}

QWidget* ExamHistory::buildCard(const ExamLogEntity& log, int index) {
  // The card gets a function instead of a number, so it sees the id of the latest send whenever it
  // asks.
  auto* card = new PerformanceCard(historyCardParams(log, index, HistoryCardKind::ownHistory), submitter_,
                                   [this] { return sendingId_; });
  connect(card, &PerformanceCard::sendRequested, this, [this](qint64 id) { send(id); });
  return card;
}

void ExamHistory::send(qint64 examId) {
  // One upload at a time: a tap is ignored while the submitter is busy, whoever started that
  // upload.
  if (submitter_->state().submitting) return;
  // Held as a copy, since a reload can replace `logs_` before the sign-in callback runs.
  std::optional<ExamLogEntity> log;
  for (const ExamLogEntity& each : logs())
    if (each.id == examId) log = each;
  // A log with no submitted mark counts as not sent.
  if (!log || log->isSubmittedOnline.value_or(false)) return;
  QPointer<ExamHistory> self(this);
  // Only a signed-in member can send: a guest gets the sign-in sheet and nothing goes out.
  requireSignIn(this, [self, log] {
    if (!self) return;
    // Both are set before the upload starts, so that onSubmitterChanged() recognises its reports
    // as this page's. Being inside the callback, they stay untouched for a guest who does not sign
    // in.
    self->sendingId_ = log->id;
    self->sending_ = true;
    // The captured log is const inside this lambda, so moving it on needs a copy that can be
    // changed.
    ExamLogEntity copy = *log;
    startDetached(self->submitter_->submit(std::move(copy)), self, QStringLiteral("sending the result"));
  });
}

// The submitter can report uploads that this page did not start; `sending_` filters those out. For
// its own upload, a report with `submitting` set is passed over and the first one without it ends
// the wait.
void ExamHistory::onSubmitterChanged() {
  if (!sending_) return;
  const ExamSubmitterState& state = submitter_->state();
  if (state.submitting) return;
  // Cleared before the outcome is read, so that a later change of the submitter is not taken for a
  // second finish.
  sending_ = false;
  // A failed send only makes the button usable again.
  if (!state.submitted) return;
  // The message needs an overlay host, but the reload below happens without one too, since the
  // sent card must change its form.
  if (OverlayHost* host = OverlayHost::of(this)) host->showSnackBar(kSentMessage);
  reload();
}

void ExamHistory::confirmClear() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  // The modal's callbacks have to close the modal, which does not exist until its constructor
  // returns. They share this pointer, filled in just below, and it turns null by itself if the
  // modal is destroyed first.
  auto guarded = std::make_shared<QPointer<QWidget>>();
  QPointer<ExamHistory> self(this);
  auto* modal = new ConfirmModal(
      [host, guarded] {
        if (*guarded) host->close(*guarded);
      },
      [host, guarded, self] {
        // If the page has gone while the question was open, nothing is cleared and the sheet just
        // closes.
        if (self) startDetached(self->cubit_->clearExamHistory(), self, QStringLiteral("clearing the exam history"));
        if (*guarded) host->close(*guarded);
      },
      kClearMessage, QStringLiteral("Yes, clear all"));
  modal->setObjectName(QStringLiteral("clearHistoryConfirm"));
  *guarded = modal;
  host->showBottomSheet(modal);
}

// --- SystemUserExamHistoryPage ---

SystemUserExamHistoryPage::SystemUserExamHistoryPage(qint64 systemUserId, QWidget* parent, AppRouter* router)
    : ExamHistoryList(systemUserId, router, parent) {
  setObjectName(QStringLiteral("systemUserExamHistoryPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 0);
  column->setSpacing(14);
  header_ = new QWidget(this);
  auto* row = new QHBoxLayout(header_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* close = new Close([this] {
    if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
  });
  close->setObjectName(QStringLiteral("closeSheetButton"));
  row->addWidget(close);
  row->addWidget(titleLabel(QStringLiteral("Exam History"), header_));
  row->addStretch(1);
  performance_ = new Button(
      QStringLiteral("Performance"), [this] { openPerformance(); }, header_);
  performance_->setObjectName(QStringLiteral("performanceButton"));
  performance_->setHugsLabel(20);
  row->addWidget(performance_);
  column->addWidget(header_);
  column->addWidget(list_, 1);
  // Hidden until a history is there. The render() that follows can show it at once if the holder
  // already has this user's history, so the header must exist by then.
  header_->hide();
  render();
  reload();
}

void SystemUserExamHistoryPage::onShown(bool loaded) {
  // The whole sheet follows the holder: the header shows with the history only.
  const auto* history = std::get_if<ExamHistoryLoaded>(&cubit_->state());
  // The status is tested because `loaded` is also true after a failure. An empty history is a
  // success, so its header shows.
  header_->setVisible(loaded && history && history->status == Status::success);
}

QWidget* SystemUserExamHistoryPage::buildCard(const ExamLogEntity& log, int index) {
  auto* card = new PerformanceCard(historyCardParams(log, index, HistoryCardKind::systemUser));
  // A sheet sits outside the page stack: the card pushes on the router of the page below.
  card->setRouter(router());
  return card;
}

// The order matters: the surface colour and the holder are taken while this sheet is still open,
// then it closes and the new one opens. The id can be read without a test because this class's
// constructor always sets one.
void SystemUserExamHistoryPage::openPerformance() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  const QColor surface = kitTheme(this).surface();
  // The sheet sits outside the providers: the performance page takes this page's holder.
  auto* performance = new SystemUserPerformancePage(*systemUserId(), cubit_);
  // From here on only local variables are used, so the new sheet does not depend on whether
  // closing destroys this page.
  host->close(this);
  host->showSideSheet(performance, surface);
}

void registerExamHistoryPage(AppRouter& router) {
  // The host is passed as the parent because ExamHistory looks up both of its state holders
  // through its parent.
  router.setPageBuilder(QStringLiteral("ExamHistory"),
                        [](const RouteMatch& match) -> QWidget* { return new ExamHistory(match.host); });
}
