// The start-up data list and profile bundles through the real remote source, store and
// repository, over HTTP against the fake service.
#include <gtest/gtest.h>

#include <qcorosignal.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <coroutine>
#include <functional>
#include <stdexcept>

#include "app_data_fixture.h"
#include "core/common/app_data/app_data_at.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/network/remote_call.h"
#include "support/await.h"

namespace app_data_repository_test {

QStringList values(const QList<AppData>& entries) {
  QStringList out;
  for (const AppData& entry : entries) out << entry.value;
  return out;
}

// Reads the local source directly, so that looking at the store sends no request and leaves the
// request count as it was.
QStringList storedValues(AppDataFixture& f) {
  QStringList out;
  for (const AppDataModel& entry : awaitTask(f.local->loadData())) out << entry.value;
  return out;
}

// One start of the app: the state of network, service and store before the call, and what must be
// seen after it. When firstValue is set the load must succeed and failure is not looked at; when
// it is empty the failure text must match.
struct AppDataRow {
  const char* name;
  bool online;         // the reachability probes answer
  bool serviceUp;      // the service answers at all
  const char* stored;  // first value of a list stored by an earlier start, or none
  // A status other than 200 makes the reply go out as plain text instead of JSON.
  int status;
  std::string reply;
  // Expected: the first entry's value, or the failure text.
  std::optional<QString> firstValue;
  QString failure;
  bool asked;                          // the service received the request
  std::optional<QString> storedAfter;  // first stored value afterwards (none: nothing stored)
};

// The rows fix these rules: offline, a stored list is served without a request; online, the
// service is asked even when a list is stored; a failed load leaves the stored list alone. For
// example, "stored" gives way to "fresh" after a good reply but survives the "Maintenance"
// refusal.
TEST(AppDataRepository, GetAppDataServesFetchesAndStores) {
  // The text for failures that bring no message of their own. It is compared letter by letter.
  const QString oops = QStringLiteral("Opps, something went wrong");
  const std::vector<AppDataRow> rows{
      {"first start without a network", false, false, nullptr, 200, appDataReply(), {}, oops, false, {}},
      {"later start without a network serves the stored list",
       false,
       true,
       "stored",
       200,
       appDataReply("fresh"),
       QStringLiteral("stored"),
       {},
       false,
       QStringLiteral("stored")},
      {"online with a list stored asks and replaces it",
       true,
       true,
       "stored",
       200,
       appDataReply("fresh"),
       QStringLiteral("fresh"),
       {},
       true,
       QStringLiteral("fresh")},
      {"online, nothing stored",
       true,
       true,
       nullptr,
       200,
       appDataReply("fresh"),
       QStringLiteral("fresh"),
       {},
       true,
       QStringLiteral("fresh")},
      {"refused with a message",
       true,
       true,
       "stored",
       200,
       R"({"status":0,"message":"Maintenance"})",
       {},
       QStringLiteral("Maintenance"),
       true,
       QStringLiteral("stored")},
      {"refused without a message", true, true, nullptr, 200, R"({"status":0})", {}, oops, true, {}},
      {"an entry without id fails the whole reply",
       true,
       true,
       nullptr,
       200,
       R"({"status":1,"data":[{"id":1,"value":"a"},{"value":"b"}]})",
       {},
       oops,
       true,
       {}},
      {"a mistyped value fails",
       true,
       true,
       nullptr,
       200,
       R"({"status":1,"data":[{"id":1,"value":5}]})",
       {},
       oops,
       true,
       {}},
      {"data that is no list fails", true, true, nullptr, 200, R"({"status":1,"data":{"id":1}})", {}, oops, true, {}},
      {"an HTML page fails", true, true, nullptr, 500, "<html>down</html>", {}, oops, true, {}},
      {"online but the service is unreachable: no offline text",
       true,
       false,
       nullptr,
       200,
       appDataReply(),
       {},
       oops,
       false,
       {}},
  };
  for (const AppDataRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh fixture for each row keeps stored lists and request counts from carrying over.
    AppDataFixture f;
    f.online = row.online;
    if (row.stored) {
      AppDataModel entry;
      entry.id = 1;
      entry.value = QString::fromLatin1(row.stored);
      // Seeds through the local source the repository will use, so the entry is stored in the form
      // the repository reads. It has to finish before getAppData looks.
      awaitTask(f.local->uploadLocalAppData({entry}));
    }
    f.service.on("GET", "/api/app/app_data",
                 row.status == 200 ? FakeReply::json(200, row.reply) : FakeReply::text(row.status, row.reply));
    // The probes and the service fail independently. With the probes up and the service down, the
    // row expects the general failure text and no recorded request.
    if (!row.serviceUp) f.serviceDown();

    // The temporary repository lives until the end of this statement, which covers the whole wait.
    const Result<QList<AppData>> result = awaitTask(f.repository()->getAppData());

    if (row.firstValue) {
      // The list may be read only once this holds. A failed ASSERT leaves the whole test, so the
      // remaining rows are not run.
      ASSERT_TRUE(result.has_value()) << result.error().message.toStdString();
      ASSERT_FALSE(result->isEmpty());
      EXPECT_EQ(result->front().value, *row.firstValue);
    } else {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error().message, row.failure);
    }
    // Catches a request made while offline as well as a second one made while online.
    EXPECT_EQ(f.service.requestCount(), row.asked ? 1u : 0u);
    // getAppData does not wait for its write, so these rows also rely on the memory store having
    // finished it by now.
    const QStringList stored = storedValues(f);
    if (row.storedAfter) {
      ASSERT_FALSE(stored.isEmpty());
      EXPECT_EQ(stored.front(), *row.storedAfter);
    } else {
      EXPECT_TRUE(stored.isEmpty());
    }
  }
}

