// The reply page over the demo comment service and the real holders: the replies asked with or
// without a start, the reply count, posting a reply with a picture (overlay, message, silent
// reload, only its own composer emptied), a failed reply, another comment's page, and its route.
#include "features/comment/presentation/pages/comment_reply_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <map>

#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/modal/page_loader.h"
#include "features/comment/presentation/pages/discussion_page.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/comment/presentation/widgets/comment_reply_card.h"
#include "features/comment/presentation/widgets/count_btn.h"
#include "features/comment/presentation/widgets/reply_card.h"
#include "support/temp_dir.h"
#include "thread_rig.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <nlohmann/json.hpp>

#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/long_text.h"
#include "features/comment/presentation/widgets/reply_card.h"

namespace comment_reply_page_test {

// Opens the page as a side sheet over the current page. The ids go in as text, as they do in the
// route, and the start "0" means no start at all.
CommentReplyPage* openPage(ThreadRig& rig, const comments::Comment& comment, const char* startId = "0") {
  auto* page = CommentReplyPage::create(QString::number(comment.id), QString::fromLatin1(startId), comment,
                                        rig.router->currentPage());
  rig.host()->showSideSheet(page);
  return page;
}

// Tells whether the replies of this very page have arrived. The state is shared by the pages of a
// rig, so without the id check a finished load for an earlier comment would pass. The loader check
// also waits for the card to have drawn the new state.
bool repliesIn(const ThreadRig& rig, const CommentReplyPage* page) {
  const CommentReplyState& state = rig.replies->state();
  return state.commentId == page->comment().id && !state.isLoading && !page->card()->showsLoader();
}

// Opens the page for three cases and compares the request sent with the title, the cards and the
// empty text shown.
TEST(CommentReplyPage, AsksTheRepliesFromTheStartGivenAndCountsThem) {
  struct Row {
    const char* name;
    qint64 comment;
    const char* startId;
    // No value means that start_id must be missing from the query, not that it is sent empty.
    std::optional<std::string> sentStart;
    QString title;
    int cards;
  };
  // The start "0" sends nothing, while "7" is sent as it is. Both replies are still listed from 7,
  // so that row checks the request and not a shorter list.
  const std::vector<Row> rows{
      {"from the first reply", kCommentWithTwoReplies, "0", std::nullopt, QStringLiteral("2 Replies"), 2},
      {"from reply 7", kCommentWithTwoReplies, "7", "7", QStringLiteral("2 Replies"), 2},
      {"no reply yet", kCommentWithoutReplies, "0", std::nullopt, QStringLiteral("0 Reply"), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new rig per row starts with an empty request log for this page, which the count of one
    // below relies on.
    ThreadRig rig;
    CommentReplyPage* page = openPage(rig, rig.comment(row.comment), row.startId);
    EXPECT_EQ(page->title()->text(), QStringLiteral("Replies "));
    // Not a silent load: the loader shows until the list is in.
    EXPECT_TRUE(page->card()->showsLoader());
    ASSERT_TRUE(eventually([&] { return repliesIn(rig, page); }));
    const auto asked = rig.requests("GET", "/api/comments/replies/" + std::to_string(row.comment));
    // Opening the page asks once, and the front() below needs that one request.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().queryValue("start_id"), row.sentStart);
    EXPECT_EQ(page->card()->title()->text(), row.title);
    EXPECT_EQ(page->card()->replyCards().size(), row.cards);
    // The empty text exists exactly when no card does, so its pointer is null in the rows with
    // replies.
    EXPECT_EQ(page->card()->emptyText() != nullptr, row.cards == 0);
    if (row.cards == 0) {
      EXPECT_EQ(page->card()->emptyText()->text(), QStringLiteral("No comments yet."));
    }
  }
  // Zero takes the singular just as one does, so the plural starts at two.
  const std::map<qsizetype, QString> titles{{0, "0 Reply"}, {1, "1 Reply"}, {2, "2 Replies"}, {11, "11 Replies"}};
  for (const auto& [count, title] : titles) EXPECT_EQ(CommentReplyCard::replyTitle(count), title);
}

// A comment with more replies than one page holds: scrolling the page to its end brings the next
// page, until the twenty-third reply and the last one show, in the order they were posted.
TEST(CommentReplyPage, ScrollingToTheEndBringsTheNextPagesOfReplies) {
  ThreadRig rig;
  // Posting needs a member's token, so the sign-in comes before the loop.
  rig.signIn();
  // With ten replies a page, 24 fill two pages and leave four for a third, so the scrolling has to
  // load more than once.
  constexpr int kReplies = 24;
  std::vector<qint64> before;
  for (const comments::Comment& reply : rig.comment(kCommentWithoutReplies).replies) before.push_back(reply.id);
  // The counts and the position of reply 23 hold only if the comment starts without replies.
  ASSERT_TRUE(before.empty());
  for (int i = 1; i <= kReplies; ++i) {
    // Posts through the repository and not through a page, before the page exists, so the page
    // meets the finished list on its first load.
    const Result<QString> posted = awaitTask(rig.repository->createComment(
        kDemoThread, QStringLiteral("<p>Reply %1</p>").arg(i), Commentable::classroom, kCommentWithoutReplies, {}));
    ASSERT_TRUE(posted.has_value()) << i;
  }
  CommentReplyPage* page = openPage(rig, rig.comment(kCommentWithoutReplies));
  ASSERT_TRUE(eventually([&] { return repliesIn(rig, page); }));
  // The first page, and the service's count of all of them in the title.
  EXPECT_EQ(page->card()->replyCards().size(), CommentRoutes::kPerPage);
  // The title shows 24 while only the first page of cards is there, so it takes the service's
  // total and not the number of cards.
  EXPECT_EQ(page->card()->title()->text(), QStringLiteral("24 Replies"));
  EXPECT_TRUE(page->card()->showsMoreLoader());
  QScrollBar* bar = page->scrollArea()->verticalScrollBar();
  // The bar is pushed to its end on every try, because each page that arrives makes the content
  // longer and moves the maximum on. Scrolling once would stop after the second page.
  ASSERT_TRUE(eventually([&] {
    bar->setValue(bar->maximum());
    return page->card()->replyCards().size() == kReplies;
  })) << page->card()->replyCards().size();
  // The row that announces more replies has to go once the last page is in.
  EXPECT_FALSE(page->card()->showsMoreLoader());
  const QList<ReplyCard*> cards = page->card()->replyCards();
  // Index 22 is the twenty-third card; it lies on the third page, as index 2 of that page.
  EXPECT_TRUE(cards.at(22)->body()->toPlainText().contains(QStringLiteral("Reply 23")))
      << cards.at(22)->body()->toPlainText().toStdString();
  // Strictly rising ids show both that the pages were joined in order and that no reply is listed
  // twice.
  for (int i = 1; i < cards.size(); ++i) EXPECT_LT(cards.at(i - 1)->id(), cards.at(i)->id());
  // The pages after the first were asked by number, the first as always.
  std::vector<std::optional<std::string>> pages;
  for (const RecordedRequest& r :
       rig.requests("GET", "/api/comments/replies/" + std::to_string(kCommentWithoutReplies)))
    pages.push_back(r.queryValue("page"));
  // The exact list also proves that repeated scrolling never asked the same page twice: the first
  // request carries no page number, then come 2 and 3.
  EXPECT_EQ(pages, (std::vector<std::optional<std::string>>{std::nullopt, "2", "3"}));
}

// Runs the whole path of a reply: thread page, replies button, composer, post, silent reload, and
// then the later reload that follows the next thread load.
TEST(CommentReplyPage, AReplyWithAPictureShowsOnceAndEmptiesOnlyItsOwnComposer) {
  TestDir files;
  const QString picture = files.filePath(QStringLiteral("working.png"));
  // A small real image on disk, since the post has to read the file.
  QImage(8, 8, QImage::Format_RGB32).save(picture);
  ThreadRig rig;
  rig.signIn();
  // The thread page below, with a draft in its composer, opens the replies from the card.
  rig.router->push(QStringLiteral("/discussions/1/classroom"));
  auto* discussion = qobject_cast<DiscussionPage*>(rig.router->currentPage());
  ASSERT_NE(discussion, nullptr);
  CommentCard* card = ThreadRig::cardOf(discussion, kCommentWithTwoReplies);
  ASSERT_NE(card, nullptr);
  // Text in the composer of the page below, which must survive the emptying of the reply composer.
  discussion->commentBox()->setText(QStringLiteral("draft below"));
  // Opens the page by the button a user would press, so the link between the card and the reply
  // page is covered too.
  QTest::mouseClick(card->repliesButton(), Qt::LeftButton);
  auto* page = qobject_cast<CommentReplyPage*>(rig.top());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(eventually([&] { return repliesIn(rig, page); }));

  // Starts recording after the first load has finished. Created earlier, it would catch that
  // load's loading state and break the check for a silent reload.
  StateLog<CommentReplyCubit> replyStates(*rig.replies);
  CommentBox* box = page->commentBox();
  // Emits the signal directly in place of a file dialog, which a test could not operate.
  emit box->filePicked(picture);
  box->setText(QStringLiteral("my reply"));
  QTest::mouseClick(box->sendButton(), Qt::LeftButton);
  EXPECT_TRUE(PageLoader::isShowing());
  // A second click while the first post is still running. It must not send the reply again, which
  // the count of one post below confirms.
  QTest::mouseClick(box->sendButton(), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return !page->isPosting(); }));
  EXPECT_FALSE(PageLoader::isShowing());
  EXPECT_EQ(rig.snack(), QStringLiteral("Comment Posted successfully"));
  // Text and pictures are both cleared after success, so a later click cannot send the same reply
  // again.
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_TRUE(page->images().isEmpty());
  EXPECT_EQ(discussion->commentBox()->text(), QStringLiteral("draft below"));

