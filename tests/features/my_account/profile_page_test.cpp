// The profile page: what it shows for each state of the profile holder, the rows' fallbacks, the
// member's own profile only, and the editing page its buttons open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "account_area_rig.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/info/info_list.h"
#include "core/common/widgets/info/section_header.h"
#include "core/common/widgets/rounded_button.h"
#include "core/state/start_detached.h"
#include "core/theme/app_theme.h"
#include "core/utils/date_utils.h"
#include "features/my_account/presentation/pages/profile_edit_page.h"
#include "features/my_account/presentation/pages/profile_page.h"
#include "support/app_palette_guard.h"

namespace profile_page_test {

// The demo member's profile (70) with the fields a case changes.
Profile adaProfile() {
  Profile profile;
  profile.user.userId = 70;
  profile.user.firstName = QStringLiteral("Ada");
  profile.user.lastName = QStringLiteral("Obi");
  profile.user.username = QStringLiteral("ada");
  profile.user.gender = QStringLiteral("female");
  profile.user.dob = 946684800;
  profile.user.email = QStringLiteral("ada@example.com");
  profile.user.phone = QStringLiteral("8012345678");
  profile.user.phoneExt = QStringLiteral("234");
  profile.user.dept = QStringLiteral("Physics");
  profile.user.institution = QStringLiteral("University of Lagos");
  // The two ids are looked up in the lists below: 1 finds "Friendship" and 2 finds "University". A
  // case that wants the no-match text sets an id the lists lack, such as 9 or 7.
  profile.user.relationshipInterestId = 1;
  profile.user.schoolingStatusId = 2;
  profile.relationshipInterests = {{1, QStringLiteral("Friendship")}};
  profile.schoolingStatuses = {{2, QStringLiteral("University")}};
  profile.follower = 12;
  profile.following = 5;
  return profile;
}

// The rig with its profile holder answering `profile` to every request.
struct FixedRig : AccountRig {
  // The holder is replaced in the constructor, before open() signs in or routes to the page, so
  // the page reads this one. One repository backs both use cases, so either way of loading gives
  // the same profile.
  explicit FixedRig(Profile profile) {
    auto repo = std::make_shared<FixedProfileRepository>(std::move(profile));
    appData = std::make_shared<AppDataCubit>(std::make_shared<AppDataUsecase>(repo),
                                             std::make_shared<UserProfileUsecase>(repo));
  }
  // Signing in comes before the route, because the page shows nothing to a guest. The checks are
  // EXPECT and not ASSERT since ASSERT cannot be used in a function that returns a value. The wait
  // tests `page` for null itself, so a page that was not found ends as a failed wait, and the
  // caller must still check the returned pointer.
  ProfilePage* open() {
    signIn();
    router.go(QStringLiteral("/account/profile"));
    auto* page = find<ProfilePage>();
    EXPECT_NE(page, nullptr);
    EXPECT_TRUE(eventually([&] { return page && page->shows() == ProfilePage::Shows::profile; }));
    return page;
  }
};

// A missing row gives "<no row>" rather than "--", so a row that is gone or renamed cannot pass
// for one showing its fallback.
QString valueOf(ProfilePage* page, const char* label) {
  InfoList* row = page->row(QString::fromUtf8(label));
  return row ? row->value() : QStringLiteral("<no row>");
}

TEST(ProfilePage, TheRowsFallBackWhereTheProfileIsSilent) {
  // `change` edits a fresh adaProfile() before the rig is built, and `check` reads the page once
  // that profile is on show. Each case therefore differs from the full profile in just the fields
  // it names.
  struct Case {
    const char* name;
    std::function<void(Profile&)> change;
    std::function<void(ProfilePage*)> check;
  };
  // Not every silent field reads "--": a missing date of birth is expected to read as
  // formatDate(0). The phone's code is put before the number as stored, so "+234" and "8012345678"
  // give "+2348012345678", while without a code the number stands alone.
  const Case cases[] = {
      {"no first name", [](Profile& p) { p.user.firstName.reset(); },
       [](ProfilePage* page) { EXPECT_EQ(page->names(), QStringLiteral("-- Obi")); }},
      {"neither name",
       [](Profile& p) {
         p.user.firstName.reset();
         p.user.lastName.reset();
       },
       [](ProfilePage* page) { EXPECT_EQ(page->names(), QStringLiteral("-- --")); }},
      {"no dob", [](Profile& p) { p.user.dob.reset(); },
       [](ProfilePage* page) { EXPECT_EQ(valueOf(page, "Date of Birth"), formatDate(0)); }},
      {"unmatched interest", [](Profile& p) { p.user.relationshipInterestId = 9; },
       [](ProfilePage* page) {
         // Id 9 is set but absent from the profile's list, which holds just id 1. The fallback
         // thus covers an id that matches nothing, not an unset one.
         EXPECT_EQ(valueOf(page, "Interested Relationship"), QStringLiteral("No relationship interest"));
       }},
      {"no phone", [](Profile& p) { p.user.phone.reset(); },
       [](ProfilePage* page) { EXPECT_EQ(valueOf(page, "Mobile Phone"), QStringLiteral("--")); }},
      {"phone with its code", [](Profile& p) { p.user.phoneExt = QStringLiteral("+234"); },
       [](ProfilePage* page) { EXPECT_EQ(valueOf(page, "Mobile Phone"), QStringLiteral("+2348012345678")); }},
      {"phone without a code", [](Profile& p) { p.user.phoneExt.reset(); },
       [](ProfilePage* page) { EXPECT_EQ(valueOf(page, "Mobile Phone"), QStringLiteral("8012345678")); }},
      {"no institution and no dept",
       [](Profile& p) {
         // The institution here is the literal text "--", while the department is unset and status
         // 7 matches nothing in the list. The label falls back in its two halves separately: "No
         // School status" for the status and "--" for the department.
         p.user.institution = QStringLiteral("--");
         p.user.dept.reset();
         p.user.schoolingStatusId = 7;
       },
       [](ProfilePage* page) {
         EXPECT_EQ(page->schoolingRow()->value(), QStringLiteral("--"));
         EXPECT_EQ(page->schoolingRow()->label(), QStringLiteral("No School status, Department of --"));
       }},
      {"counts 0 and 3",
       [](Profile& p) {
         // Zero is a real count and has to read "0", not the "--" of a missing value.
         p.follower = 0;
         p.following = 3;
       },
       [](ProfilePage* page) {
         EXPECT_EQ(page->followers(), QStringLiteral("0"));
         EXPECT_EQ(page->following(), QStringLiteral("3"));
       }},
      {"no username, gender or about",
       [](Profile& p) {
         // adaProfile() leaves aboutMe alone, so its reset matters only if that profile is later
         // given a text. The "@" stays in front of the username's fallback, which makes "@--".
         p.user.username.reset();
         p.user.gender.reset();
         p.user.aboutMe.reset();
       },
       [](ProfilePage* page) {
         EXPECT_EQ(page->username(), QStringLiteral("@--"));
         EXPECT_EQ(page->about(), QStringLiteral("--"));
         EXPECT_EQ(valueOf(page, "Gender"), QStringLiteral("--"));
       }},
  };
  // Every case gets its own profile and rig, so no change or loaded state carries over to the next
  // one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile profile = adaProfile();
    c.change(profile);
    FixedRig rig(profile);
    ProfilePage* page = rig.open();
    // A null page ends the whole test here, later cases included, because the checks dereference
    // it.
    ASSERT_NE(page, nullptr);
    c.check(page);
  }
}

