/*
 * Builds the question data tools page and runs its network and database work as coroutines. A tap
 * goes through trigger(), which marks the action as running and starts a static run that holds the
 * shared Tools and a weak pointer to the page, so a run can outlast the page and looks at the
 * pointer before touching it. Page and topic runs hand what they fetch to detached store tasks.
 * The new-question run reads the local store, then follows the shared download's state changes
 * through a checking and a downloading phase, and counts the store again at the end. finish()
 * clears the running mark and emits runEnded.
 */
#include "features/main/presentation/pages/data/data_fetching.h"

#include <QCoroTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/error/server_exception.h"
#include "core/router/app_router.h"
#include "core/state/start_detached.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/datasources/question_remote_datasource_impl.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"

namespace data_fetching_texts {

const QString kChecking = QStringLiteral("Checking for new questions…");
const QString kNoNewQuestions = QStringLiteral("No new questions");
const QString kDownloading = QStringLiteral("Downloading new questions: page %1 of %2");
const QString kDownloaded = QStringLiteral("New questions downloaded: %1");
// Shown when the download ends without a done report and without an error message to show instead.
const QString kNotAllDownloaded = QStringLiteral("The new questions could not all be downloaded");

}  // namespace data_fetching_texts

// Held by shared pointer so that a suspended run keeps the datasources alive after the page is
// destroyed. The page and its runs see it as const once the constructor has filled it.
struct DataFetching::Tools {
  std::shared_ptr<LocalQuestionDatasourceImpl> local;
  std::shared_ptr<QuestionRemoteDatasourceImpl> remote;
  std::function<QCoro::Task<>()> pause;
};

namespace {

// Rethrows the stored exception to get its type back. A ServerException gives its own message
// field, another std::exception its what() text, and anything else drops out of the empty handler
// to the fixed text below.
QString describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ServerException& e) {
    return e.message;
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("unknown error");
}

// The write goes on by itself: it keeps the store (and so the database) alive until it ends.
QCoro::Task<> store(std::shared_ptr<LocalQuestionDatasourceImpl> local, QList<QuestionModel> page, bool updated) {
  QList<QuestionEntity> questions;
  questions.reserve(page.size());
  // Moves the entity part out of each model instead of copying it. The list is this coroutine's
  // own parameter, so nobody else sees the emptied models.
  for (QuestionModel& model : page) questions.append(std::move(static_cast<QuestionEntity&>(model)));
  if (updated) {
    co_await local->updateQuestions(std::move(questions));
  } else {
    co_await local->setQuestions(std::move(questions));
  }
}

// Takes its list by value like store(), so the topics live in the coroutine frame while setTopics
// is awaited.
QCoro::Task<> storeTopics(std::shared_ptr<LocalQuestionDatasourceImpl> local, QList<TopicModel> fetched) {
  QList<TopicEntity> topics;
  topics.reserve(fetched.size());
  for (TopicModel& model : fetched) topics.append(std::move(static_cast<TopicEntity&>(model)));
  co_await local->setTopics(std::move(topics));
}

// The pause after a page, cut short when the page goes: a run whose page was closed meanwhile
// then ends at once, instead of waiting on for nobody (at the program's end, for ever).
QCoro::Task<> pauseWhileOpen(QPointer<QObject> page) {
  if (!page) co_return;
  QTimer timer;
  timer.setSingleShot(true);
  // Restarting the timer with 0 ms makes the wait below end on the next pass of the event loop.
  // The timer is also the connection's context, so the connection goes with it when the coroutine
  // ends and the captured reference cannot dangle.
  QObject::connect(page, &QObject::destroyed, &timer, [&timer] { timer.start(0); });
  timer.start(DataFetching::kPause);
  co_await timer;
}

}  // namespace