  const auto posts = rig.requests("POST", "/api/comments/v2/classroom/1");
  ASSERT_EQ(posts.size(), 1u);
  std::map<std::string, std::string> parts;
  // Reduces each part to a comparable text: the content for a plain field, the word "file" for an
  // upload. Parts with the same name would overwrite each other, which is harmless with one
  // picture.
  for (const RecordedPart& part : posts.front().parts) parts[part.name] = part.fileName.empty() ? part.content : "file";
  EXPECT_EQ(parts["comment"], "my reply");
  // The reply goes to the thread's own route; the parent id is what makes it a reply to this
  // comment.
  EXPECT_EQ(parts["parent_id"], std::to_string(kCommentWithTwoReplies));
  EXPECT_EQ(parts["images[]"], "file");

  // Reloaded silently: the list is replaced without the loading state, and the reply is listed
  // with its picture.
  ASSERT_TRUE(eventually([&] { return page->card()->replyCards().size() == 3; }));
  // The log covers the post and the reload after it, so no loading state in it means the list was
  // swapped without a loader.
  for (const CommentReplyState& state : replyStates.states) EXPECT_FALSE(state.isLoading);
  EXPECT_EQ(page->card()->title()->text(), QStringLiteral("3 Replies"));
  // New replies come at the end of the list, so the last card is the one that has to show the
  // picture.
  EXPECT_EQ(page->card()->replyCards().last()->findChildren<QWidget*>(QStringLiteral("commentPicture")).size(), 1);