// This one uses the plain AccountRig, whose holder asks the fake service, so it covers the request
// and the reading of the reply that FixedRig bypasses.
TEST(ProfilePage, ShowsTheMembersProfileFromTheService) {
  AccountRig rig;
  rig.signIn();
  rig.router.go(QStringLiteral("/account/profile"));
  auto* page = rig.find<ProfilePage>();
  ASSERT_TRUE(eventually([&] { return page->shows() == ProfilePage::Shows::profile; }));
  EXPECT_EQ(page->names(), QStringLiteral("Ada Obi"));
  EXPECT_EQ(page->username(), QStringLiteral("@ada"));
  EXPECT_EQ(valueOf(page, "Email"), QStringLiteral("ada@example.com"));
  EXPECT_EQ(page->schoolingRow()->value(), QStringLiteral("University of Lagos"));
  EXPECT_EQ(page->schoolingRow()->label(), QStringLiteral("University, Department of Physics"));
  // Opening the page must cost exactly one request, and that one must name the signed-in member,
  // 70. The size is asserted first because asked[0] needs an entry.
  const auto asked = rig.sent("GET", "/api/members/v2/profile");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].queryValue("user_id"), std::optional<std::string>("70"));
}

// Another member's profile in the shared holder (from a member's page) never shows as the
// member's own: the skeleton stands while the own one is asked for.
TEST(ProfilePage, AnotherMembersProfileShowsTheSkeletonAndTheOwnIsAskedFor) {
  AccountRig rig;
  rig.signIn();
  rig.router.go(QStringLiteral("/account/profile"));
  auto* page = rig.find<ProfilePage>();
  ASSERT_TRUE(eventually([&] { return page->shows() == ProfilePage::Shows::profile; }));
  // Counted before the other load starts, so the wait below sees a new request and not the one
  // that opened the page.
  const std::size_t asked = rig.sent("GET", "/api/members/v2/profile").size();
  // A member's page loads Tunde's profile into the same holder.
  startDetached(rig.appData->getProfile(72), rig.appData.get(), QStringLiteral("loading another member"));
  // At least one more, not exactly one: by the time this is polled the page may already have asked
  // for its own profile again.
  ASSERT_TRUE(eventually([&] { return rig.sent("GET", "/api/members/v2/profile").size() >= asked + 1; }));
  // The skeleton is a passing state between the two loads, so it is waited for before the profile
  // that replaces it.
  ASSERT_TRUE(eventually([&] { return page->shows() == ProfilePage::Shows::skeleton; }));
  EXPECT_NE(page->names(), QStringLiteral("Tunde Bello"));
  ASSERT_TRUE(eventually([&] { return page->shows() == ProfilePage::Shows::profile; }));
  EXPECT_EQ(page->names(), QStringLiteral("Ada Obi"));
  // The last request must be for 70, which shows that the page asked again after the load of 72
  // instead of keeping an older copy.
  EXPECT_EQ(rig.sent("GET", "/api/members/v2/profile").back().queryValue("user_id"), std::optional<std::string>("70"));
}

