// The block-and-report sheet and the comment report form, opened from the cards of the thread
// and reply pages over the demo comment and block routes: the guest's sign-in, a block with its
// progress that closes the sheet and the side sheet beneath, a refused block, the report form's
// category check, a report that closes both sheets, a refused one, and a chat partner's sheet.
#include "features/comment/presentation/widgets/block_report_modal.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "fake_service/demo_routes.h"
#include "features/auth/presentation/pages/login_modal.h"
#include "features/comment/presentation/pages/comment_reply_page.h"
#include "features/comment/presentation/pages/discussion_page.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/comment/presentation/widgets/comment_reply_card.h"
#include "features/comment/presentation/widgets/count_btn.h"
#include "features/comment/presentation/widgets/report_modal.h"
#include "thread_rig.h"

namespace block_report_sheets_test {

// The discussion page of the demo thread on its route, and the card of the comment with replies.
CommentCard* openThread(ThreadRig& rig) {
  rig.router->push(QStringLiteral("/discussions/1/classroom"));
  auto* page = qobject_cast<DiscussionPage*>(rig.router->currentPage());
  CommentCard* card = nullptr;
  // The predicate looks the cards up anew on every call, because the comments, and so their cards,
  // arrive after the page itself. If the route shows some other page, the list is empty and the
  // wait ends as a failure, not a crash.
  const bool shown = eventually([&] {
    for (CommentCard* found : page ? page->findChildren<CommentCard*>() : QList<CommentCard*>{})
      if (found->comment().id == kCommentWithTwoReplies) card = found;
    return card != nullptr;
  });
  // A plain expectation, since gtest's ASSERT macros cannot be used in a function that returns a
  // value. A failed wait is recorded here and null is returned, so callers check the card before
  // using it.
  EXPECT_TRUE(shown);
  return card;
}

// The reply page of that comment in the side sheet, its replies in.
CommentReplyPage* openReplies(ThreadRig& rig) {
  CommentCard* card = openThread(rig);
  if (!card) return nullptr;
  QTest::mouseClick(card->repliesButton(), Qt::LeftButton);
  auto* page = qobject_cast<CommentReplyPage*>(rig.top());
  // The null check comes first because the predicate reads through the page. The wait for both
  // replies means a test that taps next works on a filled page.
  EXPECT_TRUE(page && eventually([&] { return page->card()->replyCards().size() == 2; }));
  return page;
}

// Reads the topmost sheet straight after the click without waiting, so the sheet has to open
// within the click itself. Anything else on top gives null, which callers assert against.
BlockReportModal* openSheet(ThreadRig& rig, QToolButton* more) {
  QTest::mouseClick(more, Qt::LeftButton);
  return qobject_cast<BlockReportModal*>(rig.top());
}

// Clicks 20 pixels from the row's left edge at half its height, so a row 60 high is hit at (20,
// 30); without a point QTest would click the centre.
void tap(QWidget* row) { QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, row->height() / 2)); }

// Counts what either row could send: the members path stops short of the action name so that it
// takes in block and unblock alike, and the report path is added to it.
std::size_t sent(const ThreadRig& rig) {
  return rig.requests("POST", "/api/members/v2/").size() + rig.requests("POST", "/api/comments/v2/p/report").size();
}

TEST(BlockReportSheets, AGuestsTapOnEitherRowOpensSignInAndSendsNothing) {
  // Each row gets a rig of its own, so the sign-in opened by the first pass is not on top when the
  // second begins.
  for (const bool blockRow : {false, true}) {
    SCOPED_TRACE(blockRow ? "block" : "report");
    ThreadRig rig;
    CommentCard* card = openThread(rig);
    ASSERT_NE(card, nullptr);
    BlockReportModal* sheet = openSheet(rig, card->moreButton());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), QSize(450, 198));
    EXPECT_EQ(sheet->reportText()->text(), QStringLiteral("Report comment"));
    EXPECT_EQ(sheet->blockText()->text(), QStringLiteral("Block @Tunde Bakare"));
    tap(blockRow ? sheet->blockRow() : sheet->reportRow());
    ASSERT_TRUE(eventually([&] { return qobject_cast<LoginModal*>(rig.top()) != nullptr; }));
    // Requests have to come to rest before they are counted; a zero read right after the tap would
    // also hold for a request still on its way.
    ASSERT_TRUE(settled(rig.window.get()));
    EXPECT_EQ(sent(rig), 0u);
    // The block state is still the initial one, so the sign-in check comes before the holder is
    // asked to do anything.
    EXPECT_EQ(rig.block->state(), BlockState(BlockInitial{}));
  }
}

