#pragma once

// The question bank over real parts: a SQLite file in a temporary folder, the fake service with
// the question-bank routes over a synthetic bank, the download records in a preference store.
// Only the connectivity answer, the clock and the pause between pages are the test's.

#include <QCoroTimer>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/apis/service_address.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/error/server_exception.h"
#include "core/network/connection_checker.h"
#include "core/storage/memory_preference_store.h"
#include "core/utils/date_utils.h"
#include "fake_service/question_bank_routes.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/datasources/question_remote_datasource_impl.h"
#include "features/test/data/repositories/question_repository_impl.h"
#include "features/test/domain/usecases/get_new_questions.h"
#include "features/test/presentation/bloc/batch_question_bloc.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

// Online or not, as the test says.
class FixedConnection : public ConnectionChecker {
 public:
  bool online = true;
  QCoro::Task<bool> isConnected() override { co_return online; }
};

// Waits, spinning the event loop, until the condition holds; false when it never does (the cap
// leaves room for a run under valgrind).
inline bool waitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 50000); }

struct QuestionBankFixture {
  // The test's "now" lies after every date of the synthetic bank, as a real run's would.
  static constexpr qint64 kNow = 1'900'000'000;
  static constexpr qint64 kRunStamp = kNow + 3600;
  // A change the service made after any run of the test.
  static constexpr qint64 kLater = 2'000'000'000;

  TestDir dir;
  FakeService service;
  QuestionBankRoutes routes{service, DemoQuestionBank{}};
  ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  std::shared_ptr<Database> database = std::make_shared<Database>(connect(dir.filePath(QStringLiteral("bank.db"))));
  std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
  std::shared_ptr<AppDataLocalDataSource> appData = std::make_shared<AppDataLocalDataSourceImpl>(preferences);
  std::shared_ptr<LocalQuestionDatasourceImpl> local = std::make_shared<LocalQuestionDatasourceImpl>(database);
  // No pictures leave for the network here; the pre-cache has tests of its own.
  std::shared_ptr<QuestionImagePrecache> images =
      std::make_shared<QuestionImagePrecache>([](const QUrl&) -> ImageRequest* { return nullptr; });
  std::shared_ptr<QuestionRemoteDatasourceImpl> remote =
      std::make_shared<QuestionRemoteDatasourceImpl>(nullptr, images);
  std::shared_ptr<FixedConnection> connection = std::make_shared<FixedConnection>();
  std::shared_ptr<QuestionRepositoryImpl> repository =
      std::make_shared<QuestionRepositoryImpl>(remote, local, connection, appData);
  int pauses = 0;

  // A synthetic bank: `questions` questions with ids 1..n and `passages` passages.
  static DemoQuestionBank bank(int questions, int passages = 20, unsigned seed = 7) {
    return synthesiseQuestionBank(questions, passages, seed);
  }
  void serve(DemoQuestionBank served) { routes.setBank(std::move(served)); }

  // Stores the bank's questions and passages directly, as an earlier download would have.
  void store(const DemoQuestionBank& stored) {
    QList<QuestionEntity> questions;
    for (const auto& json : stored.questions) questions.append(QuestionModel::fromJson(json));
    QList<QuestionRefEntity> passages;
    for (const auto& json : stored.passages) passages.append(QuestionRefModel::fromJson(json));
    awaitTask(local->setQuestions(questions));
    awaitTask(local->setQuestionsRef(passages));
  }
  qint64 storedQuestions() { return awaitTask(local->questionLength()); }

  // The holder over the real use cases; pages follow each other without the five seconds.
  std::shared_ptr<BatchQuestionBloc> bloc(std::function<QCoro::Task<qint64>()> questionsCount = {}) {
    BatchQuestionBloc::Options options;
    options.pause = [this] {
      ++pauses;
      return QCoro::sleepFor(std::chrono::milliseconds(0));
    };
    options.now = [] { return kNow; };
    options.questionsCount = std::move(questionsCount);
    return std::make_shared<BatchQuestionBloc>(
        std::make_shared<FetchBatchQuestions>(repository), std::make_shared<FetchBatchQuestionsRefs>(repository),
        std::make_shared<FetchBatchUpdateQuestions>(repository), std::make_shared<GetHasQuestions>(repository), local,
        appData, std::move(options));
  }

  // The requests the service received for one path, in order.
  std::vector<RecordedRequest> requestsTo(const std::string& path) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }
};

// Every state a holder publishes, in order.
struct BatchStateLog {
  std::vector<BatchQuestionState> states;
  QMetaObject::Connection connection;

  explicit BatchStateLog(const std::shared_ptr<BatchQuestionBloc>& bloc) {
    const BatchQuestionBloc* holder = bloc.get();
    connection =
        QObject::connect(holder, &StateNotifier::changed, [this, holder] { states.push_back(holder->state()); });
  }
  ~BatchStateLog() { QObject::disconnect(connection); }

  template <class S>
  std::vector<S> all() const {
    std::vector<S> found;
    for (const auto& state : states)
      if (const S* s = std::get_if<S>(&state)) found.push_back(*s);
    return found;
  }
  std::vector<QString> errors() const {
    std::vector<QString> messages;
    for (const BatchQuestionError& error : all<BatchQuestionError>()) messages.push_back(error.message);
    return messages;
  }
};
