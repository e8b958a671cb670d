/*
 * Draws the custom test's form from the setup held in ClassroomCubit and writes each choice
 * straight back to it. The page keeps no copy of the choices: a drop-down calls a setter of the
 * cubit, the cubit reports the change, and the form is built anew from the setup. Proceed then
 * only has to open the next page, which reads the same cubit.
 */
#include "features/test/presentation/pages/setup/custom_setup_page_desktop.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/pages/setup/custom_simulator_page_desktop.h"

namespace {

// An empty placeholder is skipped, as for the hours. Where one is set, it shows while the current
// index is -1.
QComboBox* dropDown(const QString& objectName, const QString& placeholder, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(objectName);
  if (!placeholder.isEmpty()) box->setPlaceholderText(placeholder);
  return box;
}

}  // namespace

CustomSetupPageDesktop::CustomSetupPageDesktop(QWidget* parent)
    : SetupPage(parent), classroom_(read<ClassroomCubit>(parent)) {
  setObjectName(QStringLiteral("customSetupPage"));
  // The signal reports later changes only, so the first form needs the rebuild() call below. With
  // the page as context, the connection ends when the page is destroyed.
  connect(classroom_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  rebuild();
}

void CustomSetupPageDesktop::build() {
  const ClassroomInitial& setUp = classroom_->setUp();
  QVBoxLayout* column = freshBody();
  QWidget* body = column->parentWidget();
  QBoxLayout* sides = columns();
  auto* left = new QWidget(body);
  if (desktop()) left->setFixedWidth(420);
  auto* config = new QVBoxLayout(left);
  config->setContentsMargins(0, 0, 0, 0);
  config->addWidget(setupText(QStringLiteral("Configure Test"), kHeadingStyle, left));
  config->addWidget(setupText(QStringLiteral("Question Type"), kBoldStyle, left));
  QComboBox* type = dropDown(QStringLiteral("questionType"), QStringLiteral("Select Test type"), left);
  for (const QuestionType& entry : QuestionType::all()) type->addItem(entry.label, entry.code);
  // findData() returns -1 for a stored value that is not in the list, which leaves the box on its
  // placeholder.
  type->setCurrentIndex(type->findData(setUp.questionType));
  // QComboBox emits activated for a user's choice and not for setCurrentIndex(). Connected to
  // currentIndexChanged instead, filling the form could write to the cubit and set off another
  // rebuild.
  connect(type, &QComboBox::activated, this,
          [classroom = classroom_, type](int index) { classroom->setQType(type->itemData(index).toString()); });
  config->addWidget(type);
  config->addWidget(setupText(QStringLiteral("Test Duration"), kBoldStyle, left));
  config->addWidget(setupText(QStringLiteral("Hours"), greyStyle(left), left));
  QComboBox* hours = dropDown(QStringLiteral("hours"), QString(), left);
  for (int h = 0; h <= 10; ++h) hours->addItem(QString::number(h), h);
  hours->setCurrentIndex(hours->findData(setUp.hour));
  connect(hours, &QComboBox::activated, this,
          [classroom = classroom_, hours](int index) { classroom->setHour(hours->itemData(index).toInt()); });
  config->addWidget(hours);
  config->addWidget(setupText(QStringLiteral("Minutes"), greyStyle(left), left));
  QComboBox* minutes = dropDown(QStringLiteral("minutes"), QStringLiteral("Select Minutes"), left);
  // The list starts at 1, so index and value differ: 45 minutes sits at index 44. The handler
  // therefore reads the item data, not the index. A stored minute of 0 matches no entry and shows
  // the placeholder.
  for (int m = 1; m <= 60; ++m) minutes->addItem(QString::number(m), m);
  minutes->setCurrentIndex(minutes->findData(setUp.minute));
  connect(minutes, &QComboBox::activated, this,
          [classroom = classroom_, minutes](int index) { classroom->setMin(minutes->itemData(index).toInt()); });
  config->addWidget(minutes);
  sides->addWidget(left, 0, Qt::AlignTop);
  if (desktop()) sides->addStretch(1);
  QWidget* counts = questionCountsBlock(classroom_, body);
  if (desktop()) counts->setFixedWidth(420);
  sides->addWidget(counts, 0, Qt::AlignTop);
  column->addLayout(sides);

  const bool none = setUp.selectedCustomSubjects.isEmpty();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  previous_ = new Button(
      QStringLiteral("Previous"), [this] { navigationOf(this).pop(); }, body);
  previous_->setObjectName(QStringLiteral("previousButton"));
  previous_->setButtonWidth(140);
  previous_->setColor(kitTheme(body).roles.ink);
  previous_->setIsDisabled(none);
  buttons->addWidget(previous_);
  proceed_ = new Button(
      QStringLiteral("Proceed"), [this] { navigationOf(this).pushNamed(routes::kCustomInstruction); }, body);
  proceed_->setObjectName(QStringLiteral("proceedButton"));
  proceed_->setButtonWidth(140);
  // No state is checked again in the press handler, so this is what keeps an empty selection from
  // going on. It stays right because a change in the cubit rebuilds the page.
  proceed_->setIsDisabled(none);
  buttons->addWidget(proceed_);
  column->addLayout(buttons);
  column->addStretch(1);
}
