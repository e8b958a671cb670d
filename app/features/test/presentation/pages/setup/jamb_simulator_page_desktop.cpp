/*
 * Builds the subject-choosing page for the JAMB set-up and its challenge variant, with challenge_
 * deciding which parts appear. The controls hold no choices of their own: each writes to the
 * shared classroom_, and when that signals a change the whole body is built again from
 * classroom_->setUp(). The constructor makes these connections, shows a first body and leaves the
 * loading of subjects to the event loop. Exam years come from exam_, which the challenge variant
 * does not have, so the code reaching it stays behind a check of challenge_.
 */
#include "features/test/presentation/pages/setup/jamb_simulator_page_desktop.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/cubits/subjects_cubit.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/custom_checkbox.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/page_loader.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/utils/app_tables.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/widgets/setup/simulator_header.h"
#include "features/test/presentation/widgets/setup/slot.h"
#include "features/test/presentation/widgets/setup/subject_list.h"
#include "features/test/presentation/widgets/setup/text_mode.h"

namespace {

const QString kJambDescription = QStringLiteral(
    "To start studying the free online past questions right now, please select the subjects to be examined on. "
    "English Language is compulsory so you are allowed to select 3 other subjects of your choice below. After "
    "selection, submit to enter the test hall.");

// The check box is made without a parent; adding it to the row's layout hands it to the row. It is
// named after the row with "Box" added, so "novelCheck" contains "novelCheckBox".
QWidget* checkRow(const QString& label, bool value, std::function<void(bool)> onChanged, QWidget* parent,
                  const QString& objectName) {
  auto* row = new QWidget(parent);
  row->setObjectName(objectName);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* box = new CustomCheckbox(value, std::move(onChanged));
  box->setObjectName(objectName + QStringLiteral("Box"));
  layout->addWidget(box);
  layout->addWidget(new QLabel(label, row), 1);
  return row;
}

}  // namespace

// Reacts to changes only, so a load already under way when this is called shows nothing until the
// next signal. The page is the connection's context, which ends it when the page is destroyed;
// until then the captured shared_ptr keeps the subjects holder alive.
void followSubjectsLoading(QWidget* page, const std::shared_ptr<SubjectsCubit>& subjects) {
  QObject::connect(subjects.get(), &StateNotifier::changed, page, [page, subjects] {
    if (subjects->state().loading)
      PageLoader::show(page);
    else
      PageLoader::dismiss();
  });
}

JambSimulatorPageDesktop::JambSimulatorPageDesktop(QWidget* parent) : JambSimulatorPageDesktop(parent, false) {}

