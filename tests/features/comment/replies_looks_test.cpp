// The reply page, the block-and-report sheet, the report form and the video comment strip as a
// student sees them at 1280 x 720, light and dark: written to <build>/screenshots/ and looked
// at by the look check.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "core/common/widgets/button.h"
#include "core/theme/app_theme.h"
#include "features/comment/presentation/pages/comment_reply_page.h"
#include "features/comment/presentation/pages/discussion_page.h"
#include "features/comment/presentation/widgets/block_report_modal.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/comment/presentation/widgets/comment_reply_card.h"
#include "features/comment/presentation/widgets/count_btn.h"
#include "features/comment/presentation/widgets/reply_card.h"
#include "features/comment/presentation/widgets/report_modal.h"
#include "features/comment/presentation/widgets/video_comments.h"
#include "support/app_palette_guard.h"
#include "thread_rig.h"

namespace replies_looks_test {

// Walks the comment screens with simulated clicks, once per theme, and saves a picture through
// rig.shoot at each stop. One rig goes from the discussion page through the reply page and the
// block sheet to the report form, each step acting on the page the click before it left on top. A
// second rig then sets the video strip over a composer. The application palette is set before a
// rig exists and the style sheet before its pages open, so widgets are built under the theme being
// pictured.
TEST(RepliesLooks, ReplyPageSheetsAndStripReadLightAndDark) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    {
      // The block ends this rig before the next one opens: its destructor clears the sign-in sheet
      // opener and closes the window.
      ThreadRig rig;
      rig.window->setStyleSheet(theme.styleSheet);
      rig.signIn();
      rig.router->push(QStringLiteral("/discussions/1/classroom"));
      auto* discussion = qobject_cast<DiscussionPage*>(rig.router->currentPage());
      ASSERT_NE(discussion, nullptr);
      CommentCard* card = ThreadRig::cardOf(discussion, kCommentWithTwoReplies);
      ASSERT_NE(card, nullptr);
      QTest::mouseClick(card->repliesButton(), Qt::LeftButton);
      auto* page = qobject_cast<CommentReplyPage*>(rig.top());
      ASSERT_NE(page, nullptr);
      // The replies arrive after the page is already up; the click further down takes first() of
      // this list, which must not be empty.
      ASSERT_TRUE(eventually([&] { return page->card()->replyCards().size() == 2; }));
      page->commentBox()->setText(QStringLiteral("Thanks, that cleared it up"));
      rig.shoot(QStringLiteral("replies"), dark);

      QTest::mouseClick(page->card()->replyCards().first()->moreButton(), Qt::LeftButton);
      auto* sheet = qobject_cast<BlockReportModal*>(rig.top());
      ASSERT_NE(sheet, nullptr);
      rig.shoot(QStringLiteral("block-report-sheet"), dark);

      // QTest clicks the centre of a widget by default; this click lands 20 pixels in from the
      // left edge, at half height.
      QTest::mouseClick(sheet->reportRow(), Qt::LeftButton, {}, QPoint(20, sheet->reportRow()->height() / 2));
      auto* form = qobject_cast<ReportModal*>(rig.top());
      ASSERT_NE(form, nullptr);
      // Nothing was chosen or typed before this press, so the picture shows the form after an
      // attempt to send it untouched.
      QTest::mouseClick(form->reportButton(), Qt::LeftButton);
      rig.shoot(QStringLiteral("report-form"), dark);
    }
    {
      ThreadRig rig;
      rig.window->setStyleSheet(theme.styleSheet);
      rig.signIn();
      // The builder fills this in by reference, and it stays null until then, so the wait below
      // tests the pointer before the phase.
      VideoComments* strip = nullptr;
      rig.router->pushPage([&strip](const RouteMatch& match) -> QWidget* {
        auto* host = new QWidget(match.host);
        auto* column = new QVBoxLayout(host);
        auto* scroll = new QScrollArea(host);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // A count of 16 is the smallest that brings up "View All", which puts the button in the
        // picture.
        strip = VideoComments::create(1, 16, Commentable::video, match.host);
        scroll->setWidget(strip);
        column->addWidget(scroll, 1);
        column->addWidget(
            new CommentBox(ThreadRig::current->authBloc, QStringLiteral("Write your comment"), false, host));
        return host;
      });
      ASSERT_TRUE(eventually([&] { return strip && strip->phase() == VideoComments::Phase::comments; }));
      rig.shoot(QStringLiteral("video-comments"), dark);
    }
  }
}

}  // namespace replies_looks_test
