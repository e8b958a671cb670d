// A practice exam sat from end to end in the whole program, in-process, against the fake service
// with its demo data and question bank and a temporary data folder: a stored member opens the
// CBT landing page, sets up a JAMB practice of three subjects, signs a system user in from the
// instruction page, waits through the loading sheet, answers with the keyboard and submits; the
// exam log in the data folder's database then holds the answers as keyed; the result page shows
// the JAMB score of those answers, sends the exam to the ranking, and the corrections, the
// explanation sheet and the AI explanation (online, then from the local copy offline) follow. A
// second program run opens an exam whose end has already passed: the page submits it once, by
// itself. A third logs a WAEC paper with a subject the demo bank has no questions for: its
// result shows the grade and its corrections open on the placeholder.
//
// The application lives in data/app.so with its own copies of its classes (built from the same
// sources), so widgets are found by object name. The few steps a person cannot take on the
// desktop (the landing page has no entry there; an exam with a past end time) reach the
// program's own router and exam holder through the widgets that hold them, by class name.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <windows.h>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "common/web_page_host.h"
#include "core/common/model/user_model.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_tables.h"
#include "e2e_support.h"
#include "fake_service/exam_result_route.h"
#include "fake_service/question_bank_routes.h"
#include "fake_service/web_player_route.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/system_user/data/datasources/local_system_user_datasources_impl.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/models/question_model.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/pages/correction/question_correction_exam_card.h"
#include "features/test/presentation/widgets/academic_text/academic_text_display.h"
#include "features/test/presentation/widgets/academic_text/typewriter_academic_text_display.h"
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_modal.h"
#include "features/test/presentation/widgets/explanation/explanation_modal.h"
#include "program_once.h"
#include "runner.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace exam_flow_test {

using namespace e2e;

const QString kUsername = QStringLiteral("tola");
const QString kPassword = QStringLiteral("exam-hall-7");
// Generous: the splash alone waits 7 s, and the exam's preparation pauses 4 s.

int shownCount(QWidget* root, const QString& name) {
  int count = 0;
  for (QWidget* widget : root->findChildren<QWidget*>(name)) count += widget->isVisible() ? 1 : 0;
  return count;
}

// Type identity across the two copies holds: the providers are keyed by type name.
std::shared_ptr<ExamCubitCubit> programExamHolder(QWidget* window) {
  auto* scope = programWidget<ProviderScope>(window, "ProviderScope");
  return scope ? std::static_pointer_cast<ExamCubitCubit>(scope->find(typeid(ExamCubitCubit))) : nullptr;
}

// The question card on show has its final size (it is rebuilt for each question).
bool questionLaidOut(QWidget* window) {
  return QTest::qWaitFor(
      [window] {
        QWidget* card = shown(window, QStringLiteral("questionExamCard"));
        QWidget* text = card ? shown(card, QStringLiteral("examQuestionText")) : nullptr;
        return text && text->height() > 0 && card->height() > 0;
      },
      kWait);
}

// A key as the student types it: to whatever holds the keyboard.
void type(Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, key);
}

bool keyboardWith(QWidget* widget) {
  return QTest::qWaitFor(
      [widget] {
        QWidget* focus = QApplication::focusWidget();
        return widget && focus && (focus == widget || widget->isAncestorOf(focus));
      },
      kWait);
}

qint64 createSystemUser() { return createTolaSystemUser(kUsername, kPassword); }

// One exam_log row as the test reads it, with its subject rows.
struct LoggedExam {
  qint64 id = 0;
  QStringList questions;
  QStringList answers;
  QString simulator;
  QString mode;
  QStringList subjectIds;  // the log's own subject list
  bool submittedOnline = false;
  std::optional<qint64> systemUserId;
  int attempted = 0;
  int total = 0;
  struct Subject {
    qint64 subjectId = 0;
    QStringList questions;
    int totalQuestions = 0;
    int attempted = 0;
  };
  std::vector<Subject> subjects;
};

// The number of exam_log rows, or none while the running program holds the database: a wait on
// the UI thread must not block there, or the program's own write (whose steps resume on that
// thread) cannot finish and the read fails as locked.
std::optional<int> examLogRowsNow() {
  try {
    SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement count(db, "SELECT COUNT(*) FROM exam_log");
    if (!count.executeStep()) return std::nullopt;
    return count.getColumn(0).getInt();
  } catch (const SQLite::Exception&) {
    return std::nullopt;
  }
}

std::vector<LoggedExam> readExamLog() {
  SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
  db.setBusyTimeout(5000);  // the running program may be writing
  std::vector<LoggedExam> logs;
  SQLite::Statement rows(db,
                         "SELECT id, questions, answers, simulator, mode, system_user_id, attepted_num, total_num, "
                         "subjects, is_submitted_online FROM exam_log ORDER BY id");
  const auto list = [](const SQLite::Column& column) {
    return QString::fromStdString(column.getString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
  };
  while (rows.executeStep()) {
    LoggedExam log;
    log.id = rows.getColumn(0).getInt64();
    log.questions = list(rows.getColumn(1));
    log.answers = list(rows.getColumn(2));
    log.simulator = QString::fromStdString(rows.getColumn(3).getString());
    log.mode = QString::fromStdString(rows.getColumn(4).getString());
    if (!rows.getColumn(5).isNull()) log.systemUserId = rows.getColumn(5).getInt64();
    log.attempted = rows.getColumn(6).getInt();
    log.total = rows.getColumn(7).getInt();
    log.subjectIds = list(rows.getColumn(8));
    log.submittedOnline = !rows.getColumn(9).isNull() && rows.getColumn(9).getInt() != 0;
    SQLite::Statement subjects(
        db,
        "SELECT subject_id, questions, total_questions, num_attempted FROM exam_subject_log WHERE exam_id = ? "
        "ORDER BY id");
    subjects.bind(1, static_cast<int64_t>(log.id));
    while (subjects.executeStep())
      log.subjects.push_back({subjects.getColumn(0).getInt64(), list(subjects.getColumn(1)),
                              subjects.getColumn(2).getInt(), subjects.getColumn(3).getInt()});
    logs.push_back(std::move(log));
  }
  return logs;
}

// A question of the bank as the program's database keeps it.
struct StoredQuestion {
  QString correct;  // lower-case letter
  bool offersAi = false;
  std::optional<QString> aiExplanation;
};

// Empty while the program has not yet made its database.
std::map<qint64, StoredQuestion> readQuestions() {
  std::map<qint64, StoredQuestion> questions;
  if (!QFile::exists(databasePath())) return questions;
  try {
    SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
    db.setBusyTimeout(5000);  // the running program may be writing
    SQLite::Statement rows(db,
                           "SELECT question_id, correct_answer, ref_id, novel_id, type, ai_explanation FROM questions");
    while (rows.executeStep()) {
      StoredQuestion question;
      question.correct = QString::fromStdString(rows.getColumn(1).getString()).trimmed().toLower();
      question.offersAi =
          rows.getColumn(2).getInt64() == 0 && rows.getColumn(3).isNull() && rows.getColumn(4).getString() == "obj";
      if (!rows.getColumn(5).isNull()) question.aiExplanation = QString::fromStdString(rows.getColumn(5).getString());
      questions.emplace(rows.getColumn(0).getInt64(), std::move(question));
    }
  } catch (const SQLite::Exception&) {
    // Not made yet: no table.
    questions.clear();
  }
  return questions;
}

// The logged answer of a question; "-" when it has none.
QString loggedAnswer(const LoggedExam& log, const QString& questionId) {
  const qsizetype at = log.questions.indexOf(questionId);
  return at < 0 || at >= log.answers.size() ? QStringLiteral("-") : log.answers[at];
}

// The JAMB score of a log: per subject, right answers over its questions times 100, cut toward
// zero; summed.
int expectedJambScore(const LoggedExam& log, const std::map<qint64, StoredQuestion>& bank) {
  int score = 0;
  for (const LoggedExam::Subject& subject : log.subjects) {
    int right = 0;
    for (const QString& id : subject.questions) {
      const auto found = bank.find(id.toLongLong());
      if (found != bank.end() && loggedAnswer(log, id) == found->second.correct) ++right;
    }
    if (subject.totalQuestions > 0) score += int(std::trunc(double(right) / double(subject.totalQuestions) * 100.0));
  }
  return score;
}

// The program inside data/app.so talks to the service address of the build (the demo service's
// port) and its probes, so the fake services listen there; ctest runs these tests one at a time.
class ExamFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening());
    ASSERT_TRUE(probes_.isListening());
    pointProgramAt(service_, &probes_);
    service_.serveDataFolder(kDemoData);
    bank_.emplace(service_, loadDemoQuestionBank(std::string(kDemoData) + "/question_bank"));
    exam_result_route::install(service_);
    web_player_route::install(service_);
  }
  // The probes stop answering: the program counts itself offline.
  void goOffline() { demo_.answerProbes(503); }
  TestDir home_;
  ServiceWithProbes demo_;
  FakeService& service_ = demo_.service;
  FakeService& probes_ = demo_.probes;
  std::optional<QuestionBankRoutes> bank_;
};