  // The next loaded thread reloads the replies once more, this time showing the loader.
  EXPECT_TRUE(page->awaitsThreadLoad());
  // The path is given without a comment id and matches by its beginning, so this counts reply
  // requests for any comment.
  const std::size_t asked = rig.requests("GET", "/api/comments/replies/").size();
  // Stands in for the thread reloading below the sheet, the event the page has been waiting for
  // since the post.
  rig.bloc->add(FetchComments{kDemoThread, Commentable::classroom, true, Sort::oldest});
  ASSERT_TRUE(eventually([&] { return !page->awaitsThreadLoad(); }));
  // Has to be checked before waiting for the replies, because the loader goes as soon as they
  // arrive.
  EXPECT_TRUE(page->card()->showsLoader());
  ASSERT_TRUE(eventually([&] { return repliesIn(rig, page); }));
  // One more request and no second one: the page reacts to the first thread load after a post and
  // then stops waiting.
  EXPECT_EQ(rig.requests("GET", "/api/comments/replies/").size(), asked + 1);
}

// Covers two ways in which no reply is stored: the service refuses the post, or the comment's kind
// is a word the page cannot turn into a kind. In both the user's text and pictures stay for
// another try.
TEST(CommentReplyPage, AFailedReplyOrAnUnknownKindKeepsTextAndPictures) {
  TestDir files;
  const QString picture = files.filePath(QStringLiteral("working.png"));
  QImage(8, 8, QImage::Format_RGB32).save(picture);
  for (const bool unknownKind : {false, true}) {
    SCOPED_TRACE(unknownKind ? "a kind word that names no kind" : "refused by the service");
    ThreadRig rig;
    rig.signIn();
    // Only posts are refused, so the page can still load its replies before the test begins.
    rig.routes.setTweak([](const RecordedRequest& request, FakeReply& reply) {
      if (request.method == "POST") reply = FakeReply::json(500, R"({"message":"Server is tired"})");
    });
    comments::Comment comment = rig.comment(kCommentWithTwoReplies);
    // Changes the test's own copy of the comment. The service still knows it under its real kind.
    if (unknownKind) comment.commentableType = QStringLiteral("lesson");
    CommentReplyPage* page = openPage(rig, comment);
    ASSERT_TRUE(eventually([&] { return repliesIn(rig, page); }));
    emit page->commentBox()->filePicked(picture);
    page->commentBox()->setText(QStringLiteral("my reply"));
    QTest::mouseClick(page->commentBox()->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return !page->isPosting(); }));
    EXPECT_FALSE(PageLoader::isShowing());
    EXPECT_EQ(page->commentBox()->text(), QStringLiteral("my reply"));
    EXPECT_EQ(page->images(), QStringList{picture});
    if (unknownKind) {
      // An absent request can only be shown after pending work is done, so the window settles
      // first and the log is read then.
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_TRUE(rig.requests("POST", "/api/comments/").empty());
    } else {
      // The message may come a little after the posting state ends, so it is waited for and then
      // compared.
      ASSERT_TRUE(eventually([&] { return !rig.snack().isEmpty(); }));
      EXPECT_EQ(rig.snack(), QStringLiteral("Server is tired"));
    }
  }
}

