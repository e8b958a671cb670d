// Topics and subjects through the question repository: fresh from the service when online,
// from the local tables when offline, and the service's refusals.
#include <gtest/gtest.h>

#include "core/storage/memory_secret_store.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "question_bank_fixture.h"

namespace question_bank_topics_test {

const std::string kTopics = "/api/classroom/v2/topics-questions";
const std::string kSubjects = "/api/classroom/subjects";

// The one question id is ten times the topic id, so topic 3 carries question 30 and a mixed-up
// topic shows. Without a note the content is null, while has_content stays true.
Json topicObject(qint64 id, qint64 subjectId, const char* note) {
  return Json{{"id", id},
              {"parent_id", 0},
              {"slug", "topic-" + std::to_string(id)},
              {"subject_id", subjectId},
              {"title", "Topic " + std::to_string(id)},
              {"content", note ? Json(note) : Json(nullptr)},
              {"has_content", true},
              {"questions", Json::array({id * 10})}};
}

// The topics are deliberately out of id order, and topic 5 belongs to subject 4. Asking for
// subject 1 must therefore both sort and filter: 9, 3, 5, 4 becomes 3, 4, 9.
DemoQuestionBank topicsAndSubjects() {
  DemoQuestionBank bank;
  bank.topics = {topicObject(9, 1, "<p>nine</p>"), topicObject(3, 1, "<p>three</p>"), topicObject(5, 4, "<p>five</p>"),
                 topicObject(4, 1, "<p>four</p>")};
  bank.subjects = {Json::parse(R"({"id":1,"title":"Mathematics","short":"Mth","slug":"mathematics","challenge":1,
                                   "jamb_syllabus":"<p>Numbers</p>","waec_metadata":"{\"objNo\":\"50\"}"})"),
                   Json::parse(R"({"id":4,"title":"Physics","short":"Phy","slug":"physics","challenge":0})")};
  return bank;
}

QList<qint64> idsOf(const QList<TopicEntity>& topics) {
  QList<qint64> ids;
  for (const TopicEntity& topic : topics) ids.append(topic.id);
  return ids;
}

TEST(QuestionBankTopics, ASubjectsTopicsComeFreshInIdOrderAndStayForOffline) {
  QuestionBankFixture f;
  f.serve(topicsAndSubjects());
  const auto online = awaitTask(f.repository->getSubjectTopics(1));
  ASSERT_TRUE(online.has_value());
  EXPECT_EQ(idsOf(*online), (QList<qint64>{3, 4, 9}));
  EXPECT_EQ(online->front().questionIds, (QList<qint64>{30}));

  f.connection->online = false;
  const auto offline = awaitTask(f.repository->getSubjectTopics(1));
  ASSERT_TRUE(offline.has_value());
  EXPECT_EQ(idsOf(*offline), (QList<qint64>{3, 4, 9}));
  // Offline, a subject with no stored topics gives the connection error and not an empty list,
  // which would read as a subject without topics.
  const auto none = awaitTask(f.repository->getSubjectTopics(77));
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().message, QStringLiteral("No internet connection"));
}

TEST(QuestionBankTopics, ARefusedTopicListLeavesTheStoredTopicsToShow) {
  QuestionBankFixture f;
  f.serve(topicsAndSubjects());
  // Fills the table first, so that there is something to show when the next list is refused.
  ASSERT_TRUE(awaitTask(f.repository->getSubjectTopics(1)).has_value());
  DemoQuestionBank broken = topicsAndSubjects();
  broken.topics[1]["title"] = "";  // the table takes no empty title
  // This topic is valid and would come first by id. Its absence from the result shows that one bad
  // topic makes the whole list be refused, not just itself.
  broken.topics.push_back(topicObject(2, 1, nullptr));
  f.serve(broken);
  const auto topics = awaitTask(f.repository->getSubjectTopics(1));
  ASSERT_TRUE(topics.has_value());
  EXPECT_EQ(idsOf(*topics), (QList<qint64>{3, 4, 9}));
}

TEST(QuestionBankTopics, ANoteFetchedOnceReadsOfflineAndAnUnknownTopicDoesNot) {
  QuestionBankFixture f;
  f.serve(topicsAndSubjects());
  ASSERT_TRUE(awaitTask(f.repository->getTopics()).has_value());
  // The topics are returned before they are in the table, so the test waits for topic 5 to be
  // stored.
  ASSERT_TRUE(waitUntil([&] { return awaitTask(f.local->getTopic(5)).has_value(); }));  // stored in the background
  const auto fetched = awaitTask(f.repository->getTopicContent(5));
  ASSERT_TRUE(fetched.has_value());
  EXPECT_EQ(fetched->data.content, std::optional<QString>(QStringLiteral("<p>five</p>")));

  f.connection->online = false;
  const auto kept = awaitTask(f.repository->getTopicContent(5));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->data.content, std::optional<QString>(QStringLiteral("<p>five</p>")));
  // Topic 3 is known from the list, but its note was never asked for. That is a success without
  // content, unlike topic 404, which is not in the table and gives an error.
  const auto neverFetched = awaitTask(f.repository->getTopicContent(3));
  ASSERT_TRUE(neverFetched.has_value());
  EXPECT_FALSE(neverFetched->data.content.has_value());
  const auto unknown = awaitTask(f.repository->getTopicContent(404));
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().message, QStringLiteral("No internet connection"));
}

