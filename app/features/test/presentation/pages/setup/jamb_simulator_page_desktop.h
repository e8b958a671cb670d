#pragma once

#include <memory>

#include "features/test/presentation/pages/setup/setup_page.h"

class Button;
class ClassroomCubit;
class ExamCubitCubit;
class SubjectsCubit;

// The JAMB set-up page: English plus three chosen subjects, the English options, the test mode
// and the exam years; "Proceed" (from three subjects) opens the JAMB instruction page.
class JambSimulatorPageDesktop : public SetupPage {
  Q_OBJECT

 public:
  explicit JambSimulatorPageDesktop(QWidget* parent = nullptr);

  Button* proceedButton() const { return proceed_; }

 protected:
  // The challenge page is this page without mode tiles and years, always in full mode.
  JambSimulatorPageDesktop(QWidget* parent, bool challenge);
  void build() override;

 private:
  QWidget* leftColumn(QWidget* parent);
  QWidget* rightColumn(QWidget* parent);
  void chooseYears();
  void proceed();

  bool challenge_;
  std::shared_ptr<ClassroomCubit> classroom_;
  std::shared_ptr<SubjectsCubit> subjects_;
  std::shared_ptr<ExamCubitCubit> exam_;
  Button* proceed_ = nullptr;
};

// The challenge set-up page: the JAMB subject choice in full mode over every year.
class ChallengeSimulatorPageDesktop : public JambSimulatorPageDesktop {
  Q_OBJECT

 public:
  explicit ChallengeSimulatorPageDesktop(QWidget* parent = nullptr) : JambSimulatorPageDesktop(parent, true) {}
};

// Shows PageLoader while the subjects state says it is loading; for the pages that load subjects.
void followSubjectsLoading(QWidget* page, const std::shared_ptr<SubjectsCubit>& subjects);
