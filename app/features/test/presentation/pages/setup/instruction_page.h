#pragma once

#include <memory>

#include "features/test/presentation/pages/setup/exam_starter.h"
#include "features/test/presentation/pages/setup/setup_page.h"

class Button;
class ClassroomCubit;
class QuestionBloc;
class SystemUserCubit;

// What the three instruction pages share: they follow the set-up and the signed-in system user,
// and "Proceed to Test" starts the exam through ExamStarter.
class InstructionPage : public SetupPage {
  Q_OBJECT

 public:
  Button* proceedButton() const { return proceed_; }
  Button* editButton() const { return edit_; }
  const ExamStarter& starter() const { return starter_; }

 protected:
  explicit InstructionPage(QWidget* parent);

  // The summary's user card (when a system user is signed in) and the two buttons.
  void addUserCard(QVBoxLayout* column, QWidget* parent);
  void addButtons(QVBoxLayout* column, QWidget* parent, bool editEnabled, bool proceedEnabled);
  // The exam-year box: "All years" or a chip per chosen year.
  QWidget* yearBox(QWidget* parent);

  // The simulator pages' layout: header, the instructions on the left, and on the right the
  // "Summary" heading and the subjects box with its heading and lead line, for the page to fill.
  struct SummaryFrame {
    QVBoxLayout* page;
    QWidget* body;
    QBoxLayout* sides;
    QVBoxLayout* right;
    QWidget* subjects;
    QVBoxLayout* subjectColumn;
  };
  // The subjects' heading, with a book icon before it when asked.
  SummaryFrame summaryFrame(const QString& subjectsHeading, bool bookIcon = false);
  // Closes the frame: the subjects box, mode, user card, years and the two buttons.
  void finishSummary(const SummaryFrame& frame, bool editEnabled, bool proceedEnabled);
  // The test-mode box: title at the left, minutes at the right.
  QWidget* modeBox(QWidget* parent);

  std::shared_ptr<ClassroomCubit> classroom_;
  std::shared_ptr<SystemUserCubit> systemUser_;
  ExamStarter starter_;
  Button* proceed_ = nullptr;
  Button* edit_ = nullptr;
};

// The JAMB and challenge instruction page.
class JambInstructionPageDesktop : public InstructionPage {
  Q_OBJECT

 public:
  explicit JambInstructionPageDesktop(QWidget* parent = nullptr);

 protected:
  void build() override;
};

// The WAEC and NECO instruction page.
class WaecNecoInstructionPageDesktop : public InstructionPage {
  Q_OBJECT

 public:
  explicit WaecNecoInstructionPageDesktop(QWidget* parent = nullptr);

 protected:
  void build() override;
};

// The custom test's instruction page.
class CustomInstructionPageDesktop : public InstructionPage {
  Q_OBJECT

 public:
  explicit CustomInstructionPageDesktop(QWidget* parent = nullptr);

 protected:
  void build() override;
};
