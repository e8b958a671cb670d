// The question holders against the fake service: a list reply replaces the list and feeds the
// filter data, a post ends in its own action states, and only the latest fetch is published.
#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <vector>

#include "question_fixture.h"
#include "support/settle.h"

namespace question_holders_test {

// Copies the holder's state at every changed signal, so a test can compare the whole sequence
// instead of the last state alone. The state held at construction is not recorded.
template <class Holder>
struct Recorder {
  explicit Recorder(Holder& holder) {
    // The lambda captures this, so the connection must end with the recorder: context is its
    // receiver, and Qt drops the connection when context is destroyed. The QObject member also
    // makes the recorder uncopyable, so the captured pointer cannot go stale through a copy.
    QObject::connect(&holder, &StateNotifier::changed, &context, [this, &holder] { states.push_back(holder.state()); });
  }
  QObject context;
  std::vector<std::decay_t<decltype(std::declval<Holder>().state())>> states;
};

// Answers the list by its search text: the text's questions, one per letter.
void answerBySearch(FakeService& service) {
  // The reply holds a single question whose title is the search text and whose id is the text's
  // length: "ma" gives id 2, "math" gives id 4. A request without search_text is answered as
  // "none".
  service.handle("GET", "/api/questions/v2", [](const RecordedRequest& request) {
    const std::string text = request.queryValue("search_text").value_or("none");
    return FakeReply::json(200, questionList({questionJson(static_cast<int>(text.size()), text)}));
  });
}

// The reply has no questions but still carries categories and an institution. Mathematics with id
// 4 is expected before English with id 2, so the categories are sorted neither by rising id nor by
// title.
TEST(SchoolQuestionHolder, AnEmptyListStillFeedsTheFilterData) {
  QuestionFixture f;
  f.service.on(
      "GET", "/api/questions/v2",
      FakeReply::json(200, questionList({}, Json::parse(R"({"4":"Mathematics","2":"English"})"),
                                        Json::array({{{"id", 3}, {"title", "Lagos"}, {"acronym", "UNILAG"}}}))));
  // Attached before the event is added, so the loading state is caught too.
  Recorder states(*f.questions);
  f.questions->add(FetchSchoolQuestions{22, 0, std::nullopt, std::nullopt, 2, std::nullopt});
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<SchoolQuestionLoaded>(f.questions->state()); }));
  EXPECT_EQ(states.states, (std::vector<SchoolQuestionState>{SchoolQuestionLoading{}, SchoolQuestionLoaded{}}));
  const FormdataInitial filter = f.filterdata->current();
  EXPECT_EQ(filter.institutions,
            (QList<Institution>{Institution{{QStringLiteral("Lagos"), 3}, QStringLiteral("UNILAG")}}));
  EXPECT_EQ(filter.filteredInstitutions, filter.institutions);
  const QList<Category> categories{Category{{QStringLiteral("Mathematics"), 4}},
                                   Category{{QStringLiteral("English"), 2}}};
  EXPECT_EQ(filter.categories, categories);
  EXPECT_EQ(filter.questionCategories, categories);
}

// The reply carries a category, yet the filter data must stay in its error state while the list
// itself loads as usual.
TEST(SchoolQuestionHolder, FilterDataThatFailedToLoadIsLeftAloneAndTheListStillLoads) {
  QuestionFixture f;
  // No filter lists here: their load fails.
  awaitTask(f.filterdata->getData());
  ASSERT_TRUE(std::holds_alternative<FormdataError>(f.filterdata->state()));
  f.service.on("GET", "/api/questions/v2",
               FakeReply::json(200, questionList({questionJson(1)}, Json::parse(R"({"4":"Mathematics"})"))));
  f.questions->add(FetchSchoolQuestions{});
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<SchoolQuestionLoaded>(f.questions->state()); }));
  EXPECT_EQ(std::get<SchoolQuestionLoaded>(f.questions->state()).questions.size(), 1);
  EXPECT_TRUE(std::holds_alternative<FormdataError>(f.filterdata->state()));
}

