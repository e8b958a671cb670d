// The question bank's records: the service's question, passage, topic and subject objects, the
// question's map form and its joined local form.
#include <gtest/gtest.h>

#include "features/test/data/models/question_model.h"
#include "features/test/data/models/question_ref_model.h"
#include "features/test/data/models/question_subject_model.h"
#include "features/test/data/models/topic_model.h"

namespace question_bank_model_test {

// Each call parses a fresh copy, so a test can erase or overwrite keys without touching another
// test. The values are asserted elsewhere: is_hidden 1 must read as not hidden and novel_id 3 must
// survive into the map form. unknown_key shows that extra keys are ignored.
Json questionObject() {
  return Json::parse(R"({
    "id": 41, "cat_id": 2, "ref_id": 7, "exam_body": "jamb", "exam_year": 2001,
    "question": "<p>Pick the odd one</p>", "option_a": "a", "option_b": "b", "option_c": "c",
    "option_d": "d", "option_e": "", "correct_answer": "B", "photo": "q41.png",
    "explanation": "<p>Because</p>", "is_hidden": 1, "type": "obj", "editor_images": "",
    "date_added": 1600000000, "date_updated": 1600000100, "content": null, "novel_id": 3,
    "answer_image": null, "unknown_key": true})");
}

TEST(QuestionBankModel, TheServiceObjectFillsEveryFieldAndTheServiceIdTwice) {
  const QuestionModel q = QuestionModel::fromJson(questionObject());
  EXPECT_EQ(q.id, 41);
  // The object carries one id, and fromJson writes it to both id and questionId.
  EXPECT_EQ(q.questionId, 41);
  EXPECT_EQ(q.catId, 2);
  EXPECT_EQ(q.refId, 7);
  EXPECT_EQ(q.examYear, 2001);
  EXPECT_EQ(q.correctAnswer, QStringLiteral("B"));
  EXPECT_EQ(q.photo, QStringLiteral("q41.png"));
  EXPECT_EQ(q.novelId, std::optional<qint64>(3));
  // content and answer_image are null in the object, while it has no key at all for the novel
  // title or the AI explanation; both cases must end as an empty optional.
  EXPECT_FALSE(q.content.has_value());
  EXPECT_FALSE(q.answerImage.has_value());
  EXPECT_FALSE(q.novelTitle.has_value());
  EXPECT_FALSE(q.aiExplanation.has_value());
}

// The comparison is numeric and strict about type: 0 and 0.0 hide the question, but the text "0",
// false, null and an absent key do not.
TEST(QuestionBankModel, IsHiddenIsTrueExactlyForTheNumberZero) {
  struct Row {
    const char* value;  // JSON text, or null for an absent key
    bool hidden;
  };
  const Row rows[] = {{"0", true},     {"0.0", true},    {"1", false},    {nullptr, false},
                      {"null", false}, {"\"0\"", false}, {"false", false}};
  for (const Row& row : rows) {
    Json object = questionObject();
    // Erasing first lets the nullptr row test an absent key, while the "null" row puts a JSON null
    // back under it.
    object.erase("is_hidden");
    if (row.value) object["is_hidden"] = Json::parse(row.value);
    EXPECT_EQ(QuestionModel::fromJson(object).isHidden, row.hidden) << (row.value ? row.value : "absent");
  }
}

TEST(QuestionBankModel, AMissingOrMistypedRequiredKeyFails) {
  // A null here means the key is removed, as for id and editor_images; the other rows keep the key
  // with a wrong type. 2001.0 fails because a floating-point year is refused even when it is
  // whole, and novel_id, though optional, may not be a string.
  const std::pair<const char*, Json> breaks[] = {
      {"id", nullptr}, {"exam_year", 2001.0}, {"question", 5}, {"editor_images", nullptr}, {"novel_id", "3"}};
  for (const auto& [key, value] : breaks) {
    Json object = questionObject();
    if (value.is_null() && std::string(key) != "novel_id") {
      object.erase(key);
    } else {
      object[key] = value;
    }
    EXPECT_THROW(QuestionModel::fromJson(object), JsonError) << key;
  }
}

