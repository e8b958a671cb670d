// What a case leaves running and the next case's service: the work ends as its case ends, so the next
// case's service hears only that case's own requests.

#include <gtest/gtest.h>

#include <memory>

#include "core/apis/service_address.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/network/http_client.h"
#include "support/await.h"
#include "support/case_drain.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

namespace case_leftovers_test {

// A holder's last check, as a question bank run ends with one: a read of the local bank, then a count
// from the service at the address in force by then.
QCoro::Task<> readThenCount(std::shared_ptr<DatabaseConnection> connection) {
  co_await runOnWorker<int>(connection, [](SqlExecutor&) { return 1; });
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/updated_question/count")));
  co_await HttpClient::shared().send(std::move(request));
}

TEST(CaseDrain, WorkACaseLeftEndsWithItAndNeverReachesTheNextCasesService) {
  TestDir dir;
  std::shared_ptr<DatabaseConnection> connection = connect(dir.filePath(QStringLiteral("bank.db")));
  {
    // The first case ends, its service and address with it, while its check still reads.
    FakeService first;
    ServiceAddress::Override address(QString::fromStdString(first.baseUrl()));
    [[maybe_unused]] QCoro::Task<> leftover = readThenCount(connection);
  }
  CaseDrain().OnTestEnd(*::testing::UnitTest::GetInstance()->current_test_info());

  // The next case asks its own service once.
  FakeService second;
  second.on("GET", "/api/pages/privacy-policy", FakeReply::json(200, R"({"status":1,"data":{}})"));
  ServiceAddress::Override address(QString::fromStdString(second.baseUrl()));
  const HttpReply reply = awaitTask(
      HttpClient::shared().send(HttpRequest::get(ServiceAddress::api(QStringLiteral("/pages/privacy-policy")))));
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(finishPendingWork(std::chrono::seconds(10)));
  std::string heard;
  for (const RecordedRequest& request : second.requests()) heard += request.target + "\n";
  EXPECT_EQ(second.requestCount(), 1u) << heard;
}

}  // namespace case_leftovers_test
