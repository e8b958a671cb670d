// The exam page over a real exam state holder: its keys, the time accounting, the countdown's
// submission, the way out when the exam is finished or quit, and a submission that fails.
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>

#include "core/common/widgets/button.h"
#include "core/theme/app_theme.h"
#include "exam_page_fixture.h"
#include "features/test/presentation/pages/exam/question_number_strip.h"
#include "features/test/presentation/widgets/question_card/question_box.h"
#include "features/test/presentation/widgets/question_card/question_exam_card.h"
#include "features/test/presentation/widgets/question_card/subject_list_item.h"
#include "features/test/presentation/widgets/setup/question_caution_box.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/settle.h"

namespace exam_page_session_test {

// Two subjects of three four-option questions: 101–103 and 201–203.
ExamStart twoSubjects() { return examStart({{1, examQuestions(1, 101, 3)}, {2, examQuestions(2, 201, 3)}}); }

QString plain(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  return document.toPlainText();
}

TEST_F(ExamPageTest, KeysAnswerMoveAndOpenTheSubmitSheet) {
  struct Row {
    const char* keys;
    QList<std::pair<qint64, QString>> answers;  // question → answer after the keys
    qint64 subject;
    int index;
    int sheets;
  };
  const Row rows[] = {
      {"A", {{101, "A"}}, 1, 0, 0},
      {"DB", {{101, "B"}}, 1, 0, 0},  // a second letter replaces the first
      {"E", {{101, ""}}, 1, 0, 0},    // no fifth option: the exam ignores E
      {"ANC", {{101, "A"}, {102, "C"}}, 1, 1, 0},
      {"NP", {}, 1, 0, 0},
      {"P", {}, 1, 0, 0},       // first question of the exam: nothing
      {"NNN", {}, 2, 0, 0},     // past the subject's last question: the next subject
      {"NNNNNN", {}, 2, 2, 0},  // the last question of the exam stays
      {"S", {}, 1, 0, 1},
      {"SA", {{101, ""}}, 1, 0, 1},  // the open sheet holds the keys
      {"SN", {}, 1, 0, 1},
      {"SR", {}, 1, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys);
    openPage(twoSubjects());
    typeKeys(QString::fromLatin1(row.keys));
    for (const auto& [question, answer] : row.answers) EXPECT_EQ(answerOf(question), answer) << question;
    EXPECT_EQ(running().curSubjectId, row.subject);
    EXPECT_EQ(running().currQuestionIndex, row.index);
    EXPECT_TRUE(waitForSheets(row.sheets));
    EXPECT_EQ(running().examState, ExamState::started);
    while (host()->closeTop()) {
    }
  }
}

TEST_F(ExamPageTest, TheSheetCountsAnsweredQuestionsOnlyAsTheSubmitButtonDoes) {
  ExamQuestionPageDesktop* page = openPage(twoSubjects());
  typeKeys(QStringLiteral("ANNBN"));  // 101 and 103 answered, 102 only looked at
  type(Qt::Key_S, Qt::ShiftModifier);
  ASSERT_TRUE(waitForSheets(1));
  ASSERT_TRUE(sheetHasKeyboard());
  ASSERT_NE(page->submitModal(), nullptr);
  EXPECT_EQ(plain(page->submitModal()->messageLabel()->text()), "You have 2 of 6 questions Attempted");
  typeKeys(QStringLiteral("R"));
  ASSERT_TRUE(waitForSheets(0));
  page->findChild<Button*>(QStringLiteral("submitButton"))->setFocus();
  QTest::mouseClick(page->findChild<Button*>(QStringLiteral("submitButton")), Qt::LeftButton);
  ASSERT_TRUE(waitForSheets(1));
  EXPECT_EQ(plain(page->submitModal()->messageLabel()->text()), "You have 2 of 6 questions Attempted");
}

TEST_F(ExamPageTest, SubmittingWithYLogsTheExamOnceAndLeavesForTheNewestResult) {
  openPage(twoSubjects());
  typeKeys(QStringLiteral("BNCS"));
  ASSERT_TRUE(waitForSheets(1));
  type(Qt::Key_Y);
  ASSERT_TRUE(waitForLocation(QStringLiteral("/test/exam-performance/0")));
  EXPECT_TRUE(waitForSheets(0));
  const auto logs = logRows();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_TRUE(logs.front().answers.startsWith(QStringLiteral("b,c,-")));
  EXPECT_EQ(count("exam_subject_log"), 2);
}

TEST_F(ExamPageTest, SecondsOnAQuestionGoToItWhenTheStudentMovesOn) {
  ExamQuestionPageDesktop* page = openPage(twoSubjects());
  type(Qt::Key_A);
  for (int i = 0; i < 12; ++i) QMetaObject::invokeMethod(page->questionTimer(), "timeout");
  EXPECT_EQ(running().getAttemptedByid(101).timeSpent, 0);  // answering hands nothing over
  QTest::mouseClick(page->findChild<Button*>(QStringLiteral("nextButton")), Qt::LeftButton);
  EXPECT_EQ(running().getAttemptedByid(101).timeSpent, 12);
  EXPECT_EQ(running().currQuestionIndex, 1);
  EXPECT_EQ(page->questionSeconds(), 0);
  for (int i = 0; i < 3; ++i) QMetaObject::invokeMethod(page->questionTimer(), "timeout");
  page->strip()->tiles().at(2)->setFocus();
  QTest::mouseClick(page->strip()->tiles().at(2), Qt::LeftButton, {}, QPoint(10, 10));
  const AttemptedQuestion looked = running().getAttemptedByid(102);
  EXPECT_EQ(looked.timeSpent, 3);
  EXPECT_EQ(looked.answer, "");  // looked at only
  EXPECT_EQ(running().currQuestionIndex, 2);
}

TEST_F(ExamPageTest, TheCountdownSubmitsOnceAndClosesWhateverSheetIsOpen) {
  ExamQuestionPageDesktop* page = openPage(twoSubjects(), 90);
  EXPECT_EQ(page->countdown()->text(), "00:01:30");
  page->showCalModal();
  page->showKeyboardModal();
  ASSERT_TRUE(waitForSheets(2));
  now_ = now_.addSecs(89);
  page->countdown()->tick();
  EXPECT_EQ(page->countdown()->text(), "00:00:01");
  EXPECT_EQ(host()->sheets().size(), 2u);
  now_ = now_.addSecs(5);
  page->countdown()->tick();
  page->countdown()->tick();
  EXPECT_EQ(page->countdown()->text(), "00:00:00");
  EXPECT_TRUE(page->countdown()->hasEnded());
  ASSERT_TRUE(waitForLocation(QStringLiteral("/test/exam-performance/0")));
  EXPECT_TRUE(waitForSheets(0));
  EXPECT_EQ(count("exam_log"), 1);
}

TEST_F(ExamPageTest, AnExamPastItsEndTimeIsSubmittedOnceAsSoonAsThePageShows) {
  openPage(twoSubjects(), -30);
  ASSERT_TRUE(waitForLocation(QStringLiteral("/test/exam-performance/0")));
  EXPECT_EQ(count("exam_log"), 1);
}

TEST_F(ExamPageTest, AFailedSubmissionIsShownAndTheStudentCanSubmitAgain) {
  ExamQuestionPageDesktop* page = openPage(twoSubjects());
  type(Qt::Key_A);
  // The log cannot be written while its table is away.
  awaitTask(sharedDatabase()->customStatement(QStringLiteral("ALTER TABLE exam_log RENAME TO exam_log_away")));
  typeKeys(QStringLiteral("SY"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->submitModal() && !page->submitModal()->errorText().isEmpty(); }));
  EXPECT_FALSE(page->submitModal()->isSubmitting());
  EXPECT_EQ(router_->currentLocation(), "/exam/session");
  EXPECT_EQ(answerOf(101), "A");
  awaitTask(sharedDatabase()->customStatement(QStringLiteral("ALTER TABLE exam_log_away RENAME TO exam_log")));
  type(Qt::Key_Y);
  ASSERT_TRUE(waitForLocation(QStringLiteral("/test/exam-performance/0")));
  EXPECT_EQ(count("exam_log"), 1);
}

