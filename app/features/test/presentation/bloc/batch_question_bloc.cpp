#include "features/test/presentation/bloc/batch_question_bloc.h"

#include <QCoroTimer>
#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "core/apis/quick_api.h"
#include "core/utils/date_utils.h"
#include "core/utils/holder_pause.h"

// The handlers are plain lambdas that hand over to the coroutines of Core: everything a job
// touches lives in Core, which the coroutines share, so a job finishes safely (publishing
// nothing) when the holder is gone.

namespace {

enum class JobKind { fullDownload, newQuestions, changedQuestions, changedPassages };

struct Job {
  JobKind kind = JobKind::fullDownload;
  int totalPages = 0;
};

// What one job kept, for the download records written after the run's last page.
struct JobOutcome {
  bool completed = false;
  bool storedQuestions = false;
  bool storedPassages = false;
  std::optional<qint64> lastNewPage;
  // The stamp of the earlier run whose cut-off download this job finished: its records count from
  // then, so that changes made meanwhile are still asked for.
  std::optional<qint64> resumedStamp;
};

// The progress records of the two paged downloads of new questions.
const QString kFullDownloadJob = QStringLiteral("full");
const QString kNewQuestionsJob = QStringLiteral("new");

constexpr qint64 kOneHour = 3600;
constexpr qint64 kBatchFromIdThreshold = 5000;
constexpr int kPageSize = QuestionRepository::kPageSize;

int pagesFor(qint64 count) { return static_cast<int>(std::ceil(static_cast<double>(count) / kPageSize)); }

enum class PageKind { newQuestions, changedQuestions, passages };

// What one page loop asks for and how it stores and tells its pages.
struct Loop {
  PageKind kind = PageKind::newQuestions;
  int totalPages = 0;
  std::optional<qint64> fromId;
  bool replaceBankFirst = false;  // the first page empties the bank as it is stored
  bool pauseAfterEmpty = false;
  int firstPage = 1;
  // Records each stored page under this job, with the page, in the page's own transaction.
  std::optional<BankDownloadProgress> progress;
};

// Starts one page's store; built outside the coroutines, since g++ 12 mishandles lambdas with
// captures made inside one.
using Write = std::function<QCoro::Task<>()>;

Write storingQuestions(std::shared_ptr<LocalQuestionDatasourceImpl> local, QList<QuestionEntity> page, bool changed,
                       std::optional<BankDownloadProgress> progress) {
  return [local = std::move(local), page = std::move(page), changed, progress = std::move(progress)] {
    if (changed) return local->updateQuestions(page);
    if (progress) return local->setQuestionsPage(page, *progress);
    return local->setQuestions(page);
  };
}

Write storingPassages(std::shared_ptr<LocalQuestionDatasourceImpl> local, QList<QuestionRefEntity> page,
                      bool replaceBank) {
  return [local = std::move(local), page = std::move(page), replaceBank] {
    return replaceBank ? local->replaceBank(page) : local->setQuestionsRef(page);
  };
}

// Ends a run's download writes however the run ends: the search index then takes in what they
// stored, behind the other database jobs.
struct DownloadWritesEnd {
  std::shared_ptr<LocalQuestionDatasourceImpl> local;
  explicit DownloadWritesEnd(std::shared_ptr<LocalQuestionDatasourceImpl> store) : local(std::move(store)) {}
  DownloadWritesEnd(const DownloadWritesEnd&) = delete;
  DownloadWritesEnd& operator=(const DownloadWritesEnd&) = delete;
  ~DownloadWritesEnd() {
    if (local) local->endDownloadWrites();
  }
};

// A fetched page: how many records it holds and how to store them.
struct FetchedPage {
  qsizetype size = 0;
  Write write;
};

}  // namespace

struct BatchQuestionBloc::Core {
  std::shared_ptr<FetchBatchQuestions> fetchBatchQuestions;
  std::shared_ptr<FetchBatchQuestionsRefs> fetchBatchQuestionsRefs;
  std::shared_ptr<FetchBatchUpdateQuestions> fetchBatchUpdateQuestions;
  std::shared_ptr<GetHasQuestions> getHasQuestions;
  std::shared_ptr<LocalQuestionDatasourceImpl> localDatasource;
  std::shared_ptr<AppDataLocalDataSource> appData;
  Options options;
  QPointer<BatchQuestionBloc> self;