TEST(ProfilePage, OfflineItOffersTheRetryAndARefusalShowsItsMessage) {
  AccountRig rig;
  rig.signIn();
  // The connection goes down before the route opens, so the page's first load already meets it.
  rig.connection->online = false;
  rig.router.go(QStringLiteral("/account/profile"));
  auto* page = rig.find<ProfilePage>();
  ASSERT_TRUE(eventually([&] { return page->shows() == ProfilePage::Shows::offline; }));
  // The connection has to be back before the click, or the retry would end in the offline view
  // again.
  rig.connection->online = true;
  auto* retry = rig.find<NoInternetPage>();
  ASSERT_NE(retry, nullptr);
  clickOn(retry->findChild<QWidget*>(QStringLiteral("retryButton")));
  ASSERT_TRUE(eventually([&] { return page->shows() == ProfilePage::Shows::profile; }));

  // The refusal comes with HTTP 200 and is marked by status 0 in the body, so the page must go by
  // the body and not by the HTTP code. This reply replaces the one that served the retry above.
  rig.f.service.on("GET", "/api/members/v2/profile",
                   FakeReply::json(200, R"({"status":0,"message":"Account suspended"})"));
  // The profile is on show and the offline view with its retry button has given way, so the new
  // request is made directly.
  page->requestProfile();
  ASSERT_TRUE(eventually([&] { return page->shows() == ProfilePage::Shows::message; }));
  EXPECT_EQ(page->message(), QStringLiteral("Account suspended"));
}

// No signIn() here: without a member there is no id to ask for.
TEST(ProfilePage, AGuestAsksForNothing) {
  AccountRig rig;
  rig.router.go(QStringLiteral("/account/profile"));
  auto* page = rig.find<ProfilePage>();
  // There is no change of state to wait for, so the window is left to settle first. Checked at
  // once, the empty request list could pass merely because a request had not gone out yet.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(page->shows(), ProfilePage::Shows::nothing);
  EXPECT_TRUE(rig.sent("GET", "/api/members/v2/profile").empty());
}