DataFetching::DataFetching(QWidget* parent, Options options) : QWidget(parent) {
  setObjectName(QStringLiteral("DataFetching"));
  auto tools = std::make_shared<Tools>();
  // The application's one database: a second connection to the same file would make both
  // writers wait on each other's locks and fail as busy.
  tools->local = options.local ? std::move(options.local) : serviceLocator().get<LocalQuestionDatasourceImpl>();
  tools->remote = options.remote ? std::move(options.remote) : std::make_shared<QuestionRemoteDatasourceImpl>();
  // The default pause captures a weak pointer rather than the bare page, because Tools may outlive
  // the page.
  tools->pause =
      options.pause ? std::move(options.pause)
                    : std::function<QCoro::Task<>()>([page = QPointer<QObject>(this)] { return pauseWhileOpen(page); });
  tools_ = std::move(tools);
  download_ = std::move(options.download);
  // A download passed in is connected here; one looked up later is connected in
  // checkForNewQuestions(). Either way the connection is made once, since that lookup is skipped
  // when download_ is set.
  if (download_) connect(download_.get(), &StateNotifier::changed, this, &DataFetching::onDownloadState);
  documentsFolder_ = options.documentsFolder.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                         : options.documentsFolder;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  column->addWidget(back, 0, Qt::AlignLeft);
  column->addSpacing(16);
  total_ = new QLabel(this);
  total_->setObjectName(QStringLiteral("totalFetched"));
  column->addWidget(total_);
  column->addSpacing(50);

  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  const struct {
    Action action;
    const char* text;
  } actions[] = {
      {Action::fetchBatch, "Fetch Batch"}, {Action::updateQuestions, "Update Questions"},
      {Action::deleteFile, "Delete"},      {Action::getNewQuestions, "Get new questions"},
      {Action::getTopics, "Get Topics"},
  };
  for (const auto& entry : actions) {
    // Copied so that the button's callback holds the value: the table is a local that is gone when
    // the constructor returns.
    const Action action = entry.action;
    auto* button = new Button(
        QString::fromLatin1(entry.text), [this, action] { trigger(action); }, this);
    button->setHugsLabel(24);
    // The enum value is the index here and in running_, so a new Action also needs kActionCount
    // raised.
    buttons_[static_cast<int>(action)] = button;
    if (action == Action::getNewQuestions) row->addSpacing(24);
    row->addWidget(button);
  }
  row->addStretch();
  column->addLayout(row);
  column->addSpacing(16);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("newQuestionsStatus"));
  status_->setWordWrap(true);
  column->addWidget(status_);
  column->addStretch();
  // Adds nothing, but writes the label's first text, "Total Fetched:0".
  addFetched(0);
}

DataFetching::~DataFetching() = default;

QString DataFetching::databaseFilePath() const { return QDir(documentsFolder_).filePath(kDatabaseFileName); }

void DataFetching::trigger(Action action) {
  // One run of an action at a time: a second tap would add a second run's pages to one counter.
  if (isRunning(action)) return;
  QPointer<DataFetching> self(this);
  switch (action) {
    case Action::fetchBatch:
    case Action::updateQuestions:
      // Set before the run starts: a QCoro task runs at once up to its first suspension, and a run
      // that ended there would have its finish() overwritten by a later mark. The marks are per
      // action, so a batch fetch and an update may run side by side and add to the same total.
      running_[static_cast<int>(action)] = true;
      startDetached(pageRun(tools_, self, action == Action::updateQuestions), this,
                    QStringLiteral("fetching question pages"));
      return;
    case Action::getTopics:
      running_[static_cast<int>(action)] = true;
      startDetached(topicsRun(tools_, self), this, QStringLiteral("fetching the topics"));
      return;
    case Action::getNewQuestions:
      running_[static_cast<int>(action)] = true;
      startDetached(lastIdRun(tools_, self), this, QStringLiteral("reading the last question id"));
      return;
    // Deleting has no run: it sets no running mark and emits no runEnded.
    case Action::deleteFile: askToDelete(); return;
  }
}

// Asks for pages until one comes back shorter than kPageSize. With 12000 questions the offsets are
// 0, 5000 and 10000, and the third page of 2000 ends the run; with exactly 10000 the third page is
// empty and ends it.
QCoro::Task<> DataFetching::pageRun(std::shared_ptr<const Tools> tools, QPointer<DataFetching> page, bool updated) {
  const Action action = updated ? Action::updateQuestions : Action::fetchBatch;
  std::exception_ptr error;
  try {
    bool more = true;
    // An update run first asks for the count; zero skips the loop, with no page request and no
    // pause.
    if (updated) {
      const qint64 count = co_await tools->remote->getAllUpdatedQuestionsCount();
      more = count != 0;
    }
    for (int n = 1; more && page; ++n) {
      const int offset = (n - 1) * kPageSize;
      QCoro::Task<QList<QuestionModel>> fetching = updated ? tools->remote->getAllUpdatedQuestions(kPageSize, offset)
                                                           : tools->remote->getAllNewQuestions(kPageSize, offset);
      QList<QuestionModel> questions = co_await std::move(fetching);
      // Read before the list is moved into the store task, as it is needed for the total and for
      // the end test.
      const qsizetype size = questions.size();
      // The page that arrived is stored even when the page has been left meanwhile.
      QCoro::Task<> storing = store(tools->local, std::move(questions), updated);
      // Not awaited: the run counts the page and pauses while the write may still be going on.
      startDetached(std::move(storing), nullptr, QStringLiteral("storing a page of questions"));
      if (!page) co_return;
      page->addFetched(size);
      // Also waited after the last page, so runEnded comes after this pause. The loop condition
      // then looks at the page pointer again before another request.
      co_await tools->pause();
      more = size == kPageSize;
    }
  } catch (...) {
    // An error ends the loop without undoing anything: pages already handed to the store stay
    // there and stay in the total.
    error = std::current_exception();
  }
  if (error) qDebug() << "DataFetching: the run stopped:" << describe(error);
  if (page) page->finish(action);
}

