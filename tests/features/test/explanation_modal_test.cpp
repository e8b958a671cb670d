// The explanation sheet: stepping through a subject from the correction page with the refetch
// after the wait, the option marks, saving, the discussion placeholder and the video page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <future>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/platform/platform_channels.h"
#include "correction_fixture.h"
#include "features/comment/presentation/pages/discussion_page.h"
#include "features/test/presentation/widgets/ai_explanation/ai_button.h"
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_button.h"
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_modal.h"
#include "features/test/presentation/widgets/explanation/explanation_card.h"
#include "features/test/presentation/widgets/explanation/explanation_modal.h"
#include "features/test/presentation/widgets/question_card/option_row.h"
#include "support/app_palette_guard.h"
#include "support/eventually.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace explanation_modal_test {

using ExplanationModalTest = CorrectionFixture;

// Presses the card's explanation button and reads the open sheet back from the page. The checks
// are EXPECT because an ASSERT can't return from a function with a result, so a missing sheet
// comes back as null and callers must assert on it before using it.
ExplanationModal* openExplanation(ExamCorrectionPage* page, QuestionCorrectionExamCard* card) {
  QTest::mouseClick(static_cast<Button*>(card->explanationButton()), Qt::LeftButton);
  ExplanationModal* sheet = page->explanation();
  EXPECT_NE(sheet, nullptr);
  if (sheet) {
    // The details arrive after the sheet has opened, so the event loop runs until they are there;
    // the discussion count and the explanation texts depend on them. On a timeout the sheet is
    // still returned, with the failure recorded.
    EXPECT_TRUE(QTest::qWaitFor([sheet] { return sheet->details().has_value(); }));
  }
  return sheet;
}

// Walks from question 11 to 13 and back on one sheet, and splits what a press changes at once
// (question, title, buttons, the card behind) from what waits for the refetch (the discussion
// count).
TEST_F(ExplanationModalTest, NextAndPreviousWalkTheSubjectAndRefetchOnlyAfterTheWait) {
  ExamCorrectionPage* page = openPage(logExam());
  ExplanationModal* sheet = openExplanation(page, card());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("Question 1"));
  EXPECT_TRUE(sheet->previousButton()->isDisabled());
  EXPECT_FALSE(sheet->nextButton()->isDisabled());
  // The count served is ten times the question id, so question 11 shows 110 and the label tells
  // whose details the footer holds.
  EXPECT_EQ(sheet->discussionButton()->text(), QStringLiteral("View Discussion 110"));

  // The state expected right after one press, before the new details have come.
  struct Step {
    bool next;
    qint64 questionId;
    const char* title;
    bool previousDisabled, nextDisabled;
  };
  // The rows build on each other and must stay in this order: from 11 on to 12 and 13, where next
  // is disabled, then back to 12 and 11, where previous is disabled.
  const Step steps[] = {{true, 12, "Question 2", false, false},
                        {true, 13, "Question 3", false, true},
                        {false, 12, "Question 2", false, false},
                        {false, 11, "Question 1", true, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.title);
    // Both values are taken before the press, so the checks below compare with the state the press
    // started from.
    const QString before = sheet->discussionButton()->text();
    const std::size_t asked = requestsTo("/api/classroom/question_data").size();
    QTest::mouseClick(step.next ? sheet->nextButton() : sheet->previousButton(), Qt::LeftButton);
    // These checks run straight after the click, without turning the event loop, so the move
    // itself may not depend on an answer from the service.
    EXPECT_EQ(sheet->question().questionId, step.questionId);
    EXPECT_EQ(card()->params().questionId, step.questionId);  // the card behind follows
    EXPECT_EQ(sheet->titleLabel()->text(), QString::fromLatin1(step.title));
    EXPECT_EQ(sheet->previousButton()->isDisabled(), step.previousDisabled);
    EXPECT_EQ(sheet->nextButton()->isDisabled(), step.nextDisabled);
    // Until the wait ends the footer keeps the details of the question shown before.
    ASSERT_TRUE(settled(window_.get()));
    // Even with the window settled no request may have gone out, so quick presses in a row don't
    // ask for the questions passed on the way.
    EXPECT_EQ(requestsTo("/api/classroom/question_data").size(), asked);
    EXPECT_EQ(sheet->discussionButton()->text(), before);
    // Ends the wait by hand, so the test and not a real delay decides when the refetch goes.
    gate_.trigger();
    // The request leaves from the event loop, so its arrival is polled; after that the last
    // recorded request is the one this step caused, and it must name the question now shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/api/classroom/question_data").size() == asked + 1; }));
    EXPECT_EQ(requestsTo("/api/classroom/question_data").back().queryValue("question_id"),
              std::to_string(step.questionId));
    // The footer changes once the answer is in: after the first step, question 12 gives 12 * 10,
    // so "View Discussion 120".
    EXPECT_TRUE(QTest::qWaitFor([&] {
      return sheet->discussionButton()->text() == QStringLiteral("View Discussion %1").arg(step.questionId * 10);
    }));
  }
}

