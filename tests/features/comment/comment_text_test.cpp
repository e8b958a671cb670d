// What a comment's body shows of a member's text: a short comment shows whole, without "Read more",
// whatever characters it holds (a "<" that opens no tag among them), on the thread's cards, the
// replied-to comment and its replies; a long one with such a "<" reads on to its end.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/long_text.h"
#include "features/comment/presentation/pages/discussion_page.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/comment_reply_card.h"
#include "features/comment/presentation/widgets/reply_card.h"
#include "thread_rig.h"

namespace comment_text_test {

TEST(CommentText, AMembersShortCommentWithAStrayBracketShowsWholeWithoutReadMore) {
  ThreadRig rig;
  rig.signIn();
  rig.router->push(QStringLiteral("/discussions/1/classroom"));
  auto* discussion = qobject_cast<DiscussionPage*>(rig.router->currentPage());
  ASSERT_NE(discussion, nullptr);
  ASSERT_NE(ThreadRig::cardOf(discussion, kCommentWithTwoReplies), nullptr);
  // The newest first, so that the member's own comment comes on the first page.
  QComboBox* sort = discussion->sortBox();
  const int newest = sort->findText(QStringLiteral("Newest first"));
  ASSERT_GE(newest, 0);
  sort->setCurrentIndex(newest);
  emit sort->activated(newest);
  ASSERT_TRUE(settled(rig.window.get()));

  // Typed in the composer and sent as written; the service gives it back as the comment's body.
  const QString typed = QStringLiteral("I scored < 50 in maths, so x<y for me :<");
  discussion->commentBox()->setText(typed);
  QTest::mouseClick(discussion->commentBox()->sendButton(), Qt::LeftButton);
  CommentCard* card =
      ThreadRig::cardWhere(discussion, [&](const comments::Comment& comment) { return comment.comment == typed; });
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(card->body()->toPlainText(), typed);
  EXPECT_EQ(card->readMore(), nullptr);
  EXPECT_TRUE(card->findChildren<ReadMore*>().isEmpty());
}

TEST(CommentText, EveryCardShowsAShortBodyWholeAndALongOneReadsOnToItsEnd) {
  QString words;
  for (int i = 0; words.size() < 3 * kLongTextCut; ++i) words += QStringLiteral("word%1 ").arg(i % 100);
  struct Row {
    const char* name;
    QString body;
    QString shown;  // what the card shows, or what "Read more" opens when the body is long
    bool long_ = false;
  };
  const Row rows[] = {
      {"a sum", QStringLiteral("2 < 3 and 4 > 1"), QStringLiteral("2 < 3 and 4 > 1")},
      {"a heart", QStringLiteral("<3 from Ada"), QStringLiteral("<3 from Ada")},
      {"a comparison", QStringLiteral("a <= b, x<y"), QStringLiteral("a <= b, x<y")},
      {"a bracket at the end", QStringLiteral("See you <"), QStringLiteral("See you <")},
      {"markup", QStringLiteral("<p>Fine &amp; <b>bold</b></p>"), QStringLiteral("Fine & bold")},
      {"a long text after a bracket", QStringLiteral("I scored < 50 ") + words,
       (QStringLiteral("I scored < 50 ") + words).trimmed(), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    comments::Comment comment;
    comment.id = 7;
    comment.userId = 3;
    comment.comment = row.body;
    comment.postedBy.displayName = QStringLiteral("Ada Obi");
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* card = new CommentCard(comment, nullptr, &window);
    auto* reply = ReplyCard::fromComment(comment, true, nullptr, &window);
    auto* replied =
        new CommentReplyCard(row.body, QString(), QString(), QStringLiteral("Ada Obi"), {}, 7, 3, {}, nullptr, &window);
    for (QWidget* place : std::initializer_list<QWidget*>{card, reply, replied}) column->addWidget(place);
    window.resize(1280, 720);
    window.show();
    ASSERT_TRUE(settled(&window));
    const std::pair<QWidget*, HtmlData*> bodies[] = {
        {card, card->body()}, {reply, reply->body()}, {replied, replied->body()}};
    for (const auto& [place, body] : bodies) {
      SCOPED_TRACE(place->metaObject()->className());
      const QList<ReadMore*> more = place->findChildren<ReadMore*>();
      if (!row.long_) {
        EXPECT_EQ(body->toPlainText(), row.shown);
        EXPECT_TRUE(more.isEmpty());
        continue;
      }
      EXPECT_TRUE(body->toPlainText().startsWith(QStringLiteral("I scored < 50 word0 word1")));
      ASSERT_EQ(more.size(), 1);
      more.front()->open();
      ASSERT_TRUE(eventually([&] { return more.front()->fullView() && more.front()->fullView()->isVisible(); }));
      EXPECT_EQ(more.front()->fullView()->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')), row.shown);
    }
  }
}

}  // namespace comment_text_test