TEST(QuestionBankModel, TheMapFormHas23KeysInOrderWithoutPassageOrNovelTitle) {
  QuestionModel q = QuestionModel::fromJson(questionObject());
  // Both fields are filled so that their absence from the keys proves that toJson leaves them out,
  // rather than that they had no value.
  q.content = QStringLiteral("passage");
  q.novelTitle = QStringLiteral("novel");
  const Json map = q.toJson();
  std::vector<std::string> keys;
  for (const auto& item : map.items()) keys.push_back(item.key());
  // The list is not alphabetical, so this comparison also needs Json to keep its keys in insertion
  // order. A new, renamed or moved key in toJson has to be changed here too.
  const std::vector<std::string> expected = {
      "id",      "questionId",   "catId",     "refId",       "examBody",      "examYear",    "question",     "optionA",
      "optionB", "optionC",      "optionD",   "optionE",     "correctAnswer", "photo",       "explanation",  "isHidden",
      "type",    "editorImages", "dateAdded", "dateUpdated", "novelId",       "answerImage", "aiExplanation"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(map["isHidden"], Json(false));
  // A field without a value keeps its key and is written as null, so the map has 23 keys whatever
  // the question holds.
  EXPECT_TRUE(map["answerImage"].is_null());
  EXPECT_EQ(map["novelId"], Json(3));
}

// A join that finds no passage or novel must give an optional that holds an empty text, not an
// empty optional as fromJson does for a null content.
TEST(QuestionBankModel, AJoinedRowWithoutPassageOrNovelGivesEmptyTexts) {
  Question row;
  row.id = row.questionId = 9;
  row.refId = 0;
  const QuestionModel alone = QuestionModel::fromJoinedLocalJson(row, std::nullopt, std::nullopt);
  EXPECT_EQ(alone.content, std::optional<QString>(QString()));
  EXPECT_EQ(alone.novelTitle, std::optional<QString>(QString()));

  QuestionRefData passage{.id = 4, .content = QStringLiteral("Read this."), .updatedAt = 1};
  Novel novel;
  novel.title = QStringLiteral("The Journey");
  const QuestionModel joined = QuestionModel::fromJoinedLocalJson(row, passage, novel);
  EXPECT_EQ(joined.content, std::optional<QString>(QStringLiteral("Read this.")));
  EXPECT_EQ(joined.novelTitle, std::optional<QString>(QStringLiteral("The Journey")));
}

// Unlike a question, a passage never fails for a missing key: the numbers fall back to 0 and the
// text to empty.
TEST(QuestionBankModel, APassageMayLackAnyKey) {
  const QuestionRefModel empty = QuestionRefModel::fromJson(Json::object());
  EXPECT_EQ(empty, (QuestionRefEntity{0, QString(), 0}));
  const QuestionRefModel full = QuestionRefModel::fromJson(Json::parse(R"({"id":3,"content":"x","update_date":9})"));
  EXPECT_EQ(full, (QuestionRefEntity{3, QStringLiteral("x"), 9}));
}

// The first object has no questions, has_content or content key, and these fall back to an empty
// list, false and no value.
TEST(QuestionBankModel, ATopicWithoutQuestionsOrFlagHasNoIdsAndNoNote) {
  const TopicModel topic =
      TopicModel::fromJson(Json::parse(R"({"id":5,"parent_id":0,"slug":"s","subject_id":1,"title":"Algebra"})"));
  EXPECT_TRUE(topic.questionIds.isEmpty());
  EXPECT_FALSE(topic.hasContent);
  EXPECT_FALSE(topic.content.has_value());

  const TopicModel full = TopicModel::fromJson(Json::parse(
      R"({"id":5,"parent_id":2,"slug":"s","subject_id":1,"title":"A","content":"<p>n</p>","has_content":true,)"
      R"("questions":[3,4]})"));
  EXPECT_EQ(full.questionIds, (QList<qint64>{3, 4}));
  EXPECT_TRUE(full.hasContent);
  EXPECT_EQ(full.parentId, 2);
}

// A parent_id of 0 is accepted in the test above, but null is not turned into 0: it throws.
TEST(QuestionBankModel, ATopicWithANullParentFails) {
  EXPECT_THROW(TopicModel::fromJson(Json::parse(R"({"id":5,"parent_id":null,"slug":"s","subject_id":1,"title":"A"})")),
               JsonError);
}

// The default is the reverse of a cautious one: only the number 0 switches the flag off, so an
// absent key, null and even the text "0" all leave it on.
TEST(QuestionBankModel, ASubjectIsAChallengeSubjectUnlessItSaysZero) {
  struct Row {
    const char* challenge;  // null: the key is absent
    bool flag;
  };
  const Row rows[] = {{nullptr, true}, {"null", true}, {"1", true}, {"0", false}, {"\"0\"", true}};
  for (const Row& row : rows) {
    Json object = Json::parse(R"({"id":1,"title":"Mathematics","short":"Mth","slug":"mathematics"})");
    if (row.challenge) object["challenge"] = Json::parse(row.challenge);
    EXPECT_EQ(QuestionSubjectModel::fromJson(object).challenge(), std::optional<bool>(row.flag))
        << (row.challenge ? row.challenge : "absent");
  }
}

}  // namespace question_bank_model_test