// The subjects picked on the set-up page, beside the compulsory English.
const QStringList kPicked = {QStringLiteral("Mathematics"), QStringLiteral("Physics"), QStringLiteral("Chemistry")};

// What the keyboard did to which question of the running exam.
struct Keyed {
  std::map<qint64, QString> answers;  // question id -> the letter the log keeps
  QList<int> indexes;                 // the question index after each move
  bool loadingSheetSeen = false;
  bool examPageShown = false;
  bool submitSheetHadKeys = false;
  QString finishedAt;
};

// From the main frame to the first question of a JAMB practice of English and the picked
// subjects, through the landing page, the set-up page, the instruction page and the system
// user's sign-in; screenshots are named after `prefix`.
void openJambExam(QWidget* window, Keyed& keyed, const QString& prefix) {
  ASSERT_TRUE(memberFrameShown(window));
  AppRouter* router = programRouter(window);
  ASSERT_NE(router, nullptr);

  // The CBT landing page (the desktop frame has no entry for it), then its JAMB card.
  router->pushNamed(QStringLiteral("test"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("simulatorCard_jamb")); }, kWait));
  screenshot(window, prefix + "-landing.png");
  {
    // The cards keep to a reading width in the middle of the landing page, not across it with
    // their texts against its left edge.
    QWidget* landing = shown(window, QStringLiteral("testPage"));
    QWidget* card = shown(window, QStringLiteral("simulatorCard_jamb"));
    ASSERT_NE(landing, nullptr);
    const QRect placed(card->mapTo(landing, QPoint(0, 0)), card->size());
    EXPECT_LE(placed.width(), 800);
    EXPECT_LE(std::abs(placed.left() - (landing->width() - placed.right() - 1)), 16);
  }
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("simulatorCard_jamb")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("jambSimulatorPage")); }, kWait));

  // Three subjects, each from a slot's picker sheet.
  for (int i = 0; i < kPicked.size(); ++i) {
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("subjectSlot"))) << i;
    const auto pill = [&]() -> QWidget* {
      QWidget* modal = shown(window, QStringLiteral("subjectModal"));
      QWidget* found = nullptr;
      if (modal)
        for (QWidget* candidate : modal->findChildren<QWidget*>(QStringLiteral("subjectPill")))
          if (candidate->isVisible() && hasLabel(candidate, kPicked[i])) found = candidate;
      return found;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return pill() != nullptr; }, kWait)) << kPicked[i].toStdString();
    // The sheet may build its pills again while the picture waits for its pictures: the pill is found afresh.
    if (i == 0) screenshot(window, prefix + "-subjects.png");
    ASSERT_NE(pill(), nullptr) << kPicked[i].toStdString();
    QTest::mouseClick(pill(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return !shown(window, QStringLiteral("subjectModal")) &&
                 shownCount(window, QStringLiteral("subjectList")) == i + 1;
        },
        kWait))
        << kPicked[i].toStdString();
  }
  // The full test first, then back to practice, as a student who changes their mind.
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("fullTile")));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("practiceTile")));
  screenshot(window, prefix + "-setup.png");
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("proceedButton")));

  // The instruction page sums up the choice.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("jambInstructionPage")); }, kWait));
  QWidget* instructions = shown(window, QStringLiteral("jambInstructionPage"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownCount(instructions, QStringLiteral("subjectLine")) == 4; }, kWait));
  QStringList lines;
  for (QLabel* line : instructions->findChildren<QLabel*>(QStringLiteral("subjectLine")))
    if (line->isVisible()) lines << line->text();
  EXPECT_EQ(lines, QStringList({QStringLiteral("English Language")}) + kPicked);
  auto* mode = qobject_cast<QLabel*>(shown(instructions, QStringLiteral("modeTitle")));
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->text(), QStringLiteral("Practice Mode"));
  EXPECT_EQ(shown(instructions, QStringLiteral("userCard")), nullptr);

  // Without a system user the start asks for one.
  ASSERT_TRUE(clickWhenShown(instructions, QStringLiteral("proceedToTestButton")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginToSystemUserModal")); }, kWait));
  QWidget* sheet = shown(window, QStringLiteral("loginToSystemUserModal"));
  for (const auto& [field, text] :
       {std::pair{QStringLiteral("usernameField"), kUsername}, std::pair{QStringLiteral("passwordField"), kPassword}}) {
    QWidget* holder = shown(sheet, field);
    ASSERT_NE(holder, nullptr) << field.toStdString();
    auto* input = holder->findChild<QLineEdit*>();
    ASSERT_NE(input, nullptr) << field.toStdString();
    input->setFocus();
    input->setText(text);
  }
  screenshot(window, prefix + "-system-user.png");
  ASSERT_TRUE(clickWhenShown(sheet, QStringLiteral("loginButton")));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !shown(window, QStringLiteral("loginToSystemUserModal")) &&
               shown(instructions, QStringLiteral("userCard"));
      },
      kWait));

  // The start goes on after the sign-in, without a second press: the loading sheet, then the
  // exam page.
  QWidget* page = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        keyed.loadingSheetSeen = keyed.loadingSheetSeen || shown(window, QStringLiteral("questionLoadingModal"));
        page = shown(window, QStringLiteral("ExamQuestionPageDesktop"));
        return page != nullptr;
      },
      kLongWait));
  keyed.examPageShown = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("questionLoadingModal")); }, kWait));
  window->activateWindow();
  ASSERT_TRUE(keyboardWith(page));
  ASSERT_TRUE(questionLaidOut(window));
  screenshot(window, prefix + "-exam-page.png");
  {
    const QSize before = window->size();
    auto* area = qobject_cast<QAbstractScrollArea*>(shown(page, QStringLiteral("questionArea")));
    QWidget* panel = shown(page, QStringLiteral("questionPanel"));
    ASSERT_NE(area, nullptr);
    ASSERT_NE(panel, nullptr);
    // The options and the moves of the question as it opens, before any scrolling: the part of
    // each that shows stays above the floating number panel at the foot of the page.
    for (const QSize size : {QSize(1024, 640), QSize(1280, 720)}) {
      SCOPED_TRACE(size.width());
      window->resize(size);
      ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }, kWait));
      ASSERT_TRUE(questionLaidOut(window));
      ASSERT_TRUE(settled(window));
      area->verticalScrollBar()->setValue(0);
      ASSERT_TRUE(settled(window));
      screenshot(window, prefix + QStringLiteral("-exam-page-at-rest-%1x%2.png").arg(size.width()).arg(size.height()));
      const int panelTop = panel->mapTo(page, QPoint(0, 0)).y();
      const QRect viewport(area->viewport()->mapTo(page, QPoint(0, 0)), area->viewport()->size());
      QWidget* card = shown(window, QStringLiteral("questionExamCard"));
      ASSERT_NE(card, nullptr);
      QList<QWidget*> views{shown(page, QStringLiteral("previousButton")), shown(page, QStringLiteral("nextButton"))};
      for (QWidget* row : card->findChildren<QWidget*>())
        if (row->isVisible() && qstrcmp(row->metaObject()->className(), "ExamOptionRow") == 0) views << row;
      ASSERT_GE(views.size(), 4);
      for (QWidget* view : views) {
        ASSERT_NE(view, nullptr);
        const QRect shownPart = QRect(view->mapTo(page, QPoint(0, 0)), view->size()) & viewport;
        if (!shownPart.isEmpty()) {
          EXPECT_LE(shownPart.bottom(), panelTop) << view->objectName().toStdString();
        }
      }
    }
    // At 1280 x 720 the question scrolled to its end leaves its last option and Previous/Next
    // whole above the floating number panel.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    ASSERT_TRUE(settled(window));
    screenshot(window, prefix + "-exam-page-end.png");
    const int panelTop = panel->mapTo(page, QPoint(0, 0)).y();
    QWidget* card = shown(window, QStringLiteral("questionExamCard"));
    ASSERT_NE(card, nullptr);
    // The question stands in the middle of the page, not against its left edge.
    EXPECT_LE(std::abs(card->mapTo(page, card->rect().center()).x() - page->width() / 2), 16);
    QWidget* lastOption = nullptr;
    for (QWidget* row : card->findChildren<QWidget*>())
      if (row->isVisible() && qstrcmp(row->metaObject()->className(), "ExamOptionRow") == 0) lastOption = row;
    for (QWidget* view :
         {lastOption, shown(page, QStringLiteral("previousButton")), shown(page, QStringLiteral("nextButton"))}) {
      ASSERT_NE(view, nullptr);
      EXPECT_LE(view->mapTo(page, QPoint(0, view->height())).y(), panelTop) << view->objectName().toStdString();
    }
    area->verticalScrollBar()->setValue(0);
    window->resize(before);
  }
}