// The answer is held back until the sheet has moved on; opens the gate however the test ends, so
// the service's thread is never left waiting.
struct HeldAnswer {
  // Must stay declared above the future, as members are initialised in this order and the future
  // is taken from the promise.
  std::promise<void> gate;
  // Shared because a shared_future can be copied into the request handler, where a plain future
  // could only be moved.
  std::shared_future<void> opened = gate.get_future().share();
  // Setting a promise twice throws, and the destructor calls release() again after a test has
  // already done so; the flag turns that second call into nothing.
  bool released = false;
  void release() {
    if (released) return;
    released = true;
    gate.set_value();
  }
  ~HeldAnswer() { release(); }
};

// Starts a request for question 11, moves the sheet to 12 while the answer is held, then lets it
// go: the answer must still open its own sheet, and the button must stop loading.
TEST_F(ExplanationModalTest, AnAiRequestOutlivesNextAndItsAnswerStillComes) {
  // A local of the test body, so it is destroyed, and the gate opened, before the fixture and its
  // service are taken down.
  HeldAnswer held;
  // The handler holds its own copy of the future rather than a reference to the local, so it stays
  // valid however late it runs.
  service_.handle("POST", "/api/classroom/ai/explanation/11", [opened = held.opened](const RecordedRequest&) {
    opened.wait();
    return FakeReply::json(200, R"({"status":1,"explanation":"Question eleven, explained."})");
  });
  ExamCorrectionPage* page = openPage(logExam());
  ExplanationModal* sheet = openExplanation(page, card());
  ASSERT_NE(sheet, nullptr);
  auto* ai = qobject_cast<AiExplanationButton*>(sheet->aiButton());
  ASSERT_NE(ai, nullptr);
  QTest::mouseClick(ai->button(), Qt::LeftButton);
  // The request must have reached the service before the sheet moves on; otherwise the test would
  // not cover an answer that is still under way.
  ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo("/api/classroom/ai/explanation/11").size() == 1; }));

  QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
  ASSERT_EQ(sheet->question().questionId, 12);
  // The rebuilt sheet still shows the request running, and takes no second one.
  ai = qobject_cast<AiExplanationButton*>(sheet->aiButton());
  ASSERT_NE(ai, nullptr);
  EXPECT_TRUE(ai->isLoading());
  EXPECT_TRUE(ai->isVisibleTo(sheet));

  held.release();
  EXPECT_TRUE(QTest::qWaitFor([&] {
    // Looked up again on each poll, since the answer's sheet does not exist until the reply has
    // been handled; until then the lookup gives null.
    auto* answer = topSheet<AiExplanationModal>();
    return answer && answer->explanation() == QLatin1String("Question eleven, explained.");
  }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ai->isLoading(); }));
  // The path carries the question id, so the two counts show that moving on neither repeated the
  // request for 11 nor started one for 12.
  EXPECT_EQ(requestsTo("/api/classroom/ai/explanation/11").size(), 1u);
  EXPECT_TRUE(requestsTo("/api/classroom/ai/explanation/12").empty());
}

