// A group's own page in the whole application against the demo group and comment services: the
// member opens group 1 from its card in the hub's groups tab, posts with a picture and finds the
// post after the reload, opens "About Group", "Members" and "Gallery" from the menu, a picture in
// the pager, the admin's card from the profile and a conversation with the admin from "Send a DM";
// then opens a closed group from the directory, joins it from the private notice and sees its
// conversation. Light screenshots of each step, the page and its profile also dark.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>

#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_group_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/news_routes.h"
#include "group_roads.h"
#include "program_once.h"
#include "runner.h"

namespace group_page_e2e_test {

using namespace e2e;
using namespace group_roads;

const QString kPosted = QStringLiteral("My working for question 4, with the diagram");

// A post card on show holding the text.
bool postShown(QWidget* window, const QString& text) {
  QWidget* conversation = shown(window, QStringLiteral("GroupConversation"));
  if (!conversation) return false;
  for (QWidget* card : conversation->findChildren<QWidget*>(QStringLiteral("commentCard")))
    if (card->isVisible() && hasLabel(card, text)) return true;
  for (QLabel* label : conversation->findChildren<QLabel*>())
    if (label->isVisible() && label->text().contains(text)) return true;
  // A post's body is rich text, shown in a text browser.
  for (QTextBrowser* body : conversation->findChildren<QTextBrowser*>())
    if (body->isVisible() && body->toPlainText().contains(text)) return true;
  return false;
}

// Opens a menu entry's side sheet and waits for `shownName` inside it.
bool openFromMenu(QWidget* window, const QString& entry, const QString& shownName) {
  QWidget* menu = shown(window, QStringLiteral("GroupMainMenu"));
  if (!menu) {
    if (!clickWhenShown(window, QStringLiteral("GroupMainMenuButton"))) return false;
    if (!QTest::qWaitFor([&] { return (menu = shown(window, QStringLiteral("GroupMainMenu"))) != nullptr; }, kWait))
      return false;
  }
  if (!clickWhenShown(menu, entry)) return false;
  return QTest::qWaitFor([&] { return shown(window, shownName) != nullptr; }, kWait);
}

class GroupPage : public GroupsRoad {
 protected:
  CommentRoutes comments_{service_};
};

TEST_F(GroupPage, AMemberPostsLooksAroundMessagesTheAdminAndJoinsAClosedGroup) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString picture = home_.filePath(QStringLiteral("diagram.png"));
  QImage drawn(160, 120, QImage::Format_RGB32);
  drawn.fill(QColor(40, 120, 90));
  // A band across the middle: a picture of one flat colour reads as one that failed to paint.
  for (int y = 50; y < 70; ++y)
    for (int x = 0; x < drawn.width(); ++x) drawn.setPixelColor(x, y, (x / 10) % 2 ? Qt::white : Qt::darkGreen);
  ASSERT_TRUE(drawn.save(picture));
  runAsMember([&](QWidget* window, AppRouter*) {
    // Group 1 from its card in the hub's groups tab.
    ASSERT_TRUE(openHubTab(window, QStringLiteral("Groups")));
    const QString first = QStringLiteral("Mathematics Practice Group 1");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cardTitled(shown(window, QStringLiteral("GroupTabPage")), first) != nullptr; }, kWait));
    QWidget* card = cardTitled(shown(window, QStringLiteral("GroupTabPage")), first);
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, card->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* conversation = shown(window, QStringLiteral("GroupConversation"));
          return conversation && conversation->findChild<QWidget*>(QStringLiteral("commentCard")) &&
                 shown(window, QStringLiteral("GroupOlderSwitch"));
        },
        kWait));
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-conversation-light.png"));

    // A post with a picture; the thread is read again and, at its end, holds the post.
    answerFileDialog(picture);
    QWidget* composer = shown(window, QStringLiteral("GroupComposer"));
    ASSERT_NE(composer, nullptr);
    ASSERT_TRUE(clickWhenShown(composer, QStringLiteral("commentPictureButton")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("galleryRow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("PhotoModal")); }, kWait));
    auto* field = composer->findChild<QPlainTextEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, kPosted);
    const std::size_t reads = sent("GET", "/api/comments/v2/group/1").size();
    ASSERT_TRUE(clickWhenShown(composer, QStringLiteral("commentSendButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("POST", "/api/comments/v2/group/1").size() == 1; }, kWait));
    bool withPicture = false;
    const RecordedRequest post = sent("POST", "/api/comments/v2/group/1")[0];
    for (const RecordedPart& part : post.parts)
      withPicture = withPicture || (part.name == "images[]" && part.fileName == "diagram.png");
    EXPECT_TRUE(withPicture);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent("GET", "/api/comments/v2/group/1").size() > reads; }, kWait));
    EXPECT_EQ(sent("GET", "/api/comments/v2/group/1").back().queryValue("c_page"), "1");
    QWidget* conversation = shown(window, QStringLiteral("GroupConversation"));
    ASSERT_NE(conversation, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (QAbstractScrollArea* area : conversation->findChildren<QAbstractScrollArea*>())
            if (area->isVisible()) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
          return postShown(window, kPosted);
        },
        kWait));
    EXPECT_TRUE(field->toPlainText().isEmpty());
    // Back at the top, where no post lies under the floating Latest/Older switch.
    for (QAbstractScrollArea* area : conversation->findChildren<QAbstractScrollArea*>())
      if (area->isVisible()) area->verticalScrollBar()->setValue(0);
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-posted-light.png"));

    // The menu's sheets: the profile, the members and the gallery with its pager.
    ASSERT_TRUE(openFromMenu(window, QStringLiteral("GroupMenuAbout"), QStringLiteral("GroupProfileCard")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("GroupAdminBlock")) != nullptr; }, kWait));
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-about-light.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("GroupProfileBack")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("GroupProfile")); }, kWait));
    ASSERT_TRUE(openFromMenu(window, QStringLiteral("GroupMenuMembers"), QStringLiteral("GroupMemberRow")));
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-members-light.png"));
    QTest::keyClick(shown(window, QStringLiteral("GroupMembersPage")), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("GroupMembersPage")); }, kWait));
    ASSERT_TRUE(openFromMenu(window, QStringLiteral("GroupMenuGallery"), QStringLiteral("GroupThumbnail")));
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-gallery-light.png"));
    QWidget* thumbnails = shown(window, QStringLiteral("GroupThumbnailGrid"));
    ASSERT_NE(thumbnails, nullptr);
    QList<QWidget*> thumbs;
    for (QWidget* thumb : thumbnails->findChildren<QWidget*>(QStringLiteral("GroupThumbnail")))
      if (thumb->isVisible()) thumbs.append(thumb);
    ASSERT_GE(thumbs.size(), 3);
    QTest::mouseClick(thumbs.at(2), Qt::LeftButton, {}, thumbs.at(2)->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("GroupPhotoPager")) != nullptr; }, kWait));
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-pager-light.png"));
    QTest::keyClick(shown(window, QStringLiteral("GroupPhotoPager")), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("GroupPhotoPager")); }, kWait));
    QTest::keyClick(shown(window, QStringLiteral("GroupGalleryPage")), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("GroupGalleryPage")); }, kWait));

    // The dark look of the page and its profile, with the menu the sheets left open closed again.
    if (QWidget* menu = shown(window, QStringLiteral("GroupMenuLeave"))
                            ? shown(window, QStringLiteral("GroupMainMenuButton"))
                            : nullptr)
      QTest::mouseClick(menu, Qt::LeftButton);
    setLook(window, ThemeMode::dark);
    if (HasFatalFailure()) return;
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-conversation-dark.png"));
    ASSERT_TRUE(openFromMenu(window, QStringLiteral("GroupMenuAbout"), QStringLiteral("GroupProfileCard")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("GroupAdminBlock")) != nullptr; }, kWait));
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-about-dark.png"));
    setLook(window, ThemeMode::light);
    if (HasFatalFailure()) return;

    // The admin's card from the profile, and a conversation with the admin.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("GroupViewAdminProfile")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("GroupAdminCard")) != nullptr; }, kWait));
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-admin-light.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("GroupAdminSendDm")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatScreenName")) != nullptr; }, kWait));
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/chats/58"));
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-dm-light.png"));

    // A closed group from the directory: the private notice, then its conversation after the join.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pillTab(window, QStringLiteral("Groups")) != nullptr; }, kWait));
    QTest::mouseClick(pillTab(window, QStringLiteral("Groups")), Qt::LeftButton);
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("GroupTabSeeAll")));
    QWidget* search = shown(window, QStringLiteral("GroupsSearch"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (search = shown(window, QStringLiteral("GroupsSearch"))); }, kWait));
    auto* line = qobject_cast<QLineEdit*>(search) ? qobject_cast<QLineEdit*>(search) : search->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("Practice Group 10"));
    const QString closed = QStringLiteral("English Practice Group 10");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cardTitled(shown(window, QStringLiteral("GroupsDesktop")), closed) != nullptr; }, kWait));
    card = cardTitled(shown(window, QStringLiteral("GroupsDesktop")), closed);
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, card->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("GroupPrivateNotice")) != nullptr; }, kWait));
    EXPECT_EQ(shown(window, QStringLiteral("GroupComposer")), nullptr);
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-private-light.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("GroupPrivateJoin")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return shown(window, QStringLiteral("GroupConversation")) && shown(window, QStringLiteral("GroupComposer")) &&
                 !shown(window, QStringLiteral("GroupPrivateNotice"));
        },
        kWait));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return labelWith(window, [](const QString& t) { return t == QLatin1String("No Activity Yet"); }); },
        kWait));
    settle(window);
    screenshot(window, QStringLiteral("group-page-e2e-joined-light.png"));
  });
}

}  // namespace group_page_e2e_test