  bool running = false;
  std::deque<Job> jobs;
  int runs = 0;  // runs started: a check that overlapped one does not publish its counts
  bool checking = false;
  bool checkWanted = false;

  // ---- events ----

  static QCoro::Task<> fullDownload(std::shared_ptr<Core> core, Emitter publish) {
    if (core->running) {
      publish(BatchQuestionError{kUpdateInProgress});
      co_return;
    }
    co_await enqueue(std::move(core), std::move(publish), Job{JobKind::fullDownload, 0});
  }

  // A job joins the run under way, or starts one.
  static QCoro::Task<> enqueue(std::shared_ptr<Core> core, Emitter publish, Job job) {
    core->jobs.push_back(job);
    if (core->running) co_return;
    co_await drive(std::move(core), std::move(publish));
  }

  static QCoro::Task<> apply(std::shared_ptr<Core> core, Emitter publish) {
    BatchQuestionBloc* self = core->self;
    if (!self) co_return;
    const auto* counted = std::get_if<BatchQuestionUpdateFetched>(&self->state());
    if (core->running || !counted) {
      publish(BatchQuestionError{kUpdateInProgress});
      co_return;
    }
    const QuestionUpdateInfo info = counted->info;
    if (info.total() < 1) {
      publish(BatchQuestionError{kNoUpdateAvailable});
      publish(BatchQuestionUpdateFetched{info});
      co_return;
    }
    // The first job starts the run at once; the others join it and follow in this order.
    if (info.updatedQuestions > 0) self->add(FetchUpdateBatchQuestion{});
    if (info.updatedRefs > 0 && core->self) core->self->add(FetchUpdateBatchQuestionRef{});
    if (info.newQuestions > 0 && core->self) core->self->add(FetchNewBatchQuestion{pagesFor(info.newQuestions)});
  }

  static QCoro::Task<> check(std::shared_ptr<Core> core, Emitter publish) {
    if (core->running) {
      core->checkWanted = true;  // the run ends with a check
      co_return;
    }
    if (core->checking) co_return;
    core->checking = true;
    const int runs = core->runs;
    publish(BatchQuestionUpdateFetching{});
    std::optional<Result<QuestionUpdateInfo>> result;
    try {
      result = co_await core->getHasQuestions->call(NoParam{});
    } catch (const std::exception& error) {
      qWarning("The question update check failed: %s", error.what());
    } catch (...) {
      qWarning("The question update check failed");
    }
    if (publish.isClosed()) co_return;
    core->checking = false;
    if (core->running || core->runs != runs) {
      // A run changed the bank meanwhile: these counts may be stale, so count again after it.
      if (core->running) {
        core->checkWanted = true;
      } else if (core->self) {
        core->self->add(FetchBatchUpdatesEvent{});
      }
      co_return;
    }
    if (!result) {
      publish(BatchQuestionUpdateError{kUnknownError});
    } else if (*result) {
      publish(BatchQuestionUpdateFetched{**result});
    } else {
      publish(BatchQuestionUpdateError{result->error().message});
    }
  }

  // ---- the run ----

  static QCoro::Task<> drive(std::shared_ptr<Core> core, Emitter publish) {
    core->running = true;
    ++core->runs;
    qint64 stamp = core->options.now() + kOneHour;
    JobOutcome run{true, false, false, std::nullopt, std::nullopt};
    bool updates = false;
    const DownloadWritesEnd writesEnd(core->localDatasource);
    while (!core->jobs.empty()) {
      const Job job = core->jobs.front();
      core->jobs.pop_front();
      updates = updates || job.kind != JobKind::fullDownload;
      const JobOutcome outcome = co_await runJob(core, publish, job, stamp);
      if (publish.isClosed()) co_return;
      if (!outcome.completed) {
        // The records stay as they were, so the next check counts what this run missed.
        core->jobs.clear();
        run.completed = false;
        break;
      }
      run.storedQuestions = run.storedQuestions || outcome.storedQuestions;
      run.storedPassages = run.storedPassages || outcome.storedPassages;
      if (outcome.lastNewPage) run.lastNewPage = outcome.lastNewPage;
      if (outcome.resumedStamp) stamp = std::min(stamp, *outcome.resumedStamp);
    }
    if (run.completed) co_await record(core->appData, stamp, run);
    if (publish.isClosed()) co_return;
    core->running = false;
    const bool checkNow = updates || core->checkWanted;
    core->checkWanted = false;
    if (checkNow && core->self) core->self->add(FetchBatchUpdatesEvent{});
  }