TEST(SchoolQuestionHolder, APostThatFindsOneSimilarQuestionListsItWithoutSpinningTheOpenList) {
  QuestionFixture f;
  f.storeSignedIn();
  f.service.on("GET", "/api/questions/v2", FakeReply::json(200, questionList({questionJson(1), questionJson(2)})));
  // One reply per post, in this order: a similar question, an empty result, a refusal. The refusal
  // comes with HTTP 200, so it has to be read from status 0 in the body.
  f.service.onSequence(
      "POST", "/api/questions/v2/store",
      {FakeReply::json(200, foundItems({questionJson(7, "Cut-off for law?")})), FakeReply::json(200, foundItems({})),
       FakeReply::json(200, R"({"status":0,"message":"Slow down"})")});
  f.questions->add(FetchSchoolQuestions{});
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<SchoolQuestionLoaded>(f.questions->state()); }));
  // Attached after the list has loaded, so the indexes below start at the first post.
  Recorder states(*f.questions);
  f.questions->add(CreateSchoolQuestion{1, std::nullopt, QStringLiteral("Cut-off?"), true, true});
  // A post publishes loading and then its outcome, so the count reaches 2, 4 and 6. Waiting for
  // each outcome keeps the posts from overlapping and the replies matched to them.
  ASSERT_TRUE(eventually([&] { return states.states.size() == 2; }));
  ASSERT_TRUE(std::holds_alternative<SchoolQuestionActionSchoolQuestionLoaded>(states.states[1]));
  EXPECT_EQ(std::get<SchoolQuestionActionSchoolQuestionLoaded>(states.states[1]).foundItems.at(0).questionId, 7);
  // Asked again without the search: stored. Then a refusal.
  f.questions->add(CreateSchoolQuestion{1, std::nullopt, QStringLiteral("Cut-off?"), true, false});
  ASSERT_TRUE(eventually([&] { return states.states.size() == 4; }));
  f.questions->add(CreateSchoolQuestion{1, std::nullopt, QStringLiteral("Cut-off?"), true, false});
  ASSERT_TRUE(eventually([&] { return states.states.size() == 6; }));
  EXPECT_EQ(states.states, (std::vector<SchoolQuestionState>{
                               SchoolQuestionActionLoading{}, states.states[1], SchoolQuestionActionLoading{},
                               SchoolQuestionActionSchoolQuestionCreated{}, SchoolQuestionActionLoading{},
                               SchoolQuestionActionFailure{QStringLiteral("Slow down")}}));
  for (const SchoolQuestionState& state : states.states) EXPECT_TRUE(isSchoolQuestionActionState(state));
}

TEST(SchoolQuestionHolder, TwoSearchesAnsweredOutOfOrderEndOnTheLatest) {
  QuestionFixture f;
  answerBySearch(f.service);
  // Must be set before the events are added, so that both fetches are held.
  f.getQuestions->holding = true;
  Recorder states(*f.questions);
  f.questions->add(FetchSchoolQuestions{22, 0, QStringLiteral("ma"), std::nullopt, 1, std::nullopt});
  f.questions->add(FetchSchoolQuestions{22, 0, QStringLiteral("math"), std::nullopt, 1, std::nullopt});
  // Gates are in call order: gates[0] belongs to "ma", gates[1] to "math". The size is tested
  // first so that the indexing is valid; waiters at both mean that both replies have arrived and
  // neither is published yet.
  ASSERT_TRUE(eventually([&] {
    return f.getQuestions->gates.size() == 2 && f.getQuestions->gates[1]->hasWaiters() &&
           f.getQuestions->gates[0]->hasWaiters();
  }));
  f.getQuestions->gates[1]->open();
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<SchoolQuestionLoaded>(f.questions->state()); }));
  // The older reply is released last, and settling gives it the chance to overwrite the newer one
  // before the states are counted.
  f.getQuestions->gates[0]->open();
  ASSERT_TRUE(settled());
  // A published "ma" reply would have made a fourth state.
  ASSERT_EQ(states.states.size(), 3u);
  EXPECT_EQ(std::get<SchoolQuestionLoaded>(states.states[2]).questions.at(0).title, QStringLiteral("math"));
  EXPECT_EQ(std::get<SchoolQuestionLoaded>(f.questions->state()).questions.at(0).title, QStringLiteral("math"));
}

// The body has no message of its own, so the expected text has to come from the failed HTTP
// status.
TEST(SchoolQuestionHolder, AFailedFetchCarriesItsMessage) {
  QuestionFixture f;
  f.service.on("GET", "/api/questions/v2", FakeReply::json(500, R"({"status":0})"));
  f.questions->add(FetchSchoolQuestions{});
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<SchoolQuestionFailure>(f.questions->state()); }));
  EXPECT_EQ(std::get<SchoolQuestionFailure>(f.questions->state()).message, QStringLiteral("Internal server error"));
}

TEST(MyQuestionHolder, LoadsTheMembersQuestionsOrSaysWhyNot) {
  QuestionFixture f;
  f.storeSignedIn();
  f.service.onSequence("GET", "/api/questions/user_questions",
                       {FakeReply::json(200, Json{{"status", 1}, {"data", {{"questions", {questionJson(3)}}}}}.dump()),
                        FakeReply::json(200, R"({"status":0,"message":"Not now"})")});
  Recorder states(*f.mine);
  f.mine->add(GetMyQuestionEvents{22, 0});
  // Two states per fetch: indexes 0 and 1 belong to the first, 2 and 3 to the repeated one.
  ASSERT_TRUE(eventually([&] { return states.states.size() == 2; }));
  f.mine->add(GetMyQuestionEvents{22, 0});
  ASSERT_TRUE(eventually([&] { return states.states.size() == 4; }));
  ASSERT_TRUE(std::holds_alternative<MyQuestionLoaded>(states.states[1]));
  EXPECT_EQ(std::get<MyQuestionLoaded>(states.states[1]).questions.at(0).questionId, 3);
  EXPECT_EQ(states.states[3], MyQuestionState(MyQuestionError{QStringLiteral("Not now")}));
  f.mine->reset();
  // Read without waiting, so reset has to take effect before it returns.
  EXPECT_EQ(f.mine->state(), MyQuestionState(MyQuestionInitial{}));
}

}  // namespace question_holders_test
