// Private messages in the whole application against the demo chat service: a guest opens "Chat"
// from the sidebar, sets up the profile by signing in as the demo member and opens the hub again;
// a conversation from its row; a text with a picture shows at once at the bottom with the clock,
// then the stored copy without it; a send the service refuses keeps its text and says why; a
// message composed from "Start Chat" reaches the service and the list is read again; an own
// message is deleted from the action sheet; and the conversation of a partner who blocked the
// member shows the notice in place of the composer. Light and dark are saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/block_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "program_once.h"
#include "runner.h"

namespace chat_e2e_test {

using namespace e2e;
using namespace student_clicks;

const QString kSent = QStringLiteral("Here is my working for question 4.");
const QString kRefused = QStringLiteral("Is the answer to question 5 option C?");
const QString kComposed = QStringLiteral("Shall we revise chemistry on Saturday?");
const std::string kRefusal = "Messages are paused on this account for a moment";

// The composer's text field on show.
QLineEdit* composerLine(QWidget* window) {
  QWidget* composer = shown(window, QStringLiteral("ChatComposer"));
  if (!composer) return nullptr;
  for (QLineEdit* line : composer->findChildren<QLineEdit*>())
    if (line->isVisible()) return line;
  return nullptr;
}
QPlainTextEdit* composerArea(QWidget* window) {
  QWidget* composer = shown(window, QStringLiteral("ChatComposer"));
  if (!composer) return nullptr;
  for (QPlainTextEdit* area : composer->findChildren<QPlainTextEdit*>())
    if (area->isVisible()) return area;
  return nullptr;
}
QString composerText(QWidget* window) {
  if (QLineEdit* line = composerLine(window)) return line->text();
  if (QPlainTextEdit* area = composerArea(window)) return area->toPlainText();
  return QString();
}
void typeMessage(QWidget* window, const QString& text) {
  QWidget* field = composerLine(window);
  if (!field) field = composerArea(window);
  ASSERT_NE(field, nullptr);
  field->setFocus();
  QTest::keyClicks(field, text);
}

// The bubble on show whose text holds `text`.
QWidget* bubbleWith(QWidget* window, const QString& text) {
  for (QWidget* bubble : window->findChildren<QWidget*>(QStringLiteral("ChatBubble"))) {
    if (!bubble->isVisible()) continue;
    auto* body = bubble->findChild<QLabel*>(QStringLiteral("ChatBubbleText"));
    if (body && body->text().contains(text.toHtmlEscaped())) return bubble;
  }
  return nullptr;
}

// The last bubble on show, the one at the bottom.
QWidget* lastBubble(QWidget* window) {
  QWidget* last = nullptr;
  for (QWidget* bubble : window->findChildren<QWidget*>(QStringLiteral("ChatBubble")))
    if (bubble->isVisible() && (!last || bubble->mapTo(window, QPoint()).y() > last->mapTo(window, QPoint()).y()))
      last = bubble;
  return last;
}

// Holds the mouse down on the middle of `target` as long as a touch's long press lasts. The hold is
// the gesture itself, timed by the clock as the bubble times it: a slow machine only holds longer.
void longPress(QWidget* target) {
  QTest::mousePress(target, Qt::LeftButton, {}, target->rect().center());
  QTest::qWait(900);
  QTest::mouseRelease(target, Qt::LeftButton, {}, target->rect().center());
}

QString snackText(QWidget* window) {
  QWidget* snack = shown(window, QStringLiteral("snackBar"));
  QLabel* text = snack ? labelWith(snack, [](const QString& t) { return !t.isEmpty(); }) : nullptr;
  return text ? text->text() : QString();
}

class Chat : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    // The file dialog of the system is not used: ours is answered by the test.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  }

  std::size_t count(const std::string& method, const std::string& path) const {
    std::size_t found = 0;
    for (const RecordedRequest& request : service_.requests())
      if (request.method == method && request.path == path) ++found;
    return found;
  }

  // Opens the hub from the sidebar and waits for the row of `partner`.
  bool openHub(QWidget* window, const QString& partner) {
    QWidget* item = drawerItem(window, QStringLiteral("Chat"));
    if (!item) return false;
    QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    return QTest::qWaitFor([&] { return shownWith(window, QStringLiteral("Conversations"), partner) != nullptr; },
                           kWait);
  }

