#pragma once

#include <memory>

#include "features/test/presentation/pages/setup/setup_page.h"

class Button;
class ClassroomCubit;

// The custom test's configuration: question source, duration and the per-subject counts.
class CustomSetupPageDesktop : public SetupPage {
  Q_OBJECT

 public:
  explicit CustomSetupPageDesktop(QWidget* parent = nullptr);

  Button* proceedButton() const { return proceed_; }
  Button* previousButton() const { return previous_; }

 protected:
  void build() override;

 private:
  std::shared_ptr<ClassroomCubit> classroom_;
  Button* proceed_ = nullptr;
  Button* previous_ = nullptr;
};
