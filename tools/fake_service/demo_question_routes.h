#pragma once

// The demo service's community questions, kept in memory for as long as it runs: 36 school based
// questions tied to institutions and 36 academic based ones tied to subjects (some unanswered,
// some asked by the demo member), the list of one kind with title search, the item and question
// type filters and the filter lists, the own list by "user_id", and posting: with "find_match"
// "1" the questions of the same kind that share a word of the title come back instead, else the
// question is stored. Posting needs the demo member's bearer token.

#include <memory>
#include <string>

#include "support/fake_service.h"

class DemoQuestionRoutes {
 public:
  static constexpr int kQuestionsPerKind = 36;
  static inline const std::string kListPath = "/api/questions/v2";
  static inline const std::string kOwnListPath = "/api/questions/user_questions";
  static inline const std::string kStorePath = "/api/questions/v2/store";

  // Installs the routes on `service`; the handlers share the questions and stay valid after this
  // object is gone.
  explicit DemoQuestionRoutes(FakeService& service);

  // How many answers demo question `questionId` has; its answer thread (kind "question" of the
  // comment routes) holds as many.
  static int answerCount(long long questionId);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
