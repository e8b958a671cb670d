// The service call over real HTTP against the fake service: what goes out, and which text
// every kind of failure leaves the data source with.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "customization_fixture.h"

namespace app_customization_remote_data_source_test {

// Awaits a call that is expected to fail and hands back its message for comparison. The status
// must be 400 whatever went wrong, even where the service answered 200 or 500 or could not be
// reached. An exception of another type is not caught, so it fails the calling test.
QString failureOf(QCoro::Task<AppCustomizationModel> task) {
  try {
    awaitTask(std::move(task));
  } catch (const ServerException& e) {
    EXPECT_EQ(e.statusCode, 400);
    return e.message;
  }
  // FAIL() would return from the function without a value, which does not compile in one that
  // returns a QString; ADD_FAILURE records the failure and lets it go on.
  ADD_FAILURE() << "the call succeeded";
  return {};
}

TEST(AppCustomizationRemoteDataSource, AsksWithoutTokenOrBodyAndReadsCustomSettings) {
  CustomizationFixture f;
  f.serve(customSettings("Kelvora CBT"));
  AppCustomizationRemoteDataSourceImpl remote;
  const AppCustomizationModel model = awaitTask(remote.getCustomization());
  EXPECT_EQ(model.appName, "Kelvora CBT");
  EXPECT_EQ(model.disabledFeatures, (QList<int>{33, 38}));
  const auto requests = f.service.requests();
  // The fatal check stops the test before requests[0] could index an empty list.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, kStartUpData);
  EXPECT_TRUE(requests[0].query.empty());
  EXPECT_TRUE(requests[0].body.empty());
  EXPECT_FALSE(requests[0].header("Authorization").has_value());
}

struct FailureRow {
  const char* name;
  int status;
  std::string body;
  QString failure;
};

// Only a refusal that carries a message shows the service's own words. Replies that parse but lack
// a usable custom_settings, bodies that are no JSON and server errors all end in the same general
// text.
TEST(AppCustomizationRemoteDataSource, FailuresBecomeTheServiceMessageOrOops) {
  Json numberElement = customSettings();
  numberElement["disabled_features"] = "[33]";
  Json noEmails = customSettings();
  noEmails.erase("emails");
  const std::vector<FailureRow> rows{
      {"refused with its own message", 200, R"({"status":0,"message":"Not today"})", QStringLiteral("Not today")},
      {"refused without a message", 200, R"({"status":0})", kOops},
      {"a disabled feature written as a number", 200, startUpReply(numberElement), kOops},
      {"no e-mails", 200, startUpReply(noEmails), kOops},
      {"custom_settings null", 200, R"({"status":1,"data":{"custom_settings":null}})", kOops},
      {"custom_settings a list", 200, R"({"status":1,"data":{"custom_settings":[]}})", kOops},
      {"no data", 200, R"({"status":1})", kOops},
      {"a body that is no JSON", 200, "<html>hello</html>", kOops},
      {"a server error page", 500, "<html>down</html>", kOops},
  };
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(row.name);
    CustomizationFixture f;
    // The body goes out as raw text under a JSON content type, so the client meets HTML where it
    // was promised JSON.
    f.service.on("GET", kStartUpData, FakeReply::text(row.status, row.body, "application/json"));
    AppCustomizationRemoteDataSourceImpl remote;
    EXPECT_EQ(failureOf(remote.getCustomization()), row.failure);
  }
}

TEST(AppCustomizationRemoteDataSource, ADeadNetworkIsOopsToo) {
  CustomizationFixture f;
  f.serviceDown();
  AppCustomizationRemoteDataSourceImpl remote;
  EXPECT_EQ(failureOf(remote.getCustomization()), kOops);
}

// The local demo service's reply reads as the app reads it.
TEST(AppCustomizationDemoReply, ReadsCleanly) {
  // A relative __FILE__ is relative to the build folder, where the compiler ran.
  const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
  // QFileInfo ignores the build folder when __FILE__ is already absolute, so both kinds of path
  // work. The relative case relies on the test program sitting one level below the build folder.
  const QDir here = QFileInfo(build, QStringLiteral(__FILE__)).absoluteDir();
  // Three levels up from tests/features/customization is the project root, so moving this test
  // file means changing the path.
  QFile file(here.filePath(QStringLiteral("../../../tools/fake_service/data/GET/api/members/start_up_data.json")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  CustomizationFixture f;
  f.service.on("GET", kStartUpData, FakeReply::json(200, file.readAll().toStdString()));
  AppCustomizationRemoteDataSourceImpl remote;
  const AppCustomizationModel model = awaitTask(remote.getCustomization());
  // Checking for non-empty values leaves the demo data free to change; what matters is that it
  // reads without throwing.
  EXPECT_FALSE(model.appName.isEmpty());
  EXPECT_FALSE(model.disabledFeatures.isEmpty());
  EXPECT_FALSE(model.emails.isEmpty());
  EXPECT_FALSE(model.phones.isEmpty());
}

}  // namespace app_customization_remote_data_source_test