TEST(AppDataRepository, GetDataAsksForTheMobileListWithoutHeadersAndKeepsTheOrder) {
  AppDataFixture f;
  f.service.on("GET", "/api/app/app_data", FakeReply::json(200, appDataReply("0801")));
  const auto result = awaitTask(f.repository()->getAppData());
  ASSERT_TRUE(result.has_value());
  // Both values in the order sent: callers pick entries by position, so a reordered list would
  // hand them the wrong ones.
  EXPECT_EQ(values(*result), (QStringList{"0801", "support@example.com"}));
  EXPECT_EQ((*result)[1].fieldType, "email");
  const auto requests = f.service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].queryValue("device_type"), "mobile");
  // No token goes out with this request.
  EXPECT_FALSE(requests[0].header("Authorization").has_value());
  // The stored copy is the list as the service sent it, entry by entry.
  EXPECT_EQ(f.preferences->getStringList(AppDataLocalDataSource::kAppData)->size(), 2);
}

// A store whose write stays pending until the test lets it go, or fails.
class StuckStore : public AppDataLocalDataSourceImpl {
 public:
  using AppDataLocalDataSourceImpl::AppDataLocalDataSourceImpl;
  // When true, the write throws instead of waiting.
  bool fail = false;
  // Counted before either outcome, so it shows that a write was attempted even if it failed or
  // never ended.
  int writes = 0;
  // The co_await makes this a coroutine, so the exception ends up in the returned task and comes
  // out where that task is awaited, not at the call.
  QCoro::Task<> uploadLocalAppData(QList<AppDataModel>) override {
    ++writes;
    if (fail) throw std::runtime_error("disk full");
    co_await Hold{*this};
  }
  // Ends the pending write, so that nothing is left waiting when the test ends.
  void letGo() {
    // The handle is cleared before resuming, so a second call does nothing. Nor does a call after
    // a failed write, which never got as far as setting the handle.
    if (pending_) std::exchange(pending_, {}).resume();
  }

