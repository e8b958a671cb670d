#pragma once

#include <QList>
#include <memory>

#include "core/common/entities/subject.h"
#include "features/test/presentation/pages/setup/setup_page.h"

class AppTextField;
class Button;
class ClassroomCubit;

// The custom test's subject page: search and tick subjects of the static table, set each one's
// question count; "Proceed" opens the test configuration.
class CustomSimulatorPageDesktop : public SetupPage {
  Q_OBJECT

 public:
  explicit CustomSimulatorPageDesktop(QWidget* parent = nullptr);

  AppTextField* searchField() const { return search_; }
  // The subjects the search leaves, in the table's order.
  const QList<Subject>& filteredSubjects() const { return filtered_; }
  Button* proceedButton() const { return proceed_; }

 protected:
  void build() override;

 private:
  void onSearchChanged(const QString& text);

  std::shared_ptr<ClassroomCubit> classroom_;
  AppTextField* search_ = nullptr;
  QList<Subject> filtered_;
  Button* proceed_ = nullptr;
};

// The "Select Number of Questions" block the custom pages share: one count drop-down per subject.
QWidget* questionCountsBlock(const std::shared_ptr<ClassroomCubit>& classroom, QWidget* parent);
