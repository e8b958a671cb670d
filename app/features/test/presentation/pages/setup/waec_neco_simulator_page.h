#pragma once

#include <memory>
#include <optional>

#include "core/utils/enums.h"
#include "features/test/presentation/pages/setup/setup_page.h"

class Button;
class ClassroomCubit;
class QComboBox;
class SubjectsCubit;

// The WAEC or NECO set-up page: how many subjects, which ones, and the mode whose minutes and
// counts follow the chosen subjects; every subject change clears the mode, so it is picked last.
class WaecNecoSimulatorPage : public SetupPage {
  Q_OBJECT

 public:
  Button* proceedButton() const { return proceed_; }
  QComboBox* numberField() const { return number_field_; }
  std::optional<int> number() const { return number_; }
  // What choosing an entry of the drop-down does (index 0 is the placeholder).
  void chooseNumber(int value);

 protected:
  WaecNecoSimulatorPage(QWidget* parent, Simulator simulator);
  void build() override;

 private:
  void resetMode();
  QWidget* subjectColumn(QWidget* parent);
  QWidget* modeColumn(QWidget* parent);

  Simulator simulator_;
  std::shared_ptr<ClassroomCubit> classroom_;
  std::shared_ptr<SubjectsCubit> subjects_;
  std::optional<int> number_;
  Button* proceed_ = nullptr;
  QComboBox* number_field_ = nullptr;
};

// The WAEC set-up page.
class WaecSimulatorPageDesktop : public WaecNecoSimulatorPage {
  Q_OBJECT

 public:
  explicit WaecSimulatorPageDesktop(QWidget* parent = nullptr) : WaecNecoSimulatorPage(parent, Simulator::waec) {}
};

// The NECO set-up page.
class NecoSimulatorPageDesktop : public WaecNecoSimulatorPage {
  Q_OBJECT

 public:
  explicit NecoSimulatorPageDesktop(QWidget* parent = nullptr) : WaecNecoSimulatorPage(parent, Simulator::neco) {}
};