  // Opens the conversation from its row in the hub and waits for its messages.
  bool openConversation(QWidget* window, const QString& partner, const char* bottomBar) {
    if (!tapWhenShown(window, QStringLiteral("Conversations"), partner)) return false;
    auto named = [&] {
      auto* name = qobject_cast<QAbstractButton*>(shown(window, QStringLiteral("ChatScreenName")));
      return name && name->text() == partner;
    };
    if (QTest::qWaitFor([&] { return named() && shown(window, QLatin1String(bottomBar)) && lastBubble(window); },
                        kWait))
      return true;
    auto* name = qobject_cast<QAbstractButton*>(shown(window, QStringLiteral("ChatScreenName")));
    ADD_FAILURE() << "conversation with " << partner.toStdString() << ": name "
                  << (name ? name->text().toStdString() : std::string("none")) << ", bar "
                  << (shown(window, QLatin1String(bottomBar)) ? "shown" : "missing") << ", bubbles "
                  << (lastBubble(window) ? "shown" : "none");
    return false;
  }

  DemoChatRoutes chat_{service_};
  // The blocks a member makes, which the block status follows as on the demo service.
  BlockRoutes blocks_{service_};
  bool blocksFollowed_ = (chat_.followBlocks(blocks_), true);
};

TEST_F(Chat, AMemberTalksComposesDeletesAndMeetsABlock) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString picture = home_.filePath(QStringLiteral("working.png"));
  QImage drawn(320, 240, QImage::Format_RGB32);
  drawn.fill(QColor(250, 248, 240));
  {
    QPainter pen(&drawn);
    pen.setPen(QPen(QColor(20, 40, 120), 6));
    for (int y = 60; y <= 180; y += 40) pen.drawLine(40, y, 280, y + 10);
  }
  ASSERT_TRUE(drawn.save(picture));
  const QString bola = QStringLiteral("Bola Ade");
  const QString emeka = QStringLiteral("Emeka Nwosu");
  bool finished = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<QWidget*>(QStringLiteral("desktopMainPage")); }, kLongWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawerItem(window, QStringLiteral("Chat")) != nullptr; }, kLongWait));
    atDesignSize(window);

    // A guest's hub asks the member to set up a profile, which leads to signing in.
    QWidget* item = drawerItem(window, QStringLiteral("Chat"));
    QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return shown(window, QStringLiteral("ChatSetUpProfile")) || shown(window, QStringLiteral("loginModal"));
        },
        kWait));
    if (shown(window, QStringLiteral("ChatSetUpProfile"))) {
      atDesignSize(window);
      screenshot(window, QStringLiteral("chat-e2e-guest-light.png"));
      ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ChatSetUpProfile")));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginModal")) != nullptr; }, kWait));
    typeInto(window, "loginUsernameField", QString::fromStdString(demo_routes::kUsername));
    typeInto(window, "loginPasswordField", QString::fromStdString(demo_routes::kPassword));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("loginButton")));
    ASSERT_TRUE(memberFrameShown(window));

    // The hub, the latest conversation on top.
    ASSERT_TRUE(openHub(window, bola));
    atDesignSize(window);
    screenshot(window, QStringLiteral("chat-e2e-hub-light.png"));

    // A conversation from its row.
    ASSERT_TRUE(openConversation(window, bola, "ChatComposer"));
    atDesignSize(window);
    screenshot(window, QStringLiteral("chat-e2e-conversation-light.png"));

    // A text with a picture: at once at the bottom with the clock, then the stored copy without it.
    answerFileDialog(picture);
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ChatPictureButton")));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("galleryRow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatThumbnail")) != nullptr; }, kWait));
    typeMessage(window, kSent);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ChatSendButton")));
    {
      // Before any reply: the newest bubble of the column (shown once the layout runs).
      QWidget* column = shown(window, QStringLiteral("ChatMessageColumn"));
      ASSERT_NE(column, nullptr);
      const auto bubbles = column->findChildren<QWidget*>(QStringLiteral("ChatBubble"), Qt::FindDirectChildrenOnly);
      ASSERT_FALSE(bubbles.isEmpty());
      QWidget* sending = bubbles.last();
      auto* body = sending->findChild<QLabel*>(QStringLiteral("ChatBubbleText"));
      ASSERT_NE(body, nullptr);
      EXPECT_TRUE(body->text().contains(kSent));
      EXPECT_NE(sending->findChild<QWidget*>(QStringLiteral("ChatBubbleClock")), nullptr);
      EXPECT_NE(sending->findChild<QWidget*>(QStringLiteral("ChatPendingPicture")), nullptr);
      EXPECT_EQ(sending->findChild<QWidget*>(QStringLiteral("ChatBubblePicture")), nullptr);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* stored = bubbleWith(window, kSent);
          return stored && stored == lastBubble(window) && shown(stored, QStringLiteral("ChatBubblePicture")) &&
                 !shown(stored, QStringLiteral("ChatBubbleClock"));
        },
        kWait));
    EXPECT_EQ(count("POST", "/api/members/messages"), 1u);
    EXPECT_TRUE(composerText(window).isEmpty());
    EXPECT_EQ(shown(window, QStringLiteral("ChatThumbnail")), nullptr);

    // A send the service refuses keeps the text and says why.
    service_.on("POST", "/api/members/messages",
                FakeReply::json(403, Json{{"status", 0}, {"message", kRefusal}}.dump()));
    typeMessage(window, kRefused);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ChatSendButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snackText(window) == QString::fromStdString(kRefusal); }, kWait))
        << snackText(window).toStdString();
    EXPECT_EQ(composerText(window), kRefused);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bubbleWith(window, kRefused) == nullptr; }, kWait));
    // The look of the kept text, once the message is put away.
    {
      QWidget* snack = shown(window, QStringLiteral("snackBar"));
      ASSERT_NE(snack, nullptr);
      for (QAbstractButton* button : snack->findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("Dismiss")) button->click();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("snackBar")); }, kWait));
    }
    atDesignSize(window);
    screenshot(window, QStringLiteral("chat-e2e-refused-light.png"));
    // The service takes messages again.
    service_.onSequence("POST", "/api/members/messages", {});

    // An own message deleted from the action sheet: the conversation is read again without it.
    QWidget* own = bubbleWith(window, kSent);
    ASSERT_NE(own, nullptr);
    QWidget* surface = own->findChild<QWidget*>(QStringLiteral("ChatBubbleSurface"));
    ASSERT_NE(surface, nullptr);
    longPress(surface);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatActionsModal")) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("chat-e2e-actions-light.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ChatActionsDelete")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return !bubbleWith(window, kSent) && !shown(window, QStringLiteral("ChatActionsModal")) &&
                 bubbleWith(window, QStringLiteral("Let us practise the motion questions together."));
        },
        kWait));
    std::size_t deletes = 0;
    for (const RecordedRequest& request : service_.requests())
      if (request.method == "DELETE" && request.path.starts_with("/api/members/messages/")) ++deletes;
    EXPECT_EQ(deletes, 1u);

    // Composed from "Start Chat": sent to the picked member, and the list is read again.
    ASSERT_TRUE(openHub(window, bola));
    const std::size_t listReads = count("GET", "/api/members/friends");
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ChatHubAction")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* sheet = shown(window, QStringLiteral("ComposeModal"));
          auto* to = sheet ? qobject_cast<QComboBox*>(shown(sheet, QStringLiteral("ComposeAddressee"))) : nullptr;
          return to && to->count() > 1;
        },
        kWait));
    QWidget* sheet = shown(window, QStringLiteral("ComposeModal"));
    auto* to = qobject_cast<QComboBox*>(shown(sheet, QStringLiteral("ComposeAddressee")));
    const int tunde = to->findText(QStringLiteral("Bello Tunde"));
    ASSERT_GT(tunde, 0);
    to->setCurrentIndex(tunde);
    QPlainTextEdit* body = sheet->findChild<QPlainTextEdit*>();
    ASSERT_NE(body, nullptr);
    body->setFocus();
    QTest::keyClicks(body, kComposed);
    atDesignSize(window);
    screenshot(window, QStringLiteral("chat-e2e-compose-light.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ComposeSend")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snackText(window) == QStringLiteral("Message sent"); }, kWait))
        << snackText(window).toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return !shown(window, QStringLiteral("ComposeModal")) &&
                 shownWith(window, QStringLiteral("Conversations"), QStringLiteral("Tunde Bello")) &&
                 count("GET", "/api/members/friends") > listReads;
        },
        kWait));
    std::string composedTo;
    for (const RecordedRequest& request : service_.requests())
      if (request.method == "POST" && request.path == "/api/members/v2/compose")
        for (const RecordedPart& part : request.parts)
          if (part.name == "user_id") composedTo = part.content;
    EXPECT_EQ(composedTo, "59");

    // A partner who blocked the member: the notice, no composer.
    ASSERT_TRUE(openConversation(window, emeka, "ChatBlockedByPartner"));
    EXPECT_EQ(shown(window, QStringLiteral("ChatComposer")), nullptr);
    atDesignSize(window);
    screenshot(window, QStringLiteral("chat-e2e-blocked-light.png"));

    // The dark look: the hub, a conversation with its action sheet, the compose sheet and the block.
    setLook(window, ThemeMode::dark);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(openHub(window, bola));
    atDesignSize(window);
    screenshot(window, QStringLiteral("chat-e2e-hub-dark.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ChatHubAction")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ComposeAddressee")) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("chat-e2e-compose-dark.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ComposeClose")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("ComposeModal")); }, kWait));
    ASSERT_TRUE(openConversation(window, bola, "ChatComposer"));
    atDesignSize(window);
    screenshot(window, QStringLiteral("chat-e2e-conversation-dark.png"));
    QWidget* ownDark = bubbleWith(window, QStringLiteral("Let us practise the motion questions together."));
    ASSERT_NE(ownDark, nullptr);
    QWidget* darkSurface = ownDark->findChild<QWidget*>(QStringLiteral("ChatBubbleSurface"));
    ASSERT_NE(darkSurface, nullptr);
    longPress(darkSurface);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatActionsModal")) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("chat-e2e-actions-dark.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("ChatActionsClose")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("ChatActionsModal")); }, kWait));
    ASSERT_TRUE(openHub(window, emeka));
    ASSERT_TRUE(openConversation(window, emeka, "ChatBlockedByPartner"));
    atDesignSize(window);
    screenshot(window, QStringLiteral("chat-e2e-blocked-dark.png"));
    finished = true;
  });
  EXPECT_TRUE(finished);
}

