// A practice exam sat from end to end in the whole program, in-process, against the fake service
// with its demo data and question bank and a temporary data folder: a stored member opens the
// CBT landing page, sets up a JAMB practice of three subjects, signs a system user in from the
// instruction page, waits through the loading sheet, answers with the keyboard and submits; the
// exam log in the data folder's database then holds the answers as keyed. A second program run
// opens an exam whose end has already passed: the page submits it once, by itself.
//
// The application lives in data/app.so with its own copies of its classes (built from the same
// sources), so widgets are found by object name. The few steps a person cannot take on the
// desktop (the landing page has no entry there; an exam with a past end time) reach the
// program's own router and exam holder through the widgets that hold them, by class name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <SQLiteCpp/SQLiteCpp.h>
#include <functional>
#include <map>
#include <windows.h>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/file_secret_store.h"
#include "core/storage/settings_preference_store.h"
#include "core/utils/app_tables.h"
#include "fake_service/question_bank_routes.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/auth/data/models/user_model.h"
#include "features/system_user/data/datasources/local_system_user_datasources_impl.h"
#include "features/test/data/models/question_model.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "program_once.h"
#include "runner.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

namespace {

const char* kDemoData = KELVORA_SOURCE_DIR "/tools/fake_service/data";
const QString kUsername = QStringLiteral("tola");
const QString kPassword = QStringLiteral("exam-hall-7");
// Generous: the splash alone waits 7 s, and the exam's preparation pauses 4 s.
constexpr int kLongWait = 45000;
constexpr int kWait = 20000;

QWidget* mainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowTitle() == QLatin1String("Kelvora CBT 5") && widget->isVisible()) return widget;
  }
  return nullptr;
}

void screenshot(QWidget* window, const QString& name) {
  QDir(QStringLiteral(KELVORA_BUILD_DIR)).mkpath(QStringLiteral("screenshots"));
  window->grab().save(QStringLiteral(KELVORA_BUILD_DIR "/screenshots/") + name);
}

// The first widget of that name on show; pages rebuild their content, so hidden leftovers wait
// for deletion beside the fresh widgets.
QWidget* shown(QWidget* root, const QString& name) {
  if (!root) return nullptr;
  for (QWidget* widget : root->findChildren<QWidget*>(name)) {
    if (widget->isVisible()) return widget;
  }
  return nullptr;
}

int shownCount(QWidget* root, const QString& name) {
  int count = 0;
  for (QWidget* widget : root->findChildren<QWidget*>(name)) count += widget->isVisible() ? 1 : 0;
  return count;
}

bool hasLabel(QWidget* widget, const QString& text) {
  for (QLabel* label : widget->findChildren<QLabel*>()) {
    if (label->text() == text) return true;
  }
  return false;
}

QWidget* drawerItem(QWidget* window, const QString& title) {
  for (QWidget* item : window->findChildren<QWidget*>(QStringLiteral("drawerItem"))) {
    if (hasLabel(item, title)) return item;
  }
  return nullptr;
}

bool showsPadlock(QWidget* item) {
  auto* padlock = item->findChild<QWidget*>(QStringLiteral("padlock"));
  return padlock && padlock->isVisibleTo(item);
}

// The program's own object of a class, found among the window's widgets by class name.
template <class T>
T* programWidget(QWidget* window, const char* className) {
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (qstrcmp(widget->metaObject()->className(), className) == 0) return static_cast<T*>(widget);
  }
  return nullptr;
}

AppRouter* programRouter(QWidget* window) {
  auto* view = programWidget<RouterView>(window, "RouterView");
  return view ? &view->router() : nullptr;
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

// Clicks the first widget of that name on show, once it is there.
bool clickWhenShown(QWidget* window, const QString& name) {
  if (!QTest::qWaitFor([&] { return shown(window, name) != nullptr; }, kWait)) return false;
  QTest::mouseClick(shown(window, name), Qt::LeftButton);
  return true;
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

// The session a sign-in leaves behind, in the files the program reads at start.
void storeDemoMemberSession() {
  const QString folder = *applicationSupportFolder();
  QDir().mkpath(folder);
  QFile demo(QString::fromUtf8(kDemoData) + "/POST/api/members/v2/login.json");
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  const Json user = Json::parse(demo.readAll().toStdString())["data"]["user"];
  AuthUserDataLocalSourceImpl session(
      std::make_shared<SettingsPreferenceStore>(QDir(folder).filePath("preferences.ini")),
      std::make_shared<FileSecretStore>(QDir(folder).filePath("secrets.json")));
  awaitTask(session.storeUserData(UserModel::fromJson(user), QStringLiteral("demo-token-ada")));
}

QString databasePath() { return QDir(*applicationSupportFolder()).filePath(QStringLiteral("database.db")); }

// A system account in the program's database before it starts, as the system-users page leaves it.
qint64 createSystemUser() {
  LocalSystemUserDatasourcesImpl store(std::make_shared<Database>(connect(databasePath())));
  return awaitTask(store.createSystemUser(QStringLiteral("Tola"), QStringLiteral("Adeyemi"), kUsername, kPassword));
}

// One exam_log row as the test reads it, with its subject rows.
struct LoggedExam {
  qint64 id = 0;
  QStringList questions;
  QStringList answers;
  QString simulator;
  QString mode;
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

std::vector<LoggedExam> readExamLog() {
  SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READONLY);
  std::vector<LoggedExam> logs;
  SQLite::Statement rows(db,
                         "SELECT id, questions, answers, simulator, mode, system_user_id, attepted_num, total_num "
                         "FROM exam_log ORDER BY id");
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
    SQLite::Statement subjects(
        db, "SELECT subject_id, questions, total_questions, num_attempted FROM exam_subject_log WHERE exam_id = ? "
            "ORDER BY id");
    subjects.bind(1, static_cast<int64_t>(log.id));
    while (subjects.executeStep())
      log.subjects.push_back({subjects.getColumn(0).getInt64(), list(subjects.getColumn(1)),
                              subjects.getColumn(2).getInt(), subjects.getColumn(3).getInt()});
    logs.push_back(std::move(log));
  }
  return logs;
}

// Runs the program and, once its window is up, the steps; then closes it as the user does.
void runProgram(const std::function<void(QWidget* window)>& steps) {
  QTimer::singleShot(0, [&steps] {
    QWidget* window = nullptr;
    if (QTest::qWaitFor([&] { return (window = mainWindow()) != nullptr; }, kLongWait)) steps(window);
    if (QWidget* open = mainWindow()) open->close();
  });
  EXPECT_EQ(RunRunner(), 0);
}

// Waits for the main frame with the member's session restored (the JAMB entry without its lock).
bool memberFrameShown(QWidget* window) {
  return QTest::qWaitFor(
      [window] {
        QWidget* jamb = drawerItem(window, QStringLiteral("JAMB CBT Simulator"));
        return window->findChild<QWidget*>(QStringLiteral("desktopMainPage")) && jamb && !showsPadlock(jamb);
      },
      kLongWait);
}

// The program inside data/app.so talks to the service address of the build (the demo service's
// port) and its probes, so the fake services listen there; ctest runs these tests one at a time.
class ExamFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening()) << "the demo service's port 8765 is taken";
    ASSERT_TRUE(probes_.isListening()) << "the probe port 8766 is taken";
    service_.serveDataFolder(kDemoData);
    bank_.emplace(service_, loadDemoQuestionBank(std::string(kDemoData) + "/question_bank"));
    probes_.setFallback(
        [](const RecordedRequest&) { return std::optional<FakeReply>(FakeReply::text(200, "", "text/plain")); });
  }
  TestDir home_;
  FakeService service_{8765};
  FakeService probes_{8766};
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