TEST_F(ExamPageTest, QuitLeavesForTheHomeTabAndFullScreenIsLeftOnTheWayOut) {
  ExamQuestionPageDesktop* page = openPage(twoSubjects());
  QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("fullScreenButton")), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->isFullScreen(); }));
  page->showQuitConfirmModal();
  ASSERT_TRUE(waitForSheets(1));
  auto* quit = host()->top()->findChild<RoundedButton*>(QStringLiteral("confirmButton"));
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->text(), "Quit");
  QTest::mouseClick(quit, Qt::LeftButton);
  ASSERT_TRUE(waitForLocation(QStringLiteral("/main/2")));
  // The frame's menu marks the home page now on show, not the simulator that led to the exam.
  EXPECT_EQ(activeRoute_->activeName(), DesktopActiveRouteCubit::kHome);
  EXPECT_EQ(running().examState, ExamState::noStarted);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fullScreenCalls_ == QList<bool>{true, false}; }));
  EXPECT_TRUE(waitForSheets(0));
}

TEST_F(ExamPageTest, TabsStripAndCardFollowTheExam) {
  ExamStart start = examStart({{1, examQuestions(1, 101, 2)}, {2, {QuestionEntity::placeholder()}}});
  ExamQuestionPageDesktop* page = openPage(std::move(start));
  ASSERT_EQ(page->subjectTabs().size(), 2);
  EXPECT_TRUE(page->subjectTabs()[0]->isCurrent());
  ASSERT_NE(page->card(), nullptr);
  typeKeys(QStringLiteral("CNA"));
  EXPECT_TRUE(page->subjectTabs()[0]->isCompleted());
  ASSERT_EQ(page->strip()->tiles().size(), 2);
  EXPECT_TRUE(page->strip()->tiles()[1]->isCurrent());
  EXPECT_TRUE(page->strip()->tiles()[0]->isAnswered());
  EXPECT_TRUE(page->card()->optionRows()[0]->isChosen());
  QTest::mouseClick(page->subjectTabs()[1], Qt::LeftButton);
  EXPECT_EQ(running().curSubjectId, 2);
  EXPECT_EQ(page->card(), nullptr);
  ASSERT_NE(page->cautionBox(), nullptr);
  // Its wrapped message gets the height it needs at the box's own width: no line cut off.
  QWidget* caution = page->cautionBox();
  EXPECT_TRUE(QTest::qWaitFor([&] { return caution->isVisible() && caution->width() == QuestionCautionBox::kWidth; }));
  EXPECT_GE(caution->height(), caution->layout()->totalHeightForWidth(QuestionCautionBox::kWidth));
  EXPECT_EQ(page->strip()->tiles().size(), 1);
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("examTitle"))->text(), "JAMB Simulator (Practice Mode)");
}