TEST_F(ExplanationModalTest, AWrongChoiceIsCrossedAndTheCorrectOptionChecked) {
  ExamCorrectionPage* page = openPage(logExam());
  ExplanationModal* sheet = openExplanation(page, card());
  ASSERT_NE(sheet, nullptr);
  // The letters expected with a check and with a cross for one question.
  struct Marks {
    const char* check;
    const char* cross;  // "" for none
  };
  // Question 11 answered right, 12 with B, 13 left unanswered.
  const Marks expected[] = {{"A", ""}, {"A", "B"}, {"A", ""}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The letters of the marked rows are strung together, so two checked rows would read "AB" and
    // fail, and an empty string means that no row has the mark.
    QString check, cross;
    for (const OptionRow* row : sheet->optionRows()) {
      if (row->mark() == OptionRow::Mark::correct) check += row->letter();
      if (row->mark() == OptionRow::Mark::missed) cross += row->letter();
    }
    EXPECT_EQ(check, QString::fromLatin1(expected[i].check));
    EXPECT_EQ(cross, QString::fromLatin1(expected[i].cross));
    EXPECT_EQ(sheet->explanationCard()->correctOptionText(), QStringLiteral("Correct Option  A"));
    // Question 13 is the last, so the third round has nothing to move on to.
    if (i < 2) QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
  }
}

TEST_F(ExplanationModalTest, SavingClosesTheSheetWithTheStoresMessage) {
  ExamCorrectionPage* page = openPage(logExam());
  const char* messages[] = {"Question saved successfully.", "Question already saved"};
  // Both rounds save the same question: the first stores it, the second finds it there and gets
  // the other message.
  for (const char* message : messages) {
    SCOPED_TRACE(message);
    ExplanationModal* sheet = openExplanation(page, card());
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return snackText() == QString::fromLatin1(message); }));
    // The sheet must be gone before the next round, which presses the card behind it to open a new
    // one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host()->top() == nullptr; }));
  }
}

// A message shown over the correction page (its number tiles, its bottom row) or over the
// explanation sheet (its buttons) at 1280 x 720 and 1024 x 640 lies over none of their controls.
TEST_F(ExplanationModalTest, AMessageCoversNoControlOfThePageOrTheSheet) {
  for (const QSize size : {QSize(1280, 720), QSize(1024, 640)}) {
    for (const bool overSheet : {false, true}) {
      SCOPED_TRACE(overSheet ? "explanation sheet" : "correction page");
      SCOPED_TRACE(size.width());
      ExamCorrectionPage* page = openPage(logExam());
      window_->resize(size);
      // The widget a message is opened from; both cases go through the same steps otherwise.
      QWidget* context = page;
      if (overSheet) {
        ExplanationModal* sheet = openExplanation(page, card());
        ASSERT_NE(sheet, nullptr);
        context = sheet;
      }
      // Settled before the message opens, so it is placed against the final layout, and again
      // afterwards, so its own geometry is final when it is compared.
      settleLayouts();
      SnackBar* bar =
          SnackBar::open(context, QStringLiteral("Something went wrong, please try again"), MessageType::error, 60);
      ASSERT_NE(bar, nullptr);
      settleLayouts();
      const QStringList covered = controlsUnder(window_.get(), bar->geometry(), bar);
      EXPECT_TRUE(covered.isEmpty()) << covered.join(QLatin1Char('\n')).toStdString();
      bar->dismiss();
      // Each round opens its own page, so neither a size nor an open sheet carries over into the
      // next.
      window_.reset();
    }
  }
}

