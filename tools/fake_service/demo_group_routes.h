#pragma once

// The demo service's groups, kept in memory for as long as it runs: 56 groups (open and closed,
// with and without institution, picture, admin and archive point; groups 1 and 2 carry the
// comment threads the comment routes seed), the directory a page at a time with keyword, school
// and the five sorts plus a featured list, one group's details with member and gallery pages
// that carry next links (the same details with `members_page` or `images_page`), creating a group
// and joining one with the member's `share_contact` choice (an open group, and every tenth group,
// closed but not strict, takes the demo member at once; another closed one records the
// application). The caller is known by the bearer token.

#include <memory>
#include <string>

#include "support/fake_service.h"

class DemoGroupRoutes {
 public:
  static constexpr int kGroupCount = 56;

  // Installs the routes on `service`; the handlers share the groups and stay valid after this
  // object is gone.
  explicit DemoGroupRoutes(FakeService& service);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