 private:
  // The awaiter behind the pending write: it always suspends and leaves the coroutine's handle
  // with the store, so only letGo continues it.
  struct Hold {
    StuckStore& store;
    bool await_ready() const { return false; }
    // There is room for one handle: a second pending write would overwrite the first, which could
    // then never be resumed.
    void await_suspend(std::coroutine_handle<> waiting) { store.pending_ = waiting; }
    void await_resume() const {}
  };
  // Empty while no write is waiting.
  std::coroutine_handle<> pending_;
};

TEST(AppDataRepository, TheFetchedListDoesNotWaitForItsWrite) {
  // Both outcomes must leave the result untouched: a write that hangs must not delay it, and one
  // that throws must not turn it into a failure.
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "the write fails" : "the write never finishes");
    AppDataFixture f;
    f.service.on("GET", "/api/app/app_data", FakeReply::json(200, appDataReply("fresh")));
    auto store = std::make_shared<StuckStore>(f.preferences);
    store->fail = fail;
    // Built by hand because the fixture's repository() always uses its own local source, not this
    // store.
    AppDataRepositoryImpl repository(std::make_shared<AppDataRemoteDataSourceImpl>(), f.checker(), store);
    // A repository that awaited its write would get no further here in the first pass, since letGo
    // is called only after the result is in.
    const auto result = awaitTask(repository.getAppData());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->front().value, "fresh");
    EXPECT_EQ(store->writes, 1);
    // Has to run while the store and the repository still exist, because the resumed write returns
    // into them.
    store->letGo();
  }
}

TEST(AppDataRepository, ReadsEntriesByPositionOnlyWithinTheList) {
  QList<AppData> entries;
  // Seven entries, v0 to v6, fill positions 0 to 6. The contact phones at 5 and the support email
  // at 6 are therefore found, while the two instruction positions lie past the end and give
  // nothing, as does -1.
  for (qint64 id = 0; id < 7; ++id) entries.push_back(AppData{id, QStringLiteral("v%1").arg(id), {}});
  const struct {
    qsizetype position;
    std::optional<QString> value;
  } rows[] = {{0, "v0"},
              {app_data_position::contactPhones, "v5"},
              {app_data_position::supportEmail, "v6"},
              {app_data_position::bankTransferInstruction, {}},
              {app_data_position::rechargeCardInstruction, {}},
              {-1, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.position);
    const auto entry = appDataAt(entries, row.position);
    EXPECT_EQ(entry ? std::optional<QString>(entry->value) : std::nullopt, row.value);
  }
}

// One change to the good profile reply, and what the load then gives.
struct ProfileRow {
  const char* name;
  // Receives the whole reply by reference, so it can alter one key or replace everything, as the
  // refused rows do.
  std::function<void(Json&)> change;
  // The failure text, or none for a load that succeeds and passes `check`.
  std::optional<QString> failure;
  // May be left empty when it is enough that the load succeeds.
  std::function<void(const Profile&)> check;
};

