#pragma once

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/test/domain/entities/exam_log_entity.h"

class AppRouter;
class Button;
class ExamCubitCubit;
class ExamSubmitterCubit;
class StatusListView;
class TopAgainWatcher;

// The list part the two exam-history views share: it shows the exam state holder's history only
// when that history was read for this view's system user (none: everybody), and asks for it when
// created and whenever the view is on top again.
class ExamHistoryList : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kEmptyTitle = QStringLiteral("No Exam History Yet");
  static inline const QString kEmptyMessage = QStringLiteral(
      "You haven't taken any exams yet. Once you complete an exam, your results and history will appear here.");
  static inline const QString kFailure = QStringLiteral("Unexpected error ");

  StatusListView* listView() const { return list_; }
  // The logs on show (empty unless the list shows rows).
  const QList<ExamLogEntity>& logs() const { return logs_; }
  std::optional<qint64> systemUserId() const { return systemUserId_; }
  // Asks the holder for this view's history.
  void reload();

 protected:
  ExamHistoryList(std::optional<qint64> systemUserId, AppRouter* router, QWidget* parent);

  // Called after each redraw with whether the history is shown (success, empty or not).
  virtual void onShown(bool loaded) { (void)loaded; }
  virtual QWidget* buildCard(const ExamLogEntity& log, int index) = 0;

  // Shows the holder's state.
  void render();
  // The router the view's cards push on (null: the router the card sits in).
  AppRouter* router() const { return router_; }

  std::shared_ptr<ExamCubitCubit> cubit_;
  StatusListView* list_ = nullptr;

 private:
  std::optional<qint64> systemUserId_;
  QPointer<AppRouter> router_;
  QList<ExamLogEntity> logs_;
  TopAgainWatcher* watcher_ = nullptr;
};

// The student's own exam history ("account-exam-history"): every logged exam of the installation
// with its send button, and the way to clear the whole history.
class ExamHistory : public ExamHistoryList {
  Q_OBJECT

 public:
  static constexpr const char* kRoutePath = "/account/exam-history";
  static inline const QString kSentMessage = QStringLiteral("Your Exam History has been successfully sent online");
  static inline const QString kClearMessage = QStringLiteral("Are you sure you want to clear all Exam history?");

  explicit ExamHistory(QWidget* parent = nullptr);

  Button* clearButton() const { return clear_; }
  qint64 sendingId() const { return sendingId_; }

  // What the controls run.
  void confirmClear();
  void send(qint64 examId);

 protected:
  QWidget* buildCard(const ExamLogEntity& log, int index) override;

 private:
  void onSubmitterChanged();

  std::shared_ptr<ExamSubmitterCubit> submitter_;
  Button* clear_ = nullptr;
  qint64 sendingId_ = 0;  // the card whose send was tapped last; kept after the send
  bool sending_ = false;  // this page started the upload the submitter reports on
};

// One system user's exam history, shown in a side sheet from the system users page: no send
// button and no names, and the way on to that user's performance.
class SystemUserExamHistoryPage : public ExamHistoryList {
  Q_OBJECT

 public:
  // `router`: the router of the page that opened the sheet (null: the app's).
  explicit SystemUserExamHistoryPage(qint64 systemUserId, QWidget* parent = nullptr, AppRouter* router = nullptr);

  QWidget* header() const { return header_; }
  Button* performanceButton() const { return performance_; }

  // Closes this sheet and opens the user's performance in a new one.
  void openPerformance();

 protected:
  void onShown(bool loaded) override;
  QWidget* buildCard(const ExamLogEntity& log, int index) override;

 private:
  QWidget* header_ = nullptr;
  Button* performance_ = nullptr;
};

// Registers the exam history page with the router.
void registerExamHistoryPage(AppRouter& router);
