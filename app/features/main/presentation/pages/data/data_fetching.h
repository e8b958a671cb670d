#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppRouter;
class BatchQuestionBloc;
class Button;
class LocalQuestionDatasourceImpl;
class QLabel;
class QuestionRemoteDatasourceImpl;

// Where the data tools page keeps its questions, how it reaches the service and how long it pauses.
struct DataFetchingOptions {
  // Null: the application's question store (over its one database) and a client of its own.
  std::shared_ptr<LocalQuestionDatasourceImpl> local;
  std::shared_ptr<QuestionRemoteDatasourceImpl> remote;
  // The wait after each page; null: two seconds.
  std::function<QCoro::Task<>()> pause;
  // Where "database.db" is looked for; empty: the member's documents folder.
  QString documentsFolder;
  // The question download that "Get new questions" runs; null: the one provided to the view, if any.
  std::shared_ptr<BatchQuestionBloc> download;
};

// The question data tools page: downloads every new or changed question in pages of 5000 into the
// application's question store, replaces the topic list, deletes a stray "database.db" from the
// documents folder, and counts the questions it fetched. "Get new questions" reads the last stored
// id, then checks for new questions and downloads them through the application's question
// download, showing its progress and outcome on a status line. The other actions report no error
// to the member; a failed step ends its run with a line in the debug log.
class DataFetching : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kRoutePath = "/data-fetch";
  static constexpr const char* kRouteName = "data-fetch-logic";
  static constexpr int kPageSize = 5000;
  static constexpr std::chrono::milliseconds kPause{2000};
  static inline const QString kDatabaseFileName = QStringLiteral("database.db");

  enum class Action { fetchBatch, updateQuestions, deleteFile, getNewQuestions, getTopics };
  static constexpr int kActionCount = 5;

  using Options = DataFetchingOptions;

  explicit DataFetching(QWidget* parent = nullptr, Options options = {});
  ~DataFetching() override;

  qint64 totalFetched() const { return totalFetched_; }
  // Whether a run of the action is going; a tap on its button is then ignored.
  bool isRunning(Action action) const { return running_[static_cast<int>(action)]; }
  Button* button(Action action) const { return buttons_[static_cast<int>(action)]; }
  QLabel* totalLabel() const { return total_; }
  // What "Get new questions" is doing or did.
  QLabel* statusLabel() const { return status_; }
  // The file "Delete" removes.
  QString databaseFilePath() const;
  // The largest stored question id as "Get new questions" last read it, -1 before.
  qint64 lastIdRead() const { return lastId_; }

  // What a tap on the action's button does.
  void trigger(Action action);

 signals:
  // A run of the action ended (its last pause waited, or its error logged).
  void runEnded(DataFetching::Action action);

 private:
  struct Tools;
  static QCoro::Task<> pageRun(std::shared_ptr<const Tools> tools, QPointer<DataFetching> page, bool updated);
  static QCoro::Task<> topicsRun(std::shared_ptr<const Tools> tools, QPointer<DataFetching> page);
  static QCoro::Task<> lastIdRun(std::shared_ptr<const Tools> tools, QPointer<DataFetching> page);
  void addFetched(qint64 count);
  void finish(Action action);
  void askToDelete();
  // "Get new questions" after the last id was read: the check, then the download of what it counted.
  void checkForNewQuestions(qint64 storedBefore);
  void onDownloadState();
  void endNewQuestions(const QString& status);
  static QCoro::Task<> countNewQuestions(std::shared_ptr<const Tools> tools, QPointer<DataFetching> page,
                                         qint64 storedBefore, std::optional<QString> failure);

  enum class NewQuestions { idle, checking, downloading };

  std::shared_ptr<const Tools> tools_;
  QString documentsFolder_;
  qint64 totalFetched_ = 0;
  qint64 lastId_ = -1;
  std::array<bool, kActionCount> running_{};
  std::array<Button*, kActionCount> buttons_{};
  QLabel* total_ = nullptr;
  QLabel* status_ = nullptr;
  std::shared_ptr<BatchQuestionBloc> download_;
  NewQuestions newQuestions_ = NewQuestions::idle;
  qint64 storedBefore_ = 0;
  bool downloadDone_ = false;
  QString downloadError_;
};

// Builds the page for its route.
void registerDataFetchingPage(AppRouter& router);
