#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <variant>

#include "core/common/data/app_data_local_data_source.h"
#include "core/state/bloc.h"
#include "features/main/domain/question_download_feed.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/domain/usecases/fetch_batch_questions.h"
#include "features/test/domain/usecases/fetch_batch_questions_refs.h"
#include "features/test/domain/usecases/fetch_batch_update_questions.h"
#include "features/test/domain/usecases/get_has_questions.h"

// Events.
struct FetchBatchQuestionEvent {};          // the full download
struct FetchBatchUpdatesEvent {};           // the update check
struct FetchBatchQuestionsUpdatesEvent {};  // apply the counted updates
struct FetchNewBatchQuestion {              // download new questions
  int totalPages = 0;
};
struct FetchUpdateBatchQuestion {};     // download changed questions
struct FetchUpdateBatchQuestionRef {};  // download changed passages

using BatchQuestionEvent =
    std::variant<FetchBatchQuestionEvent, FetchBatchUpdatesEvent, FetchBatchQuestionsUpdatesEvent,
                 FetchNewBatchQuestion, FetchUpdateBatchQuestion, FetchUpdateBatchQuestionRef>;

// States. Progress compares by page and completion only; every other state by its kind alone,
// so a second error or a second set of counts in a row is not published again.
struct BatchQuestionInitial {
  bool operator==(const BatchQuestionInitial&) const = default;
};
struct BatchQuestionLoading {
  bool operator==(const BatchQuestionLoading&) const = default;
};
struct QuestionBatchProgress {
  int totalPages = 0;
  int currentPage = 0;
  bool isDone = false;
  bool isUpdate = false;  // changed questions or passages ("Question Updating...")

  bool operator==(const QuestionBatchProgress& other) const {
    return currentPage == other.currentPage && isDone == other.isDone;
  }
};
struct BatchQuestionError {
  QString message;
  bool operator==(const BatchQuestionError&) const { return true; }
};
struct BatchQuestionUpdateFetching {
  bool operator==(const BatchQuestionUpdateFetching&) const = default;
};
struct BatchQuestionUpdateFetched {
  QuestionUpdateInfo info;
  bool operator==(const BatchQuestionUpdateFetched&) const { return true; }
};
struct BatchQuestionUpdateError {
  QString message;
  bool operator==(const BatchQuestionUpdateError&) const { return true; }
};

using BatchQuestionState =
    std::variant<BatchQuestionInitial, BatchQuestionLoading, QuestionBatchProgress, BatchQuestionError,
                 BatchQuestionUpdateFetching, BatchQuestionUpdateFetched, BatchQuestionUpdateError>;

// Keeps the local question bank in step with the service: the full download, the update check
// and the update jobs, page by page with a pause after each page. Each page is stored in one
// transaction while the job pauses and asks for the next page, and its progress is told once it
// is kept. Download jobs run one at a time: the jobs of one run (a full download, or the applied
// updates) take the date T = now + 1 hour at the run's start and record it once, after the run's
// last page; a check asked for during a run waits for its end, and one check follows every run
// of update jobs.
class BatchQuestionBloc : public Bloc<BatchQuestionEvent, BatchQuestionState> {
 public:
  static inline const QString kUnknownError = QStringLiteral("Unknown error occurred");
  static inline const QString kUpdateInProgress = QStringLiteral("Update in progress");
  static inline const QString kNoUpdateAvailable = QStringLiteral("No update available");
  static constexpr int kPauseSeconds = 5;
  // How often a page is offered to the store before the job ends.
  static constexpr int kWriteAttempts = 3;

  // What tests replace; an empty function takes the application's.
  struct Options {
    // The wait after each page: five seconds.
    std::function<QCoro::Task<>()> pause;
    // Now, in Unix seconds.
    std::function<qint64()> now;
    // The number of questions on the service (QuickApi::questionsCount).
    std::function<QCoro::Task<qint64>()> questionsCount;
  };

  BatchQuestionBloc(std::shared_ptr<FetchBatchQuestions> fetchBatchQuestions,
                    std::shared_ptr<FetchBatchQuestionsRefs> fetchBatchQuestionsRefs,
                    std::shared_ptr<FetchBatchUpdateQuestions> fetchBatchUpdateQuestions,
                    std::shared_ptr<GetHasQuestions> getHasQuestions,
                    std::shared_ptr<LocalQuestionDatasourceImpl> localDatasource,
                    std::shared_ptr<AppDataLocalDataSource> appData, Options options = {});

  // Whether a download run is under way (new jobs then join it; a full download is refused).
  bool isRunning() const;
  // The pages of the download of `count` questions, as FetchNewBatchQuestion takes them.
  static int pagesOf(qint64 count);

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

// The desktop frame's view of the download: one report per progress state the holder publishes.
class BatchQuestionDownloadFeed : public QuestionDownloadFeed {
  Q_OBJECT
 public:
  explicit BatchQuestionDownloadFeed(const std::shared_ptr<BatchQuestionBloc>& bloc, QObject* parent = nullptr);
};