void sitJambPractice(QWidget* window, Keyed& keyed) {
  openJambExam(window, keyed, QStringLiteral("exam-flow"));
  if (::testing::Test::HasFatalFailure()) return;
  AppRouter* router = programRouter(window);
  std::shared_ptr<ExamCubitCubit> exam = programExamHolder(window);
  ASSERT_NE(exam, nullptr);
  ASSERT_NE(exam->exam(), nullptr);
  ASSERT_EQ(exam->exam()->curSubjectId, English().id());
  const auto current = [&] { return exam->exam()->question().questionId; };
  const auto answer = [&](Qt::Key key) {
    keyed.answers[current()] = QString(QChar('a' + (key - Qt::Key_A)));
    type(key);
  };
  const auto move = [&](Qt::Key key) {
    const int from = exam->exam()->currQuestionIndex;
    const int to = from + (key == Qt::Key_N ? 1 : -1);
    type(key);
    EXPECT_TRUE(QTest::qWaitFor([&] { return exam->exam()->currQuestionIndex == to; }, kWait));
    keyed.indexes << exam->exam()->currQuestionIndex;
  };
  // A on the first, B on the second, C on the third, back to the second for D, then D on the fourth.
  answer(Qt::Key_A);
  move(Qt::Key_N);
  answer(Qt::Key_B);
  move(Qt::Key_N);
  answer(Qt::Key_C);
  move(Qt::Key_P);
  answer(Qt::Key_D);
  move(Qt::Key_N);
  move(Qt::Key_N);
  answer(Qt::Key_D);
  ASSERT_TRUE(QTest::qWaitFor([&] { return exam->exam()->attempted() == 4; }, kWait));
  ASSERT_TRUE(questionLaidOut(window));
  screenshot(window, "exam-flow-answered.png");

  // S opens the submit sheet, which takes the keys; Y submits.
  type(Qt::Key_S);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("submitModal")); }, kWait));
  keyed.submitSheetHadKeys = keyboardWith(shown(window, QStringLiteral("submitModal")));
  ASSERT_TRUE(keyed.submitSheetHadKeys);
  screenshot(window, "exam-flow-submit.png");
  type(Qt::Key_Y);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return router->currentLocation() == QLatin1String("/test/exam-performance/0"); }, kWait));
  keyed.finishedAt = router->currentLocation();
  screenshot(window, "exam-flow-finished.png");
}

// The program's object behind a widget found by name (the same sources built twice).
template <class T>
T* shownAs(QWidget* root, const QString& name) {
  return static_cast<T*>(shown(root, name));
}

// The question on the correction card on show; 0 while none.
qint64 cardQuestion(QWidget* window) {
  auto* card = shownAs<QuestionCorrectionExamCard>(window, QStringLiteral("questionCorrectionExamCard"));
  return card ? card->params().questionId : 0;
}

// The options of the card on show: which the student chose and which is correct.
struct CardMarks {
  QString chosen;  // lower-case letters, in option order
  QString correct;
  int options = 0;
};

CardMarks cardMarks(QWidget* window) {
  CardMarks marks;
  QWidget* card = shown(window, QStringLiteral("questionCorrectionExamCard"));
  if (!card) return marks;
  for (const QChar letter : QStringLiteral("ABCDE")) {
    auto* row = shownAs<CorrectionOptionRow>(card, QStringLiteral("correctionOption") + letter);
    if (!row) continue;
    ++marks.options;
    if (row->isChosen()) marks.chosen += letter.toLower();
    if (row->isCorrect()) marks.correct += letter.toLower();
  }
  return marks;
}

// Walks every question of a subject on the correction page through the panel's tiles and checks
// the chosen and the correct option of each against the log and the bank.
void checkCorrections(QWidget* window, const LoggedExam& log, const LoggedExam::Subject& subject,
                      const std::map<qint64, StoredQuestion>& bank) {
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("correctionSubjectTab%1").arg(subject.subjectId)));
  for (qsizetype i = 0; i < subject.questions.size(); ++i) {
    const qint64 id = subject.questions[i].toLongLong();
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("correctionTile%1").arg(i + 1))) << id;
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardQuestion(window) == id; }, kWait)) << id;
    const CardMarks marks = cardMarks(window);
    const QString answer = loggedAnswer(log, subject.questions[i]);
    EXPECT_EQ(marks.chosen, answer == QLatin1String("-") ? QString() : answer) << "question " << id;
    EXPECT_EQ(marks.correct, bank.at(id).correct) << "question " << id;
    EXPECT_GE(marks.options, 4) << "question " << id;
  }
}

// Opens the explanation sheet of the card on show.
ExplanationModal* openExplanation(QWidget* window) {
  if (!clickWhenShown(window, QStringLiteral("viewExplanationButton"))) return nullptr;
  // The caller checks what came back.
  [[maybe_unused]] const bool opened =
      QTest::qWaitFor([&] { return shown(window, QStringLiteral("explanationModal")) != nullptr; }, kWait);
  return shownAs<ExplanationModal>(window, QStringLiteral("explanationModal"));
}

