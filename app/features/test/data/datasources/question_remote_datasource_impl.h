#pragma once

#include <QSet>
#include <QString>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "features/test/data/datasources/question_remote_datasource.h"

class AuthUserDataLocalSource;
class ImageRequest;

// Warms the shared image cache with the pictures of downloaded questions in the background: a
// few requests at a time, each address once for the life of the object, empty or absent file
// names skipped. Failures are ignored; nothing waits for it.
class QuestionImagePrecache {
 public:
  static constexpr int kMaxInFlight = 4;
  // Starts one download; null when there is nothing to wait for.
  using Fetch = std::function<ImageRequest*(const QUrl& url)>;

  // The application's, over the shared image cache.
  static std::shared_ptr<QuestionImagePrecache> shared();

  // Without a fetch, the shared image cache downloads.
  explicit QuestionImagePrecache(Fetch fetch = {}, int maxInFlight = kMaxInFlight);

  // Queues a file of one of the service's storage folders ("classroom", "classroom_answers").
  void add(const QString& folder, const std::optional<QString>& fileName);
  int inFlight() const;
  qsizetype waiting() const;

 private:
  struct State;
  static void pump(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

// The question bank's calls to the service. Pages are decoded and converted off the UI thread;
// the pictures of every question page go to the image pre-cache.
class QuestionRemoteDatasourceImpl : public QuestionRemoteDatasource {
 public:
  static inline const QString kAppVersion = QStringLiteral("8.1.0 v");

  // `session` gives the member for the topic call (none: always as a guest); `images` defaults
  // to the application's pre-cache.
  explicit QuestionRemoteDatasourceImpl(std::shared_ptr<AuthUserDataLocalSource> session = nullptr,
                                        std::shared_ptr<QuestionImagePrecache> images = nullptr);

  QCoro::Task<QList<QuestionModel>> getBatchQuestions(std::optional<qint64> fromId, int limit, int offset) override;
  QCoro::Task<QList<QuestionModel>> getBatchQuestionsUpdates(std::optional<qint64> lastUpdateDate, int limit,
                                                             int offset) override;
  QCoro::Task<QList<QuestionRefModel>> getQuestionsRef(int limit, int offset) override;
  QCoro::Task<qint64> getNewQuestionsCount(std::optional<qint64> fromId) override;
  QCoro::Task<qint64> getQuestionsCount(qint64 lastUpdateDate) override;
  QCoro::Task<qint64> getUpdateQuestionsRefCount(qint64 lastPassageUpdateDate) override;
  QCoro::Task<QList<QuestionModel>> getQuestions() override;
  QCoro::Task<QList<TopicModel>> getTopics() override;
  QCoro::Task<TopicEntityData> getTopic(qint64 topicId) override;
  QCoro::Task<QList<QuestionSubjectModel>> getSubjects() override;

  // The maintenance page's plain addresses: pages of every new or changed question by limit and
  // offset alone (no app version, no date), and the count of changed questions.
  QCoro::Task<QList<QuestionModel>> getAllNewQuestions(int limit, int offset);
  QCoro::Task<QList<QuestionModel>> getAllUpdatedQuestions(int limit, int offset);
  QCoro::Task<qint64> getAllUpdatedQuestionsCount();

 private:
  std::shared_ptr<AuthUserDataLocalSource> session_;
  std::shared_ptr<QuestionImagePrecache> images_;
};