// The holders are looked up from the parent, since the page itself is still being constructed.
// exam_ stays null for a challenge, so any new use of it needs the same check of challenge_.
JambSimulatorPageDesktop::JambSimulatorPageDesktop(QWidget* parent, bool challenge)
    : SetupPage(parent),
      challenge_(challenge),
      classroom_(read<ClassroomCubit>(parent)),
      subjects_(read<SubjectsCubit>(parent)),
      exam_(challenge ? nullptr : read<ExamCubitCubit>(parent)) {
  setObjectName(challenge_ ? QStringLiteral("challengeSimulatorPage") : QStringLiteral("jambSimulatorPage"));
  if (challenge_) {
    // A challenge always has the full paper.
    classroom_->setMode(ExamMode::jambFull());
  } else {
    // These calls come before the connections below, so a change they signal at once causes no
    // rebuild of its own; the rebuild() that ends the constructor shows the result.
    exam_->getExamYear();
    classroom_->setMode(ExamMode::jambPractice());
    connect(exam_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  }
  connect(classroom_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  followSubjectsLoading(this, subjects_);
  // A zero timer runs this once control is back in the event loop, after the constructor has
  // finished and the first body stands. With the page as context, the call is dropped if the page
  // is deleted first.
  QTimer::singleShot(0, this, [this] {
    classroom_->setSimulator(challenge_ ? Simulator::challenge : Simulator::jamb);
    if (challenge_)
      subjects_->getChallengeSubjects();
    else
      subjects_->getSubjects();
  });
  // Inside a constructor the virtual build() resolves to this class's version, even when a
  // ChallengeSimulatorPageDesktop is being made. An override in a subclass would not be reached
  // from here.
  rebuild();
}

// Runs on every rebuild, so nothing made here outlives the next change. freshBody() must come
// first: it retires the old content and supplies the new body that parents the widgets below.
// proceed_ is pointed at the new button each time, so a pointer from proceedButton() should not be
// kept across rebuilds.
void JambSimulatorPageDesktop::build() {
  QVBoxLayout* column = freshBody();
  QWidget* body = column->parentWidget();
  const ClassroomInitial& setUp = classroom_->setUp();
  if (challenge_) {
    const SimulatorContent& content = getBySimulator(Simulator::challenge);
    column->addWidget(new SimulatorHeader(content.title, content.description, QStringLiteral("challenge"), body));
  } else {
    column->addWidget(
        new SimulatorHeader(QStringLiteral("JAMB CBT Simulator"), kJambDescription, QStringLiteral("jamb"), body));
  }
  auto* top = new QHBoxLayout;
  auto* texts = new QVBoxLayout;
  texts->addWidget(
      setupText(challenge_ ? QStringLiteral("Customize your challenge") : QStringLiteral("Customize your CBT"),
                kHeadingStyle, body));
  texts->addWidget(setupText(QStringLiteral("Select 3 other subjects of your choice and your preferred test mode"),
                             greyStyle(body), body));
  top->addLayout(texts, 1);
  proceed_ = new Button(
      QStringLiteral("Proceed"), [this] { proceed(); }, body);
  proceed_->setObjectName(QStringLiteral("proceedButton"));
  proceed_->setButtonWidth(140);
  // filled leaves out English, which is always included: with filled at 2 the counter reads 3 of 4
  // and the button is still disabled.
  proceed_->setIsDisabled(setUp.filled < 3);
  top->addWidget(proceed_, 0, Qt::AlignVCenter);
  column->addLayout(top);
  auto* divider = new QFrame(body);
  divider->setFrameShape(QFrame::HLine);
  column->addWidget(divider);
  QBoxLayout* sides = columns();
  sides->addWidget(leftColumn(body), 0, Qt::AlignTop);
  if (!challenge_) {
    if (desktop()) sides->addStretch(1);
    sides->addWidget(rightColumn(body), 0, Qt::AlignTop);
  }
  // The challenge has a single column, and the stretch takes the spare width to keep it at the
  // left. For JAMB the stretch between the two columns already does that work, so this one gets
  // factor 0.
  if (desktop()) sides->addStretch(challenge_ ? 1 : 0);
  column->addLayout(sides);
  column->addStretch(1);
}

// Shows the counter, the English card, a row per chosen subject and then a slot per free place.
// The callbacks capture the classroom_ shared_ptr instead of the page, so they do not depend on
// the page's own members.
QWidget* JambSimulatorPageDesktop::leftColumn(QWidget* parent) {
  const ClassroomInitial& setUp = classroom_->setUp();
  auto* left = new QWidget(parent);
  if (desktop()) left->setFixedWidth(420);
  auto* column = new QVBoxLayout(left);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // The added 1 is English, so the count starts at "1 of 4" with nothing chosen and reaches "4 of
  // 4" at filled 3.
  auto* counter = new QLabel(QStringLiteral("<span style='font-size:28px;font-weight:700;'>%1</span> of 4 "
                                            "<span style='color:%2;'>subjects selected... </span>")
                                 .arg(setUp.filled + 1)
                                 .arg(greyColour(left).name()),
                             left);
  counter->setObjectName(QStringLiteral("subjectCounter"));
  column->addWidget(counter);

  auto* english = new QWidget(left);
  english->setObjectName(QStringLiteral("englishCard"));
  english->setAttribute(Qt::WA_StyledBackground);
  english->setProperty("card", true);  // the app sheet's outlined card, in the theme's colours
  auto* englishColumn = new QVBoxLayout(english);
  englishColumn->addWidget(setupText(QStringLiteral("English Language"), kBoldStyle, english));
  englishColumn->addWidget(checkRow(
      QStringLiteral("Include current JAMB novel questions"), setUp.isNovel,
      [classroom = classroom_](bool value) { classroom->toggleIsNovel(value); }, english,
      QStringLiteral("novelCheck")));
  englishColumn->addWidget(checkRow(
      QStringLiteral("Include English comprehension questions"), setUp.isComprehension,
      [classroom = classroom_](bool value) { classroom->toggleIsComprehension(value); }, english,
      QStringLiteral("comprehensionCheck")));
  column->addWidget(english);

  const QList<Subject>& chosen = setUp.selectedJambSubjects;
  for (int i = 0; i < chosen.size(); ++i) {
    // The row removes by its position at build time. Removing a subject shifts the ones after it,
    // so the captured index is right only because a change in classroom_ rebuilds the rows.
    column->addWidget(new SubjectList(
        chosen[i].title(), [classroom = classroom_, i] { classroom->removeSubject(i); }, left));
  }
  for (int i = 0; i < setUp.freeSlots; ++i) {
    // Numbering goes on after English, which is subject 1, and the chosen ones. With one chosen
    // and two free slots, the labels are i + 1 + 2: "Select subject 3" and "Select subject 4".
    column->addWidget(
        new Slot(QStringLiteral("Select subject %1").arg(i + chosen.size() + 2), {}, subjects_, classroom_, left));
  }
  return left;
}

// Built for the JAMB variant only, because the years button leads to chooseYears(), which reads
// exam_.
QWidget* JambSimulatorPageDesktop::rightColumn(QWidget* parent) {
  const ClassroomInitial& setUp = classroom_->setUp();
  auto* right = new QWidget(parent);
  if (desktop()) right->setFixedWidth(420);
  auto* column = new QVBoxLayout(right);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(setupText(QStringLiteral("Select Test mode "), kBoldStyle, right));
  auto* tiles = new QHBoxLayout;
  const ExamMode practice = ExamMode::jambPractice();
  const ExamMode full = ExamMode::jambFull();
  const ThemeData& theme = kitTheme(right);
  // A tile is marked as selected by comparing the mode value alone, not the whole ExamMode. The
  // colours are passed as pointers to ThemeRoles members, naming a role and not a fixed colour.
  auto* practiceTile = new TextMode(
      practice.title, setUp.mode.mode == practice.mode,
      [classroom = classroom_] { classroom->setMode(ExamMode::jambPractice()); }, &ThemeRoles::practiceModeTile,
      practice.duration, &ThemeRoles::dangerFill, right);
  practiceTile->setObjectName(QStringLiteral("practiceTile"));
  auto* fullTile = new TextMode(
      full.title, setUp.mode.mode == full.mode, [classroom = classroom_] { classroom->setMode(ExamMode::jambFull()); },
      &ThemeRoles::fullModeTile, full.duration, &ThemeRoles::fullModeActive, right);
  fullTile->setObjectName(QStringLiteral("fullTile"));
  tiles->addWidget(practiceTile);
  tiles->addWidget(fullTile);
  column->addLayout(tiles);
  column->addWidget(setupText(QStringLiteral("Test Year"), kBoldStyle, right));
  // The calendar is drawn by the kit: no installed font has the emoji, which showed as a box.
  auto* years = new QPushButton(QStringLiteral("Select Years"), right);
  years->setObjectName(QStringLiteral("selectYearsButton"));
  years->setIcon(QIcon(kitGlyphPixmap(KitGlyph::calendar, 16, kitTheme(this).onPrimary())));
  connect(years, &QPushButton::clicked, this, [this] { chooseYears(); });
  column->addWidget(years);
  auto* chips = new QHBoxLayout;
  // One chip per chosen year, and clicking it takes that year out again. The year is captured by
  // value, as the loop variable is gone by the time of the click.
  for (int year : setUp.selectedYears) {
    auto* chip = new QPushButton(QString::number(year), right);
    chip->setObjectName(QStringLiteral("yearChip"));
    chip->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:12px;padding:4px 10px;}")
                            .arg(theme.roles.rule.name()));
    connect(chip, &QPushButton::clicked, this, [classroom = classroom_, year] { classroom->unsetExamYear(year); });
    chips->addWidget(chip);
  }
  chips->addStretch(1);
  column->addLayout(chips);
  return right;
}

