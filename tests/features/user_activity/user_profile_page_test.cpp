// The member profile page over the demo service's members, as the demo member sees it: the card,
// the two tabs, following, the message button, and the shared profile holder's other members.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "core/common/widgets/furniture/long_text.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/info/info_list.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/rounded_button.h"
#include "core/network/remote_call.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_links.h"
#include "core/utils/date_utils.h"
#include "features/chat/presentation/pages/chat_screen.h"
#include "features/chat/presentation/widgets/compose_modal.h"
#include "features/comment/presentation/widgets/block_report_modal.h"
#include "features/comment/presentation/widgets/comment_openers.h"
#include "features/user_activity/presentation/widgets/about_tab.h"
#include "features/user_activity/presentation/widgets/activities_tab.h"
#include "features/user_activity/presentation/widgets/activity_list_card.h"
#include "profile_rig.h"
#include "support/app_palette_guard.h"
#include "support/await.h"

namespace user_profile_page_test {

QStringList rowTexts(const AboutTab* tab) {
  QStringList texts;
  for (const InfoList* row : tab->rows()) texts << row->label() + QStringLiteral(" = ") + row->value();
  return texts;
}

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// The card of members who tell a lot and little: the placeholder photo, the dashes, the figures
// and whether the demo member follows them, asked with the viewer's id and token.
TEST(UserProfilePage, TheCardShowsTheMemberWithDashesForWhatIsMissing) {
  ProfileRig rig;
  struct Row {
    const char* id;
    const char* name;
    const char* handle;
    const char* about;
    const char* followers;
    const char* following;
    const char* follow;
  };
  const Row rows[] = {
      {"57", "Bola Ade", "@bola", "Preparing for JAMB and the post-UTME.", "4", "4", "Follow"},
      {"58", "Chidi Okafor", "@chidi", "--", "6", "5", "Unfollow"},
  };
  for (const Row& row : rows) {
    UserProfile* page = rig.openProfile(QString::fromLatin1(row.id));
    ASSERT_NE(page, nullptr) << row.id;
    ASSERT_EQ(page->showing(), UserProfile::Showing::profile) << row.id;
    EXPECT_EQ(page->nameLabel()->text(), row.name);
    EXPECT_EQ(page->handleLabel()->text(), row.handle);
    EXPECT_EQ(page->aboutLabel()->text(), row.about);
    EXPECT_EQ(page->followerCount()->text(), row.followers);
    EXPECT_EQ(page->followingCount()->text(), row.following);
    EXPECT_EQ(page->followButton()->text(), row.follow);
    // No picture: the service's placeholder.
    EXPECT_EQ(page->photo()->url(), QUrl(getUserImage(std::nullopt)));
    EXPECT_EQ(page->photo()->size(), QSize(64, 64));
  }
  const auto asked = rig.requests("GET", "/api/members/v2/profile");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().queryValue("user_id"), "58");
  EXPECT_EQ(asked.back().queryValue("auth_id"), "70");
  EXPECT_EQ(asked.back().header("Authorization"), "Bearer " + DemoChatRoutes::kDemoToken);
}

TEST(UserProfilePage, TheAboutTabTellsSchoolingAndPersonalDetailsWithItsDashes) {
  ProfileRig rig;
  struct Row {
    const char* id;
    QStringList rows;
  };
  const Row cases[] = {
      // Tells little: no status (0), no department, no institution, no interest (0).
      {"58",
       {"--, Department of -- = --", "Gender = --", "Date of Birth = --", "Current Relationship = single",
        "Interested Relationship = --", "Hobbies = --", "My Interests = --"}},
      // A schooling status the profile's list lacks; a known interest.
      {"57",
       {"No School status, Department of Mathematics = Government College Ibadan", "Gender = male",
        "Date of Birth = " + formatDate(1041379200 + 57 * 86400), "Current Relationship = single",
        "Interested Relationship = Study partner", "Hobbies = Football, puzzles", "My Interests = Engineering"}},
      // An interest id the profile's list lacks.
      {"60",
       {"No School status, Department of Mathematics = Government College Ibadan", "Gender = female",
        "Date of Birth = " + formatDate(1041379200 + 60 * 86400), "Current Relationship = single",
        "Interested Relationship = --", "Hobbies = Football, puzzles", "My Interests = Engineering"}},
  };
  for (const Row& row : cases) {
    UserProfile* page = rig.openProfile(QString::fromLatin1(row.id));
    ASSERT_NE(page, nullptr);
    auto* about = qobject_cast<AboutTab*>(page->currentTab());
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(rowTexts(about), row.rows) << row.id;
  }
}

