/*
 * Shows what was chosen for an exam and lets the user go back to change it or start the test.
 * InstructionPage supplies the shared parts and redraws when the setup or the system user changes;
 * the three derived pages each fill in build(). The JAMB and WAEC/NECO pages call summaryFrame(),
 * add their subject lines and close with finishSummary(), while the custom page lays out its own
 * columns and shares just the user card and the buttons. Starting the exam is left to starter_,
 * which also deals with a missing system user.
 */
#include "features/test/presentation/pages/setup/instruction_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/utils/exam_score.h"
#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/system_user/presentation/widgets/user_card.h"
#include "features/test/presentation/bloc/question_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/widgets/setup/instruction_widget.h"
#include "features/test/presentation/widgets/setup/intruction_header.h"

namespace {

// The width is fixed on desktop alone; elsewhere the surrounding layout decides it. The holder is
// returned for the caller to place, and its layout comes back through `column` for the caller to
// fill.
QWidget* fixedColumn(QWidget* parent, bool desktop, int width, QVBoxLayout** column) {
  auto* holder = new QWidget(parent);
  if (desktop) holder->setFixedWidth(width);
  *column = new QVBoxLayout(holder);
  (*column)->setContentsMargins(0, 0, 0, 0);
  (*column)->setSpacing(12);
  return holder;
}

// The left widget takes the spare width, which pushes the right one to the edge. The row has no
// parent yet: the caller must add it to a layout, which then owns it.
QHBoxLayout* spreadRow(QWidget* left, QWidget* right) {
  auto* row = new QHBoxLayout;
  row->addWidget(left, 1);
  row->addWidget(right, 0, Qt::AlignRight);
  return row;
}

// summaryFrame() appends " Simulator" to this, so the first case reads "JAMB CBT Simulator". A
// simulator without a case of its own gets its enum name in capitals.
QString simulatorTitle(Simulator simulator) {
  switch (simulator) {
    case Simulator::jamb: return QStringLiteral("JAMB CBT");
    case Simulator::challenge: return QStringLiteral("Challenge");
    default: return enumName(simulator).toUpper();
  }
}

}  // namespace