// From a conversation's menu: "Block" asks first; once confirmed the member stays in the
// conversation, which says the partner is blocked, and the menu offers the unblock, which is told
// and brings the composer back. "Blocked Users" from the account panel has a back control of its
// own that leads back to the conversation. In both looks, at 1280 x 720 and 1366 x 768.
TEST_F(Chat, AMemberBlocksFromAConversationStaysThereAndUnblocks) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString bola = QStringLiteral("Bola Ade");
  runAsMember([&](QWidget* window, AppRouter* router) {
    ASSERT_TRUE(openHub(window, bola));
    ASSERT_TRUE(openConversation(window, bola, "ChatComposer"));
    const QString conversation = router->currentLocation();
    ASSERT_EQ(conversation, QStringLiteral("/chats/%1").arg(DemoChatRoutes::kBolaId));
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(dark ? "dark" : "light");
      const QString look = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
      if (dark) {
        setLook(window, ThemeMode::dark);
        if (HasFatalFailure()) return;
      }
      const std::size_t blocksBefore = count("POST", "/api/members/v2/block");
      ASSERT_TRUE(clickPlace(shown(window, QStringLiteral("ChatScreenMore"))));
      ASSERT_TRUE(clickText(window, QStringLiteral("Block @Bola Ade")));
      ASSERT_TRUE(waitForText(window, QStringLiteral("Block @Bola Ade? Neither of you can send the other a message "
                                                     "until you unblock.")));
      EXPECT_EQ(count("POST", "/api/members/v2/block"), blocksBefore);
      shootAtBothSizes(window, QStringLiteral("chat-e2e-block-question"), look);
      ASSERT_TRUE(clickText(window, QStringLiteral("Block")));
      ASSERT_TRUE(waitForText(window, QStringLiteral("You have blocked this user")));
      EXPECT_EQ(router->currentLocation(), conversation);
      EXPECT_EQ(count("POST", "/api/members/v2/block"), blocksBefore + 1);
      EXPECT_EQ(shown(window, QStringLiteral("ChatComposer")), nullptr);
      EXPECT_TRUE(QTest::qWaitFor([&] { return snackText(window) == QStringLiteral("User Blocked"); }, kWait))
          << snackText(window).toStdString();
      shootAtBothSizes(window, QStringLiteral("chat-e2e-blocked-by-member"), look);

      // The menu now offers the unblock, which asks nothing and is told.
      ASSERT_TRUE(clickPlace(shown(window, QStringLiteral("ChatScreenMore"))));
      ASSERT_TRUE(clickText(window, QStringLiteral("Unblock @Bola Ade")));
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatComposer")) != nullptr; }, kWait));
      EXPECT_TRUE(QTest::qWaitFor([&] { return snackText(window) == QStringLiteral("User unblocked"); }, kWait))
          << snackText(window).toStdString();
      EXPECT_EQ(router->currentLocation(), conversation);

      // "Blocked Users" and its back control, which leads back to the conversation.
      ASSERT_TRUE(clickWhenShown(window, QStringLiteral("appBarAvatar")));
      ASSERT_TRUE(clickText(window, QStringLiteral("Blocked Users")));
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("blockedRow")) != nullptr; }, kWait));
      QWidget* back = shown(window, QStringLiteral("settingsRouteBack"));
      ASSERT_NE(back, nullptr);
      shootAtBothSizes(window, QStringLiteral("blocked-users-e2e-back"), look);
      ASSERT_TRUE(clickPlace(back));
      ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentLocation() == conversation; }, kWait))
          << router->currentLocation().toStdString();
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ChatComposer")) != nullptr; }, kWait));
      // The account panel stays open until the student closes it.
      if (shown(window, QStringLiteral("accountPanel"))) {
        ASSERT_TRUE(clickWhenShown(window, QStringLiteral("appBarAvatar")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("accountPanel")); }, kWait));
      }
    }
  });
}

}  // namespace chat_e2e_test