TEST(ExamPageTitle, NamesTheSimulatorAndTheModeOrTheCustomType) {
  struct Row {
    Simulator simulator;
    QString examType;
    std::optional<ExamMode> mode;
    QString title;
  };
  const Row rows[] = {
      {Simulator::custom, "", std::nullopt, "CBT Simulator (All)"},
      {Simulator::custom, "waec", std::nullopt, "CBT Simulator (WAEC)"},
      {Simulator::jamb, "jamb", ExamMode::jambPractice(), "JAMB Simulator (Practice Mode)"},
      {Simulator::challenge, "jamb", ExamMode::jambFull(), "CHALLENGE Simulator (Full Test Mode)"},
      {Simulator::neco, "neco", ExamMode{"Full Mode", 60, "f", 0, 0, {}, {}}, "NECO Simulator (Full Mode)"},
  };
  for (const Row& row : rows) {
    ExamCubitInitial exam;
    exam.currentSimulator = row.simulator;
    exam.examType = row.examType;
    exam.mode = row.mode;
    EXPECT_EQ(ExamQuestionPageDesktop::examTitle(exam), row.title);
  }
}

TEST(ExamCountdownFormat, ShowsTwoDigitFieldsAndWholeHoursPastADay) {
  const std::pair<qint64, const char*> rows[] = {
      {0, "00:00:00"}, {59, "00:00:59"}, {3849, "01:04:09"}, {90000, "25:00:00"}, {-5, "00:00:00"}};
  for (const auto& [seconds, text] : rows) EXPECT_EQ(ExamCountdown::format(seconds), text) << seconds;
}