// The two pages share one state holder, which still has the first comment's two replies when the
// second page opens. They must not appear there, whether the new request succeeds or fails.
TEST(CommentReplyPage, AnotherCommentNeverShowsThePreviousReplies) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "its request fails" : "its request succeeds");
    ThreadRig rig;
    CommentReplyPage* first = openPage(rig, rig.comment(kCommentWithTwoReplies));
    ASSERT_TRUE(eventually([&] { return repliesIn(rig, first); }));
    ASSERT_EQ(first->card()->replyCards().size(), 2);
    rig.host()->close(first);
    // Set after the first page has loaded, so the failure hits the second page's request alone.
    if (fails)
      rig.routes.setTweak([](const RecordedRequest& request, FakeReply& reply) {
        if (request.path.starts_with("/api/comments/replies/")) reply = FakeReply::json(500, R"({"message":"No"})");
      });
    CommentReplyPage* second = openPage(rig, rig.comment(kCommentWithoutReplies));
    // Checked at once, without waiting, because the moment before the answer is when old replies
    // could show.
    EXPECT_TRUE(second->card()->replyCards().isEmpty());
    EXPECT_EQ(second->card()->title()->text(), QStringLiteral("0 Reply"));
    // Also becomes true after a failed request, since it asks for the end of loading and not for
    // success.
    ASSERT_TRUE(eventually([&] { return repliesIn(rig, second); }));
    EXPECT_TRUE(second->card()->replyCards().isEmpty());
    // A failed load ends in the same text as an empty list.
    EXPECT_EQ(second->card()->emptyText()->text(), QStringLiteral("No comments yet."));
  }
}