// The AI explanation's button on the explanation sheet, on the desktop sizes, light and dark: a pill
// the student can make out on the sheet (its outline at 3 : 1 against the sheet, as a control's
// edge must be) with a label that reads. Saved and looked at.
TEST_F(ExplanationModalTest, TheAiButtonIsAPillThatShowsOnTheSheetInBothLooks) {
  // The palette set below belongs to the whole application and would otherwise stay for the tests
  // that follow.
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  // Saving an image does not create folders, so without this the first save would fail.
  QDir().mkpath(folder);
  for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
    for (const bool dark : {false, true}) {
      // Gives, for example, "explanation-ai-button-1280x720-light", used for the trace and for the
      // picture's file.
      const QString name = QStringLiteral("explanation-ai-button-%1x%2-%3")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(dark ? "dark" : "light");
      SCOPED_TRACE(name.toStdString());
      const ThemeData theme = AppTheme::theme(dark);
      // The palette is set before the page is built; the style sheet has to wait until after, as
      // it goes on the window that openPage provides.
      QApplication::setPalette(theme.palette);
      ExamCorrectionPage* page = openPage(logExam());
      window_->setStyleSheet(theme.styleSheet);
      window_->resize(size);
      ExplanationModal* sheet = openExplanation(page, card());
      ASSERT_NE(sheet, nullptr);
      auto* ai = qobject_cast<AiExplanationButton*>(sheet->aiButton());
      ASSERT_NE(ai, nullptr);
      ASSERT_TRUE(ai->isVisibleTo(sheet));
      ASSERT_TRUE(settled(window_.get()));
      // The margin of 48 pixels keeps some of the sheet in view above the pill, where the colour
      // to compare with is read. The window settles before the scroll, so the pill's place is
      // final, and after it, so the picture shows the new position.
      sheet->scrollArea()->ensureWidgetVisible(ai, 0, 48);
      ASSERT_TRUE(settled(window_.get()));
      const QImage shot = window_->grab().toImage();
      ASSERT_TRUE(shot.save(folder + name + QStringLiteral(".png")));

      // Down across the pill's top edge at its middle, from the sheet above it into the pill
      // (above its label).
      AiButton* pill = ai->button();
      // Turned into window coordinates because the picture is of the whole window. They serve
      // directly as pixel positions, which takes a screen scale of 1.
      const QPoint top = pill->mapTo(window_.get(), QPoint(pill->width() / 2, 0));
      const QColor above = shot.pixelColor(top.x(), top.y() - 4);
      // Equal colours have a contrast of 1, the lowest there is. The loop keeps the strongest of
      // eight rows, so an outline one pixel thin is enough to pass.
      double edge = 1;
      for (int y = top.y(); y < top.y() + 8; ++y)
        edge = std::max(edge, kitContrast(shot.pixelColor(top.x(), y), above));
      EXPECT_GE(edge, 3.0) << "the pill does not stand out from " << above.name().toStdString();
      // The label and its sparkles stand inside the pill, clear of its round ends.
      const QRect label(pill->labelContent()->mapTo(pill, QPoint(0, 0)), pill->labelContent()->size());
      // A quarter of the height stays free at both ends: in a pill 200 wide and 40 high the label
      // may cover x from 10 to 189. The 1 is taken off because right() is the last column inside
      // the rectangle.
      EXPECT_GE(label.left(), pill->height() / 4);
      EXPECT_LE(label.right(), pill->width() - 1 - pill->height() / 4);
      const std::vector<LookFinding> findings = lookCheck(window_.get());
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();

      // Thinking, the pill takes no press and shows the loader's light dots and text: on a fill
      // they read on.
      pill->setLoading(true);
      // The label is hidden while the loader shows, so the picture waits for that change.
      ASSERT_TRUE(eventually([&] { return !pill->labelContent()->isVisible(); }));
      const QImage thinking = window_->grab().toImage();
      ASSERT_TRUE(thinking.save(folder + QString(name).replace(QLatin1String("-button-"), QLatin1String("-thinking-")) +
                                QStringLiteral(".png")));
      // Half a height in from the left the round end has reached the full height, so a point 6
      // pixels down lies on the fill and not on the sheet.
      const QColor fill = thinking.pixelColor(pill->mapTo(window_.get(), QPoint(pill->height() / 2, 6)));
      // Text needs 4.5 : 1, more than the 3 : 1 asked of the outline above.
      EXPECT_GE(kitContrast(theme.onPrimary(), fill), 4.5) << "the loader stands on " << fill.name().toStdString();
      pill->setLoading(false);
      window_.reset();
    }
  }
}

