#pragma once

// The demo home feed, GET "/api/desktop-home-feeds": six project materials and six post-UTME
// booklets of the demo store, four suggested groups and the store's video lessons. A `keyword`
// (the member's id) turns the selection, so a member sees other suggestions than a guest.

#include "support/fake_service.h"

namespace home_feed_routes {

inline const std::string kPath = "/api/desktop-home-feeds";

void install(FakeService& service);

}  // namespace home_feed_routes