// Each row edits a fresh copy of the good reply and loads it once. A missing or mistyped required
// part fails the whole load with the general text, and only a refusal that carries a message shows
// its own.
TEST(AppDataRepository, GetProfileReadsTheBundleOrFailsWithItsText) {
  const QString unexpected = QStringLiteral("Unexpected Error");
  // The explicit reference return matters: without it the lambda would return a copy, and the
  // edits made by the rows would be lost.
  auto user = [](Json& r) -> Json& { return r["data"]["user"]; };
  const std::vector<ProfileRow> rows{
      {"the good reply",
       [](Json&) {},
       {},
       [](const Profile& p) {
         EXPECT_EQ(p.user.id, 7);
         EXPECT_EQ(p.user.firstName, "Ada");
         // The reply sends an object here; only its title is kept.
         EXPECT_EQ(p.user.institution, "University of Lagos");
         EXPECT_TRUE(p.user.enableZrv);
         EXPECT_FALSE(p.user.isScammer);
         EXPECT_EQ(p.user.isAdmin, false);
         EXPECT_EQ(p.user.aboutMe, std::nullopt);
         // A failed ASSERT returns from this lambda only, so the member checks below are skipped
         // while the later rows still run.
         ASSERT_TRUE(p.user.member.has_value());
         EXPECT_EQ(p.user.member->id, 9);
         // The inner member record of the reply has no dob, and that is no error.
         EXPECT_EQ(p.user.member->dob, std::nullopt);
         // Option keys arrive as text, and here "1" becomes the number 1.
         EXPECT_EQ(p.schoolingStatuses, (QList<SchoolingStatus>{{1, "Secondary school"}, {2, "University"}}));
         EXPECT_EQ(p.relationshipInterests, (QList<RelationshipInterest>{{1, "Friendship"}, {2, "Study partner"}}));
         EXPECT_EQ(p.relationshipStatuses, (QList<RelationshipStatus>{{"single", "Single"}, {"married", "Married"}}));
         EXPECT_EQ(p.follower, 12);
         EXPECT_EQ(p.following, 5);
         EXPECT_FALSE(p.relationship);
       }},
      {"options keep the service's order, not the key order",
       [](Json& r) { r["data"]["schooling_statuses"] = Json::parse(R"({"9": "Z", "1": "A"})"); },
       {},
       [](const Profile& p) {
         EXPECT_EQ(p.schoolingStatuses, (QList<SchoolingStatus>{{9, "Z"}, {1, "A"}}));
       }},
      {"a schooling key that is no number",
       [](Json& r) { r["data"]["schooling_statuses"] = Json::parse(R"({"abc": "Other"})"); },
       unexpected,
       {}},
      {"a relationship-interest key that is no number",
       [](Json& r) { r["data"]["relationship_interests"] = Json::parse(R"({"1a": "Other"})"); },
       unexpected,
       {}},
      {"the same key among relationship statuses is a text id",
       [](Json& r) { r["data"]["relationship_statuses"] = Json::parse(R"({"abc": "Other"})"); },
       {},
       [](const Profile& p) {
         // Relationship statuses keep their key as text, so the key that fails among the schooling
         // statuses is accepted here.
         EXPECT_EQ(p.relationshipStatuses, (QList<RelationshipStatus>{{"abc", "Other"}}));
       }},
      {"an option name that is no text", [](Json& r) { r["data"]["schooling_statuses"]["3"] = 3; }, unexpected, {}},
      {"no follower", [](Json& r) { r["data"].erase("follower"); }, unexpected, {}},
      {"relationship null", [](Json& r) { r["data"]["relationship"] = nullptr; }, unexpected, {}},
      {"current_year null is fine", [](Json& r) { r["data"]["current_year"] = nullptr; }, {}, {}},
      {"current_year a number", [](Json& r) { r["data"]["current_year"] = 2024; }, unexpected, {}},
      {"no user", [](Json& r) { r["data"].erase("user"); }, unexpected, {}},
      {"enable_zrv true reads as false",
       [user](Json& r) { user(r)["enable_zrv"] = true; },
       {},
       [](const Profile& p) { EXPECT_FALSE(p.user.enableZrv); }},
      {"enable_zrv 2 reads as false",
       [user](Json& r) { user(r)["enable_zrv"] = 2; },
       {},
       [](const Profile& p) { EXPECT_FALSE(p.user.enableZrv); }},
      {"institution absent",
       [user](Json& r) { user(r).erase("institution"); },
       {},
       [](const Profile& p) { EXPECT_EQ(p.user.institution, "--"); }},
      {"institution null",
       [user](Json& r) { user(r)["institution"] = nullptr; },
       {},
       [](const Profile& p) { EXPECT_EQ(p.user.institution, "--"); }},
      {"defaults of the member record",
       [user](Json& r) {
         // Three kinds of gap in one reply: a missing number becomes 0, a null text becomes empty,
         // and a missing member record stays absent.
         user(r).erase("schooling_status_id");
         user(r)["relationship_status"] = nullptr;
         user(r).erase("member");
       },
       {},
       [](const Profile& p) {
         EXPECT_EQ(p.user.schoolingStatusId, 0);
         EXPECT_EQ(p.user.relationshipStatus, "");
         EXPECT_EQ(p.user.member, std::nullopt);
       }},
      {"a mistyped member value", [user](Json& r) { user(r)["dob"] = "2000-01-01"; }, unexpected, {}},
      {"a mistyped inner member value", [user](Json& r) { user(r)["member"]["dept"] = 4; }, unexpected, {}},
      {"refused with a message",
       [](Json& r) { r = Json::parse(R"({"status":0,"message":"No such member"})"); },
       QStringLiteral("No such member"),
       {}},
      {"refused without a message", [](Json& r) { r = Json::parse(R"({"status":0})"); }, unexpected, {}},
  };
  for (const ProfileRow& row : rows) {
    SCOPED_TRACE(row.name);
    AppDataFixture f;
    Json reply = profileReply();
    // The change must come before the reply is dumped, since the service is given finished text.
    row.change(reply);
    f.service.on("GET", "/api/members/v2/profile", FakeReply::json(200, reply.dump()));
    const Result<Profile> result = awaitTask(f.repository()->getProfile(7, std::nullopt));
    if (row.failure) {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error().message, *row.failure);
    } else {
      ASSERT_TRUE(result.has_value()) << result.error().message.toStdString();
      // Calling an empty std::function would throw, so rows without a check stop at the successful
      // load.
      if (row.check) row.check(*result);
    }
  }
}