// Presses the AI button of the sheet on show and returns the AI sheet's text; none when no AI
// sheet came.
std::optional<QString> askAi(QWidget* window, ExplanationModal* sheet) {
  QWidget* holder = shown(sheet, QStringLiteral("explanationAiButton"));
  QWidget* button = holder ? shown(holder, QStringLiteral("AiButton")) : nullptr;
  if (!button) return std::nullopt;
  QTest::mouseClick(button, Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return shown(window, QStringLiteral("AiExplanationModal")) != nullptr; }, kWait))
    return std::nullopt;
  auto* modal = shownAs<AiExplanationModal>(window, QStringLiteral("AiExplanationModal"));
  // The text is typed out; the screenshots after this show it whole.
  // (Typing starts after the sheet's first frame: until then the typewriter is not typing either.)
  const TypewriterAcademicTextDisplay* typewriter = modal->typewriter();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !typewriter->isTyping() && typewriter->displayedText() == typewriter->text(); }, kWait))
      << "the explanation was never typed out";
  // The sheet's layouts take the whole text over the event loop's next turns.
  const AcademicTextDisplay* display = typewriter->display();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const int wanted = display->heightForWidth(display->width());
        return wanted > 0 && display->height() >= wanted;
      },
      kWait))
      << "the explanation never took its height";
  return modal->explanation();
}

void closeAiSheet(QWidget* window) {
  ASSERT_TRUE(clickWhenShown(shown(window, QStringLiteral("AiExplanationModal")), QStringLiteral("closeAiSheet")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("AiExplanationModal")); }, kWait));
}

// What the pages after the JAMB exam showed.
struct AfterExam {
  int jambScoreShown = -1;
  int jambScoreExpected = -2;
  bool sentShown = false;
  bool sentMessageSeen = false;
  QList<qint64> explanationSteps;  // the sheet's question after opening, Next, Previous
  QList<qint64> cardSteps;         // the card behind the sheet at the same moments
  std::optional<QString> aiOnline;
  std::optional<QString> aiOffline;
  int aiRequestsOffline = -1;
};

// "Play Explanation Video" opens the service's player page for the question's video in the web
// player's window, on the program's web page process; its picture goes beside the screenshots.
void playExplanationVideo(QWidget* sheet, FakeService& service) {
  WebPageHost& pages = WebPageHost::shared();
  // Without the browser engine the video would go to the system's browser: nothing to look at.
  if (pages.kind() != QLatin1String("window")) return;
  QSignalSpy loads(&pages, &WebPageHost::loaded);
  QSignalSpy captures(&pages, &WebPageHost::captured);
  ASSERT_TRUE(clickWhenShown(sheet, QStringLiteral("playVideoButton")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !loads.isEmpty(); }, kLongWait));
  const int page = loads.first().at(0).toInt();
  EXPECT_TRUE(loads.first().at(1).toBool());
  const QString shot =
      QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/exam-flow-explanation-video.png");
  ASSERT_TRUE(pages.capture(page, shot));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !captures.isEmpty(); }, kWait));
  EXPECT_TRUE(captures.first().at(1).toBool());
  int playerRequests = 0;
  for (const RecordedRequest& request : service.requests()) {
    if (request.path == web_player_route::kPath && request.queryValue("v") == "q1-intro" &&
        request.queryValue("s") == "45")
      ++playerRequests;
  }
  EXPECT_EQ(playerRequests, 1);
  EXPECT_TRUE(pages.close(page));
}

// Waits for the send button of that name to read `sentText`, noting whether the message of a
// successful send showed meanwhile.
bool sendReads(QWidget* window, const QString& button, const QString& sentText, bool& messageSeen) {
  return QTest::qWaitFor(
      [&] {
        messageSeen =
            messageSeen || hasLabel(window, QStringLiteral("Your Exam History has been successfully sent online"));
        QWidget* send = shown(window, button);
        return send && hasLabel(send, sentText);
      },
      kWait);
}

// The exam results sent to the service, in order.
std::vector<RecordedRequest> resultUploads(const FakeService& service) {
  std::vector<RecordedRequest> uploads;
  for (const RecordedRequest& request : service.requests())
    if (request.path == exam_result_route::kPath) uploads.push_back(request);
  return uploads;
}

// The result page, the upload, the corrections, the explanation sheet and the AI explanation of
// the JAMB exam just submitted.
void afterJambExam(QWidget* window, FakeService& service, const std::function<void()>& goOffline, AfterExam& seen) {
  AppRouter* router = programRouter(window);
  ASSERT_NE(router, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("jambScore")) != nullptr; }, kWait));
  screenshot(window, "exam-flow-result.png");
  const std::vector<LoggedExam> logs = readExamLog();
  ASSERT_EQ(logs.size(), 1u);
  const LoggedExam& log = logs.front();
  const std::map<qint64, StoredQuestion> bank = readQuestions();
  seen.jambScoreExpected = expectedJambScore(log, bank);
  bool number = false;
  seen.jambScoreShown = shownAs<QLabel>(window, QStringLiteral("jambScore"))->text().toInt(&number);
  EXPECT_TRUE(number);

  // Send: the upload reaches the service and the button turns to "Sent".
  service.clearRequests();
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("sendButton")));
  seen.sentShown =
      sendReads(window, QStringLiteral("sendButton"), QStringLiteral("Sent to Online Ranking"), seen.sentMessageSeen);
  screenshot(window, "exam-flow-sent.png");
  const std::vector<RecordedRequest> uploads = resultUploads(service);
  ASSERT_EQ(uploads.size(), 1u);
  const RecordedRequest& upload = uploads.front();
  EXPECT_EQ(upload.method, "POST");
  EXPECT_EQ(upload.header("Authorization").value_or(""), "Bearer demo-token-ada");
  EXPECT_EQ(exam_result_route::problemWith(upload.body), std::nullopt);
  const Json body = Json::parse(upload.body);
  EXPECT_EQ(body.value("simulator", ""), "jamb");
  EXPECT_EQ(body.value("mode", ""), "p");
  Json subjects = Json::array();
  for (const QString& id : log.subjectIds) subjects.push_back(id.toStdString());
  EXPECT_EQ(Json::parse(body.value("subjects", "null")), subjects);
  Json subjectQuestions = Json::array();
  for (const LoggedExam::Subject& subject : log.subjects) {
    Json ids = Json::array();
    for (const QString& id : subject.questions) ids.push_back(id.toLongLong());
    subjectQuestions.push_back(Json{{std::to_string(subject.subjectId), ids}});
  }
  EXPECT_EQ(Json::parse(body.value("subject_questions", "null")), subjectQuestions);
  std::map<std::string, std::string> attempted;
  const Json attemptedJson = Json::parse(body.value("attempted_questions", "{}"));
  for (const auto& [id, entry] : attemptedJson.items()) attempted[id] = entry.value("answer", "");
  std::map<std::string, std::string> answered;
  for (qsizetype i = 0; i < log.questions.size(); ++i)
    if (log.answers[i] != QLatin1String("-")) answered[log.questions[i].toStdString()] = log.answers[i].toStdString();
  EXPECT_EQ(attempted, answered);
  EXPECT_TRUE(readExamLog().front().submittedOnline);

  // The corrections: every question of every subject with its chosen and correct option.
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("correctionsButton")));
  const QString correction = QStringLiteral("/test/exam-correction/%1").arg(log.id);
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == correction && cardQuestion(window); }, kWait));
  screenshot(window, "exam-flow-correction.png");
  for (const LoggedExam::Subject& subject : log.subjects) {
    checkCorrections(window, log, subject, bank);
    if (::testing::Test::HasFatalFailure()) return;
  }

  // The explanation sheet of the first question that offers an AI explanation, with the one after it.
  const LoggedExam::Subject* walked = nullptr;
  qsizetype at = -1;
  for (const LoggedExam::Subject& subject : log.subjects) {
    for (qsizetype i = 0; i + 1 < subject.questions.size() && !walked; ++i)
      if (bank.at(subject.questions[i].toLongLong()).offersAi) walked = &subject, at = i;
  }
  ASSERT_NE(walked, nullptr);
  const qint64 asked = walked->questions[at].toLongLong();
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("correctionSubjectTab%1").arg(walked->subjectId)));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("correctionTile%1").arg(at + 1)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return cardQuestion(window) == asked; }, kWait));
  ExplanationModal* sheet = openExplanation(window);
  ASSERT_NE(sheet, nullptr);
  const auto step = [&](const QString& button, qint64 to) {
    if (!button.isEmpty()) {
      ASSERT_TRUE(clickWhenShown(sheet, button));
    }
    // The steps seen are compared afterwards.
    [[maybe_unused]] const bool stepped =
        QTest::qWaitFor([&] { return sheet->question().questionId == to && cardQuestion(window) == to; }, kWait);
    seen.explanationSteps << sheet->question().questionId;
    seen.cardSteps << cardQuestion(window);
  };
  step(QString(), asked);
  step(QStringLiteral("explanationNextButton"), walked->questions[at + 1].toLongLong());
  screenshot(window, "exam-flow-explanation.png");
  playExplanationVideo(sheet, service);
  step(QStringLiteral("explanationPreviousButton"), asked);

  // The AI explanation from the service, answered as the service does.
  const std::string aiText = "The correct option is " + bank.at(asked).correct.toUpper().toStdString() +
                             ": worked through for question " + std::to_string(asked) + ".";
  auto offline = std::make_shared<std::atomic<bool>>(false);
  auto offlineRequests = std::make_shared<std::atomic<int>>(0);
  service.handle("POST", "/api/classroom/ai/explanation/" + std::to_string(asked),
                 [aiText, offline, offlineRequests](const RecordedRequest&) {
                   if (*offline) {
                     ++*offlineRequests;
                     return FakeReply::json(500, R"({"status": 0, "message": "Server Error"})");
                   }
                   return FakeReply::json(200, Json{{"status", 1}, {"message", "ok"}, {"explanation", aiText}}.dump());
                 });
  seen.aiOnline = askAi(window, sheet);
  screenshot(window, "exam-flow-ai-explanation.png");
  closeAiSheet(window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return readQuestions().at(asked).aiExplanation == QString::fromStdString(aiText); },
                              kWait));

  // Offline, on a fresh correction page (which reads the kept text with the question): the same text.
  goOffline();
  *offline = true;
  ASSERT_TRUE(clickWhenShown(sheet, QStringLiteral("Close")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("explanationModal")); }, kWait));
  router->pushNamed(QStringLiteral("exam-correction"), {{QStringLiteral("id"), QString::number(log.id)}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return cardQuestion(window) != 0; }, kWait));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("correctionSubjectTab%1").arg(walked->subjectId)));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("correctionTile%1").arg(at + 1)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return cardQuestion(window) == asked; }, kWait));
  sheet = openExplanation(window);
  ASSERT_NE(sheet, nullptr);
  seen.aiOffline = askAi(window, sheet);
  screenshot(window, "exam-flow-ai-explanation-offline.png");
  seen.aiRequestsOffline = *offlineRequests;
}