// A single request with no paging. The topics are stored even if the page has closed, and they do
// not add to the fetched total.
QCoro::Task<> DataFetching::topicsRun(std::shared_ptr<const Tools> tools, QPointer<DataFetching> page) {
  std::exception_ptr error;
  try {
    QList<TopicModel> topics = co_await tools->remote->getTopics();
    QCoro::Task<> storing = storeTopics(tools->local, std::move(topics));
    startDetached(std::move(storing), nullptr, QStringLiteral("storing the topics"));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) qDebug() << "DataFetching: the topics were not fetched:" << describe(error);
  // Reached on success and on error alike, so the button works again after a failure. The topic
  // write may still be running.
  if (page) page->finish(Action::getTopics);
}

QCoro::Task<> DataFetching::lastIdRun(std::shared_ptr<const Tools> tools, QPointer<DataFetching> page) {
  std::exception_ptr error;
  qint64 lastId = 0;
  qint64 stored = 0;
  try {
    lastId = co_await tools->local->getLastId();
    // The baseline for the result: countNewQuestions() subtracts it from the count after the
    // download.
    stored = co_await tools->local->questionLength();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) qDebug() << "DataFetching: the last question id was not read:" << describe(error);
  if (!page) co_return;
  // A failure in either read ends the run here, leaving lastId_ and the status line as they were.
  if (error) {
    page->finish(Action::getNewQuestions);
    co_return;
  }
  page->lastId_ = lastId;
  // No finish() on this path: the action stays marked as running until checkForNewQuestions() or a
  // later step ends it.
  page->checkForNewQuestions(stored);
}

void DataFetching::checkForNewQuestions(qint64 storedBefore) {
  if (!download_) {
    try {
      download_ = read<BatchQuestionBloc>(this);
    } catch (const std::logic_error&) {
      // No question download above this page: only the last id is read.
    }
    if (download_) connect(download_.get(), &StateNotifier::changed, this, &DataFetching::onDownloadState);
  }
  if (!download_) {
    finish(Action::getNewQuestions);
    return;
  }
  // A run under way would take the check only after it ends; say so rather than wait unseen.
  if (download_->isRunning()) {
    endNewQuestions(BatchQuestionBloc::kUpdateInProgress);
    return;
  }
  // These fields are reset before the event is added, so a state change that follows from it is
  // already read in the checking phase and not against the last run's outcome.
  storedBefore_ = storedBefore;
  downloadDone_ = false;
  downloadError_.clear();
  newQuestions_ = NewQuestions::checking;
  status_->setText(data_fetching_texts::kChecking);
  download_->add(FetchBatchUpdatesEvent{});
}