  static QCoro::Task<JobOutcome> runJob(std::shared_ptr<Core> core, Emitter publish, Job job, qint64 stamp) {
    switch (job.kind) {
      case JobKind::fullDownload: co_return co_await downloadAll(std::move(core), std::move(publish), stamp);
      case JobKind::newQuestions:
        co_return co_await downloadNew(std::move(core), std::move(publish), job.totalPages, stamp);
      case JobKind::changedQuestions: co_return co_await downloadChanged(std::move(core), std::move(publish));
      case JobKind::changedPassages: co_return co_await downloadPassages(std::move(core), std::move(publish));
    }
    co_return JobOutcome{};
  }

  // The run's date goes into "QUESTION_LOG" when it stored questions (with the last page of new
  // questions, or the stored page when it fetched none) and into "QUESTION_REF_LOG" when it
  // stored passages.
  static QCoro::Task<> record(std::shared_ptr<AppDataLocalDataSource> appData, qint64 stamp, JobOutcome run) {
    try {
      if (run.storedQuestions) {
        qint64 progress = run.lastNewPage.value_or(0);
        if (!run.lastNewPage) {
          const std::optional<QuestionLog> stored = co_await appData->getQuestionData();
          if (stored) progress = stored->questionProgress;
        }
        co_await appData->saveQuestionData(stamp, progress);
      }
      if (run.storedPassages) co_await appData->saveQuestionRefData(stamp);
    } catch (const std::exception& error) {
      qWarning("The question download could not be recorded: %s", error.what());
    }
  }

  // ---- the jobs ----

  static QCoro::Task<JobOutcome> downloadAll(std::shared_ptr<Core> core, Emitter publish, qint64 stamp) {
    publish(BatchQuestionLoading{});
    std::optional<qint64> count;
    try {
      count = co_await core->options.questionsCount();
    } catch (...) {
    }
    if (publish.isClosed()) co_return JobOutcome{};
    if (!count) {
      publish(BatchQuestionError{kUnknownError});
      co_return JobOutcome{};
    }
    const int totalPages = pagesFor(*count);
    // A download cut off among its question pages had stored every passage and those pages: it
    // goes on after the last of them.
    QString job = kFullDownloadJob;
    const std::optional<BankDownloadProgress> earlier = co_await progressOf(core, job);
    if (publish.isClosed()) co_return JobOutcome{};
    const bool resumed = earlier && earlier->page > 0;
    if (!resumed) {
      // The first passage page empties the bank as it is stored: until the service has answered
      // it, the old bank stays. The pause follows every passage page, the final empty one too.
      const std::optional<int> passages =
          co_await pages(core, publish, Loop{PageKind::passages, 0, std::nullopt, true, true});
      if (!passages) co_return JobOutcome{};
    }
    Loop questions{PageKind::newQuestions, totalPages, std::nullopt, false, false};
    questions.firstPage = resumed ? earlier->page + 1 : 1;
    questions.progress = BankDownloadProgress{job, std::nullopt, 0, resumed ? earlier->startedAt : stamp};
    const std::optional<int> last = co_await pages(core, publish, std::move(questions));
    if (!last) co_return JobOutcome{};
    co_await forgetProgress(core, std::move(job));
    if (publish.isClosed()) co_return JobOutcome{};
    publish(QuestionBatchProgress{totalPages, *last, true, false});
    co_return JobOutcome{true, true, true, *last, resumed ? std::optional<qint64>(earlier->startedAt) : std::nullopt};
  }

