// The three community-question calls against the fake service: what goes out (path, query in its
// order, headers, form), what a reply turns into, and the texts of their failures.
#include <gtest/gtest.h>

#include "question_fixture.h"
#include "support/remote_call_case.h"

namespace school_question_remote_datasource_test {

using Case = RemoteCallCase<SchoolQuestionRemoteDatasource>;
using Call = Case::Call;
using Session = CallSession;

// Checks the calls of the question datasource from a table of cases. A case holds a name, the
// method and path, the fake reply, a call to make, the text expected back and, where it matters, a
// check of the recorded requests. The builders list, own and post make the calls, and the describe
// functions flatten a result to one line, so that results and failure messages can be compared as
// plain text. One parameterised test runs each case on a fixture of its own, signed in unless the
// case asks for a guest.
QString describe(const QList<SchoolQuestion>& questions) {
  QStringList rows;
  for (const SchoolQuestion& q : questions)
    rows << QStringLiteral("%1:%2:%3:%4:%5:%6:%7")
                .arg(q.questionId)
                .arg(q.title, q.datePosted)
                .arg(q.totalAnswers)
                .arg(q.itemTitle, q.displayName.isEmpty() ? QStringLiteral("-") : q.displayName,
                     q.userImageUrl.isEmpty() ? QStringLiteral("-") : q.userImageUrl);
  return rows.join(QLatin1Char('|'));
}

// Joins questions, categories and institutions with " # ". The separators stay when a part is
// empty, so a reply with nothing in it reads " #  # ". A missing acronym becomes an empty text
// before the slash.
QString describe(const SqData& data) {
  QStringList categories;
  for (const Category& c : data.categories) categories << QStringLiteral("%1=%2").arg(c.id).arg(c.title);
  QStringList institutions;
  for (const Institution& i : data.institutions)
    institutions << QStringLiteral("%1=%2/%3").arg(i.id).arg(i.acronym.value_or(QString()), i.title);
  return describe(data.questions) + " # " + categories.join(',') + " # " + institutions.join(',');
}

// Builds a list call with a fixed limit of 22. For the item, search and filter, no value and an
// empty value differ: no value leaves the field out of the query, while an empty text or item 0 is
// still sent.
Call list(std::optional<qint64> itemId, std::optional<QString> search, std::optional<QString> filter,
          qint64 categoryId = 1, qint64 offset = 0) {
  // Captures by copy because the call runs long after this function has returned. A coroutine
  // lambda keeps its captures in the lambda object, so that object has to outlive the task it
  // starts.
  return [=](SchoolQuestionRemoteDatasource& r, const QString&) -> QCoro::Task<QString> {
    co_return describe(co_await r.getSchoolQuestions(categoryId, itemId, 22, offset, search, filter));
  };
}
// Takes no member id: the datasource finds it in the stored session, which is why a guest case
// needs no different call.
Call own(qint64 offset = 0) {
  return [=](SchoolQuestionRemoteDatasource& r, const QString&) -> QCoro::Task<QString> {
    co_return describe(co_await r.getMyQuestions(22, offset));
  };
}
// The category is fixed at 2 and the text is fixed too, so the cases vary the item and the two
// flags.
Call post(std::optional<qint64> item, bool findMatch, bool notify) {
  return [=](SchoolQuestionRemoteDatasource& r, const QString&) -> QCoro::Task<QString> {
    QString text = QStringLiteral("What is the cut-off mark?");
    const SqCreateData found = co_await r.createQuestion(2, findMatch, item, std::move(text), notify);
    // The leading word keeps a reply with no similar questions apart from an empty result: it
    // reads "found ".
    co_return QStringLiteral("found ") + describe(found.foundItems);
  };
}

// Works on its own copy of the row. A nullptr among the changes writes a JSON null over the field
// and does not remove it, which is how the null cases are made.
Json with(Json row, const Json& changes) {
  row.update(changes);
  return row;
}

// A case with no reply stands for being offline. Failures come as HTTP errors or as a 200 reply
// with status 0: the own list and the post then give the service's message, or a general text
// where the own list has none, while the question list goes on to read the data and fails on its
// shape.
std::vector<Case> cases() {
  // Categories come as an object with the ids as text keys. The expected line has 4 before 12, an
  // order that sorting the keys as text would turn round.
  const Json items = Json::parse(R"({"4":"Mathematics","12":"Physics"})");
  const Json schools = Json::array({{{"id", 3}, {"title", "University of Lagos"}, {"acronym", "UNILAG"}}});
  return {
      {"ListReadsTheThreeListsAndSendsNoSearchWhenNoneIsGiven", "GET", "/api/questions/v2",
       FakeReply::json(
           200, questionList({questionJson(1),
                              with(questionJson(2, "", ""), {{"display_name", nullptr}, {"user_image_url", nullptr}})},
                             items, schools)),
       list(std::nullopt, std::nullopt, std::nullopt),
       "1:Question 1:2 days ago:1:UNILAG:Asker 1:http://127.0.0.1:1/storage/members/a.png|2:Question 2:2 days "
       "ago:2::-:- "
       "# 4=Mathematics,12=Physics # 3=UNILAG/University of Lagos",
       [](const auto& requests) {
         // Stops the check here if nothing was sent, since requests[0] would then be out of range.
         ASSERT_EQ(requests.size(), 1u);
         EXPECT_EQ(requests[0].target, "/api/questions/v2?limit=22&offset=0&category_id=1");
         memberHeaders(requests[0]);
       }},
      {"ListSendsAnEmptySearchAnEmptyFilterAndItemZero", "GET", "/api/questions/v2",
       FakeReply::json(200, questionList({})), list(0, QString(), QString(), 2), " #  # ",
       [](const auto& r) {
         // Item 0 and the two empty texts were given, so the three fields appear, after the limit,
         // offset and category and in this fixed order.
         EXPECT_EQ(r.at(0).target,
                   "/api/questions/v2?limit=22&offset=0&category_id=2&search_text=&selected_filter=&item_id=0");
       }},
      {"ListEncodesTheSearchText", "GET", "/api/questions/v2", FakeReply::json(200, questionList({})),
       list(7, QStringLiteral("cut-off & post UTME"), QStringLiteral("unanswered"), 1, 22), " #  # ",
       [](const auto& r) {
         // A blank becomes %20 and the ampersand %26; left bare, the ampersand would end the
         // search text and start a new field. The hyphen stays as it is, and offset 22 asks for
         // the second page.
         EXPECT_EQ(r.at(0).target,
                   "/api/questions/v2?limit=22&offset=22&category_id=1&search_text=cut-off%20%26%20post%20UTME"
                   "&selected_filter=unanswered&item_id=7");
       }},
      // The list is judged by HTTP alone: a refusal with a payload that is no object is unreadable.
      {"ListStatusZeroFailsUnreadable", "GET", "/api/questions/v2",
       FakeReply::json(200, R"({"status":0,"message":"No questions","data":[]})"),
       list(std::nullopt, std::nullopt, std::nullopt), "Unexpected Error", nullptr},
      {"ListNullDescriptionFailsTheWholeList", "GET", "/api/questions/v2",
       FakeReply::json(200, questionList({questionJson(1), with(questionJson(2), {{"description", nullptr}})})),
       list(std::nullopt, std::nullopt, std::nullopt), "Unexpected Error", nullptr},
      {"ListCategoryKeyThatIsNoNumberFails", "GET", "/api/questions/v2",
       FakeReply::json(200, questionList({}, Json::parse(R"({"4":"Mathematics","x4":"Physics"})"))),
       list(std::nullopt, std::nullopt, std::nullopt), "Unexpected Error", nullptr},
      {"ListHttpFailureTakesTheServiceMessage", "GET", "/api/questions/v2",
       FakeReply::json(403, R"({"status":0,"message":"Sign in to see questions"})"),
       list(std::nullopt, std::nullopt, std::nullopt), "Sign in to see questions", nullptr},
      {"ListHttpFailureWithoutMessage", "GET", "/api/questions/v2", FakeReply::json(404, R"({"status":0})"),
       list(std::nullopt, std::nullopt, std::nullopt), "Not found", nullptr},
      {"ListOffline", "GET", "/api/questions/v2", std::nullopt, list(std::nullopt, std::nullopt, std::nullopt),
       "No internet connection", nullptr},
      // The own list carries the member's token beside the member's id.
      {"OwnListNamesTheMemberAndCarriesTheToken", "GET", "/api/questions/user_questions",
       FakeReply::json(200, Json{{"status", 1}, {"data", {{"questions", {questionJson(5)}}}}}.dump()), own(22),
       "5:Question 5:2 days ago:1:UNILAG:Asker 5:http://127.0.0.1:1/storage/members/a.png #  # ",
       [](const auto& r) {
         ASSERT_EQ(r.size(), 1u);
         // The call was given only the offset; user_id=70 was added from the stored member.
         EXPECT_EQ(r[0].target, "/api/questions/user_questions?limit=22&offset=22&user_id=70");
         memberHeaders(r[0]);
       }},
      {"OwnListStatusZeroTakesTheMessage", "GET", "/api/questions/user_questions",
       FakeReply::json(200, R"({"status":0,"message":"Your account is under review","data":[]})"), own(),
       "Your account is under review", nullptr},
      {"OwnListStatusZeroWithoutMessage", "GET", "/api/questions/user_questions",
       FakeReply::json(200, R"({"status":0})"), own(), "Something went wrong", nullptr},
      {"OwnListWithoutStoredMemberSendsNothing", "GET", "/api/questions/user_questions",
       FakeReply::json(200, R"({"status":1,"data":{"questions":[]}})"), own(), "Unexpected Error ",
       [](const auto& r) { EXPECT_TRUE(r.empty()); }, Session::guest, true},
      {"OwnListUnreadableRowAppendsTheDescription", "GET", "/api/questions/user_questions",
       FakeReply::json(200,
                       Json{{"status", 1}, {"data", {{"questions", {with(questionJson(5), {{"url", 3}})}}}}}.dump()),
       own(), "Unexpected Error ", nullptr, Session::signedIn, true},
      {"PostSendsItsFormInOrder", "POST", "/api/questions/v2/store", FakeReply::json(200, foundItems({})),
       post(12, true, true), "found ",
       [](const auto& r) {
         ASSERT_EQ(r.size(), 1u);
         // The whole body is compared, so the order of the fields counts. The item comes last, and
         // true flags are written as 1.
         EXPECT_EQ(r[0].body,
                   "category_id=2&question=What%20is%20the%20cut-off%20mark%3F&find_match=1&send_notification=1&cat_"
                   "item_id=12");
         memberHeaders(r[0]);
       }},
      {"PostWithoutItemSendsFourFields", "POST", "/api/questions/v2/store",
       FakeReply::json(200, foundItems({questionJson(9, "What is the cut-off mark for law?")})),
       post(std::nullopt, false, false),
       "found 9:What is the cut-off mark for law?:2 days ago:1:UNILAG:Asker 9:http://127.0.0.1:1/storage/members/a.png",
       [](const auto& r) {
         // Without an item the cat_item_id field is left out, not sent empty, and false flags are
         // written as 0.
         EXPECT_EQ(r.at(0).body,
                   "category_id=2&question=What%20is%20the%20cut-off%20mark%3F&find_match=0&send_notification=0");
       }},
      {"PostRefusedWithStatusZero", "POST", "/api/questions/v2/store",
       FakeReply::json(200, R"({"status":0,"message":"Questions are closed for today"})"),
       post(std::nullopt, true, true), "Questions are closed for today", nullptr},
      {"PostHttpFailure", "POST", "/api/questions/v2/store", FakeReply::json(401, R"({"status":0})"),
       post(std::nullopt, true, true), "Unauthorized", nullptr},
      {"PostNotJson", "POST", "/api/questions/v2/store", FakeReply::text(200, "<html>", "text/html"),
       post(std::nullopt, true, true), "Unexpected Error ", nullptr, Session::signedIn, true},
      {"PostOffline", "POST", "/api/questions/v2/store", std::nullopt, post(std::nullopt, true, true),
       "No internet connection", nullptr},
  };
}

// Holds no state of its own; it only gives the test below its case as a parameter.
class QuestionCalls : public ::testing::TestWithParam<Case> {};

TEST_P(QuestionCalls, SendAndReadAsTheServiceExpects) {
  const Case& c = GetParam();
  QuestionFixture f;
  // The session is stored before the call because the member's headers and the own list's user id
  // depend on it. The guest case skips this and expects that no request leaves.
  if (c.session == Session::signedIn) f.storeSignedIn();
  runRemoteCallCase(c, f, *f.questionRemote);
}

// Case names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Questions, QuestionCalls, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// The match is exact and minds the case of letters: "academic_based" gives 2, while
// "Academic_based" and an empty text give 1.
TEST(QuestionKinds, AnyTextButAcademicBasedIsSchoolBased) {
  EXPECT_EQ(question_kind::categoryIdOf(QStringLiteral("academic_based")), 2);
  EXPECT_EQ(question_kind::categoryIdOf(QStringLiteral("school_based")), 1);
  EXPECT_EQ(question_kind::categoryIdOf(QStringLiteral("Academic_based")), 1);
  EXPECT_EQ(question_kind::categoryIdOf(QString()), 1);
}

}  // namespace school_question_remote_datasource_test