// What the performance analysis showed after the exam.
struct PerformanceSeen {
  QString overviewTests;
  QString jambTests;
  int rowsThisWeek = -1;
  bool noDataForWaec = false;
};

// The performance analysis on its route after the exam: the figures, then the filters.
void performanceAfterExam(QWidget* window, PerformanceSeen& seen) {
  AppRouter* router = programRouter(window);
  ASSERT_NE(router, nullptr);
  // The sheets the corrections left open go first.
  if (shown(window, QStringLiteral("AiExplanationModal"))) closeAiSheet(window);
  if (QWidget* modal = shown(window, QStringLiteral("explanationModal"))) {
    ASSERT_TRUE(clickWhenShown(modal, QStringLiteral("Close")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("explanationModal")); }, kWait));
  }
  router->go(QStringLiteral("/account/perfomance"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("overviewTests")) != nullptr; }, kWait));
  // The figures' rows show on a later turn.
  ASSERT_TRUE(settled(window));
  screenshot(window, "exam-flow-performance.png");
  seen.overviewTests = shownAs<QLabel>(window, QStringLiteral("overviewTests"))->text();
  if (QWidget* jamb = shown(window, QStringLiteral("performanceCard_jamb")))
    seen.jambTests = jamb->findChild<QLabel*>(QStringLiteral("cardTests"))->text();
  const auto rows = [window] {
    QWidget* list = shown(window, QStringLiteral("subjectRows"));
    int count = 0;
    if (list)
      for (QWidget* child : list->findChildren<QWidget*>(QStringLiteral("PerformanceProgress")))
        count += child->isVisible();
    return count;
  };
  QWidget* tabs = shown(window, QStringLiteral("periodTabs"));
  ASSERT_NE(tabs, nullptr);
  for (QAbstractButton* tab : tabs->findChildren<QAbstractButton*>(QStringLiteral("pillTab")))
    if (tab->text() == QLatin1String("This Week")) QTest::mouseClick(tab, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return rows() > 0; }, kWait));
  seen.rowsThisWeek = rows();
  auto* type = qobject_cast<QComboBox*>(shown(window, QStringLiteral("questionTypeBox")));
  ASSERT_NE(type, nullptr);
  const int waec = type->findText(QStringLiteral("WAEC CBT Simulator"));
  type->setCurrentIndex(waec);
  emit type->activated(waec);
  seen.noDataForWaec =
      QTest::qWaitFor([&] { return shown(window, QStringLiteral("noPerformanceData")) != nullptr; }, kWait);
  if (auto* scroll = qobject_cast<QScrollArea*>(shown(window, QStringLiteral("performanceScroll"))))
    scroll->ensureWidgetVisible(shown(window, QStringLiteral("questionTypeBox")), 0, 80);
  ASSERT_TRUE(settled(window));
  screenshot(window, "exam-flow-performance-filtered.png");
}

// What the account's result views showed after the exam.
struct AccountSeen {
  bool bookmarked = false;     // the correction card's bookmark reached the table
  bool historyCard = false;    // the history page listed the exam
  bool resultAndBack = false;  // its card opened the result page, and Go Back led back
  bool sentOnline = false;     // the card's send turned it to "Sent Online"
  bool sentMessageSeen = false;
  int uploads = -1;
  QString savedBadge;        // the saved page's count
  bool userHistory = false;  // the system user's two sheets showed their lists
  bool userSaved = false;
};

bool closeSheets(QWidget* window) {
  for (int i = 0; i < 5; ++i) {
    QWidget* sheet = shown(window, QStringLiteral("overlaySheet"));
    if (!sheet) return true;
    QTest::keyClick(sheet, Qt::Key_Escape);
    (void)QTest::qWaitFor([&] { return shown(window, QStringLiteral("overlaySheet")) != sheet; }, kWait);
  }
  return !shown(window, QStringLiteral("overlaySheet"));
}

qint64 savedQuestionCount() {
  SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
  db.setBusyTimeout(5000);
  return db.execAndGet("SELECT COUNT(*) FROM saved_questions").getInt64();
}

