// A partner's message as long as the service's record bound allows opens the conversation with
// the message cut and a "Read more" that shows the rest; ordinary messages show as always.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <nlohmann/json.hpp>

#include "chat_rig.h"
#include "core/common/widgets/furniture/long_text.h"
#include "core/theme/app_theme.h"
#include "features/chat/presentation/widgets/chat_bubble.h"
#include "features/chat/presentation/widgets/chat_links.h"
#include "support/app_palette_guard.h"

namespace long_message_test {

using Json = nlohmann::ordered_json;

// About 250 KB of words, a link to the service's site early on (shown, whole) and one at the end.
QString longMessage() {
  // The size counts characters, and the loop stops at the first word that reaches 250 × 1024 =
  // 256,000. The longest word, "word99 ", has 7 characters, so the overshoot is 6 at most, before
  // the closing sentence is added.
  QString text = QStringLiteral("Here is my working, see %1/notes/physics: then read on. ").arg(chatLinkHost());
  for (int i = 0; text.size() < 250 * 1024; ++i) text += QStringLiteral("word%1 ").arg(i % 100);
  return text + QStringLiteral("The end at %1/past").arg(chatLinkHost());
}

// One message as the service writes it. The receiver follows from the sender: the demo member
// writes to Bola, and another sender writes to the demo member. Keys without a value are sent as
// null, not left out, since a missing required key fails the whole list. `sent_date` grows with
// the id, so a higher id is a later message.
Json message(int id, int sender, const QString& text) {
  return Json{{"id", id},
              {"sender_user_id", sender},
              {"receiver_user_id",
               sender == DemoChatRoutes::kDemoMemberId ? DemoChatRoutes::kBolaId : DemoChatRoutes::kDemoMemberId},
              {"message", text.toStdString()},
              {"parent_id", nullptr},
              {"message_key", nullptr},
              {"image_url", nullptr},
              {"image", nullptr},
              {"status", "read"},
              {"is_system", 0},
              {"sent_date", 1764583200 + id},
              {"name", nullptr}};
}

// The conversation with Bola answers with the long message between two short ones (newest first).
void serveLongConversation(ChatRig& rig) {
  const Json data = Json::array({message(3, DemoChatRoutes::kDemoMemberId, QStringLiteral("Thanks, reading it now")),
                                 message(2, DemoChatRoutes::kBolaId, longMessage()),
                                 message(1, DemoChatRoutes::kBolaId, QStringLiteral("Did you do question 4?"))});
  // Has to be in place before the conversation is opened, because opening it fetches from this
  // address.
  rig.service.on("GET", "/api/members/messages/" + std::to_string(DemoChatRoutes::kBolaId),
                 FakeReply::json(200, Json{{"status", 1}, {"message", "ok"}, {"data", data}}.dump()));
}

// Finds a bubble by its message's id, so the tests do not depend on the order the screen keeps its
// bubbles in. Gives null when no bubble matches.
ChatBubble* bubbleWithId(ChatScreen* screen, qint64 id) {
  for (ChatBubble* bubble : screen->bubbles())
    if (bubble->message().id == id) return bubble;
  return nullptr;
}

TEST(LongMessage, APartnersLongMessageShowsCutAndReadsOnByClickOrKey) {
  const QString full = longMessage();
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "key" : "click");
    // A new rig for each pass, because the first one leaves the message opened.
    ChatRig rig;
    rig.signIn();
    serveLongConversation(rig);
    ChatScreen* screen = rig.openConversation(DemoChatRoutes::kBolaId);
    ASSERT_NE(screen, nullptr);
    // The bubbles appear once the reply has been read; three of them also shows that the long
    // message was not dropped.
    ASSERT_TRUE(eventually([&] { return screen->bubbles().size() == 3; }));