TEST(AppDataRepository, GetProfileSendsTheViewerOnlyWhenGivenWithTheirTokenAndNeedsTheNetwork) {
  AppDataFixture f;
  // The token source is set for the whole process, not for this fixture.
  setTokenSource([]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok-3"); });
  struct Unset {
    // Clearing the source in a destructor also covers an ASSERT that leaves the test early;
    // otherwise tok-3 would reach later tests.
    ~Unset() { setTokenSource({}); }
  } unset;
  f.service.on("GET", "/api/members/v2/profile", FakeReply::json(200, profileReply().dump()));
  // The two loads differ only in the viewer: none first, then member 3. The requests are compared
  // in this order below.
  ASSERT_TRUE(awaitTask(f.repository()->getProfile(7, std::nullopt)).has_value());
  ASSERT_TRUE(awaitTask(f.repository()->getProfile(7, 3)).has_value());
  const auto requests = f.service.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].queryValue("user_id"), "7");
  // Without a viewer the parameter is missing, not empty.
  EXPECT_FALSE(requests[0].queryValue("auth_id").has_value());
  EXPECT_EQ(requests[1].queryValue("auth_id"), "3");
  // The viewer named by auth_id proves who they are.
  EXPECT_EQ(requests[1].header("Authorization"), "Bearer tok-3");
  EXPECT_EQ(requests[1].header("Accept"), "application/json");

  // Unlike the app data list, a profile has no stored copy to fall back on here, so being offline
  // fails at once with its own text.
  f.online = false;
  const auto offline = awaitTask(f.repository()->getProfile(7, std::nullopt));
  ASSERT_FALSE(offline.has_value());
  EXPECT_EQ(offline.error().message, "No internet connection");
  // Still the two requests from before: the offline call never reached the service.
  EXPECT_EQ(f.service.requestCount(), 2u);

  // Connected as far as the probes tell, but the service cannot be reached.
  f.online = true;
  f.serviceDown();
  const auto unreachable = awaitTask(f.repository()->getProfile(7, std::nullopt));
  ASSERT_FALSE(unreachable.has_value());
  // The offline text belongs to failed probes only; an unreachable service gives the general one.
  EXPECT_EQ(unreachable.error().message, "Unexpected Error");
}