TEST(BlockReportSheets, ABlockShowsItsProgressThenClosesTheSheetAndTheSideSheetBeneath) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "blocked");
    ThreadRig rig;
    // Signing in comes before the tap, which would otherwise end at the sign-in as in the test
    // above.
    rig.signIn();
    if (refused)
      rig.auth.service.on("POST", "/api/members/v2/block",
                          FakeReply::json(403, R"({"message":"You cannot block this member"})"));
    CommentReplyPage* page = openReplies(rig);
    ASSERT_NE(page, nullptr);
    BlockReportModal* sheet = openSheet(rig, page->card()->moreButton());
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->showsProgress());
    tap(sheet->blockRow());
    // Checked before any wait: the progress and the loading state have to be there when the tap
    // returns, and the answer may already have replaced them once events run.
    EXPECT_TRUE(sheet->showsProgress());
    // The loading state carries 0 for a sheet opened from a comment, although the request names
    // member 57. A chat partner's sheet carries the member's own id here, 72 in the last test.
    EXPECT_EQ(rig.block->state(), BlockState(BlockUserActionLoading{0}));
    // Waits for the end of loading, not for a certain result, so that one line serves both the
    // accepted and the refused pass.
    ASSERT_TRUE(eventually([&] { return !std::holds_alternative<BlockUserActionLoading>(rig.block->state()); }));
    const auto posts = rig.requests("POST", "/api/members/v2/block");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts.front().body, "user_id=57");
    if (refused) {
      EXPECT_EQ(rig.snack(), QStringLiteral("You cannot block this member"));
      // A refusal leaves the same sheet on top with its progress gone, so the member can try again
      // or close it.
      EXPECT_EQ(rig.top(), sheet);
      EXPECT_FALSE(sheet->showsProgress());
    } else {
      EXPECT_EQ(rig.blocks.blockedBy("tok-ada-123"), std::set<long long>{57});
      // Null means that no sheet is left. Had only the block sheet closed, the reply page would be
      // on top here.
      EXPECT_EQ(rig.top(), nullptr);
      EXPECT_TRUE(qobject_cast<DiscussionPage*>(rig.router->currentPage()));
    }
  }
}