    ChatBubble* bubble = bubbleWithId(screen, 2);
    ASSERT_NE(bubble, nullptr);
    ReadMore* more = bubble->readMore();
    ASSERT_NE(more, nullptr);
    // The start of the message, its first link tappable, ending in "…" with the control under it.
    const QString shown = bubble->textLabel()->text();
    // The label holds markup, so its tags count towards the length as well; hence a bound of four
    // times the cut and not the cut itself.
    EXPECT_LT(shown.size(), 4 * kLongTextCut);
    // Links are numbered in the order they occur: 0 is the one in the first sentence, 1 the one at
    // the very end, which lies past the cut.
    EXPECT_TRUE(shown.contains(QStringLiteral("<a href=\"0\"")));
    EXPECT_FALSE(shown.contains(QStringLiteral("<a href=\"1\"")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…</div>")));
    EXPECT_EQ(more->button()->text(), QStringLiteral("Read more"));
    ASSERT_TRUE(eventually([&] { return more->button()->isVisible(); }));
    // Both corners are mapped into the bubble, since positions in different parents cannot be
    // compared directly.
    EXPECT_GT(more->button()->mapTo(bubble, QPoint()).y(), bubble->textLabel()->mapTo(bubble, QPoint()).y());

    if (byKey) {
      more->button()->setFocus(Qt::TabFocusReason);
      // Focus may arrive only after the window is active. Waiting for it shows that the button can
      // be reached by keyboard before Return is pressed.
      ASSERT_TRUE(eventually([&] { return more->button()->hasFocus(); }));
      QTest::keyClick(more->button(), Qt::Key_Return);
    } else {
      QTest::mouseClick(more->button(), Qt::LeftButton);
    }
    ASSERT_TRUE(eventually([&] { return more->isOpen() && more->fullView()->isVisible(); }));
    EXPECT_FALSE(bubble->textLabel()->isVisible());
    // Line breaks become spaces on both sides, so only their placement is forgiven and the rest
    // must match character for character. `full` is copied first because `replace` edits in place.
    EXPECT_EQ(more->fullView()->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')),
              QString(full).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // The rest scrolls within its view: it reaches the end of the message.
    QScrollBar* bar = more->fullView()->verticalScrollBar();
    // The range stays at 0 until the text is laid out, and with a range of 0 the scroll check
    // below would pass without scrolling.
    ASSERT_TRUE(eventually([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    EXPECT_TRUE(eventually([&] { return bar->value() == bar->maximum(); }));

    // The ordinary messages show as they always have.
    for (const qint64 id : {1, 3}) {
      ChatBubble* plain = bubbleWithId(screen, id);
      ASSERT_NE(plain, nullptr);
      EXPECT_EQ(plain->readMore(), nullptr);
      // A plain search in the label's markup works because neither short text has a character that
      // HTML would escape.
      EXPECT_TRUE(plain->textLabel()->text().contains(plain->message().message));
      EXPECT_FALSE(plain->textLabel()->text().contains(QStringLiteral("…")));
    }
  }
}

TEST(LongMessage, TheCutAndTheOpenedMessageReadLightAndDark) {
  // Declared before the palette is changed, so its destructor also runs when an ASSERT leaves the
  // test early.
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    ChatRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.signIn();
    serveLongConversation(rig);
    ChatScreen* screen = rig.openConversation(DemoChatRoutes::kBolaId);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(eventually([&] { return screen->bubbles().size() == 3; }));
    ChatBubble* bubble = bubbleWithId(screen, 2);
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(bubble->readMore(), nullptr);
    // Shot before the click, as the cut form is gone once the message opens.
    rig.shoot(QStringLiteral("chat-long-message-cut"), dark);
    QTest::mouseClick(bubble->readMore()->button(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return bubble->readMore()->isOpen(); }));
    rig.shoot(QStringLiteral("chat-long-message-open"), dark);
    // On the other common screen as well.
    rig.window->resize(1366, 768);
    // A window system may apply a resize later; without the wait the picture could still show the
    // old size.
    ASSERT_TRUE(eventually([&] { return rig.window->size() == QSize(1366, 768); }));
    rig.shoot(QStringLiteral("chat-long-message-open-1366"), dark);
  }
}

}  // namespace long_message_test
