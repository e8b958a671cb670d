#pragma once

// The demo service as the program meets it when it is run: the member's account, notifications
// and home feed, and an empty answer for whatever else the program asks.

#include <optional>

#include "e2e_support.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/notification_routes.h"

namespace e2e {

class StudentRoadService : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    member_account_routes::install(service_);
    notification_routes::install(service_);
    home_feed_routes::install(service_);
    probes_.setFallback(
        [](const RecordedRequest&) { return std::optional<FakeReply>(FakeReply::text(200, "", "text/plain")); });
  }
};

}  // namespace e2e