// The mouse's back button and Alt+Left never take the student out of a running exam, even with a
// page below it; once the exam page is gone the same inputs go back again.
TEST_F(ExamPageTest, BackRequestsNeverLeaveTheExam) {
  openPage(twoSubjects());
  router_->go(QStringLiteral("/test"));
  router_->push(QStringLiteral("/exam/session"));
  page_ = qobject_cast<ExamQuestionPageDesktop*>(router_->currentPage());
  ASSERT_NE(page_, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == page_.data(); }));

  QTest::mouseClick(page_, Qt::BackButton, {}, page_->rect().center());
  QTest::mouseDClick(page_, Qt::BackButton, {}, page_->rect().center());
  type(Qt::Key_Left, Qt::AltModifier);
  QTest::mouseClick(window_.get(), Qt::BackButton, {}, QPoint(5, 5));

  EXPECT_EQ(router_->currentLocation(), QStringLiteral("/exam/session"));
  EXPECT_EQ(router_->depth(), 2);
  EXPECT_EQ(running().examState, ExamState::started);

  router_->go(QStringLiteral("/test"));
  router_->push(QStringLiteral("/leadersboard"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QTest::mouseClick(router_->currentPage(), Qt::BackButton);
  EXPECT_EQ(router_->currentLocation(), QStringLiteral("/test"));
}

// On the wide windows of a desktop, light and dark, the question card and its moves stand in the
// middle of the page with as much room on their left as on their right, not against the left edge
// with an empty right half; the page reads and reaches as before. Screenshots go to
// <build>/screenshots for people to look at.
TEST_F(ExamPageTest, TheQuestionStandsInTheMiddleOfAWideWindow) {
  const AppPaletteGuard restore;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
    for (const bool dark : {false, true}) {
      const QString name =
          QStringLiteral("exam-page-%1x%2-%3").arg(size.width()).arg(size.height()).arg(dark ? "dark" : "light");
      SCOPED_TRACE(name.toStdString());
      const ThemeData theme = AppTheme::theme(dark);
      QApplication::setPalette(theme.palette);
      ExamQuestionPageDesktop* page = openPage(twoSubjects());
      window_->setStyleSheet(theme.styleSheet);
      window_->resize(size);
      ASSERT_TRUE(settled(window_.get()));
      ASSERT_EQ(page->width(), size.width());
      ASSERT_NE(page->card(), nullptr);
      auto* area = page->findChild<QScrollArea*>(QStringLiteral("questionArea"));
      ASSERT_NE(area, nullptr);
      const QRect card(page->card()->mapTo(page, QPoint(0, 0)), page->card()->size());
      const QRect viewport(area->viewport()->mapTo(page, QPoint(0, 0)), area->viewport()->size());
      // Centred in the question area, which spans the page less its margins (and a scroll bar).
      EXPECT_LE(std::abs(card.center().x() - viewport.center().x()), 1);
      EXPECT_LE(std::abs(card.center().x() - size.width() / 2), 16);
      // Previous and Next start where the card starts.
      QWidget* previous = page->findChild<QWidget*>(QStringLiteral("previousButton"));
      ASSERT_NE(previous, nullptr);
      EXPECT_EQ(previous->mapTo(page, QPoint(0, 0)).x(), card.left());
      ASSERT_TRUE(window_->grab().toImage().save(folder + name + QStringLiteral(".png")));
      const std::vector<LookFinding> findings = lookCheck(window_.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    }
  }
}

// As the page opens, before any scrolling, no option and neither Previous nor Next lies under the
// number panel at the foot of the page: on the desktop sizes and on those a taskbar leaves of a
// small laptop's screen, for a short question, one of a few lines with long options, and one that
// needs scrolling. What does not fit waits below the question area's end, to be scrolled to, never
// behind the panel. The usual question is saved in both looks and looked at.
TEST_F(ExamPageTest, AtRestNoOptionAndNoMoveLiesUnderTheNumberPanel) {
  const AppPaletteGuard restore;
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
  QDir().mkpath(folder);
  QuestionEntity usual = examQuestion(102, 1);
  usual.question = QStringLiteral(
      "<p>In the passage, the writer's attitude to the new road through the village is best described as one of "
      "cautious approval, because the road brings the market closer but takes away the children's playing field "
      "and the quiet the old people valued.</p>");
  usual.optionA = QStringLiteral("cautious approval of what the road brings to the village market");
  usual.optionB = QStringLiteral("open hostility to every change the council has made in recent years");
  usual.optionC = QStringLiteral("complete indifference to the needs of the old people and the children");
  usual.optionD = QStringLiteral("unqualified enthusiasm for the road and for everything that follows it");
  QuestionEntity longer = usual;
  longer.questionId = longer.id = 103;
  for (int i = 0; i < 12; ++i)
    longer.question += QStringLiteral("<p>Another line of the passage that the student reads first. </p>");
  const std::pair<const char*, QuestionEntity> questions[] = {
      {"short", examQuestion(101, 1)}, {"usual", usual}, {"long", longer}};
  for (const QSize size : {QSize(1280, 720), QSize(1366, 768), QSize(1024, 640), QSize(1280, 650), QSize(1024, 570)}) {
    for (const auto& [kind, question] : questions) {
      const bool shot = qstrcmp(kind, "usual") == 0;
      for (const bool dark : shot ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
        const QString name = QStringLiteral("exam-page-at-rest-%1x%2-%3")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(dark ? "dark" : "light");
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(kind), name).toStdString());
        const ThemeData theme = AppTheme::theme(dark);
        QApplication::setPalette(theme.palette);
        ExamQuestionPageDesktop* page = openPage(examStart({{1, {question, examQuestion(110, 1)}}}));
        window_->setStyleSheet(theme.styleSheet);
        window_->resize(size);
        ASSERT_TRUE(settled(window_.get()));
        ASSERT_NE(page->card(), nullptr);
        auto* area = page->findChild<QScrollArea*>(QStringLiteral("questionArea"));
        QWidget* panel = page->findChild<QWidget*>(QStringLiteral("questionPanel"));
        ASSERT_NE(area, nullptr);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(area->verticalScrollBar()->value(), 0);
        const QRect panelRect(panel->mapTo(window_.get(), QPoint(0, 0)), panel->size());
        const QRect viewport(area->viewport()->mapTo(window_.get(), QPoint(0, 0)), area->viewport()->size());
        QList<QWidget*> views{page->findChild<QWidget*>(QStringLiteral("previousButton")),
                              page->findChild<QWidget*>(QStringLiteral("nextButton"))};
        for (QWidget* row : page->card()->optionRows()) views << row;
        ASSERT_EQ(views.size(), 6);
        for (QWidget* view : views) {
          ASSERT_NE(view, nullptr);
          const QRect shown = QRect(view->mapTo(window_.get(), QPoint(0, 0)), view->size()) & viewport;
          EXPECT_FALSE(shown.intersects(panelRect))
              << view->objectName().toStdString() << " " << view->metaObject()->className();
        }
        const QStringList covered = controlsUnder(window_.get(), panelRect, panel);
        EXPECT_TRUE(covered.isEmpty()) << covered.join(QLatin1Char('\n')).toStdString();
        if (shot) {
          ASSERT_TRUE(window_->grab().toImage().save(folder + name + QStringLiteral(".png")));
          const std::vector<LookFinding> findings = lookCheck(window_.get());
          EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
        }
        window_.reset();
      }
    }
  }
}

}  // namespace exam_page_session_test
