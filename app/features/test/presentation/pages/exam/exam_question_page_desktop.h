#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "core/platform/window_close_requests.h"
#include "core/router/back_requests.h"
#include "features/test/presentation/pages/exam/exam_countdown.h"
#include "features/test/presentation/widgets/submit_modal/submit_modal.h"

class Button;
class ExamCubitCubit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;
class QuestionExamCard;
class QuestionCautionBox;
class QuestionNumberStrip;
class SaveQuestionCubit;
class SubjectListItem;
struct ExamCubitInitial;

// The page on which a student sits an exam ("exam-session"): header with the tools, subject tabs,
// countdown, Quit and Submit, the question card, Previous/Next and the floating number strip. It
// counts the seconds each question stays on screen and hands them over before every move; the
// keys A–E answer, N/P move and S opens the submit sheet; the arrows, Page Up and Down, Home and End
// scroll the question, and Tab reaches the tools, Quit, Submit and the options. It reads and changes only the app-wide
// ExamCubitCubit, and leaves for the result page once the exam is finished.
class ExamQuestionPageDesktop : public QWidget {
  Q_OBJECT

 public:
  // Reads the exam (and, when provided, the saved-questions holder) from the providers above
  // `parent`. `clock` drives the countdown (none: the system clock).
  explicit ExamQuestionPageDesktop(QWidget* parent = nullptr, ExamCountdown::Clock clock = {});
  ~ExamQuestionPageDesktop() override;

  // The title for an exam: "CBT Simulator (ALL)"-style for custom, else "JAMB Simulator (<mode>)".
  static QString examTitle(const ExamCubitInitial& exam);

  int questionSeconds() const { return questionSeconds_; }
  QTimer* questionTimer() { return &questionTimer_; }
  bool isFullScreen() const { return isFullScreen_; }
  ExamCountdown* countdown() const { return countdown_; }
  QuestionExamCard* card() const { return card_; }             // null on a placeholder question
  QuestionCautionBox* cautionBox() const { return caution_; }  // null on a real question
  QuestionNumberStrip* strip() const { return strip_; }
  const QList<SubjectListItem*>& subjectTabs() const { return subjectTabs_; }
  SubmitModal* submitModal() const { return submitModal_; }

  // --- what the controls and keys run ---
  // Hands the seconds of the question on screen to the exam, then counts afresh.
  void handleQuestionChange();
  void startQuestionTimer();
  // Opens the submit sheet with `message` (rich text).
  void showConfirmModal(const QString& message);
  // `thenCloseWindow`: asked by the window's close button, whose yes closes the window after quitting;
  // a close pressed while the question is on show makes its yes close the window too.
  void showQuitConfirmModal(bool thenCloseWindow = false);
  void showCalModal();
  void showKeyboardModal();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build(const ExamCubitInitial& exam, qint64 endTime, ExamCountdown::Clock clock);
  // The build steps, top to bottom; the number panel floats over the page's foot.
  QHBoxLayout* buildHeader(const ExamCubitInitial& exam);
  QHBoxLayout* buildTimerBar(qint64 endTime, ExamCountdown::Clock clock);
  QScrollArea* buildQuestionArea();
  void buildNumberPanel();
  void onExamChanged();
  void renderExam();
  void renderSubjects(const ExamCubitInitial& exam);
  void renderQuestion(const ExamCubitInitial& exam);
  void handleKey(QKeyEvent* event);
  // The exam's own keys (the answers, the moves and the submit sheet), after which the question
  // area scrolls back to its top; the others leave it where the student scrolled it.
  static bool isExamKey(int key);
  // Scrolls the question area for an arrow, Page Up or Down, Home or End; false for any other key.
  bool scrollQuestionArea(int key);
  bool sheetOpen() const;
  void scrollToTop();
  void showUpdatesModal();
  QCoro::Task<> toggleFull();
  // Leaves full screen when the page entered it; the flag stays (the page is about to go).
  void minimize();
  void confirmSubmit();
  void countdownEnded();
  // The window's close button while the exam runs.
  void onCloseRequested();
  void closeSheets();
  // Takes the keyboard from the page's children, so the keys always reach the page.
  void keepKeysOnPage(QWidget* root);
  void letTabReachOptions();

  std::shared_ptr<ExamCubitCubit> cubit_;
  std::shared_ptr<SaveQuestionCubit> saved_;
  int questionSeconds_ = 0;
  QTimer questionTimer_;
  bool isFullScreen_ = false;
  bool leaving_ = false;

  QLabel* title_ = nullptr;
  QPushButton* fullScreenButton_ = nullptr;
  QHBoxLayout* subjectRow_ = nullptr;
  QList<SubjectListItem*> subjectTabs_;
  QList<qint64> subjectIds_;
  ExamCountdown* countdown_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVariantAnimation* scrollAnimation_ = nullptr;
  // Brings an option that takes the keyboard into view.
  QMetaObject::Connection followFocus_;
  QVBoxLayout* questionColumn_ = nullptr;
  QuestionExamCard* card_ = nullptr;
  QuestionCautionBox* caution_ = nullptr;
  // Which question the card shows: subject, index, question id and number.
  struct Shown {
    qint64 subjectId = -1;
    int index = -1;
    qint64 questionId = -1;
    int number = -1;
    bool operator==(const Shown&) const = default;
  } shown_;
  Button* previous_ = nullptr;
  Button* next_ = nullptr;
  QWidget* panel_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QuestionNumberStrip* strip_ = nullptr;
  QPointer<SubmitModal> submitModal_;
  // Takes every back request while the page lives.
  BackInterception backGuard_;
  // Holds the window's close button while the page lives: closing asks as Quit does.
  WindowCloseHold closeHold_;
  QPointer<QWidget> quitModal_;
  // The quit question on show answers for the window's close too: its yes closes the window.
  bool closeAfterQuit_ = false;
};
