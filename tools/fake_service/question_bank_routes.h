#pragma once

// The question-bank endpoints of the fake service over an in-memory bank: paged question and
// passage lists with from_id / update_date filters, the count endpoints (a plain number), the
// starter set (years 2000-2002), the topic list, one topic's note and the subject list.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/fake_service.h"

// A bank of service question objects and passages (the service's JSON forms).
struct DemoQuestionBank {
  std::vector<nlohmann::ordered_json> questions;  // question objects, ascending "id"
  std::vector<nlohmann::ordered_json> passages;   // {"id", "content", "update_date"}, ascending "id"
  std::vector<nlohmann::ordered_json> topics;     // topic objects with their note in "content"
  std::vector<nlohmann::ordered_json> subjects;   // subject objects
};

// The bank written for the demo service: <folder>/questions/*.json (arrays of question
// objects), <folder>/passages.json, and the optional <folder>/topics.json and
// <folder>/subjects.json. Throws std::runtime_error on an unreadable file or a repeated id.
DemoQuestionBank loadDemoQuestionBank(const std::string& folder);
// A synthetic bank of realistic length for benchmarks and load tests; the same seed gives the
// same bank.
DemoQuestionBank synthesiseQuestionBank(int questionCount, int passageCount, unsigned seed = 1);

// Serves the question-bank endpoints on a fake service. The bank can be replaced while serving;
// the installed handlers stay valid after this object is gone.
class QuestionBankRoutes {
 public:
  // Installs a handler on `service` for each endpoint (FakeService::handle).
  QuestionBankRoutes(FakeService& service, DemoQuestionBank bank);

  // Replaces the bank served; topics new to this bank get their note route on the service.
  void setBank(DemoQuestionBank bank);
  // The reply to one request, for tests that wrap the handler (to drop one page, say).
  FakeReply reply(const RecordedRequest& request) const;
  // Whether this request is one of the routes served here.
  static bool handles(const RecordedRequest& request);

 private:
  struct State;
  void installTopicRoutes();

  FakeService& service_;
  std::shared_ptr<State> state_;
};