// Waits for the sheet of that name to show a `content`, then saves the screen once it has slid in as
// `shot`; whether it showed.
bool sheetShows(QWidget* window, const QString& sheetName, const QString& content, const char* shot) {
  const bool showed = QTest::qWaitFor(
      [&] {
        QWidget* sheet = shown(window, sheetName);
        return sheet && shown(sheet, content);
      },
      kWait);
  EXPECT_TRUE(atRest(window)) << "the sheet never came to rest";
  screenshot(window, QString::fromLatin1(shot));
  return showed;
}

// The exam history, the saved questions and a system user's sheets, once the exam is logged and
// a question of its corrections is bookmarked.
void accountPagesAfterExam(QWidget* window, FakeService& service, AccountSeen& seen) {
  AppRouter* router = programRouter(window);
  ASSERT_NE(router, nullptr);
  ASSERT_TRUE(closeSheets(window));
  // Bookmark the question on the correction card.
  QWidget* card = shown(window, QStringLiteral("questionCorrectionExamCard"));
  ASSERT_NE(card, nullptr);
  QWidget* bookmark = nullptr;
  for (QWidget* child : card->findChildren<QWidget*>())
    if (QLatin1String(child->metaObject()->className()) == QLatin1String("SaveWidget") && child->isVisible())
      bookmark = child;
  ASSERT_NE(bookmark, nullptr);
  QTest::mouseClick(bookmark, Qt::LeftButton, {}, bookmark->rect().center());
  seen.bookmarked = QTest::qWaitFor([] { return savedQuestionCount() == 1; }, kWait);

  // The result page sent the exam already; it goes out again from the history.
  {
    SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READWRITE);
    db.setBusyTimeout(5000);
    db.exec("UPDATE exam_log SET is_submitted_online = 0");
  }
  router->go(QStringLiteral("/account/exam-history"));
  seen.historyCard = QTest::qWaitFor([&] { return shown(window, QStringLiteral("cardSendButton")) != nullptr; }, kWait);
  ASSERT_TRUE(seen.historyCard);
  screenshot(window, "account-exam-history.png");

  const QString history = router->currentLocation();
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("performanceCard")));
  const bool resultShown = QTest::qWaitFor(
      [&] {
        return router->currentLocation().startsWith(QLatin1String("/test/exam-performance/")) &&
               shown(window, QStringLiteral("leaveButton"));
      },
      kWait);
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("leaveButton")));
  const bool backToHistory = QTest::qWaitFor(
      [&] { return router->currentLocation() == history && shown(window, QStringLiteral("cardSendButton")); }, kWait);
  seen.resultAndBack = resultShown && backToHistory;

  service.clearRequests();
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("cardSendButton")));
  seen.sentOnline =
      sendReads(window, QStringLiteral("cardSendButton"), QStringLiteral("Sent Online"), seen.sentMessageSeen);
  screenshot(window, "account-exam-history-sent.png");
  seen.uploads = static_cast<int>(resultUploads(service).size());

  router->go(QStringLiteral("/account/saved-questions"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("questionCard")) != nullptr; }, kWait));
  seen.savedBadge = shownAs<QLabel>(window, QStringLiteral("savedCountBadge"))->text();
  screenshot(window, "account-saved-questions.png");

  router->go(QStringLiteral("/system-users"));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("examHistoryAction")));
  seen.userHistory = sheetShows(window, QStringLiteral("systemUserExamHistoryPage"), QStringLiteral("performanceCard"),
                                "system-user-exam-history.png");
  ASSERT_TRUE(closeSheets(window));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("savedQuestionsAction")));
  seen.userSaved = sheetShows(window, QStringLiteral("systemUserSavedQuestions"), QStringLiteral("questionCard"),
                              "system-user-saved-questions.png");
  ASSERT_TRUE(closeSheets(window));
}

TEST_F(ExamFlow, AMemberSitsAJambPracticeFromTheLandingPageAndTheLogKeepsTheAnswersAsKeyed) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  const qint64 systemUserId = createSystemUser();

  Keyed keyed;
  AfterExam after;
  PerformanceSeen performance;
  AccountSeen account;
  runProgram([&](QWidget* window) {
    sitJambPractice(window, keyed);
    if (!HasFatalFailure())
      afterJambExam(
          window, service_, [this] { goOffline(); }, after);
    // The account pages start from the corrections the exam left open.
    if (!HasFatalFailure()) {
      demo_.answerProbes(200);
      accountPagesAfterExam(window, service_, account);
    }
    if (!HasFatalFailure()) performanceAfterExam(window, performance);
  });

  EXPECT_TRUE(keyed.loadingSheetSeen);
  EXPECT_TRUE(keyed.examPageShown);
  EXPECT_TRUE(keyed.submitSheetHadKeys);
  EXPECT_EQ(keyed.indexes, QList<int>({1, 2, 1, 2, 3}));
  EXPECT_EQ(keyed.finishedAt, QStringLiteral("/test/exam-performance/0"));

  const std::vector<LoggedExam> logs = readExamLog();
  ASSERT_EQ(logs.size(), 1u);
  const LoggedExam& log = logs.front();
  EXPECT_EQ(log.simulator, QStringLiteral("jamb"));
  EXPECT_EQ(log.mode, QStringLiteral("p"));
  EXPECT_EQ(log.systemUserId, std::optional<qint64>(systemUserId));
  ASSERT_EQ(log.answers.size(), log.questions.size());
  EXPECT_EQ(log.total, log.questions.size());
  EXPECT_EQ(log.attempted, 4);
  ASSERT_EQ(keyed.answers.size(), 4u);
  for (qsizetype i = 0; i < log.questions.size(); ++i) {
    const auto found = keyed.answers.find(log.questions[i].toLongLong());
    const QString expected = found == keyed.answers.end() ? QStringLiteral("-") : found->second;
    EXPECT_EQ(log.answers[i], expected) << "question " << log.questions[i].toStdString();
  }
  // One subject row per subject, English with every answer, summing to the exam.
  ASSERT_EQ(log.subjects.size(), 4u);
  QSet<qint64> subjectIds;
  int questionSum = 0;
  QStringList allQuestions;
  for (const LoggedExam::Subject& subject : log.subjects) {
    subjectIds.insert(subject.subjectId);
    questionSum += subject.totalQuestions;
    allQuestions += subject.questions;
    EXPECT_EQ(subject.attempted, subject.subjectId == English().id() ? 4 : 0) << subject.subjectId;
    EXPECT_GT(subject.totalQuestions, 0) << subject.subjectId;
  }
  QSet<qint64> expectedIds{English().id()};
  for (const SubjectModel& subject : subjects())
    if (kPicked.contains(subject.title())) expectedIds.insert(subject.id());
  EXPECT_EQ(subjectIds, expectedIds);
  EXPECT_EQ(questionSum, log.total);
  EXPECT_EQ(allQuestions, log.questions);

  // After the exam.
  EXPECT_EQ(after.jambScoreShown, after.jambScoreExpected);
  EXPECT_TRUE(after.sentShown);
  EXPECT_TRUE(after.sentMessageSeen);
  EXPECT_TRUE(log.submittedOnline);
  ASSERT_EQ(after.explanationSteps.size(), 3);
  EXPECT_NE(after.explanationSteps[0], after.explanationSteps[1]);
  EXPECT_EQ(after.explanationSteps[0], after.explanationSteps[2]);
  EXPECT_EQ(after.cardSteps, after.explanationSteps);
  ASSERT_TRUE(after.aiOnline.has_value());
  EXPECT_TRUE(after.aiOnline->contains(QStringLiteral("worked through for question")));
  EXPECT_EQ(after.aiOffline, after.aiOnline);
  EXPECT_EQ(after.aiRequestsOffline, 0);

  // The performance analysis counts the exam, and its filters narrow the subject rows.
  EXPECT_EQ(performance.overviewTests, QStringLiteral("<b>1</b> Test Taken"));
  EXPECT_EQ(performance.jambTests, QStringLiteral("1 Test Taken"));
  EXPECT_EQ(performance.rowsThisWeek, 4);
  EXPECT_TRUE(performance.noDataForWaec);
  // The account's result views.
  EXPECT_TRUE(account.bookmarked);
  EXPECT_TRUE(account.historyCard);
  EXPECT_TRUE(account.resultAndBack);
  EXPECT_TRUE(account.sentOnline);
  EXPECT_TRUE(account.sentMessageSeen);
  EXPECT_EQ(account.uploads, 1);
  EXPECT_TRUE(readExamLog().front().submittedOnline);
  EXPECT_EQ(account.savedBadge, QStringLiteral("1"));
  EXPECT_TRUE(account.userHistory);
  EXPECT_TRUE(account.userSaved);
}