TEST(BlockReportSheets, TheReportFormWantsACategoryAndAReportClosesBothSheets) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "reported");
    ThreadRig rig;
    rig.signIn();
    if (refused)
      rig.auth.service.on("POST", "/api/comments/v2/p/report",
                          FakeReply::json(422, R"({"message":"You reported this already"})"));
    CommentReplyPage* page = openReplies(rig);
    ASSERT_NE(page, nullptr);
    // The thread page is taken from the router, because the topmost sheet at this point is the
    // reply page lying over it.
    auto* thread = qobject_cast<DiscussionPage*>(rig.router->currentPage());
    ASSERT_NE(thread, nullptr);
    const QString counted = thread->title()->text();
    // Makes sure the title really holds a number, as in "Discussions (6)"; without one, the
    // comparison at the end would pass without proving anything about the count.
    ASSERT_TRUE(counted.contains(QRegularExpression(QStringLiteral("^Discussions \\(\\d+\\)$"))))
        << counted.toStdString();
    BlockReportModal* sheet = openSheet(rig, page->card()->moreButton());
    ASSERT_NE(sheet, nullptr);
    tap(sheet->reportRow());
    auto* form = qobject_cast<ReportModal*>(rig.top());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->size(), QSize(450, 470));
    EXPECT_EQ(form->categoryField()->shownText(), QStringLiteral("Select Category "));

    // The first press comes with no category chosen. It must show the error and send nothing,
    // which is why exactly one report is expected after the second press.
    QTest::mouseClick(form->reportButton(), Qt::LeftButton);
    EXPECT_TRUE(form->categoryError()->isVisible());
    EXPECT_EQ(form->categoryError()->text(), QStringLiteral("Category is missing!"));
    ASSERT_TRUE(settled(rig.window.get()));
    EXPECT_EQ(sent(rig), 0u);

    // Choosing a category hides the error at once, without another press. The form turns the
    // chosen name into an id: "Violence" goes out as category 3.
    form->categoryField()->setCurrentIndex(form->categoryField()->findText(QStringLiteral("Violence")));
    EXPECT_FALSE(form->categoryError()->isVisible());
    form->descriptionField()->setText(QStringLiteral("Threats in the reply"));
    QTest::mouseClick(form->reportButton(), Qt::LeftButton);
    // Both outcomes show a snack, so its text marks the end of the request. The category error is
    // shown in the form and leaves the snack empty until then.
    ASSERT_TRUE(eventually([&] { return !rig.snack().isEmpty(); }));
    const auto reports = rig.requests("POST", "/api/comments/v2/p/report");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(demo_routes::formValue(reports.front().body, "comment_id"), std::to_string(kCommentWithTwoReplies));
    EXPECT_EQ(demo_routes::formValue(reports.front().body, "category_id"), "3");
    EXPECT_EQ(demo_routes::formValue(reports.front().body, "description"), "Threats in the reply");
    if (refused) {
      EXPECT_EQ(rig.snack(), QStringLiteral("You reported this already"));
      EXPECT_EQ(rig.top(), form);
      EXPECT_EQ(form->descriptionField()->text(), QStringLiteral("Threats in the reply"));
      EXPECT_FALSE(form->reportButton()->isLoading());
    } else {
      EXPECT_EQ(rig.snack(), QStringLiteral("Report Submitted"));
      // The form and the block sheet are gone but the reply page stays, unlike after a block,
      // which closes that page too.
      EXPECT_EQ(rig.top(), page);
    }
    // The report reads no thread: the discussion beneath still counts the comments it shows.
    ASSERT_TRUE(settled(rig.window.get()));
    EXPECT_EQ(thread->title()->text().toStdString(), counted.toStdString());
  }
}

TEST(BlockReportSheets, AChatPartnersSheetReportsByTheContactPageAndUnblocks) {
  ThreadRig rig;
  rig.signIn();
  int done = 0;
  // Opened directly, without a card. The id 72 is the member to act on, the report type makes the
  // first row name the member instead of a comment, and the final true turns the second row into
  // an unblock.
  BlockReportModal* sheet = BlockReportModal::open(
      rig.router->currentPage(), [&] { ++done; }, QStringLiteral("Funke Alabi"), 72, 0, ReportType::user, true);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->reportText()->text(), QStringLiteral("Report @Funke Alabi"));
  EXPECT_EQ(sheet->blockText()->text(), QStringLiteral("Unblock @Funke Alabi"));
  tap(sheet->reportRow());
  EXPECT_EQ(rig.router->currentLocation(), QStringLiteral("/contact"));
  EXPECT_FALSE(rig.host()->sheets().empty());
  // Going to the contact page does not close the sheet, so after the pop its other row can still
  // be tapped.
  EXPECT_EQ(rig.host()->sheets().back()->content(), sheet);
  rig.router->pop();
  tap(sheet->blockRow());
  EXPECT_EQ(rig.block->state(), BlockState(BlockUserActionLoading{72}));
  // The callback runs once the unblock has succeeded; the count also shows that the report row did
  // not call it before.
  ASSERT_TRUE(eventually([&] { return done == 1; }));
  EXPECT_EQ(rig.block->state(), BlockState(BlockUserActionLoaded{"User unblocked"}));
  EXPECT_EQ(rig.requests("POST", "/api/members/v2/unblock").front().body, "user_id=72");
}

}  // namespace block_report_sheets_test