TEST_F(ExplanationModalTest, ViewDiscussionOpensTheQuestionsThreadInASideSheet) {
  ExamCorrectionPage* page = openPage(logExam());
  ExplanationModal* sheet = openExplanation(page, card());
  ASSERT_NE(sheet, nullptr);
  QTest::mouseClick(sheet->discussionButton(), Qt::LeftButton);
  // The kind is checked on the top overlay itself; the page inside it is looked up afterwards.
  ASSERT_EQ(host()->top()->kind(), OverlaySheet::Kind::sideSheet);
  auto* discussion = topSheet<DiscussionPage>();
  ASSERT_NE(discussion, nullptr);
  // The question's number is handed over as text, together with the type of thread it belongs to.
  EXPECT_EQ(discussion->args().id, QStringLiteral("11"));
  EXPECT_EQ(discussion->args().type, QStringLiteral("classroom"));
}

TEST_F(ExplanationModalTest, PlayExplanationVideoOpensTheServicePlayerInAWindow) {
  ChannelMessenger messenger;
  QVariantMap opened;
  // Answers in place of the platform and keeps the arguments of the call, which the checks below
  // read. The call is taken by value, so it lives as long as the coroutine does.
  messenger.setMethodHandler(channels::webViewWindow, [&](MethodCall call) -> QCoro::Task<MethodResult> {
    opened = call.arguments.toMap();
    co_return QVariant(QStringLiteral("window"));
  });
  setPlatformMessenger(&messenger);
  ExamCorrectionPage* page = openPage(logExam());
  ExplanationModal* sheet = openExplanation(page, card());
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheet->videoButton(), nullptr);
  QTest::mouseClick(sheet->videoButton(), Qt::LeftButton);
  // The map stays empty until the handler has run, so it also serves as the sign that the call
  // came.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }));
  EXPECT_EQ(opened.value(QStringLiteral("url")).toString(),
            QString::fromStdString(service_.baseUrl()) + QStringLiteral("/app/youtube-player?v=v11&s=45"));
  // A player page: its video may start without another click.
  EXPECT_TRUE(opened.value(QStringLiteral("player")).toBool());
  setPlatformMessenger(nullptr);
}

// Builds the sheet directly, without a page or a service, to look at a question that has neither
// options nor an explanation.
TEST_F(ExplanationModalTest, ATheoryQuestionNamesNoOptionAndAnEmptyExplanationSaysSo) {
  QuestionEntity theory = examQuestion(40, 2, QString(), QStringLiteral("theory"));
  theory.optionA.clear();
  // A bare scope without providers is enough as the parent, since nothing here is pressed or
  // fetched.
  window_ = std::make_unique<ProviderScope>(std::vector<Provider>{});
  auto* sheet = new ExplanationModal({theory, {}, {}, {}, 1, 1, false, std::nullopt}, nullptr, {}, window_.get());
  EXPECT_TRUE(sheet->optionRows().isEmpty());
  // Here the button does not exist at all, unlike on the first question of a walked subject, where
  // it is there but disabled.
  EXPECT_EQ(sheet->previousButton(), nullptr);
  EXPECT_TRUE(sheet->explanationCard()->correctOptionText().isEmpty());
  ASSERT_NE(sheet->explanationCard()->notAvailableLabel(), nullptr);
  EXPECT_EQ(sheet->explanationCard()->notAvailableLabel()->text(), QStringLiteral("Explanation not available"));
  // Deleting a child takes it off its parent, so the window does not delete it a second time.
  delete sheet;
}

}  // namespace explanation_modal_test