// An English paper of the demo bank's first JAMB questions whose time ran out a minute ago.
ExamStart expiredExam() {
  QFile file(QString::fromUtf8(kDemoData) + "/question_bank/questions/english-language.json");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QList<QuestionEntity> questions;
  for (const Json& question : Json::parse(file.readAll().toStdString())) {
    if (question.value("exam_body", "") == "jamb" && question.value("type", "") == "obj" && questions.size() < 5)
      questions.append(QuestionModel::fromJson(question));
  }
  ExamStart start;
  start.mode = ExamMode::jambPractice();
  start.duration = start.mode->duration * 60;
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  start.endTime = now - 60;
  start.startTime = *start.endTime - *start.duration;
  start.questions.insert(English().id(), std::move(questions));
  start.subjects = {English()};
  start.currentQuestionNumber = 1;
  start.currentSubjectId = English().id();
  start.examType = QStringLiteral("jamb");
  start.currentSimulator = Simulator::jamb;
  return start;
}

TEST_F(ExamFlow, AnExamWhoseEndHasPassedIsSubmittedOnceAsSoonAsItsPageShows) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();

  bool pageShown = false;
  QString finishedAt;
  int logsWhenFinished = -1;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    AppRouter* router = programRouter(window);
    std::shared_ptr<ExamCubitCubit> exam = programExamHolder(window);
    ASSERT_NE(router, nullptr);
    ASSERT_NE(exam, nullptr);
    exam->startExam(expiredExam());
    router->pushNamed(QStringLiteral("exam-session"));
    pageShown = router->currentLocation() == QLatin1String("/exam/session") &&
                shown(window, QStringLiteral("ExamQuestionPageDesktop")) != nullptr;
    const QPointer<QWidget> countdown = shown(window, QStringLiteral("examCountdown"));
    EXPECT_NE(countdown, nullptr);
    // No key and no click: the countdown finds the end passed and submits.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return router->currentLocation() == QLatin1String("/test/exam-performance/0"); }, kWait));
    finishedAt = router->currentLocation();
    screenshot(window, "exam-flow-expired.png");
    logsWhenFinished = static_cast<int>(readExamLog().size());
    // Room for a second submission, were there one, to reach the database: the page whose countdown
    // submits has gone, and no submission is under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !countdown && !exam->isSubmitting(); }, kWait));
    ASSERT_TRUE(settled(window));
  });

  EXPECT_TRUE(pageShown);
  EXPECT_EQ(finishedAt, QStringLiteral("/test/exam-performance/0"));
  EXPECT_EQ(logsWhenFinished, 1);
  const std::vector<LoggedExam> logs = readExamLog();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs.front().answers, QStringList(5, QStringLiteral("-")));
  EXPECT_EQ(logs.front().attempted, 0);
  ASSERT_EQ(logs.front().subjects.size(), 1u);
  EXPECT_EQ(logs.front().subjects.front().subjectId, English().id());
}

// The demo bank's first ten WAEC objective questions of a subject.
QList<QuestionEntity> waecQuestions(const QString& file) {
  QFile source(QString::fromUtf8(kDemoData) + "/question_bank/questions/" + file);
  EXPECT_TRUE(source.open(QIODevice::ReadOnly));
  QList<QuestionEntity> questions;
  for (const Json& question : Json::parse(source.readAll().toStdString())) {
    if (question.value("exam_body", "") == "waec" && question.value("type", "") == "obj" &&
        question.value("ref_id", 0) == 0 && questions.size() < 10)
      questions.append(QuestionModel::fromJson(question));
  }
  return questions;
}

// A subject of the app's list that the demo bank has no question for.
std::optional<Subject> subjectWithoutQuestions() {
  QSet<qint64> banked;
  for (const QString& file : QDir(QString::fromUtf8(kDemoData) + "/question_bank/questions").entryList({"*.json"})) {
    QFile source(QString::fromUtf8(kDemoData) + "/question_bank/questions/" + file);
    if (!source.open(QIODevice::ReadOnly)) continue;
    for (const Json& question : Json::parse(source.readAll().toStdString())) banked.insert(question.value("cat_id", 0));
  }
  for (const SubjectModel& subject : subjects())
    if (!banked.contains(subject.id())) return Subject(subject);
  return std::nullopt;
}