TEST(QuestionBankTopics, TheTopicCallNamesTheSignedInMember) {
  QuestionBankFixture f;
  f.serve(topicsAndSubjects());
  auto session = std::make_shared<AuthUserDataLocalSourceImpl>(std::make_shared<MemoryPreferenceStore>(),
                                                               std::make_shared<MemorySecretStore>());
  // The same object is used before and after signing in. The session is read at each call, so the
  // second request carries the member without a new data source.
  QuestionRemoteDatasourceImpl guest(session, f.images);
  awaitTask(guest.getTopic(5));
  UserModel member;
  member.userId = 57;
  awaitTask(session->storeUserData(member, QStringLiteral("token")));
  awaitTask(guest.getTopic(5));
  const auto asked = f.requestsTo("/api/classroom/v2/topic/5");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[0].query.empty());
  EXPECT_EQ(asked[1].queryValue("user_id"), std::optional<std::string>("57"));
  // The member is named in the query only; the stored token is not sent with this call.
  EXPECT_FALSE(asked[1].header("Authorization"));
}

TEST(QuestionBankTopics, TopicAndSubjectFailuresReadAsTheServiceSays) {
  struct Row {
    std::string path;
    FakeReply reply;
    QString message;
  };
  // The second row claims success, but its topic has a null parent_id and lacks the has_content
  // and questions fields that topicObject writes. It is reported as an unknown error, and the "ok"
  // message is not shown.
  const Row rows[] = {
      {kTopics, FakeReply::json(200, R"({"status":0,"message":"No topics today","data":null})"), "No topics today"},
      {kTopics,
       FakeReply::json(
           200,
           R"({"status":1,"message":"ok","data":[{"id":1,"parent_id":null,"slug":"s","subject_id":1,"title":"t"}]})"),
       "Unknown Error"},
      {kSubjects, FakeReply::json(200, R"({"status":0,"message":"Closed","data":null})"), "Closed"},
      {kSubjects, FakeReply::text(500, "<html>oops</html>"), "Unknown Error"},
  };
  for (const Row& row : rows) {
    QuestionBankFixture f;
    // Puts a subject in the table, so that a wrong fallback would have something to return and the
    // test would notice it.
    awaitTask(f.local->setSubject({QuestionSubjectModel(2, "English Language", "english-language", "Eng", {})}));
    f.service.on("GET", row.path, row.reply);
    const QString message = row.path == kTopics ? awaitTask(f.repository->getTopics()).error().message
                                                : awaitTask(f.repository->getSubjects()).error().message;
    EXPECT_EQ(message, row.message) << row.path;  // online, a failure never falls back to the table
  }
}

TEST(QuestionBankTopics, SubjectsComeFreshAndAreKeptForOffline) {
  QuestionBankFixture f;
  f.connection->online = false;
  // A new bank has no stored subjects, so being offline gives an error here. The same call
  // succeeds at the end, once the subjects have been stored.
  const auto empty = awaitTask(f.repository->getSubjects());
  ASSERT_FALSE(empty.has_value());
  EXPECT_EQ(empty.error().message, QStringLiteral("No internet connection"));

  f.connection->online = true;
  f.serve(topicsAndSubjects());
  const auto online = awaitTask(f.repository->getSubjects());
  ASSERT_TRUE(online.has_value());
  ASSERT_EQ(online->size(), 2);
  // The service sends 1 and 0, which have to arrive as true and false; a 0 must not be taken for a
  // missing value.
  EXPECT_EQ(online->at(0).challenge(), std::optional<bool>(true));
  EXPECT_EQ(online->at(1).challenge(), std::optional<bool>(false));

  f.connection->online = false;
  // The wait reads the local table directly, so it works although the connection is already off.
  ASSERT_TRUE(waitUntil([&] { return awaitTask(f.local->getSubjects()).size() == 2; }));  // stored in the background
  const auto offline = awaitTask(f.repository->getSubjects());
  ASSERT_TRUE(offline.has_value());
  EXPECT_EQ(*offline, *online);  // the same records, by kind and id
  // Comparing the records says nothing about their other fields, so the syllabus and the metadata
  // are checked one by one. The metadata is JSON held in a string and must come back unchanged.
  EXPECT_EQ(offline->at(0).jambSyllabus(), std::optional<QString>(QStringLiteral("<p>Numbers</p>")));
  EXPECT_EQ(offline->at(0).waecMeta(), std::optional<QString>(QStringLiteral("{\"objNo\":\"50\"}")));
}

}  // namespace question_bank_topics_test