  // The recorded progress of a cut-off download; none when there is none or it cannot be read.
  static QCoro::Task<std::optional<BankDownloadProgress>> progressOf(std::shared_ptr<Core> core, QString job) {
    try {
      co_return co_await core->localDatasource->downloadProgress(std::move(job));
    } catch (const std::exception& error) {
      qWarning("The question download's progress could not be read: %s", error.what());
    }
    co_return std::nullopt;
  }

  // A download that ended needs no progress; one left behind only means a page asked again.
  static QCoro::Task<> forgetProgress(std::shared_ptr<Core> core, QString job) {
    try {
      co_await core->localDatasource->clearDownloadProgress(std::move(job));
    } catch (const std::exception& error) {
      qWarning("The question download's progress could not be cleared: %s", error.what());
    }
  }

  static QCoro::Task<JobOutcome> downloadNew(std::shared_ptr<Core> core, Emitter publish, int totalPages,
                                             qint64 stamp) {
    publish(BatchQuestionLoading{});
    std::optional<qint64> fromId;
    bool broken = false;
    try {
      const qint64 lastId = co_await core->localDatasource->getLastId();
      const qint64 stored = co_await core->localDatasource->questionLength();
      if (stored >= kBatchFromIdThreshold) fromId = lastId;
    } catch (...) {
      broken = true;
    }
    if (publish.isClosed()) co_return JobOutcome{};
    if (broken) {
      publish(BatchQuestionError{kUnknownError});
      co_return JobOutcome{};
    }
    // A download of the same questions (counted from the same id) that was cut off goes on after
    // its last stored page.
    QString job = kNewQuestionsJob;
    const std::optional<BankDownloadProgress> earlier = co_await progressOf(core, job);
    if (publish.isClosed()) co_return JobOutcome{};
    const bool resumed = earlier && earlier->page > 0 && earlier->fromId == fromId;
    Loop loop{PageKind::newQuestions, totalPages, fromId, false, false};
    loop.firstPage = resumed ? earlier->page + 1 : 1;
    loop.progress = BankDownloadProgress{job, fromId, 0, resumed ? earlier->startedAt : stamp};
    const std::optional<int> last = co_await pages(core, publish, std::move(loop));
    if (!last) co_return JobOutcome{};
    co_await forgetProgress(core, std::move(job));
    if (publish.isClosed()) co_return JobOutcome{};
    publish(QuestionBatchProgress{totalPages, *last, true, false});
    co_return JobOutcome{true, true, false, *last > 0 ? std::optional<qint64>(*last) : std::nullopt,
                         resumed ? std::optional<qint64>(earlier->startedAt) : std::nullopt};
  }

  static QCoro::Task<JobOutcome> downloadChanged(std::shared_ptr<Core> core, Emitter publish) {
    publish(BatchQuestionLoading{});
    const std::optional<int> last =
        co_await pages(core, publish, Loop{PageKind::changedQuestions, 0, std::nullopt, false, false});
    if (!last) co_return JobOutcome{};
    // Equal to the last page's progress, so it is published only when no page came.
    publish(QuestionBatchProgress{0, *last, false, true});
    co_return JobOutcome{true, true, false, std::nullopt};
  }

  static QCoro::Task<JobOutcome> downloadPassages(std::shared_ptr<Core> core, Emitter publish) {
    publish(BatchQuestionLoading{});
    const std::optional<int> last =
        co_await pages(core, publish, Loop{PageKind::passages, 0, std::nullopt, false, false});
    if (!last) co_return JobOutcome{};
    publish(QuestionBatchProgress{1, *last, false, true});
    co_return JobOutcome{true, false, true, std::nullopt};
  }

