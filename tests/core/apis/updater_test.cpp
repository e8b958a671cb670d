/*
 * Checks the updater against a local fake service whose reply to the version request differs from
 * case to case. The up-to-date check turns a failure into a yes, while the direct fetch of the
 * latest version throws it. A case registers the reply, points ServiceAddress at the service for
 * the length of a scope, and awaits the call inside that scope.
 */
#include "core/apis/updater.h"

#include <gtest/gtest.h>

#include "core/apis/service_address.h"
#include "core/error/server_exception.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/fake_service.h"

namespace updater_test {

struct UpdaterRow {
  const char* name;
  std::optional<FakeReply> reply;  // none: the service cannot be reached
  bool upToDate;
};

TEST(Updater, IsUpToDateOnlyOnTheExactVersionOrWhenTheCheckFails) {
  auto versions = [](const char* windows) {
    // Only the windows value varies; a check that read android or ios would see 9.9.9 and fail the
    // "same" row.
    return FakeReply::json(
        200, std::string(R"({"status":1,"data":{"android":"9.9.9","ios":"9.9.9","windows":")") + windows + R"("}})");
  };
  const UpdaterRow rows[] = {
      {"newer", versions("5.1.1"), false},
      {"older", versions("5.0.9"), false},
      {"same", versions("5.1.0"), true},
      {"sameWithSuffix", versions("5.1.0 "), false},
      {"refused", FakeReply::json(200, R"({"status":0,"message":"Maintenance"})"), true},
      {"notJson", FakeReply::text(502, "<html>Bad gateway</html>"), true},
      {"unreachable", std::nullopt, true},
  };
  for (const UpdaterRow& row : rows) {
    SCOPED_TRACE(row.name);
    FakeService service;
    if (row.reply) service.on("GET", "/api/app/versions", *row.reply);
    const std::string host = row.reply ? service.baseUrl() : "http://127.0.0.1:" + std::to_string(closedPort());
    ServiceAddress::Override address(QString::fromStdString(host));
    EXPECT_EQ(awaitTask(Updater().isUpToDate()), row.upToDate);
    if (row.reply) {
      // The count must hold first, because the next line indexes the first request.
      ASSERT_EQ(service.requestCount(), 1u);
      EXPECT_FALSE(service.requests()[0].header("Authorization").has_value());
    }
  }
}

TEST(Updater, LatestVersionPassesFailuresOn) {
  FakeService service;
  service.on("GET", "/api/app/versions", FakeReply::json(200, R"({"status":0,"message":"Maintenance"})"));
  ServiceAddress::Override address(QString::fromStdString(service.baseUrl()));
  try {
    (void)awaitTask(Updater().getLatestVersion());
    // Reached only when nothing was thrown, so a silent success cannot pass.
    FAIL() << "expected a failure";
  } catch (const ServerException& e) {
    EXPECT_EQ(e.message, "Maintenance");
  }
}

}  // namespace updater_test