TEST(UserProfilePage, TheActivitiesTabShowsThisMembersCountersAndOpensEachList) {
  ProfileRig rig;
  UserProfile* page = rig.openProfile(QStringLiteral("57"));
  ASSERT_NE(page, nullptr);
  page->tabs()->setCurrentIndex(1);
  auto* tab = qobject_cast<ActivitiesTab*>(page->currentTab());
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(eventually([&] { return rig.activity->current().statFor(57).total_exams == 3; }));
  struct Row {
    const char* label;
    qint64 count;
    const char* location;
  };
  const Row rows[] = {
      {"News Comments", 3, "/user-activities/57/0/comment"},
      {"News Posted", 2, "/user-activities/57/1/blog_new_post"},
      {"Questions Posted", 2, "/user-activities/57/2/faq_new_post"},
      {"Questions Answered", 2, "/user-activities/57/2/faq_new_post"},
      {"Completed Exams", 3, "/user-activities/57/3/cbt_exam_completed"},
      {"Adverts Posted", 1, "/user-activities/57/4/classified_new_post"},
  };
  ASSERT_EQ(tab->cards().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    auto* tile = qobject_cast<ActivitiesTab*>(page->currentTab())->cards()[int(i)];
    EXPECT_EQ(tile->label(), rows[i].label);
    EXPECT_EQ(tile->count(), rows[i].count) << rows[i].label;
    click(tile);
    EXPECT_EQ(rig.router->currentLocation(), rows[i].location);
    rig.router->pop();
    ASSERT_EQ(rig.router->currentPage(), page);
  }
}

// Another member's counters never stand in while this member's load, and a failure shows 0.
TEST(UserProfilePage, TheTilesShowOnlyThisMembersCounters) {
  ProfileRig rig;
  rig.activity->add(FetchUserStat{57});
  ASSERT_TRUE(eventually([&] { return rig.activity->current().statFor(57).total_exams == 3; }));
  rig.service.on("GET", "/api/members/v2/activity-stats/58", FakeReply::json(500, R"({"message":"Down"})"));
  UserProfile* page = rig.openProfile(QStringLiteral("58"));
  ASSERT_NE(page, nullptr);
  page->tabs()->setCurrentIndex(1);
  auto* tab = qobject_cast<ActivitiesTab*>(page->currentTab());
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(eventually([&] { return !rig.activity->current().statLoading; }));
  for (const ActivityListCard* tile : tab->cards()) EXPECT_EQ(tile->count(), 0) << tile->label().toStdString();
}

// A follow started by another view turns this page's button busy; its success reloads the card in
// place, without the skeleton, and the button then unfollows.
TEST(UserProfilePage, AFollowStartedElsewhereMakesThisButtonBusyAndReloadsInPlace) {
  ProfileRig rig;
  UserProfile* page = rig.openProfile(QStringLiteral("57"));
  ASSERT_NE(page, nullptr);
  bool skeleton = false;
  QObject::connect(rig.appData.get(), &StateNotifier::changed, page,
                   [&] { skeleton = skeleton || page->showing() == UserProfile::Showing::skeleton; });
  rig.action->followUser(57);
  EXPECT_TRUE(page->followButton()->isLoading());
  ASSERT_TRUE(eventually([&] { return page->followButton()->text() == QStringLiteral("Unfollow"); }));
  EXPECT_FALSE(page->followButton()->isLoading());
  EXPECT_EQ(rig.snack(), QStringLiteral("User Followed Successfully"));
  EXPECT_EQ(page->followerCount()->text(), QStringLiteral("5"));
  EXPECT_FALSE(skeleton);

  click(page->followButton());
  ASSERT_TRUE(eventually([&] { return page->followButton()->text() == QStringLiteral("Follow"); }));
  EXPECT_EQ(rig.snack(), QStringLiteral("User Unfollowed Successfully"));
  const auto unfollows = rig.requests("POST", "/api/members/unfriend/");
  ASSERT_EQ(unfollows.size(), 1u);
  EXPECT_EQ(unfollows[0].path, "/api/members/unfriend/57");
}