TEST_F(ExamFlow, AWaecPaperShowsItsGradeAndItsCorrectionsPassASubjectWithoutQuestions) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  const std::optional<Subject> empty = subjectWithoutQuestions();
  ASSERT_TRUE(empty.has_value());
  const Subject& mathematics = getNewSubjectById(1);
  const QList<QuestionEntity> questions = waecQuestions(QStringLiteral("mathematics.json"));
  ASSERT_EQ(questions.size(), 10);
  // Papers after the starter years reach a bank only through the full download, so the program's
  // database gets these questions before it starts.
  {
    LocalQuestionDatasourceImpl store(std::make_shared<Database>(connect(databasePath())));
    awaitTask(store.setQuestions(questions));
  }

  QString grade;
  QString titleText;
  int subjectRows = 0;
  QString placeholderGrade;
  bool placeholderCardEmpty = false;
  std::map<qint64, std::pair<QString, QString>> marks;  // question -> (chosen, correct) on the card
  std::map<qint64, QString> answered;
  qint64 shownBeforeEmptyTab = -1;
  qint64 shownAfterEmptyTab = -2;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    AppRouter* router = programRouter(window);
    std::shared_ptr<ExamCubitCubit> exam = programExamHolder(window);
    ASSERT_NE(router, nullptr);
    ASSERT_NE(exam, nullptr);
    // The corrections read the questions from the program's copy of the bank.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const std::map<qint64, StoredQuestion> bank = readQuestions();
          for (const QuestionEntity& question : questions)
            if (!bank.contains(question.questionId)) return false;
          return true;
        },
        kWait))
        << "the program's database never held the demo bank's WAEC Mathematics questions";

    // The subject without questions first, then Mathematics: seven right, three wrong.
    ExamStart start;
    start.mode = ExamMode::waecNecoUnset();
    start.duration = 20 * 60;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    start.startTime = now;
    start.endTime = now + *start.duration;
    start.questions.insert(empty->id(), QList<QuestionEntity>{QuestionEntity::placeholder()});
    start.questions.insert(mathematics.id(), questions);
    start.subjects = {*empty, mathematics};
    start.currentQuestionNumber = 1;
    start.currentSubjectId = mathematics.id();
    start.examType = QStringLiteral("waec");
    start.currentSimulator = Simulator::waec;
    exam->startExam(std::move(start));
    for (qsizetype i = 0; i < questions.size(); ++i) {
      const QString correct = questions[i].correctAnswer.toLower();
      const QString wrong = correct == QLatin1String("a") ? QStringLiteral("b") : QStringLiteral("a");
      answered[questions[i].questionId] = i < 7 ? correct : wrong;
      exam->registerAnswer(questions[i].questionId, answered[questions[i].questionId]);
    }
    [[maybe_unused]] auto submitting = exam->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return examLogRowsNow() == 1; }, kWait));
    const LoggedExam log = readExamLog().front();

    router->pushNamed(QStringLiteral("exam-performance"), {{QStringLiteral("id"), QString::number(log.id)}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownCount(window, QStringLiteral("subjectRow")) == 2; }, kWait));
    screenshot(window, "exam-flow-waec-result.png");
    for (QWidget* row : window->findChildren<QWidget*>(QStringLiteral("subjectRow"))) {
      if (!row->isVisible()) continue;
      ++subjectRows;
      if (row->property("subjectId").toLongLong() == mathematics.id()) {
        grade = row->property("grade").toString();
        if (auto* title = shownAs<QLabel>(row, QStringLiteral("subjectTitle"))) titleText = title->text();
      } else {
        placeholderGrade = row->property("grade").toString();
      }
    }

    // The corrections open on the subject without questions, then Mathematics shows each answer.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("correctionsButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("questionCorrectionExamCard")); }, kWait));
    placeholderCardEmpty = cardQuestion(window) == 0 && cardMarks(window).options == 0;
    screenshot(window, "exam-flow-waec-placeholder.png");
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("correctionSubjectTab%1").arg(mathematics.id())));
    for (qsizetype i = 0; i < questions.size(); ++i) {
      const qint64 id = questions[i].questionId;
      ASSERT_TRUE(clickWhenShown(window, QStringLiteral("correctionTile%1").arg(i + 1)));
      ASSERT_TRUE(QTest::qWaitFor([&] { return cardQuestion(window) == id; }, kWait)) << id;
      const CardMarks card = cardMarks(window);
      marks[id] = {card.chosen, card.correct};
    }
    screenshot(window, "exam-flow-waec-correction.png");
    // The tab of the subject without questions leaves the card as it is.
    shownBeforeEmptyTab = cardQuestion(window);
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("correctionSubjectTab%1").arg(empty->id())));
    // Give a wrong move the chance to happen: the tap's work done, the card must not have changed.
    ASSERT_TRUE(settled(window));
    shownAfterEmptyTab = cardQuestion(window);
  });

  EXPECT_EQ(subjectRows, 2);
  EXPECT_EQ(grade, QStringLiteral("B2 - Very Good"));
  EXPECT_TRUE(titleText.contains(QStringLiteral("B2 - Very Good"))) << titleText.toStdString();
  EXPECT_EQ(placeholderGrade, QStringLiteral("F9 - Fail"));
  EXPECT_TRUE(placeholderCardEmpty);
  ASSERT_EQ(marks.size(), 10u);
  for (const QuestionEntity& question : questions)
    EXPECT_EQ(marks[question.questionId],
              std::make_pair(answered[question.questionId], question.correctAnswer.toLower()))
        << question.questionId;
  EXPECT_EQ(shownAfterEmptyTab, shownBeforeEmptyTab);
  const std::vector<LoggedExam> logs = readExamLog();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs.front().simulator, QStringLiteral("waec"));
  ASSERT_EQ(logs.front().subjects.size(), 2u);
}

// ---- The same road clicked by place on screen ----

// The widget a click at the control's centre on screen reaches.
QWidget* atCentreOf(QWidget* control) { return QApplication::widgetAt(control->mapToGlobal(control->rect().center())); }

bool reaches(QWidget* control, QWidget* hit) { return hit && (hit == control || control->isAncestorOf(hit)); }

// Clicks at its centre and at each corner reach the control: none of it lies under anything.
bool wholeShows(QWidget* control) {
  const QRect inner = control->rect().adjusted(2, 2, -2, -2);
  for (const QPoint point :
       {inner.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()})
    if (!reaches(control, QApplication::widgetAt(control->mapToGlobal(point)))) return false;
  return true;
}

// As the student scrolls: a control whose centre is out of view is brought into each scroll
// area's view around it; one that rests under something floating there is scrolled on to the
// end of the area, where the page leaves room for it above the float.
void scrollIntoReach(QWidget* control) {
  for (QWidget* a = control->parentWidget(); a; a = a->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(a);
    if (!area || !area->widget() || !area->widget()->isAncestorOf(control)) continue;
    const QRect view(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
    if (!view.contains(control->mapToGlobal(control->rect().center()))) area->ensureWidgetVisible(control);
    if (!wholeShows(control)) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  }
}

// Clicks where the control shows on screen: whatever lies at its centre takes the click, so a
// control under another widget or off the window fails here.
void clickByPlace(QWidget* control, const char* what) {
  ASSERT_NE(control, nullptr) << what;
  scrollIntoReach(control);
  QWidget* hit = atCentreOf(control);
  ASSERT_NE(hit, nullptr) << what << " lies off the window";
  ASSERT_TRUE(reaches(control, hit)) << what << " lies under " << hit->metaObject()->className() << " "
                                     << hit->objectName().toStdString();
  EXPECT_TRUE(wholeShows(control)) << what << " shows only in part";
  QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFromGlobal(control->mapToGlobal(control->rect().center())));
}

// The answer the running exam holds for a question; empty when none.
QString heldAnswer(const ExamCubitCubit& exam, qint64 questionId) {
  for (const AttemptedQuestion& entry : exam.exam()->attemptedQuestions)
    if (entry.questionId == questionId) return entry.answer;
  return {};
}

class ExamByPlace : public ExamFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(ExamByPlace, OptionDAndNextTakeAClickWhereTheyShowAt1280x720) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const bool dark = GetParam();
  const QString prefix = dark ? QStringLiteral("exam-by-place-dark") : QStringLiteral("exam-by-place-light");
  storeDemoMemberSession();
  createSystemUser();
  if (dark) storeDarkLook();

  QSize windowSize;
  qint64 first = 0;
  QString answerAfterClick;
  int indexAfterNext = -1;
  runProgram([&](QWidget* window) {
    windowSize = window->size();
    ASSERT_TRUE(memberFrameShown(window));
    if (dark) {
      ASSERT_TRUE(darkLookShown(window));
    }
    Keyed keyed;
    openJambExam(window, keyed, prefix);
    if (HasFatalFailure()) return;
    std::shared_ptr<ExamCubitCubit> exam = programExamHolder(window);
    ASSERT_NE(exam, nullptr);
    QWidget* page = shown(window, QStringLiteral("ExamQuestionPageDesktop"));
    ASSERT_NE(page, nullptr);
    first = exam->exam()->question().questionId;

    clickByPlace(shown(page, QStringLiteral("examOptionD")), "option D");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(QTest::qWaitFor([&] { return heldAnswer(*exam, first) == QLatin1String("D"); }, kWait));
    answerAfterClick = heldAnswer(*exam, first);
    screenshot(window, prefix + "-option-d.png");

    clickByPlace(shown(page, QStringLiteral("nextButton")), "Next");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(QTest::qWaitFor([&] { return exam->exam()->currQuestionIndex == 1; }, kWait));
    indexAfterNext = exam->exam()->currQuestionIndex;
    ASSERT_TRUE(questionLaidOut(window));
    screenshot(window, prefix + "-next.png");
  });

  EXPECT_EQ(windowSize, QSize(1280, 720));
  EXPECT_NE(first, 0);
  EXPECT_EQ(answerAfterClick, QStringLiteral("D"));
  EXPECT_EQ(indexAfterNext, 1);
}

INSTANTIATE_TEST_SUITE_P(Looks, ExamByPlace, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace exam_flow_test