// Ticks in the dialog are a draft: they reach classroom_ only on OK, and Cancel just closes.
// Without an overlay host nothing opens.
void JambSimulatorPageDesktop::chooseYears() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  // When the exam state holds another alternative than ExamCubitInitial, get_if gives null and the
  // list is shown empty.
  const ExamCubitInitial* state = std::get_if<ExamCubitInitial>(&exam_->state());
  const QList<int> years = state ? state->examYears : QList<int>();
  const QList<int> chosen = classroom_->setUp().selectedYears;
  auto* dialog = new QWidget;
  dialog->setObjectName(QStringLiteral("yearsDialog"));
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(setupText(QStringLiteral("All Years"), kHeadingStyle, dialog));
  auto* list = new QListWidget(dialog);
  list->setObjectName(QStringLiteral("yearsList"));
  for (int year : years) {
    auto* item = new QListWidgetItem(QString::number(year), list);
    item->setData(Qt::UserRole, year);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(chosen.contains(year) ? Qt::Checked : Qt::Unchecked);
  }
  column->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  column->addWidget(buttons);
  // The host or the dialog may be gone by the time a button is handled, so both are held as
  // QPointer, which turns null on deletion, and are checked before closing.
  QPointer<OverlayHost> owner(host);
  QPointer<QWidget> shown(dialog);
  // The plain list pointer is valid here because the list is a child of the dialog, which is also
  // the connection's context. The ticked years are handed over as one complete list, empty when
  // none is ticked, before the dialog is closed.
  connect(buttons, &QDialogButtonBox::accepted, dialog, [owner, shown, list, classroom = classroom_] {
    QList<int> picked;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->checkState() == Qt::Checked) picked.append(list->item(i)->data(Qt::UserRole).toInt());
    classroom->setExamYear(picked);
    if (owner && shown) owner->close(shown);
  });
  connect(buttons, &QDialogButtonBox::rejected, dialog, [owner, shown] {
    if (owner && shown) owner->close(shown);
  });
  host->showDialog(dialog);
}

// Repeats the button's own limit of three subjects, so the route is not pushed on a short
// selection however this is called. Both variants open the same instruction route; the challenge
// keeps the simulator set by the constructor's timer.
void JambSimulatorPageDesktop::proceed() {
  if (classroom_->setUp().filled < 3) return;
  if (!challenge_) classroom_->setSimulator(Simulator::jamb);
  navigationOf(this).pushNamed(routes::kJambInstruction);
}
