// TopicCubit over the question bank's repository, the fake service and a temporary database.
#include <gtest/gtest.h>

#include "topic_fixture.h"

namespace topic_cubit_test {

// Lets a test replace the topics reply after a first good load.
const std::string kTopics = "/api/classroom/v2/topics-questions";

// Mathematics (1): 3 and 7 with notes, 5 without, 9 with a note under 5; Physics (4): 2 without.
std::vector<Json> mixedTopics() {
  // The ids are out of order on purpose, so a result of 3, 7, 9 shows that the cubit's list is
  // sorted.
  return {topicJson(7, 1, 0, "<p>seven</p>"), topicJson(3, 1, 0, "<p>three</p>"), topicJson(5, 1, 0, nullptr),
          topicJson(9, 1, 5, "<p>nine</p>"), topicJson(2, 4, 0, nullptr)};
}

// An empty list alone does not tell the two cases apart; the error does. Online it stays empty,
// offline it names the connection.
TEST(TopicCubit, KeepsOnlyNotedTopicsAndTellsAnEmptySubjectFromAnOfflineOne) {
  struct Row {
    const char* name;
    bool online;
    qint64 subjectId;
    QList<qint64> topics;
    QString error;
  };
  // Topic 9 stays in the first row though its parent 5 has no note and is left out: each topic is
  // judged by its own note.
  const Row rows[] = {
      {"noted topics in id order", true, 1, {3, 7, 9}, ""},
      {"every topic without a note", true, 4, {}, ""},
      {"no topic of the subject online", true, 6, {}, ""},
      {"no stored topic offline", false, 6, {}, "No internet connection"},
  };
  for (const Row& row : rows) {
    TopicFixture f;
    f.serveTopics(mixedTopics());
    f.connection->online = row.online;
    // Starts before the call, so the first state it holds is the loading one that the call
    // publishes.
    TopicStateLog log(*f.cubit);
    awaitTask(f.cubit->getSubjectTopics(row.subjectId));
    EXPECT_EQ(idsOf(f.state().topics), row.topics) << row.name;
    EXPECT_EQ(f.state().error, row.error) << row.name;
    EXPECT_FALSE(f.state().loading) << row.name;
    // Guards front(), which is undefined on an empty vector.
    ASSERT_FALSE(log.states.empty()) << row.name;
    EXPECT_TRUE(log.states.front().loading) << row.name;
  }
}

TEST(TopicCubit, AFailedCallKeepsTheTopicsAndTheNoteItBeganWith) {
  struct Row {
    const char* name;
    FakeReply reply;
    bool online;
    QString error;
  };
  const Row rows[] = {
      {"refused", FakeReply::json(200, R"({"status":0,"message":"Notes are closed","data":null})"), true,
       "Notes are closed"},
      {"unreachable", FakeReply::dropped(), true, "No internet connection"},
      {"offline, subject never stored", FakeReply::json(200, "{}"), false, "No internet connection"},
  };
  for (const Row& row : rows) {
    TopicFixture f;
    f.serveTopics(mixedTopics());
    awaitTask(f.cubit->getSubjectTopics(1));
    awaitTask(f.cubit->getTopicContent(3));
    // A copy, taken before the failing call, to compare the later state with.
    const TopicInitial before = f.state();
    // Two missing notes would also compare equal below, so the test first makes sure that one is
    // held.
    ASSERT_TRUE(before.topic.has_value());
    f.service.on("GET", kTopics, row.reply);
    f.connection->online = row.online;
    // The first load has already stored subject 1, so the offline row asks for subject 6 to meet a
    // subject with nothing stored.
    awaitTask(f.cubit->getSubjectTopics(row.online ? 1 : 6));
    EXPECT_EQ(f.state().error, row.error) << row.name;
    EXPECT_FALSE(f.state().loading) << row.name;
    EXPECT_EQ(f.state().topics, before.topics) << row.name;
    EXPECT_EQ(f.state().topic, before.topic) << row.name;
  }
}

TEST(TopicCubit, ANoteReadOnlineStaysForOfflineUntilTheNextTopicRefresh) {
  TopicFixture f;
  f.serveTopics(mixedTopics());
  awaitTask(f.cubit->getSubjectTopics(1));
  // Reading topic 7 online puts its note into the stored row. Loading the list alone does not, as
  // topic 3 shows below.
  awaitTask(f.cubit->getTopicContent(7));
  ASSERT_TRUE(f.state().topic.has_value());
  EXPECT_EQ(f.state().topic->data.content, std::optional<QString>(QStringLiteral("<p>seven</p>")));

  f.connection->online = false;
  awaitTask(f.cubit->getTopicContent(3));  // never read: its row holds no note
  EXPECT_EQ(f.state().topic->data.id, 3);
  EXPECT_FALSE(f.state().topic->data.content.has_value());
  awaitTask(f.cubit->getTopicContent(7));
  EXPECT_EQ(f.state().topic->data.content, std::optional<QString>(QStringLiteral("<p>seven</p>")));

  f.connection->online = true;
  awaitTask(f.cubit->getSubjectTopics(4));  // any subject's refresh rewrites the whole table
  f.connection->online = false;
  awaitTask(f.cubit->getTopicContent(7));
  // A stored topic without its note is not an error offline: the topic is published with its
  // content unset.
  EXPECT_EQ(f.state().error, QString());
  EXPECT_FALSE(f.state().topic->data.content.has_value());
}

// Topic 1 has the children 4, 2 and 3, and topic 6 lies under 4.
TEST(TopicCubit, SubtopicsAreTheNotedChildrenAndALeafStillPublishesLoading) {
  TopicFixture f;
  f.serveTopics({topicJson(1, 1, 0, "<p>a</p>"), topicJson(4, 1, 1, "<p>b</p>"), topicJson(2, 1, 1, "<p>c</p>"),
                 topicJson(3, 1, 1, nullptr), topicJson(6, 1, 4, "<p>d</p>")});
  awaitTask(f.cubit->getSubjectTopics(1));
  // 3 has no note and 6 is a grandchild, so 2 and 4 remain, in id order. The list is returned
  // directly, with no task to await.
  EXPECT_EQ(idsOf(f.cubit->getSubjectSubtopics(1)), (QList<qint64>{2, 4}));

  // Started after the call above, so only the leaf's own state is counted.
  TopicStateLog log(*f.cubit);
  EXPECT_TRUE(f.cubit->getSubjectSubtopics(6).isEmpty());
  ASSERT_EQ(log.states.size(), 1u);  // no note is held, so even an equal state goes out
  EXPECT_TRUE(log.states.back().loading);
  EXPECT_EQ(log.states.back().error, QString());
}

TEST(TopicCubit, ADatabaseFaultEndsTheFetchWithAnUnknownError) {
  TopicFixture f;
  f.serveTopics(mixedTopics());
  awaitTask(f.cubit->getSubjectTopics(1));
  awaitTask(f.cubit->getTopicContent(3));
  const TopicInitial before = f.state();
  // The service still answers, so the fault can only come from storage.
  awaitTask(f.database->customStatement(QStringLiteral("DROP TABLE topics")));
  for (const bool topics : {true, false}) {
    if (topics) {
      awaitTask(f.cubit->getSubjectTopics(1));
    } else {
      // Asks for 7 while the note of 3 is held, so a note replaced in spite of the fault would
      // show.
      awaitTask(f.cubit->getTopicContent(7));
    }
    EXPECT_FALSE(f.state().loading) << topics;
    EXPECT_EQ(f.state().error, QStringLiteral("Unknown Error")) << topics;
    EXPECT_EQ(f.state().topics, before.topics) << topics;
    EXPECT_EQ(f.state().topic, before.topic) << topics;
  }
}

TEST(TopicCubit, StatesWithoutANoteAreNeverEqual) {
  TopicInitial empty;
  // A state without a note differs even from itself, so a check for equal states cannot hold back
  // its publication.
  EXPECT_FALSE(empty == empty);
  // A default topic is enough: equality needs a note to be present, not filled.
  TopicInitial noted = empty.copyWith({.topic = TopicEntityData{}});
  EXPECT_TRUE(noted == noted);
  EXPECT_FALSE(noted == empty);
  EXPECT_FALSE(noted == noted.copyWith({.loading = true}));
  // copyWith always takes loading and error and keeps what it is not given.
  const TopicInitial loading = noted.copyWith({.loading = true, .error = "x"}).copyWith({});
  // The second copyWith gives nothing, which resets loading to false and the error to empty. A
  // caller that wants to keep either must pass it again.
  EXPECT_FALSE(loading.loading);
  EXPECT_EQ(loading.error, QString());
  // The topic, unlike those two, is carried over when it is not given.
  EXPECT_TRUE(loading.topic.has_value());
}

}  // namespace topic_cubit_test