  // Pages until an empty one. Each page is stored while the loop pauses and asks for the next
  // one, and its progress is told once it is kept; a page is never stored before the one before
  // it was kept, nor the end told before the last page was. Answers the number of the last page
  // that held records, or none when the job ended early (after telling why).
  static QCoro::Task<std::optional<int>> pages(std::shared_ptr<Core> core, Emitter publish, Loop loop) {
    std::optional<QCoro::Task<bool>> keeping;
    for (int page = loop.firstPage;; ++page) {
      std::optional<FetchedPage> fetched = co_await pageOf(core, publish, loop, page);
      if (keeping) {
        const bool kept = co_await std::move(*keeping);
        keeping.reset();
        if (publish.isClosed()) co_return std::nullopt;
        if (!kept) {
          publish(BatchQuestionError{kUnknownError});
          co_return std::nullopt;
        }
      }
      if (!fetched) co_return std::nullopt;
      if (fetched->size == 0) {
        if (loop.pauseAfterEmpty) {
          co_await core->options.pause();
          if (publish.isClosed()) co_return std::nullopt;
        }
        co_return page - 1;
      }
      std::optional<QuestionBatchProgress> progress;
      if (loop.kind == PageKind::newQuestions) progress = QuestionBatchProgress{loop.totalPages, page, false, false};
      if (loop.kind == PageKind::changedQuestions) progress = QuestionBatchProgress{0, page, false, true};
      Write write = std::move(fetched->write);
      QCoro::Task<bool> keep = keepPage(std::move(write), publish, progress);
      keeping.emplace(std::move(keep));
      co_await core->options.pause();
      if (publish.isClosed()) co_return std::nullopt;
    }
  }

  // Stores one page, trying again a few times when the store refuses (a busy or briefly full
  // disk), then tells its progress; answers whether the page was kept.
  static QCoro::Task<bool> keepPage(Write write, Emitter publish, std::optional<QuestionBatchProgress> progress) {
    for (int attempt = 1;; ++attempt) {
      bool refused = false;
      try {
        co_await write();
      } catch (const std::exception& error) {
        qWarning("A page of the question bank could not be stored (attempt %d): %s", attempt, error.what());
        refused = true;
      } catch (...) {
        refused = true;
      }
      if (!refused) break;
      if (attempt >= kWriteAttempts) co_return false;
    }
    if (progress) publish(*progress);
    co_return true;
  }

  // One page, asked again after each Failure (published, then the pause) until the service
  // answers; none when the job must end: an error that is not a Failure, or the holder is gone.
  static QCoro::Task<std::optional<FetchedPage>> pageOf(std::shared_ptr<Core> core, Emitter publish, Loop loop,
                                                        int page) {
    for (;;) {
      std::optional<Result<FetchedPage>> result;
      try {
        result = co_await request(core, loop, page);
      } catch (const std::exception& error) {
        qWarning("A page of the question download failed: %s", error.what());
      } catch (...) {
      }
      if (publish.isClosed()) co_return std::nullopt;
      if (!result) {
        publish(BatchQuestionError{kUnknownError});
        co_return std::nullopt;
      }
      if (*result) co_return std::move(**result);
      publish(BatchQuestionError{result->error().message});
      co_await core->options.pause();
      if (publish.isClosed()) co_return std::nullopt;
    }
  }

  // One request of the loop's kind, with how its page is to be stored.
  static QCoro::Task<Result<FetchedPage>> request(std::shared_ptr<Core> core, Loop loop, int page) {
    const int offset = (page - 1) * kPageSize;
    if (loop.kind == PageKind::passages) {
      FetchBatchQuestionsRefsParams params{offset, kPageSize, page};
      Result<QList<QuestionRefEntity>> fetched = co_await core->fetchBatchQuestionsRefs->call(std::move(params));
      if (!fetched) co_return std::unexpected(fetched.error());
      const qsizetype size = fetched->size();
      Write write = storingPassages(core->localDatasource, std::move(*fetched), loop.replaceBankFirst && page == 1);
      co_return Result<FetchedPage>(FetchedPage{size, std::move(write)});
    }
    const bool changed = loop.kind == PageKind::changedQuestions;
    FetchBatchQuestionsParams params{offset, kPageSize, page, changed ? std::nullopt : loop.fromId};
    std::optional<Result<QList<QuestionEntity>>> answer;
    if (changed) {
      answer = co_await core->fetchBatchUpdateQuestions->call(std::move(params));
    } else {
      answer = co_await core->fetchBatchQuestions->call(std::move(params));
    }
    Result<QList<QuestionEntity>>& fetched = *answer;
    if (!fetched) co_return std::unexpected(fetched.error());
    const qsizetype size = fetched->size();
    std::optional<BankDownloadProgress> progress = loop.progress;
    if (progress) progress->page = page;
    Write write = storingQuestions(core->localDatasource, std::move(*fetched), changed, std::move(progress));
    co_return Result<FetchedPage>(FetchedPage{size, std::move(write)});
  }
};