TEST(ProfilePage, EachEditOpensTheEditingPageOnItsTab) {
  FixedRig rig(adaProfile());
  ProfilePage* page = rig.open();
  // The tab numbers follow the order of the sections on the page: personal 0, contact 1, schooling
  // 2.
  struct Case {
    const char* section;
    int tab;
  };
  for (const Case c :
       {Case{"Personal Information", 0}, Case{"Contact Information", 1}, Case{"Schooling Information", 2}}) {
    SCOPED_TRACE(c.section);
    SectionHeader* header = nullptr;
    for (SectionHeader* candidate : page->findChildren<SectionHeader*>())
      if (candidate->title() == QString::fromUtf8(c.section)) header = candidate;
    ASSERT_NE(header, nullptr);
    clickOn(header->findChild<QWidget*>(QStringLiteral("sectionEditButton")));
    // Set back to null in each round and filled by the wait itself. The search starts from the
    // window, as the editor opens in its overlay and not inside the page.
    ProfileEditPage* editor = nullptr;
    ASSERT_TRUE(eventually([&] { return (editor = rig.window->findChild<ProfileEditPage*>()) != nullptr; }));
    EXPECT_EQ(editor->currentTab(), c.tab);
    OverlayHost::of(rig.window.get())->closeTop();
    // The old editor must be gone before the next round, or findChild could return it and its tab
    // would be compared with the next section's. Posted deletions are sent by hand in each poll
    // because closing may leave the widget waiting for its deferred delete.
    ASSERT_TRUE(eventually([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return rig.window->findChild<ProfileEditPage*>() == nullptr;
    }));
  }
  // The page's general edit button belongs to no section and opens the first tab.
  clickOn(page->editProfileButton());
  ProfileEditPage* editor = nullptr;
  ASSERT_TRUE(eventually([&] { return (editor = rig.window->findChild<ProfileEditPage*>()) != nullptr; }));
  EXPECT_EQ(editor->currentTab(), 0);
}

TEST(SectionHeader, TheEditButtonShowsOnlyWithARouteNameAndOpensItsTab) {
  std::vector<QString> opened;
  // The opener is set for the whole process and this one holds `opened` by reference. It is
  // therefore emptied at the end of the test, before the vector goes out of scope.
  setSectionEditOpener([&](QWidget*, const QString& tab) { opened.push_back(tab); });
  // Without a route name there is no button at all, not a hidden or disabled one.
  SectionHeader without(QStringLiteral("Contact Information"), QStringLiteral("Edit"), std::nullopt);
  EXPECT_EQ(without.editButton(), nullptr);
  // The last argument is the tab, which reaches the opener unchanged as the text "1".
  SectionHeader with(QStringLiteral("Contact Information"), QStringLiteral("Edit"), QStringLiteral("profile-edit"),
                     nullptr, QStringLiteral("1"));
  ASSERT_NE(with.editButton(), nullptr);
  EXPECT_EQ(with.editButton()->text(), QStringLiteral("Edit"));
  // The header is a window of its own here with no layout to size it, so it gets a size and is
  // waited for on screen before the click.
  with.resize(400, 40);
  with.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&with));
  clickOn(with.editButton());
  EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("1")});
  setSectionEditOpener({});
}

TEST(ProfilePage, LooksRightInBothLooks) {
  // The application palette is shared by all tests in the process. The guard stands outside the
  // loop so that it spans both looks.
  const AppPaletteGuard restorePalette;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData& theme = AppTheme::theme(dark);
    // The palette is set before the rig builds its window, so the widgets are created under the
    // look being shot.
    QApplication::setPalette(theme.palette);
    AccountRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.signIn();
    rig.router.go(QStringLiteral("/account/profile"));
    auto* page = rig.find<ProfilePage>();
    ASSERT_TRUE(eventually([&] { return page->shows() == ProfilePage::Shows::profile; }));
    rig.shoot(QStringLiteral("profile-page"), dark);
  }
}

}  // namespace profile_page_test
