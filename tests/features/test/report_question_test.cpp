// The report sheet: the service's categories, the body it sends, a rejected report keeping the
// form, and the explanation sheet closing behind a sent report.

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "correction_fixture.h"
#include "features/test/presentation/widgets/explanation/explanation_modal.h"
#include "features/test/presentation/widgets/report/report_question_modal.h"

namespace report_question_test {

// Drives the report sheet with real clicks and checks both what the student sees and what goes
// over the wire. Two tests put the sheet alone in a bare window through openSheet(), with
// callbacks that count closings and sent reports. The last test reaches it the long way, from a
// correction page through the explanation sheet. The categories and the reply to a report arrive
// asynchronously, so a test first waits for the category field, then chooses and sends, then waits
// for the outcome before it reads the recorded requests.
class ReportQuestionTest : public CorrectionFixture {
 protected:
  // Replaces the fixture's window with one that has no providers, so the sheet must work without
  // any of them. The question id ends up in the report's path, which lets a test pick its own fake
  // reply.
  ReportQuestionModal* openSheet(qint64 questionId) {
    window_ = std::make_unique<ProviderScope>(std::vector<Provider>{});
    window_->resize(900, 700);
    window_->show();
    QuestionEntity question = examQuestion(questionId, 2);
    auto* sheet = new ReportQuestionModal([this] { ++closed_; }, [this] { ++reported_; }, question);
    host()->showBottomSheet(sheet);
    return sheet;
  }
  // Splits a form body into decoded pairs in the order they were sent, keeping duplicates.
  // QUrlQuery leaves a plus sign as it is, so a space comes back as a space when it was sent as
  // %20, not as "+".
  static std::vector<std::pair<std::string, std::string>> form(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& [name, value] : QUrlQuery(QString::fromStdString(body)).queryItems(QUrl::FullyDecoded))
      fields.emplace_back(name.toStdString(), value.toStdString());
    return fields;
  }

  int closed_ = 0;
  int reported_ = 0;
};

TEST_F(ReportQuestionTest, OffersTheServicesCategoriesAndSendsTheChosenOne) {
  ReportQuestionModal* sheet = openSheet(11);
  // The field does not exist until the categories have arrived, and sending is blocked meanwhile.
  // This must be checked before the first wait, which runs the event loop.
  EXPECT_EQ(sheet->categoryField(), nullptr);
  EXPECT_TRUE(sheet->sendButton()->isDisabled());
  ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->categoryField() != nullptr; }));
  ReportCategoryField* field = sheet->categoryField();
  // The placeholder plus two categories: entry 0 stands for no choice, so entry 1 is the first
  // that can be reported.
  ASSERT_EQ(field->count(), 3);
  EXPECT_EQ(field->itemText(0), QStringLiteral("Select Category"));
  EXPECT_EQ(field->shownText(), QStringLiteral("Select Category "));
  EXPECT_EQ(field->itemText(1), QStringLiteral("Wrong answer"));
  // The item data carries the id that is sent as subject_id. It is not the position: entry 2 has
  // id 7.
  EXPECT_EQ(field->itemData(2).toInt(), 7);
  EXPECT_TRUE(sheet->sendButton()->isDisabled());

  field->setCurrentIndex(2);
  EXPECT_EQ(sheet->selectedCategory(), 7);
  EXPECT_EQ(field->shownText(), QStringLiteral("Typing error"));
  EXPECT_FALSE(sheet->sendButton()->isDisabled());
  QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return reported_ == 1; }));
  const auto sent = requestsTo("/api/classroom/report/11");
  // Fatal, because sent[0] is read below.
  ASSERT_EQ(sent.size(), 1u);
  // An empty message goes out as an empty description.
  EXPECT_EQ(form(sent[0].body),
            (std::vector<std::pair<std::string, std::string>>{{"description", ""}, {"subject_id", "7"}}));
  EXPECT_FALSE(sheet->isSending());
}

TEST_F(ReportQuestionTest, ARejectedReportKeepsTheFormAndShowsTheServicesMessage) {
  // The refusal is bound to question 12's path, so reports on other questions are not affected.
  service_.on("POST", "/api/classroom/report/12", FakeReply::json(422, R"({"status": 0, "msg": "Already reported"})"));
  ReportQuestionModal* sheet = openSheet(12);
  ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->categoryField() != nullptr; }));
  sheet->categoryField()->setCurrentIndex(1);
  sheet->messageField()->setText(QStringLiteral("Option B is also right"));
  QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
  // The message marks the end of the request. Checking reported_ before it would pass simply
  // because no reply had come yet.
  ASSERT_TRUE(QTest::qWaitFor([this] { return snackText() == QStringLiteral("Already reported"); }));
  EXPECT_EQ(reported_, 0);
  EXPECT_FALSE(sheet->isSending());
  // Entry 1 carries id 3, so the choice has survived the refusal.
  EXPECT_EQ(sheet->selectedCategory(), 3);
  EXPECT_EQ(sheet->messageField()->text(), QStringLiteral("Option B is also right"));
  // at(0) throws if nothing was sent, and front() is the description because it precedes
  // subject_id in the body.
  EXPECT_EQ(form(requestsTo("/api/classroom/report/12").at(0).body).front().second, "Option B is also right");
}

TEST_F(ReportQuestionTest, ASentReportClosesBothSheets) {
  ExamCorrectionPage* page = openPage(logExam());
  QTest::mouseClick(static_cast<Button*>(card()->explanationButton()), Qt::LeftButton);
  ExplanationModal* explanation = page->explanation();
  ASSERT_NE(explanation, nullptr);
  QTest::mouseClick(explanation->reportButton(), Qt::LeftButton);
  ReportQuestionModal* report = topSheet<ReportQuestionModal>();
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([report] { return report->categoryField() != nullptr; }));
  report->categoryField()->setCurrentIndex(1);
  QTest::mouseClick(report->sendButton(), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([this] { return snackText() == QStringLiteral("Question reported"); }));
  // An empty host means that the report sheet and the explanation sheet under it have both gone.
  EXPECT_TRUE(QTest::qWaitFor([this] { return host()->top() == nullptr; }));
  EXPECT_EQ(requestsTo("/api/classroom/report/11").size(), 1u);
}

}  // namespace report_question_test