BatchQuestionBloc::BatchQuestionBloc(std::shared_ptr<FetchBatchQuestions> fetchBatchQuestions,
                                     std::shared_ptr<FetchBatchQuestionsRefs> fetchBatchQuestionsRefs,
                                     std::shared_ptr<FetchBatchUpdateQuestions> fetchBatchUpdateQuestions,
                                     std::shared_ptr<GetHasQuestions> getHasQuestions,
                                     std::shared_ptr<LocalQuestionDatasourceImpl> localDatasource,
                                     std::shared_ptr<AppDataLocalDataSource> appData, Options options)
    : Bloc(BatchQuestionInitial{}), core_(std::make_shared<Core>()) {
  if (!options.pause)
    options.pause = [holder = QPointer<QObject>(this)] {
      return pauseWhileHeld(std::chrono::seconds(kPauseSeconds), holder);
    };
  if (!options.now) options.now = [] { return currentTimestampInSeconds(); };
  if (!options.questionsCount) options.questionsCount = [] { return QuickApi().questionsCount(); };
  core_->fetchBatchQuestions = std::move(fetchBatchQuestions);
  core_->fetchBatchQuestionsRefs = std::move(fetchBatchQuestionsRefs);
  core_->fetchBatchUpdateQuestions = std::move(fetchBatchUpdateQuestions);
  core_->getHasQuestions = std::move(getHasQuestions);
  core_->localDatasource = std::move(localDatasource);
  core_->appData = std::move(appData);
  core_->options = std::move(options);
  core_->self = this;

  const std::shared_ptr<Core> core = core_;
  on<FetchBatchQuestionEvent>(
      [core](FetchBatchQuestionEvent, Emitter publish) { return Core::fullDownload(core, std::move(publish)); });
  on<FetchBatchUpdatesEvent>(
      [core](FetchBatchUpdatesEvent, Emitter publish) { return Core::check(core, std::move(publish)); });
  on<FetchBatchQuestionsUpdatesEvent>(
      [core](FetchBatchQuestionsUpdatesEvent, Emitter publish) { return Core::apply(core, std::move(publish)); });
  on<FetchNewBatchQuestion>([core](FetchNewBatchQuestion event, Emitter publish) {
    return Core::enqueue(core, std::move(publish), Job{JobKind::newQuestions, event.totalPages});
  });
  on<FetchUpdateBatchQuestion>([core](FetchUpdateBatchQuestion, Emitter publish) {
    return Core::enqueue(core, std::move(publish), Job{JobKind::changedQuestions, 0});
  });
  on<FetchUpdateBatchQuestionRef>([core](FetchUpdateBatchQuestionRef, Emitter publish) {
    return Core::enqueue(core, std::move(publish), Job{JobKind::changedPassages, 0});
  });
}

bool BatchQuestionBloc::isRunning() const { return core_->running; }

int BatchQuestionBloc::pagesOf(qint64 count) { return pagesFor(count); }

BatchQuestionDownloadFeed::BatchQuestionDownloadFeed(const std::shared_ptr<BatchQuestionBloc>& bloc, QObject* parent)
    : QuestionDownloadFeed(parent) {
  const BatchQuestionBloc* holder = bloc.get();
  connect(holder, &StateNotifier::changed, this, [this, holder] {
    if (const auto* progress = std::get_if<QuestionBatchProgress>(&holder->state())) {
      report({progress->totalPages, progress->currentPage, progress->isDone, progress->isUpdate});
    }
  });
}
