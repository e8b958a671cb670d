/*
 * Builds the set-up page shared by the WAEC and NECO tests and lays it out afresh when something
 * it shows changes. The chosen subjects and the mode live in the classroom cubit and the subjects
 * on offer in the subjects cubit, while the page itself keeps the number asked for. A change in
 * either cubit, or an accepted number, calls rebuild(), and build() then makes the header, the
 * subject column and the mode column from that state. Proceed opens the instruction route once the
 * set-up counts as valid.
 */
#include "features/test/presentation/pages/setup/waec_neco_simulator_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/cubits/subjects_cubit.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/utils/app_tables.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/pages/setup/jamb_simulator_page_desktop.h"
#include "features/test/presentation/widgets/setup/simulator_header.h"
#include "features/test/presentation/widgets/setup/slot.h"
#include "features/test/presentation/widgets/setup/subject_list.h"
#include "features/test/presentation/widgets/setup/text_mode.h"

WaecNecoSimulatorPage::WaecNecoSimulatorPage(QWidget* parent, Simulator simulator)
    : SetupPage(parent),
      simulator_(simulator),
      classroom_(read<ClassroomCubit>(parent)),
      subjects_(read<SubjectsCubit>(parent)) {
  setObjectName(enumName(simulator_) + QStringLiteral("SimulatorPage"));
  // Set before the connections below are made, so this change does not call rebuild() on a page
  // still being constructed.
  classroom_->setSimulator(simulator_);
  connect(classroom_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  connect(subjects_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  followSubjectsLoading(this, subjects_);
  // Runs from the event loop, after the constructor has returned; with the page as context, the
  // call is dropped if the page is destroyed first.
  QTimer::singleShot(0, this, [this] {
    subjects_->getSubjects();
    resetMode();
  });
  rebuild();
}

void WaecNecoSimulatorPage::resetMode() { classroom_->setMode(ExamMode::waecNecoUnset()); }

void WaecNecoSimulatorPage::chooseNumber(int value) {
  if (value <= 0) return;  // the placeholder entry
  // With 3 subjects chosen, 2 is ignored, while 3 or more is kept.
  if (value < classroom_->setUp().selectedCustomSubjects.size()) return;
  // Kept in the page and not read back from the drop-down, because a rebuild replaces the
  // drop-down.
  number_ = value;
  rebuild();
}

void WaecNecoSimulatorPage::build() {
  // proceed_ and number_field_ are pointed at new widgets below, so a pointer got from
  // proceedButton() or numberField() must not be kept across a rebuild.
  QVBoxLayout* column = freshBody();
  QWidget* body = column->parentWidget();
  const SimulatorContent& content = getBySimulator(simulator_);
  column->addWidget(new SimulatorHeader(content.title, content.description, enumName(simulator_), body));
  auto* top = new QHBoxLayout;
  auto* texts = new QVBoxLayout;
  texts->addWidget(setupText(QStringLiteral("Customize your CBT"), kHeadingStyle, body));
  texts->addWidget(setupText(QStringLiteral("Select 3 other subjects of your choice and your preferred test mode"),
                             greyStyle(body), body));
  top->addLayout(texts, 1);
  proceed_ = new Button(
      QStringLiteral("Proceed"),
      [this] {
        // Validity is asked again at the click, since the disabled state set below is only as
        // fresh as the last build.
        if (classroom_->setUp().isValidWaecNeco()) navigationOf(this).pushNamed(routes::kWaecNecoInstruction);
      },
      body);
  proceed_->setObjectName(QStringLiteral("proceedButton"));
  proceed_->setButtonWidth(140);
  proceed_->setIsDisabled(!classroom_->setUp().isValidWaecNeco());
  top->addWidget(proceed_, 0, Qt::AlignVCenter);
  column->addLayout(top);
  QBoxLayout* sides = columns();
  sides->addWidget(subjectColumn(body), 0, Qt::AlignTop);
  if (desktop()) sides->addStretch(1);
  sides->addWidget(modeColumn(body), 0, Qt::AlignTop);
  column->addLayout(sides);
  column->addStretch(1);
}

QWidget* WaecNecoSimulatorPage::subjectColumn(QWidget* parent) {
  const QList<Subject>& chosen = classroom_->setUp().selectedCustomSubjects;
  auto* left = new QWidget(parent);
  if (desktop()) left->setFixedWidth(420);
  auto* column = new QVBoxLayout(left);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(setupText(QStringLiteral("Number of subjects to be tested on; "), kBoldStyle, left));
  number_field_ = new QComboBox(left);
  number_field_->setObjectName(QStringLiteral("numberOfSubjects"));
  // The combo box does not take ownership in setModel(); as its child, the model is still deleted
  // with it.
  auto* model = new QStandardItemModel(number_field_);
  model->appendRow(new QStandardItem(QStringLiteral("Number of subjects to be tested on;")));
  const qsizetype offered = subjects_->state().subjects.size();
  // The placeholder is row 0, so row k offers k subjects and the index sent by activated can go to
  // chooseNumber() unchanged.
  for (int k = 1; k <= offered; ++k) {
    auto* item = new QStandardItem(QString::number(k));
    item->setData(k, Qt::UserRole);
    // Fewer subjects than already chosen cannot be asked for.
    if (k <= chosen.size()) item->setEnabled(false);
    model->appendRow(item);
  }
  number_field_->setModel(model);
  // Must follow setModel(), which resets the current entry. A number above what is on offer, say 5
  // of 4, shows the placeholder.
  number_field_->setCurrentIndex(number_ && *number_ <= offered ? *number_ : 0);
  connect(number_field_, &QComboBox::activated, this, [this](int index) { chooseNumber(index); });
  column->addWidget(number_field_);
  for (int i = 0; i < chosen.size(); ++i) {
    column->addWidget(new SubjectList(
        chosen[i].title(),
        [this, i] {
          // The index i is the row's place in the chosen list at build time; a change in the
          // classroom rebuilds the rows with new indexes.
          resetMode();
          classroom_->removeSubject(i);
        },
        left));
  }
  if (number_) {
    // Fills up to the number asked for: with 4 asked and 1 chosen, slots 2, 3 and 4 follow the
    // chosen subject.
    for (qsizetype n = chosen.size() + 1; n <= *number_; ++n) {
      column->addWidget(new Slot(
          QStringLiteral("Select subject %1").arg(n), [this] { resetMode(); }, subjects_, classroom_, left));
    }
  }
  return left;
}

QWidget* WaecNecoSimulatorPage::modeColumn(QWidget* parent) {
  const ClassroomInitial& setUp = classroom_->setUp();
  auto* right = new QWidget(parent);
  if (desktop()) right->setFixedWidth(420);
  auto* column = new QVBoxLayout(right);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(setupHeading(KitGlyph::alarmClock, QStringLiteral("Select Test mode"), kBoldStyle, right, true));
  auto* tiles = new QHBoxLayout;
  // Without an objective count neither tile is drawn as picked, whatever the mode letter says.
  const bool computed = setUp.mode.objNo.has_value();
  auto pick = [this](bool full) {
    // Read at the click, not captured at build time, so the mode is worked out from the subjects
    // chosen by then.
    const ClassroomInitial& now = classroom_->setUp();
    if (now.selectedCustomSubjects.isEmpty()) return;
    classroom_->setMode(full ? now.waecNecoFullMode() : now.waecNecoPracticeMode());
  };
  auto* practice = new TextMode(
      QStringLiteral("Practice Mode"), computed && setUp.mode.mode == QLatin1String("p"), [pick] { pick(false); },
      &ThemeRoles::practiceModeTile, setUp.practiceMeta().duration, &ThemeRoles::dangerFill, right);
  practice->setObjectName(QStringLiteral("practiceTile"));
  auto* full = new TextMode(
      QStringLiteral("Full Test Mode"), computed && setUp.mode.mode == QLatin1String("f"), [pick] { pick(true); },
      &ThemeRoles::fullModeTile, setUp.fullMeta().duration, &ThemeRoles::fullModeActive, right);
  full->setObjectName(QStringLiteral("fullTile"));
  tiles->addWidget(practice);
  tiles->addWidget(full);
  column->addLayout(tiles);
  return right;
}
