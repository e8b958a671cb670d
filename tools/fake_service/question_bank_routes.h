#pragma once

// The question-bank endpoints of the fake service over an in-memory bank: paged question and
// passage lists with from_id / update_date filters, the count endpoints (a plain number), the
// starter set (years 2000-2002) and the topic list.

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_service.h"

// A bank of service question objects and passages (the service's JSON forms).
struct DemoQuestionBank {
  std::vector<nlohmann::ordered_json> questions;  // question objects, ascending "id"
  std::vector<nlohmann::ordered_json> passages;   // {"id", "content", "update_date"}
};

// The bank written for the demo service: <folder>/questions/*.json and <folder>/passages.json.
DemoQuestionBank loadDemoQuestionBank(const std::string& folder);
// A synthetic bank of realistic length for benchmarks and load tests; the same seed gives the
// same bank.
DemoQuestionBank synthesiseQuestionBank(int questionCount, int passageCount, unsigned seed = 1);

// Serves the question-bank endpoints on a fake service. The bank can be replaced while serving.
class QuestionBankRoutes {
 public:
  // Installs a handler on `service` for each endpoint (FakeService::handle).
  QuestionBankRoutes(FakeService& service, DemoQuestionBank bank);

  void setBank(DemoQuestionBank bank);
  // The reply to one request, for tests that wrap the handler (to drop one page, say).
  FakeReply reply(const RecordedRequest& request) const;
  // Whether this request is one of the routes served here.
  static bool handles(const RecordedRequest& request);

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const DemoQuestionBank> bank_;
};