// The shared holder may come to hold another member (another view asked later, or an earlier
// request answered late): this page never shows that member.
TEST(UserProfilePage, AnotherMembersProfileIsNotShown) {
  ProfileRig rig;
  UserProfile* page = rig.openProfile(QStringLiteral("57"));
  ASSERT_NE(page, nullptr);
  awaitTask(rig.appData->getProfile(58, GetProfileOptions{false, 70}));
  EXPECT_NE(page->showing(), UserProfile::Showing::profile);
  EXPECT_NE(page->nameLabel()->text(), QStringLiteral("Chidi Okafor"));
}

// Another view asks for another member while this page's own request is on its way: the shared
// holder keeps only the later answer, and the page, in view, asks again and shows its member
// instead of its skeleton for ever.
TEST(UserProfilePage, ARequestOvertakenByAnotherMembersIsAskedAgain) {
  ProfileRig rig;
  rig.router->go(QStringLiteral("/user-profile/57"));
  auto* page = qobject_cast<UserProfile*>(rig.router->currentPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->isVisible());
  awaitTask(rig.appData->getProfile(58, GetProfileOptions{false, 70}));
  ASSERT_TRUE(eventually([&] { return page->showing() == UserProfile::Showing::profile; }));
  EXPECT_EQ(rig.requests("GET", "/api/members/v2/profile").size(), 3u);
}

// Whether the viewer follows a member is told only to the viewer who proves who they are.
TEST(UserProfilePage, TheServiceTellsWhomOneFollowsOnlyToTheTokenHolder) {
  ProfileRig rig;
  AppDataRemoteDataSourceImpl remote;
  const auto relationship = [&](std::optional<QString> token) {
    setTokenSource([token]() -> QCoro::Task<std::optional<QString>> { co_return token; });
    const bool follows = awaitTask(remote.getProfile(58, 70)).relationship;
    return follows;
  };
  EXPECT_TRUE(relationship(QString::fromStdString(DemoChatRoutes::kDemoToken)));
  EXPECT_FALSE(relationship(QStringLiteral("someone-else")));
  EXPECT_FALSE(relationship(std::nullopt));
  setTokenSource({});
}

TEST(UserProfilePage, ARouteIdThatIsNoNumberShowsTheBackButtonAlone) {
  ProfileRig rig;
  for (const char* id : {"abc", "12a", "-5", "%2057"}) {
    rig.service.clearRequests();
    rig.router->go(QStringLiteral("/user-profile/") + QString::fromLatin1(id));
    auto* page = qobject_cast<UserProfile*>(rig.router->currentPage());
    ASSERT_NE(page, nullptr) << id;
    EXPECT_FALSE(page->memberId().has_value()) << id;
    EXPECT_EQ(page->showing(), UserProfile::Showing::nothing) << id;
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("profileBack")), nullptr);
    ASSERT_TRUE(settled(rig.window.get())) << id;
    EXPECT_TRUE(rig.requests("GET", "/api/members/v2/profile").empty()) << id;
  }
}