// A like on a reply is sent directly, and what follows depends on the sign-in: a member's like is
// accepted and reloads the list, a guest's is refused and changes nothing.
TEST(CommentReplyPage, AReplysLikeGoesStraightToTheServiceAndAMembersReloadsTheListSilently) {
  for (const bool member : {false, true}) {
    SCOPED_TRACE(member ? "a member" : "a guest");
    ThreadRig rig;
    if (member) rig.signIn();
    CommentReplyPage* page = openPage(rig, rig.comment(kCommentWithTwoReplies));
    ASSERT_TRUE(eventually([&] { return repliesIn(rig, page); }));
    ReplyCard* reply = page->card()->replyCards().first();
    // The starting point for the later check: one like, and a dislike already given, so the click
    // switches the vote.
    EXPECT_EQ(reply->likeButton()->count(), QStringLiteral("1"));
    EXPECT_FALSE(reply->likeButton()->active());
    EXPECT_TRUE(reply->dislikeButton()->active());
    StateLog<CommentReplyCubit> replyStates(*rig.replies);
    // Taken before the click, so the request made when the page opened does not count as a reload.
    const std::size_t asked = rig.requests("GET", "/api/comments/replies/").size();
    QTest::mouseClick(reply->likeButton(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return rig.requests("POST", "/api/comments/v2/p/rate_post").size() == 1; }));
    const RecordedRequest rating = rig.requests("POST", "/api/comments/v2/p/rate_post").front();
    // The guest's like still goes out, with the word null in place of a token, and it is the
    // service that refuses it.
    EXPECT_EQ(rating.header("Authorization"), member ? "Bearer tok-ada-123" : "Bearer null");
    if (member) {
      // Fetches the cards anew on every try instead of using the pointer from above, because the
      // reload may have replaced the cards.
      ASSERT_TRUE(eventually([&] {
        const QList<ReplyCard*> cards = page->card()->replyCards();
        return !cards.isEmpty() && cards.first()->likeButton()->count() == QStringLiteral("2");
      }));
      EXPECT_EQ(rig.requests("GET", "/api/comments/replies/").size(), asked + 1);
      for (const CommentReplyState& state : replyStates.states) EXPECT_FALSE(state.isLoading);
    } else {
      // Gives a reload the chance to happen before the unchanged count is taken as proof that
      // there was none.
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_EQ(rig.requests("GET", "/api/comments/replies/").size(), asked);
    }
  }
}