void sitJambPractice(QWidget* window, Keyed& keyed) {
  ASSERT_TRUE(memberFrameShown(window));
  AppRouter* router = programRouter(window);
  ASSERT_NE(router, nullptr);

  // The CBT landing page (the desktop frame has no entry for it), then its JAMB card.
  router->pushNamed(QStringLiteral("test"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("simulatorCard_jamb")); }, kWait));
  screenshot(window, "exam-flow-landing.png");
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("simulatorCard_jamb")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("jambSimulatorPage")); }, kWait));

  // Three subjects, each from a slot's picker sheet.
  for (int i = 0; i < kPicked.size(); ++i) {
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("subjectSlot"))) << i;
    QWidget* pill = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* modal = shown(window, QStringLiteral("subjectModal"));
          if (!modal) return false;
          for (QWidget* candidate : modal->findChildren<QWidget*>(QStringLiteral("subjectPill")))
            if (candidate->isVisible() && hasLabel(candidate, kPicked[i])) pill = candidate;
          return pill != nullptr;
        },
        kWait))
        << kPicked[i].toStdString();
    QTest::mouseClick(pill, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return !shown(window, QStringLiteral("subjectModal")) && shownCount(window, QStringLiteral("subjectList")) == i + 1;
        },
        kWait))
        << kPicked[i].toStdString();
  }
  // The full test first, then back to practice, as a student who changes their mind.
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("fullTile")));
  ASSERT_TRUE(clickWhenShown(window, QStringLiteral("practiceTile")));
  screenshot(window, "exam-flow-setup.png");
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
  for (const auto& [field, text] : {std::pair{QStringLiteral("usernameField"), kUsername},
                                    std::pair{QStringLiteral("passwordField"), kPassword}}) {
    QWidget* holder = shown(sheet, field);
    ASSERT_NE(holder, nullptr) << field.toStdString();
    auto* input = holder->findChild<QLineEdit*>();
    ASSERT_NE(input, nullptr) << field.toStdString();
    input->setFocus();
    input->setText(text);
  }
  screenshot(window, "exam-flow-system-user.png");
  ASSERT_TRUE(clickWhenShown(sheet, QStringLiteral("loginButton")));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !shown(window, QStringLiteral("loginToSystemUserModal")) && shown(instructions, QStringLiteral("userCard")); },
      kWait));

  // "Proceed to Test" again: the loading sheet, then the exam page.
  ASSERT_TRUE(clickWhenShown(instructions, QStringLiteral("proceedToTestButton")));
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
  screenshot(window, "exam-flow-exam-page.png");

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
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return router->currentLocation() == QLatin1String("/test/exam-performance/0"); }, kWait));
  keyed.finishedAt = router->currentLocation();
  screenshot(window, "exam-flow-finished.png");
}

TEST_F(ExamFlow, AMemberSitsAJambPracticeFromTheLandingPageAndTheLogKeepsTheAnswersAsKeyed) {
  if (programAlreadyStartedInThisProcess()) GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  const qint64 systemUserId = createSystemUser();

  Keyed keyed;
  runProgram([&](QWidget* window) { sitJambPractice(window, keyed); });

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
  if (programAlreadyStartedInThisProcess()) GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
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
    // No key and no click: the countdown finds the end passed and submits.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return router->currentLocation() == QLatin1String("/test/exam-performance/0"); }, kWait));
    finishedAt = router->currentLocation();
    screenshot(window, "exam-flow-expired.png");
    logsWhenFinished = static_cast<int>(readExamLog().size());
    // Room for a second submission, were there one, to reach the database.
    QTest::qWait(1500);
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

}  // namespace