TEST(UserProfilePage, AProfileThatCannotBeLoadedShowsItsMessage) {
  ProfileRig rig;
  rig.service.on("GET", "/api/members/v2/profile",
                 FakeReply::json(200, R"({"status":0,"message":"Member not found"})"));
  UserProfile* page = rig.openProfile(QStringLiteral("57"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->showing(), UserProfile::Showing::failure);
  EXPECT_EQ(page->failureLabel()->text(), QStringLiteral("Member not found"));
}

// Not following: the compose sheet to this member; following: the conversation.
TEST(UserProfilePage, TheMessageButtonWritesOrOpensTheConversation) {
  ProfileRig rig;
  UserProfile* page = rig.openProfile(QStringLiteral("57"));
  ASSERT_NE(page, nullptr);
  click(page->messageButton());
  auto* compose = qobject_cast<ComposeModal*>(rig.top());
  ASSERT_NE(compose, nullptr);
  // The addressee is fixed: no choice of contact.
  EXPECT_EQ(compose->addressee(), nullptr);
  rig.host()->close(compose);

  page = rig.openProfile(QStringLiteral("58"));
  ASSERT_NE(page, nullptr);
  // The conversation page and the hub around it are tested with their own holders.
  rig.router->setLayoutBuilder(QStringLiteral("DesktopChatMainPage"),
                               [](QWidget* page, const RouteMatch&, const QString&) { return page; });
  rig.router->setPageBuilder(QStringLiteral("ChatScreen"),
                             [](const RouteMatch& match) { return new QWidget(match.host); });
  click(page->messageButton());
  EXPECT_EQ(rig.router->currentLocation(), QStringLiteral("/chats/58"));
  const RouteMatch* match = rig.router->currentMatch();
  ASSERT_NE(match, nullptr);
  const User partner = match->extra.value<User>();
  EXPECT_EQ(partner.userId, 58);
  EXPECT_EQ(partner.firstName, QStringLiteral("Chidi"));
  EXPECT_EQ(partner.displayName, QStringLiteral("chidi"));
  EXPECT_TRUE(partner.email.isEmpty());
  EXPECT_TRUE(partner.token.isEmpty());
}

// A block from the conversation the profile opened, once confirmed, keeps the conversation open
// with the block's notice; the way back still leads to that profile, not past it.
TEST(UserProfilePage, ABlockFromTheConversationStaysThereAboveTheProfile) {
  ProfileRig rig;
  // The profile opened over the home page, as from a conversation's header.
  rig.router->go(QStringLiteral("/home"));
  rig.router->pushNamed(QStringLiteral("user-profile"), {{QStringLiteral("id"), QStringLiteral("58")}});
  auto* page = qobject_cast<UserProfile*>(rig.router->currentPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(eventually([page] { return page->showing() == UserProfile::Showing::profile; }));
  // The real conversation page, without the hub around it (tested with its own holders).
  rig.router->setLayoutBuilder(QStringLiteral("DesktopChatMainPage"),
                               [](QWidget* conversation, const RouteMatch&, const QString&) { return conversation; });
  click(page->messageButton());
  ASSERT_EQ(rig.router->currentLocation(), QStringLiteral("/chats/58"));
  auto* screen = qobject_cast<ChatScreen*>(rig.router->currentPage());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(eventually([&] { return screen->bottomBar() == ChatScreen::BottomBar::composer; }));
  click(screen->moreButton());
  auto* sheet = qobject_cast<BlockReportModal*>(rig.top());
  ASSERT_NE(sheet, nullptr);
  click(sheet->blockRow());
  QWidget* question = rig.top();
  ASSERT_NE(question, nullptr);
  ASSERT_EQ(question->objectName(), QStringLiteral("blockConfirmModal"));
  click(question->findChild<QWidget*>(QStringLiteral("confirmButton")));
  ASSERT_TRUE(eventually([&] { return screen->bottomBar() == ChatScreen::BottomBar::blockedByMember; }));
  EXPECT_EQ(rig.router->currentLocation(), QStringLiteral("/chats/58"));
  EXPECT_EQ(rig.blockRoutes.blockedBy(DemoChatRoutes::kDemoToken), std::set<long long>{58});
  EXPECT_TRUE(eventually([&] { return rig.top() == nullptr; }));
  rig.router->pop();
  EXPECT_EQ(rig.router->currentLocation(), QStringLiteral("/user-profile/58"));
}

// A comment's author opens the same page in the side sheet; its back button closes the sheet.
TEST(UserProfilePage, ACommentsAuthorOpensTheProfileInTheSideSheet) {
  ProfileRig rig;
  openUserProfile(rig.window.get(), QStringLiteral("57"));
  auto* page = qobject_cast<UserProfile*>(rig.top());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(eventually([&] { return page->showing() == UserProfile::Showing::profile; }));
  EXPECT_EQ(page->nameLabel()->text(), QStringLiteral("Bola Ade"));
  QWidget* back = page->findChild<QWidget*>(QStringLiteral("profileBack"));
  ASSERT_NE(back, nullptr);
  click(back);
  EXPECT_TRUE(eventually([&] { return rig.top() == nullptr; }));
  EXPECT_EQ(rig.router->currentLocation(), QStringLiteral("/home"));
}

// The page at 1280 x 720, light and dark: written to <build>/screenshots/ and looked at by the
// look check.
TEST(UserProfilePage, LooksRightInBothLooks) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    ProfileRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    UserProfile* page = rig.openProfile(QStringLiteral("57"));
    ASSERT_NE(page, nullptr);
    rig.shoot(QStringLiteral("user-profile-about"), dark);
    page->tabs()->setCurrentIndex(1);
    ASSERT_TRUE(eventually([&] { return rig.activity->current().statFor(57).total_exams == 3; }));
    rig.shoot(QStringLiteral("user-profile-activities"), dark);
  }
}