// The path carries the comment's id and the start, but the comment itself travels as the extra
// value. If that value is missing or of another type, or the start is no number, the route shows
// the not-found page.
TEST(CommentReplyPage, ItsRouteTakesTheCommentAsTheExtraValue) {
  ThreadRig rig;
  const comments::Comment comment = rig.comment(kCommentWithTwoReplies);
  struct Row {
    const char* name;
    QString location;
    QVariant extra;
    bool built;
  };
  // The third row passes the right id as text, which is not accepted in place of the comment.
  const std::vector<Row> rows{
      {"with the comment", QStringLiteral("/comment-replies/1059/0"), QVariant::fromValue(comment), true},
      {"without it", QStringLiteral("/comment-replies/1059/0"), QVariant(), false},
      {"another value", QStringLiteral("/comment-replies/1059/0"), QVariant(QStringLiteral("1059")), false},
      {"a start that is no number", QStringLiteral("/comment-replies/1059/x"), QVariant::fromValue(comment), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    rig.router->push(row.location, row.extra);
    QWidget* shown = rig.router->currentPage();
    // Something must be shown in every row; a location that cannot be built still leads to a page.
    ASSERT_NE(shown, nullptr);
    auto* page = qobject_cast<CommentReplyPage*>(shown);
    EXPECT_EQ(page != nullptr, row.built);
    if (page) {
      EXPECT_EQ(page->comment(), comment);
      // Waits for the load to end before the cards are counted and before the page is popped.
      ASSERT_TRUE(eventually([&] { return repliesIn(rig, page); }));
      EXPECT_EQ(page->card()->replyCards().size(), 2);
    } else {
      // The page for an unknown location must have content and not be a blank widget.
      EXPECT_NE(shown->findChild<QWidget*>(), nullptr);
      EXPECT_EQ(shown->objectName(), QStringLiteral("NotFoundPage"));
    }
    // Goes back to the starting page, so each row is pushed onto the same stack.
    rig.router->pop();
  }
}

// A 250 KB comment and a 250 KB reply under it: each body shows its start, cut, with "Read
// more" under it, which opens the rest; the other reply shows as always.
TEST(CommentReplyPage, ALongCommentAndALongReplyShowCutAndReadOn) {
  ThreadRig rig;
  QString words;
  // Adds numbered words until the text holds at least 256,000 characters. The numbers run from 0
  // to 99 and start over, which gives the text a known beginning and lets the full text be
  // compared later.
  for (int i = 0; words.size() < 250 * 1024; ++i) words += QStringLiteral("reply%1 ").arg(i % 100);
  const QString html = QStringLiteral("<p>") + words + QStringLiteral("</p>");
  // The first reply the service lists is the long one.
  rig.routes.setTweak([html](const RecordedRequest& request, FakeReply& reply) {
    // Leaves other requests as they are, including the one that fetches the comment itself.
    if (request.method != "GET" || !request.path.starts_with("/api/comments/replies/")) return;
    // Parsing into the ordered type keeps the keys in the order the service wrote them, so the
    // long text is the one change in the reply.
    auto json = nlohmann::ordered_json::parse(reply.body);
    auto& listed = json["data"]["replies"]["data"];
    if (listed.is_array() && !listed.empty()) listed[0]["comment"] = html.toStdString();
    reply.body = json.dump();
  });
  comments::Comment comment = rig.comment(kCommentWithTwoReplies);
  // The page takes its comment from the caller, so the long text is put into this copy and the
  // service needs no change for it.
  comment.comment = html;
  CommentReplyPage* page = openPage(rig, comment);
  ASSERT_TRUE(eventually([&] { return repliesIn(rig, page); }));
  ASSERT_EQ(page->card()->replyCards().size(), 2);

  // The comment's own body is the first long one; the long reply found below becomes the second.
  std::vector<HtmlData*> longBodies{page->card()->body()};
  ReplyCard* ordinary = nullptr;
  for (ReplyCard* card : page->card()->replyCards()) {
    // A cut body is still close to the cut length and an ordinary reply far below it, so half the
    // length separates them without relying on their order.
    if (card->body()->toPlainText().size() > kLongTextCut / 2)
      longBodies.push_back(card->body());
    else
      ordinary = card;
  }
  ASSERT_EQ(longBodies.size(), 2u);
  ASSERT_NE(ordinary, nullptr);
  EXPECT_TRUE(ordinary->findChildren<ReadMore*>().isEmpty());
  // The mark of a cut text must not appear on a reply that was short enough to show whole.
  EXPECT_FALSE(ordinary->body()->toPlainText().endsWith(QStringLiteral("…")));
  for (HtmlData* body : longBodies) {
    EXPECT_TRUE(body->toPlainText().startsWith(QStringLiteral("reply0 reply1")));
    EXPECT_TRUE(body->toPlainText().endsWith(QStringLiteral("…")));
    // The small allowance leaves room for the ellipsis and a slightly different cutting point.
    EXPECT_LT(body->toPlainText().size(), kLongTextCut + 10);
    ReadMore* more = nullptr;
    // Both long bodies have such a widget on the same page, so the right one is found by the body
    // it belongs to.
    for (ReadMore* found : page->findChildren<ReadMore*>())
      if (found->cutView() == body) more = found;
    ASSERT_NE(more, nullptr);
    // The button may appear only after the layout has run, and a click on a hidden button would do
    // nothing.
    ASSERT_TRUE(eventually([&] { return more->button()->isVisible(); }));
    QTest::mouseClick(more->button(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return more->isOpen() && more->fullView()->isVisible(); }));
    // The full text takes the place of the cut one; showing both would repeat the beginning.
    EXPECT_FALSE(body->isVisible());
    // Line breaks in the shown text are turned back into spaces, and the space after the last
    // generated word is trimmed, so the comparison is about the words and proves that none was
    // lost.
    EXPECT_EQ(more->fullView()->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' ')), words.trimmed());
  }
}

}  // namespace comment_reply_page_test