// Hears every state change of the download, including those of runs this page did not start;
// newQuestions_ decides which ones count. In the idle phase all are ignored.
void DataFetching::onDownloadState() {
  const BatchQuestionState& state = download_->state();
  if (newQuestions_ == NewQuestions::checking) {
    if (const auto* counted = std::get_if<BatchQuestionUpdateFetched>(&state)) {
      if (counted->info.newQuestions < 1) {
        endNewQuestions(data_fetching_texts::kNoNewQuestions);
        return;
      }
      // The phase moves on before the event is added, so the progress that follows is handled by
      // the downloading branch below.
      newQuestions_ = NewQuestions::downloading;
      download_->add(FetchNewBatchQuestion{BatchQuestionBloc::pagesOf(counted->info.newQuestions)});
    } else if (const auto* failed = std::get_if<BatchQuestionUpdateError>(&state)) {
      endNewQuestions(failed->message);
    }
    return;
  }
  if (newQuestions_ != NewQuestions::downloading) return;
  if (const auto* progress = std::get_if<QuestionBatchProgress>(&state)) {
    // Progress of a refresh of questions already held is not part of this run.
    if (progress->isUpdate) return;
    // Stays set for the rest of the run: an error reported after it still replaces the status text
    // but no longer makes the outcome a failure.
    if (progress->isDone) downloadDone_ = true;
    status_->setText(data_fetching_texts::kDownloading.arg(progress->currentPage).arg(progress->totalPages));
  } else if (const auto* failed = std::get_if<BatchQuestionError>(&state)) {
    // A page that failed is asked for again; the message shows until the next page comes.
    downloadError_ = failed->message;
    status_->setText(failed->message);
  } else if (std::holds_alternative<BatchQuestionUpdateFetched>(state) ||
             std::holds_alternative<BatchQuestionUpdateError>(state)) {
    // The download's run ends with a check of its own: the questions stored by then are counted.
    std::optional<QString> failure;
    // Without a done report the last page error becomes the outcome, or the general text if there
    // was none.
    if (!downloadDone_) failure = downloadError_.isEmpty() ? data_fetching_texts::kNotAllDownloaded : downloadError_;
    // Later states are ignored while the count is read. The action is still marked as running, so
    // a second tap cannot start before the count ends.
    newQuestions_ = NewQuestions::idle;
    startDetached(countNewQuestions(tools_, QPointer<DataFetching>(this), storedBefore_, std::move(failure)), this,
                  QStringLiteral("counting the new questions"));
  }
}

QCoro::Task<> DataFetching::countNewQuestions(std::shared_ptr<const Tools> tools, QPointer<DataFetching> page,
                                              qint64 storedBefore, std::optional<QString> failure) {
  // Starts at the baseline, so a count that fails with a std::exception gives 0 added questions.
  qint64 stored = storedBefore;
  try {
    stored = co_await tools->local->questionLength();
  } catch (const std::exception& error) {
    qDebug() << "DataFetching: the questions were not counted:" << error.what();
  }
  if (!page) co_return;
  // A store that went from 120 to 150 questions gives 30; one that shrank from 120 to 115 gives 0
  // rather than -5.
  const qint64 added = std::max<qint64>(0, stored - storedBefore);
  // Added on failure too, so pages stored before the download stopped still show in the total.
  page->addFetched(added);
  page->endNewQuestions(failure ? *failure : data_fetching_texts::kDownloaded.arg(added));
}

// Returns to the idle phase and sets the text before finish(), so a runEnded listener finds the
// final status.
void DataFetching::endNewQuestions(const QString& status) {
  newQuestions_ = NewQuestions::idle;
  status_->setText(status);
  finish(Action::getNewQuestions);
}

void DataFetching::addFetched(qint64 count) {
  // Sums over all runs for the life of the page; nothing resets it.
  totalFetched_ += count;
  total_->setText(QStringLiteral("Total Fetched:") + QString::number(totalFetched_));
}

void DataFetching::finish(Action action) {
  // Cleared before the signal, so a listener may trigger the same action again at once.
  running_[static_cast<int>(action)] = false;
  emit runEnded(action);
}

void DataFetching::askToDelete() {
  const QString path = databaseFilePath();
  const QFileInfo file(path);
  // Only that one regular file: not a folder, and not what a link of that name points at.
  if (!file.exists() || file.isSymLink() || !file.isFile()) return;
  OverlayHost* host = OverlayHost::of(this);
  QPointer<DataFetching> self(this);
  auto* modal = new ConfirmModal([host] { host->closeTop(); },
                                 [host, path] {
                                   host->closeTop();
                                   // Looked at again because the file may have changed while the
                                   // sheet was open. A file that has gone is not a regular file
                                   // either, so it ends here too.
                                   const QFileInfo again(path);
                                   if (again.isSymLink() || !again.isFile()) return;
                                   if (!QFile::remove(path)) qDebug() << "DataFetching: could not delete" << path;
                                 },
                                 QStringLiteral("Delete the file %1? Another program may still need it.").arg(path),
                                 QStringLiteral("Delete"), std::nullopt, std::nullopt, false);
  modal->setObjectName(QStringLiteral("deleteConfirmModal"));
  host->showBottomSheet(modal);
}

void registerDataFetchingPage(AppRouter& router) {
  // The route's host becomes the Qt parent and so owns the page. The default options make it use
  // the application's store and the download provided above it, if any.
  router.setPageBuilder(QStringLiteral("DataFetching"),
                        [](const RouteMatch& match) -> QWidget* { return new DataFetching(match.host); });
}
