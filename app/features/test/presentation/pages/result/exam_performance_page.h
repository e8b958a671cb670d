#pragma once

#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/common/widgets/button.h"
#include "core/router/back_requests.h"
#include "features/test/domain/entities/exam_log_entity.h"

class BackWidget;
class AppDataLocalDataSource;
class ExamCubitCubit;
class ExamSubmitterCubit;
class QScrollArea;
class QVBoxLayout;

// The result page of one finished exam ("exam-performance"): the score in the simulator's form,
// the time spent, the per-subject breakdown, sending to the online ranking, the way to the
// corrections and out, and once per opening the rating prompt.
class ExamPerformancePage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kSentMessage = QStringLiteral("Your Exam History has been successfully sent online");

  struct Options {
    // How long after the first frame the page asks whether to invite a rating.
    int ratingDelayMs = 3000;
    // Where the rated flag is kept; none means the app-wide store.
    std::shared_ptr<AppDataLocalDataSource> appData;
    // The router's opening of the page (RouteMatch::opening): the prompt is due once per opening.
    quint64 opening = 0;
  };

  // `id` is the log id in decimal, "0" for the newest log. Reads the exam state holder and the
  // result submitter from the providers above `parent`.
  explicit ExamPerformancePage(QString id, QWidget* parent = nullptr);
  ExamPerformancePage(QString id, QWidget* parent, Options options);

  QString id() const { return id_; }
  // The log on screen; none while loading.
  const std::optional<ExamLogEntity>& log() const { return log_; }
  // Built anew at each redraw: null while no log is shown.
  Button* sendButton() const { return sendButton_; }
  Button* correctionsButton() const { return correctionsButton_; }
  Button* leaveButton() const { return leaveButton_; }
  BackWidget* backButton() const { return back_; }
  QWidget* content() const { return content_; }
  // How many times the body was drawn from the exam state holder.
  int renderCount() const { return renderCount_; }
  bool ratingShown() const { return ratingShown_; }

  // What the controls run. Sending needs a member: a guest gets the sign-in sheet instead.
  void send();
  void viewCorrections();
  void leave();
  // What a back request does here: the newest result leads home in place of the whole stack, a
  // stored one back to the history (reloaded) below it.
  void leaveByBack();

  // The texts of the score forms, for the views and tests.
  // "47.5", "59.0", "63.25": at least one decimal.
  static QString pointsText(double points);
  // Correct over objective questions in percent, cut toward zero; 0 without objective questions.
  static int subjectPercentage(const ExamSubjectLogEntity& subject);

 signals:
  // The rating check has run (the prompt is open now if it was due).
  void ratingChecked();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The column's widest; wider pages centre it.
  static constexpr int kColumnWidth = 900;

  qint64 logId() const;
  void onExamChanged();
  void onSubmitterChanged();
  void render();
  QWidget* buildContent(const ExamLogEntity& log);
  QWidget* subjectRow(const ExamLogEntity& log, const ExamSubjectLogEntity& subject, QWidget* parent);
  void refreshSendButton();
  QCoro::Task<> askForRating();

  QString id_;
  Options options_;
  std::shared_ptr<ExamCubitCubit> cubit_;
  std::shared_ptr<ExamSubmitterCubit> submitter_;
  std::optional<ExamLogEntity> log_;
  bool ratingShown_ = false;
  // This page started the upload the submitter reports on.
  bool sending_ = false;
  int renderCount_ = 0;

  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QVBoxLayout* outer_ = nullptr;
  QPointer<QWidget> content_;
  QPointer<Button> sendButton_;
  QPointer<QLabel> sendIcon_;
  QPointer<Button> correctionsButton_;
  QPointer<Button> leaveButton_;
  BackWidget* back_ = nullptr;
  BackInterception backGuard_;
};
