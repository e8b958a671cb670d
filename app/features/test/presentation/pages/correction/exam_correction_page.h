#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/test/domain/entities/question_entity.h"
#include "features/test/presentation/widgets/explanation/explanation_modal.h"

class BackWidget;
class Button;
class CorrectionQuestionPanel;
class DesktopActiveRouteCubit;
class ExamCubitCubit;
class OverlayWidget;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class QuestionCorrectionExamCard;
class SaveQuestionCubit;
class SubjectListItem;
struct ExamCorrectionLoaded;

// The corrections of one logged exam ("exam-correction"): time spent and "Write Another Test",
// subject tabs, the card of the current question with the chosen and correct options, and the
// floating panel of question numbers; "View Explanation" opens the explanation sheet, which
// walks the subject's questions. Reads and moves only the app-wide ExamCubitCubit.
class ExamCorrectionPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kFailure = QStringLiteral("Unexpected error");

  // `id`: the exam log id in decimal. `wait`: the explanation sheet's pause before a refetch
  // (none: 3 s).
  explicit ExamCorrectionPage(QString id, QWidget* parent = nullptr, ExplanationModal::Wait wait = {});

  bool isPanelOpen() const { return isPanelOpen_; }
  void setPanelOpen(bool open);

  QWidget* loader() const { return loader_; }
  QLabel* failureLabel() const { return failure_; }
  QLabel* timeSpentLabel() const { return timeSpent_; }
  Button* writeAnotherTestButton() const { return writeAnother_; }
  BackWidget* backButton() const { return back_; }
  const QList<SubjectListItem*>& subjectTabs() const { return subjectTabs_; }
  QuestionCorrectionExamCard* card() const { return card_; }
  CorrectionQuestionPanel* panel() const { return panel_; }
  OverlayWidget* overlay() const { return overlay_; }
  ExplanationModal* explanation() const { return explanation_; }
  // Which body shows: 0 loading, 1 failure, 2 the correction.
  int shownView() const;

  // What the controls run.
  void openExplanation();
  void stepExplanation(int delta);
  void writeAnotherTest();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onStateChanged();
  void render(const ExamCorrectionLoaded& state);
  void renderSubjects(const ExamCorrectionLoaded& state);
  void renderCard(const ExamCorrectionLoaded& state);
  // The logged answer of the question at `index` of the current subject, as the sheet takes it.
  static std::optional<QString> chosenAnswer(const ExamCorrectionLoaded& state);

  std::shared_ptr<ExamCubitCubit> cubit_;
  std::shared_ptr<SaveQuestionCubit> saved_;
  std::shared_ptr<DesktopActiveRouteCubit> activeRoute_;
  ExplanationModal::Wait wait_;
  bool isPanelOpen_ = false;
  std::optional<QuestionEntity> explanationQuestion_;
  int explanationNumber_ = 1;

  QStackedLayout* views_ = nullptr;
  QWidget* loader_ = nullptr;
  QLabel* failure_ = nullptr;
  QWidget* body_ = nullptr;
  QLabel* timeSpent_ = nullptr;
  Button* writeAnother_ = nullptr;
  BackWidget* back_ = nullptr;
  QHBoxLayout* subjectRow_ = nullptr;
  QList<SubjectListItem*> subjectTabs_;
  QList<qint64> subjectIds_;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* cardColumn_ = nullptr;
  QuestionCorrectionExamCard* card_ = nullptr;
  OverlayWidget* overlay_ = nullptr;
  CorrectionQuestionPanel* panel_ = nullptr;
  QPointer<ExplanationModal> explanation_;
};
