// Another member's profile in the whole application against the demo service: from a conversation
// the signed-in demo member opens the partner's profile, follows them (the card stays while it is
// read again and the button turns to "Unfollow"), writes to them from the envelope button, which
// now opens the conversation, and looks at the Activities tab with the partner's counters. Light
// and dark are saved and looked at.

#include <gtest/gtest.h>

#include <optional>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "core/router/app_router.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/member_profile_routes.h"
#include "program_once.h"
#include "runner.h"

namespace member_profile_e2e_test {

using namespace e2e;

QString snackText(QWidget* window) {
  QWidget* snack = shown(window, QStringLiteral("snackBar"));
  QLabel* text = snack ? labelWith(snack, [](const QString& t) { return !t.isEmpty(); }) : nullptr;
  return text ? text->text() : QString();
}

QString labelText(QWidget* window, const char* name) {
  auto* label = qobject_cast<QLabel*>(shown(window, QLatin1String(name)));
  return label ? label->text() : QString();
}

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// The counter tiles on show: each one's label and the count it draws.
QStringList tilesShown(QWidget* window) {
  QStringList tiles;
  for (QWidget* tile : window->findChildren<QWidget*>(QStringLiteral("ActivityListCard")))
    if (tile->isVisible()) tiles << tile->accessibleName() + QStringLiteral(" ") + tile->property("count").toString();
  return tiles;
}

class MemberProfile : public DemoServiceTest {
 protected:
  // After the demo routes, so that these answer every member's profile.
  void SetUp() override {
    DemoServiceTest::SetUp();
    profiles_.emplace(service_, kDemoData);
  }
  DemoChatRoutes chat_{service_};
  std::optional<MemberProfileRoutes> profiles_;
};

TEST_F(MemberProfile, FromAConversationTheDemoMemberFollowsWritesAndSeesActivities) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString bola = QStringLiteral("Bola Ade");
  runAsMember([&](QWidget* window, AppRouter* router) {
    // The hub, the conversation with Bola, and from its header the profile.
    ASSERT_TRUE(tapSidebarEntry(window, QStringLiteral("Chat")));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("Conversations"), bola));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          auto* name = qobject_cast<QAbstractButton*>(shown(window, QStringLiteral("ChatScreenName")));
          return name && name->text() == bola;
        },
        kWait));
    click(shown(window, QStringLiteral("ChatScreenName")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelText(window, "profileName") == bola; }, kWait));
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/user-profile/57"));
    EXPECT_EQ(labelText(window, "profileHandle"), QStringLiteral("@bola"));
    EXPECT_EQ(labelText(window, "followerCount"), QStringLiteral("4"));
    QWidget* follow = shown(window, QStringLiteral("followButton"));
    ASSERT_NE(follow, nullptr);
    EXPECT_TRUE(hasLabel(follow, QStringLiteral("Follow")));
    atDesignSize(window);
    screenshot(window, QStringLiteral("member-profile-e2e.png"));

    // Follow: the card stays on screen while the profile is read again.
    bool skeletonShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      skeletonShown = skeletonShown || shown(window, QStringLiteral("profileSkeleton")) != nullptr;
    });
    watch.start(5);
    click(follow);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return snackText(window) == QStringLiteral("User Followed Successfully"); }, kWait))
        << snackText(window).toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* button = shown(window, QStringLiteral("followButton"));
          return button && hasLabel(button, QStringLiteral("Unfollow"));
        },
        kWait));
    watch.stop();
    EXPECT_FALSE(skeletonShown);
    EXPECT_EQ(labelText(window, "followerCount"), QStringLiteral("5"));

    // Following now: the envelope opens the conversation.
    QWidget* message = shown(window, QStringLiteral("messageButton"));
    ASSERT_NE(message, nullptr);
    click(message);
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == QStringLiteral("/chats/57"); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatScreenName")) != nullptr; }, kWait));

    // Back on the profile: the Activities tab with Bola's counters.
    router->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelText(window, "profileName") == bola; }, kWait));
    QWidget* tabs = shown(window, QStringLiteral("profileTabs"));
    ASSERT_NE(tabs, nullptr);
    QAbstractButton* activities = nullptr;
    for (QAbstractButton* tab : tabs->findChildren<QAbstractButton*>())
      if (tab->isVisible() &&
          (tab->text() == QStringLiteral("Activities") || hasLabel(tab, QStringLiteral("Activities"))))
        activities = tab;
    ASSERT_NE(activities, nullptr);
    click(activities);
    const QStringList counters{"News Comments 3",      "News Posted 2",     "Questions Posted 2",
                               "Questions Answered 2", "Completed Exams 3", "Adverts Posted 1"};
    ASSERT_TRUE(QTest::qWaitFor([&] { return tilesShown(window) == counters; }, kWait))
        << tilesShown(window).join(QStringLiteral(", ")).toStdString();
    atDesignSize(window);
    screenshot(window, QStringLiteral("member-profile-activities-e2e.png"));

    setLook(window, ThemeMode::dark);
    if (HasFatalFailure()) return;
    atDesignSize(window);
    screenshot(window, QStringLiteral("member-profile-activities-e2e-dark.png"));
  });
}

}  // namespace member_profile_e2e_test