// starter_ is built from systemUser_, and members are initialised in the order the class declares
// them, so systemUser_ must be declared before starter_. Sharing the one cubit also keeps the user
// card and the start of the exam agreed on who is signed in.
InstructionPage::InstructionPage(QWidget* parent)
    : SetupPage(parent),
      classroom_(read<ClassroomCubit>(parent)),
      systemUser_(read<SystemUserCubit>(parent)),
      starter_(this, read<QuestionBloc>(parent), systemUser_, systemUserViewsFor(parent)) {
  // No first rebuild() here: while this constructor runs, the derived part does not exist and a
  // virtual build() would not reach it. Each derived constructor therefore calls rebuild() itself,
  // and a new instruction page has to do the same.
  connect(classroom_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  connect(systemUser_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
}

// Adds nothing when no system user is signed in. A later sign-in changes the cubit, which rebuilds
// the page and brings the card in.
void InstructionPage::addUserCard(QVBoxLayout* column, QWidget* parent) {
  if (const SystemUserEntity* user = signedInSystemUser(systemUser_->state())) {
    auto* card = new UserCard(*user, parent, starter_.views());
    card->setObjectName(QStringLiteral("userCard"));
    column->addWidget(card);
  }
}

// Each build makes new buttons and points edit_ and proceed_ at them, so a pointer taken before a
// rebuild must not be used after it.
void InstructionPage::addButtons(QVBoxLayout* column, QWidget* parent, bool editEnabled, bool proceedEnabled) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  edit_ = new Button(
      QStringLiteral("Edit Selections"), [this] { navigationOf(this).pop(); }, parent);
  edit_->setObjectName(QStringLiteral("editSelectionsButton"));
  edit_->setButtonWidth(160);
  edit_->setColor(kitTheme(parent).roles.ink);
  edit_->setIsDisabled(!editEnabled);
  row->addWidget(edit_);
  // The button does not depend on a system user: without one, start() opens the sign-in sheet, and
  // the exam follows once a user has signed in there.
  proceed_ = new Button(
      QStringLiteral("Proceed to Test"), [this] { starter_.start(); }, parent);
  proceed_->setObjectName(QStringLiteral("proceedToTestButton"));
  proceed_->setButtonWidth(160);
  proceed_->setIsDisabled(!proceedEnabled);
  row->addWidget(proceed_);
  column->addLayout(row);
}

// summaryBox() returns the box and hands out its layout through `column`. The finished box is in
// no layout yet; finishSummary() places it.
QWidget* InstructionPage::modeBox(QWidget* parent) {
  const ExamMode& mode = classroom_->setUp().mode;
  QVBoxLayout* column = nullptr;
  QWidget* box = summaryBox(parent, &column);
  column->addWidget(setupHeading(KitGlyph::alarmClock, QStringLiteral("Test Mode"), kBoldStyle, box));
  column->addLayout(spreadRow(
      setupText(mode.title, QString(), box, QStringLiteral("modeTitle")),
      setupText(QStringLiteral("%1 Minutes").arg(mode.duration), kBoldStyle, box, QStringLiteral("modeMinutes"))));
  return box;
}

QWidget* InstructionPage::yearBox(QWidget* parent) {
  const QList<int>& years = classroom_->setUp().selectedYears;
  QVBoxLayout* column = nullptr;
  QWidget* box = summaryBox(parent, &column);
  column->addWidget(setupHeading(KitGlyph::calendar, QStringLiteral("Exam Year"), kBoldStyle, box));
  // An empty list means no restriction by year, so it is spelled out instead of leaving the box
  // blank.
  if (years.isEmpty()) {
    column->addWidget(setupText(QStringLiteral("All years"), QString(), box, QStringLiteral("allYears")));
  } else {
    auto* chips = new QHBoxLayout;
    for (int year : years)
      chips->addWidget(setupText(QString::number(year),
                                 QStringLiteral("border:1px solid %1;border-radius:12px;padding:4px 10px;")
                                     .arg(kitTheme(box).roles.rule.name()),
                                 box, QStringLiteral("yearChip")));
    // Takes the spare width, so the chips stay together at the left instead of spreading over the
    // row.
    chips->addStretch(1);
    column->addLayout(chips);
  }
  return box;
}

JambInstructionPageDesktop::JambInstructionPageDesktop(QWidget* parent) : InstructionPage(parent) {
  setObjectName(QStringLiteral("jambInstructionPage"));
  // Safe to call from here on: the object is now a JambInstructionPageDesktop, so the virtual call
  // reaches its own build().
  rebuild();
}

// Builds the page down to the heading of the subjects box and returns the open ends. The box and
// the two columns are not placed yet, so the same build() must go on to fill subjectColumn and
// pass the frame to finishSummary(). The pointers belong to this one build and must not be kept
// for the next.
InstructionPage::SummaryFrame InstructionPage::summaryFrame(const QString& subjectsHeading, bool bookIcon) {
  SummaryFrame frame{};
  frame.page = freshBody();
  frame.body = frame.page->parentWidget();
  frame.page->addWidget(new IntructionHeader(
      simulatorTitle(classroom_->setUp().currentSimulator) + QStringLiteral(" Simulator"), true, frame.body));
  frame.sides = columns();
  QVBoxLayout* left = nullptr;
  frame.sides->addWidget(fixedColumn(frame.body, desktop(), 420, &left), 0, Qt::AlignTop);
  // The body is just the first parent: adding the widget to the column's layout moves it under the
  // column's holder. The same goes for the other widgets made with frame.body here.
  left->addWidget(new InstructionWidget(frame.body));
  if (desktop()) frame.sides->addStretch(1);
  frame.sides->addWidget(fixedColumn(frame.body, desktop(), 393, &frame.right), 0, Qt::AlignTop);
  frame.right->addWidget(setupText(QStringLiteral("Summary"), kHeadingStyle, frame.body));
  frame.subjects = summaryBox(frame.body, &frame.subjectColumn);
  frame.subjectColumn->addWidget(bookIcon ? setupHeading(KitGlyph::book, subjectsHeading, kBoldStyle, frame.subjects)
                                          : setupText(subjectsHeading, kBoldStyle, frame.subjects));
  frame.subjectColumn->addWidget(
      setupText(QStringLiteral("You have selected, and will be examined on the following subjects."),
                greyStyle(frame.subjects), frame.subjects));
  return frame;
}

// The order of these calls is the order on screen, from the subjects down to the buttons. The
// columns join the page last, below the header that summaryFrame() put there.
void InstructionPage::finishSummary(const SummaryFrame& frame, bool editEnabled, bool proceedEnabled) {
  frame.right->addWidget(frame.subjects);
  frame.right->addWidget(modeBox(frame.body));
  addUserCard(frame.right, frame.body);
  frame.right->addWidget(yearBox(frame.body));
  addButtons(frame.right, frame.body, editEnabled, proceedEnabled);
  frame.page->addLayout(frame.sides);
  frame.page->addStretch(1);
}

void JambInstructionPageDesktop::build() {
  const ClassroomInitial& setUp = classroom_->setUp();
  const SummaryFrame frame = summaryFrame(QStringLiteral("Subjects"), true);
  for (const Subject& subject : setUp.selected())
    frame.subjectColumn->addWidget(
        setupText(subject.title(), kBoldStyle, frame.subjects, QStringLiteral("subjectLine")));
  // One threshold serves both buttons: with filled at 2 both are disabled, at 3 both are enabled.
  finishSummary(frame, setUp.filled >= 3, setUp.filled >= 3);
}

WaecNecoInstructionPageDesktop::WaecNecoInstructionPageDesktop(QWidget* parent) : InstructionPage(parent) {
  setObjectName(QStringLiteral("waecNecoInstructionPage"));
  rebuild();
}

void WaecNecoInstructionPageDesktop::build() {
  const ClassroomInitial& setUp = classroom_->setUp();
  const SummaryFrame frame = summaryFrame(QStringLiteral("Subjects"));
  // The mode is recognised by its displayed title, so rewording that title elsewhere without
  // changing it here would make practice tests show the counts of the full exam.
  const bool practice = setUp.mode.title == QLatin1String("Practice Mode");
  for (const Subject& subject : setUp.selectedCustomSubjects) {
    // Looked up by subject and simulator together, so the same subject can show different counts
    // when the simulator changes.
    const SubjectMeta meta = getSubjectMetaDataJson(subject, setUp.currentSimulator);
    const int objective = practice ? meta.practiceObjNo : meta.objNo;
    const int theory = practice ? meta.practiceTheoryNo : meta.theoryNo;
    auto* counts = setupText(QStringLiteral("%1 Objective  \n %2 Theory ").arg(objective).arg(theory), QString(),
                             frame.subjects, QStringLiteral("subjectCounts"));
    counts->setAlignment(Qt::AlignRight);
    frame.subjectColumn->addLayout(
        spreadRow(setupText(subject.title(), kBoldStyle, frame.subjects, QStringLiteral("subjectLine")), counts));
  }
  // Editing stays open even for an invalid selection, so the user can go back and correct it; the
  // test itself waits for isValidWaecNeco().
  finishSummary(frame, true, setUp.isValidWaecNeco());
}

CustomInstructionPageDesktop::CustomInstructionPageDesktop(QWidget* parent) : InstructionPage(parent) {
  setObjectName(QStringLiteral("customInstructionPage"));
  rebuild();
}

// Does not use summaryFrame(): here the summary sits in the left column under the rules, the right
// one holds the configuration, and the mode and year boxes are left out.
void CustomInstructionPageDesktop::build() {
  const ClassroomInitial& setUp = classroom_->setUp();
  QVBoxLayout* page = freshBody();
  QWidget* body = page->parentWidget();
  page->addWidget(new IntructionHeader(QStringLiteral("Examination Instructions"), true, body));
  QBoxLayout* sides = columns();
  QVBoxLayout* left = nullptr;
  sides->addWidget(fixedColumn(body, desktop(), 420, &left), 0, Qt::AlignTop);
  // The exam rules first, as on the simulator pages.
  left->addWidget(new InstructionWidget(body));
  left->addWidget(setupText(QStringLiteral("Summary"), kHeadingStyle, body));
  QVBoxLayout* countsColumn = nullptr;
  QWidget* counts = summaryBox(body, &countsColumn);
  countsColumn->addWidget(setupText(QStringLiteral("Select Number of Questions"), kBoldStyle, counts));
  countsColumn->addWidget(setupText(
      QStringLiteral("You have selected, and will be examined on the following subjects and Number of Questions"),
      greyStyle(counts), counts));
  for (const Subject& subject : setUp.selectedCustomSubjects) {
    // A subject without a count keeps its row with an empty value, so it does not vanish from the
    // summary.
    const std::optional<int> count = setUp.questionCount(subject.id());
    countsColumn->addLayout(spreadRow(
        setupText(subject.title(), kBoldStyle, counts, QStringLiteral("subjectLine")),
        setupText(count ? QString::number(*count) : QString(), kBoldStyle, counts, QStringLiteral("subjectCount"))));
  }
  left->addWidget(counts);
  if (desktop()) sides->addStretch(1);
  QVBoxLayout* right = nullptr;
  sides->addWidget(fixedColumn(body, desktop(), 420, &right), 0, Qt::AlignTop);
  QVBoxLayout* configColumn = nullptr;
  QWidget* config = summaryBox(body, &configColumn);
  configColumn->addWidget(setupText(QStringLiteral("Test Configuration"), kBoldStyle, config));
  // Captures the local box and layout by reference, which holds because it is called within this
  // build() and never stored.
  const auto line = [&](const QString& label, const QString& value, const QString& name) {
    configColumn->addLayout(
        spreadRow(setupText(label, greyStyle(config), config), setupText(value, kBoldStyle, config, name)));
  };
  line(QStringLiteral("Question Type"), setUp.formatQuestionType(), QStringLiteral("questionTypeValue"));
  // An hour of 1 and a minute of 30 give "1 Hour 30 Minutes".
  line(QStringLiteral("Duration"), QStringLiteral("%1 Hour %2 Minutes").arg(setUp.hour).arg(setUp.minute),
       QStringLiteral("durationValue"));
  line(QStringLiteral("Total Questions"), QStringLiteral("%1 Questions").arg(setUp.totalQuestions()),
       QStringLiteral("totalValue"));
  right->addWidget(config);
  addUserCard(right, body);
  // On desktop the stretch between the columns already takes the spare room, so this one gets
  // factor 0. Otherwise it follows the last block and takes the room there.
  sides->addStretch(desktop() ? 0 : 1);
  page->addLayout(sides);
  // The buttons go to the page and not to the right column, so they must come after the columns to
  // stand below both.
  addButtons(page, body, true, true);
  page->addStretch(1);
}