// A member who tells 250 KB about themselves: the card shows the start, cut, with "Read more"
// under it, which opens the rest by click or key, in both looks.
TEST(UserProfilePage, ALongAboutShowsCutAndReadsOn) {
  const AppPaletteGuard restore;
  QString about;
  for (int i = 0; about.size() < 250 * 1024; ++i) about += QStringLiteral("about%1 ").arg(i % 100);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark, by key" : "light, by click");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    ProfileRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    std::ifstream file(std::string(sourceFolder()) + "/tools/fake_service/data/GET/api/members/v2/profile.json");
    auto reply = nlohmann::ordered_json::parse(file);
    reply["data"]["user"]["id"] = 57;
    reply["data"]["user"]["user_id"] = 57;
    reply["data"]["user"]["about_me"] = about.toStdString();
    rig.service.on("GET", "/api/members/v2/profile", FakeReply::json(200, reply.dump()));
    UserProfile* page = rig.openProfile(QStringLiteral("57"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->showing(), UserProfile::Showing::profile);
    EXPECT_TRUE(page->aboutLabel()->text().endsWith(QStringLiteral("…")));
    EXPECT_TRUE(about.startsWith(page->aboutLabel()->text().chopped(1)));
    ReadMore* more = nullptr;
    for (ReadMore* found : page->findChildren<ReadMore*>())
      if (found->cutView() == page->aboutLabel()) more = found;
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(eventually([&] { return more->button()->isVisible(); }));
    rig.shoot(QStringLiteral("user-profile-long-about-cut"), dark);
    if (dark) {
      more->button()->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(eventually([&] { return more->button()->hasFocus(); }));
      QTest::keyClick(more->button(), Qt::Key_Return);
    } else {
      QTest::mouseClick(more->button(), Qt::LeftButton);
    }
    ASSERT_TRUE(eventually([&] { return more->isOpen() && more->fullView()->isVisible(); }));
    EXPECT_FALSE(page->aboutLabel()->isVisible());
    EXPECT_EQ(more->fullView()->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')), about);
    rig.shoot(QStringLiteral("user-profile-long-about-open"), dark);
  }
}

// A member whose names are as long as a record: the card's name and handle show their start, cut to
// a line's bound.
TEST(UserProfilePage, RecordLongNamesShowCutInTheCard) {
  QString name;
  for (int i = 0; name.size() < 256 * 1024; ++i) name += QStringLiteral("Bola%1 ").arg(i % 100);
  ProfileRig rig;
  std::ifstream file(std::string(sourceFolder()) + "/tools/fake_service/data/GET/api/members/v2/profile.json");
  auto reply = nlohmann::ordered_json::parse(file);
  reply["data"]["user"]["id"] = 57;
  reply["data"]["user"]["user_id"] = 57;
  for (const char* key : {"first_name", "last_name", "display_name"}) reply["data"]["user"][key] = name.toStdString();
  rig.service.on("GET", "/api/members/v2/profile", FakeReply::json(200, reply.dump()));
  UserProfile* page = rig.openProfile(QStringLiteral("57"));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->showing(), UserProfile::Showing::profile);
  for (const QLabel* label : std::initializer_list<const QLabel*>{page->nameLabel(), page->handleLabel()}) {
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_LE(label->text().size(), kShortTextCut + 2);
    EXPECT_TRUE(label->text().contains(QStringLiteral("Bola0 Bola1")));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("…")));
  }
}

}  // namespace user_profile_page_test