TEST(ProfileRecords, WriteTheirJson) {
  // The record is read from the data part, not from the whole reply.
  const Profile profile = Profile::fromJson(profileReply()["data"]);
  const Json user = profile.user.toJson();
  EXPECT_FALSE(user.contains("institution"));
  // Read from the number 1 but written as true, which is why reading it back below does not give
  // the same flag.
  EXPECT_EQ(user["enable_zrv"], true);
  EXPECT_EQ(user["is_scammer"], false);
  EXPECT_EQ(user["about_me"], nullptr);
  EXPECT_EQ(user["member"]["id"], 9);
  EXPECT_EQ(user["member"]["enable_zrv"], true);
  // A value that was absent is written as null; the key is not dropped.
  EXPECT_EQ(user["member"]["dept"], nullptr);
  // Read back, the record is the same but for the institution, which it does not write, and
  // the flags: written as true, they read as false, since only the number 1 reads as true.
  FullUserModel again = FullUserModel::fromJson(user);
  // The default for a missing institution, since toJson leaves that key out.
  EXPECT_EQ(again.institution, "--");
  EXPECT_FALSE(again.enableZrv);
  EXPECT_FALSE(again.member->enableZrv);
  again.institution = profile.user.institution;
  // Puts back the flags that were 1 in the reply. The scammer flag needs no repair, because false
  // reads as false either way.
  again.enableZrv = again.enabled = again.verified = true;
  again.member->enableZrv = true;
  // With those differences repaired the whole records are compared, so a further field lost on the
  // way would show here.
  EXPECT_EQ(again, profile.user);
  // The numeric id 1 is written as the text "1", the form the keys have in the service's reply.
  EXPECT_EQ(profile.schoolingStatuses[0].toJson(), Json::parse(R"({"id":"1","name":"Secondary school"})"));
  EXPECT_EQ(profile.relationshipStatuses[0].toJson(), Json::parse(R"({"id":"single","name":"Single"})"));
  EXPECT_EQ(profile.relationshipInterests[1].toJson(), Json::parse(R"({"id":"2","name":"Study partner"})"));
}

// The local demo service's replies for these two endpoints read as the app reads them.
TEST(AppDataDemoReplies, ReadCleanly) {
  // A relative __FILE__ is relative to the build folder, where the compiler ran.
  const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
  // QFileInfo ignores the build folder when __FILE__ is already absolute, so both forms lead to
  // this source file's folder.
  const QDir here = QFileInfo(build, QStringLiteral(__FILE__)).absoluteDir();
  // Four levels up from tests/core/common/app_data is the project root, so moving this file means
  // changing the path.
  const QDir data(here.filePath(QStringLiteral("../../../../tools/fake_service/data/GET/api")));
  auto read = [&data](const char* path) {
    QFile file(data.filePath(QString::fromLatin1(path)));
    // EXPECT is used because ASSERT cannot stand in a lambda that returns a value.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return Json::parse(file.readAll().toStdString());
  };
  const Json appData = read("app/app_data.json");
  QList<AppData> entries;
  // Goes through the app's own reader, so a demo entry without an id or with a mistyped value
  // fails here too.
  for (const Json& entry : appData["data"]) entries.push_back(AppDataModel::fromJson(entry));
  for (qsizetype position : {app_data_position::bankAccounts, app_data_position::contactPhones}) {
    ASSERT_TRUE(appDataAt(entries, position).has_value());
    // These two values are text that itself holds a JSON list, hence the second parse.
    EXPECT_TRUE(Json::parse(appDataAt(entries, position)->value.toStdString()).is_array());
  }
  EXPECT_TRUE(appDataAt(entries, app_data_position::supportEmail)->value.contains('@'));
  // Both instruction texts must carry the {{order_code}} marker literally.
  EXPECT_TRUE(appDataAt(entries, app_data_position::bankTransferInstruction)->value.contains("{{order_code}}"));
  EXPECT_TRUE(appDataAt(entries, app_data_position::rechargeCardInstruction)->value.contains("{{order_code}}"));

  const Profile profile = Profile::fromJson(read("members/v2/profile.json")["data"]);
  // Goes a step past parsing: the loaded profile has to yield the name of the school status, not
  // its number.
  EXPECT_EQ(AppUserProfile{profile}.schoolStatus(), "University");
}

}  // namespace app_data_repository_test
