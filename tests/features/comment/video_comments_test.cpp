// The comment strip of the video pages under a small host like theirs (the strip in a scrolling
// column, the composer under it posting through the shared thread holder): "View All" only for
// a long thread, a like that empties, spins and reloads, and a post from the host shown once
// through, a refused one said in a snack bar.
#include "features/comment/presentation/widgets/video_comments.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "core/common/widgets/furniture/html_data.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/comment/presentation/widgets/count_btn.h"
#include "thread_rig.h"

namespace video_comments_test {

// A video page in small: the strip in a scrolling column and the composer, which posts to the
// video's thread through the shared holder.
struct VideoHost {
  // Both pointers are borrowed: the widgets belong to the page's Qt tree and are valid only while
  // that page stands.
  VideoComments* strip = nullptr;
  CommentBox* box = nullptr;
};

// The builder holds the struct by shared pointer, so it stays valid however long the router keeps
// the lambda. The return copies the two pointers, so the builder must have run by the time
// pushPage returns. The rig is held by reference and must outlive the page.
VideoHost openHost(ThreadRig& rig, qint64 commentCount) {
  auto host = std::make_shared<VideoHost>();
  rig.router->pushPage([&rig, host, commentCount](const RouteMatch& match) -> QWidget* {
    auto* page = new QWidget(match.host);
    auto* column = new QVBoxLayout(page);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    host->strip = VideoComments::create(1, commentCount, Commentable::video, match.host);
    scroll->setWidget(host->strip);
    column->addWidget(scroll, 1);
    host->box = new CommentBox(rig.authBloc, QStringLiteral("Write your comment"), false, page);
    // With the page as context, the connection ends when the page is destroyed.
    QObject::connect(host->box, &CommentBox::sendRequested, page, [&rig](const QString& text) {
      // The target and kind must match those given to the strip, thread 1 of kind video, for the
      // post to belong to the thread on show.
      rig.bloc->add(SaveComment{1, text, Commentable::video, std::nullopt, {}, std::nullopt});
    });
    column->addWidget(host->box);
    return page;
  });
  return *host;
}

std::vector<RecordedRequest> threadRequests(const ThreadRig& rig) {
  return rig.requests("GET", "/api/comments/v2/video/1");
}

TEST(VideoComments, ShowsTheFirstPageOldestFirstAndViewAllOnlyAboveFifteen) {
  // The count is what the host claims, not what is loaded: the demo thread gives two cards in both
  // rows, and 15 and 16 sit on either side of the limit.
  struct Row {
    qint64 count;
    bool viewAll;
  };
  for (const Row row : {Row{15, false}, Row{16, true}}) {
    SCOPED_TRACE(row.count);
    ThreadRig rig;
    const VideoHost host = openHost(rig, row.count);
    ASSERT_TRUE(eventually([&] { return host.strip->phase() == VideoComments::Phase::comments; }));
    EXPECT_EQ(host.strip->cards().size(), 2);
    const auto asked = threadRequests(rig);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().queryValue("filter"), "oldest");
    EXPECT_EQ(asked.front().queryValue("c_page"), "1");
    EXPECT_EQ(host.strip->viewAllButton() != nullptr, row.viewAll);
    if (row.viewAll) {
      EXPECT_EQ(host.strip->viewAllButton()->text(), QStringLiteral("View All"));
      // Stays inside the branch because viewAllButton() is null for the row with 15.
      QTest::mouseClick(host.strip->viewAllButton(), Qt::LeftButton);
      EXPECT_EQ(rig.router->currentLocation(), QStringLiteral("/discussions/1/video"));
    }
  }
}

TEST(VideoComments, ALikeEmptiesTheBlockThenSpinsAndShowsTheFirstPageAgain) {
  ThreadRig rig;
  rig.signIn();
  const VideoHost host = openHost(rig, 2);
  ASSERT_TRUE(eventually([&] { return host.strip->phase() == VideoComments::Phase::comments; }));
  std::vector<VideoComments::Phase> phases;
  // Declared after the vector, so it is destroyed first and cuts the connection before the list it
  // writes to is gone.
  QObject context;
  // Connected only once the first load is over, so the recorded phases belong to the like alone.
  // One entry is added per change of the holder, and the exact comparison below also fails on an
  // extra or a missing step.
  QObject::connect(rig.bloc.get(), &StateNotifier::changed, &context, [&] { phases.push_back(host.strip->phase()); });
  QTest::mouseClick(host.strip->cards().first()->likeButton(), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return !phases.empty() && phases.back() == VideoComments::Phase::comments; }));
  EXPECT_EQ(phases, (std::vector<VideoComments::Phase>{VideoComments::Phase::nothing, VideoComments::Phase::loading,
                                                       VideoComments::Phase::comments}));
  EXPECT_EQ(rig.requests("POST", "/api/comments/v2/p/rate_post").size(), 1u);
  // One read from opening the strip and one after the like.
  EXPECT_EQ(threadRequests(rig).size(), 2u);
  EXPECT_EQ(host.strip->cards().first()->likeButton()->count(), QStringLiteral("4"));
}

TEST(VideoComments, AHostsPostShowsOnceThroughAndARefusedOneIsSaid) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "posted");
    ThreadRig rig;
    rig.signIn();
    // Only the POST is replaced, so the thread can still be read before and after the refusal.
    if (refused)
      rig.auth.service.on("POST", "/api/comments/v2/video/1", FakeReply::json(500, R"({"message":"Server is tired"})"));
    const VideoHost host = openHost(rig, 2);
    ASSERT_TRUE(eventually([&] { return host.strip->phase() == VideoComments::Phase::comments; }));
    host.box->setText(QStringLiteral("Thanks for the lesson"));
    QTest::mouseClick(host.box->sendButton(), Qt::LeftButton);
    // Both rows expect a second read, the refused post included. It has to be awaited before the
    // phase, which right after the click can still be the one left by the first load.
    ASSERT_TRUE(eventually([&] { return threadRequests(rig).size() == 2; }));
    ASSERT_TRUE(eventually([&] { return host.strip->phase() == VideoComments::Phase::comments; }));
    const QList<CommentCard*> cards = host.strip->cards();
    ASSERT_EQ(cards.size(), refused ? 2 : 3);
    if (refused) {
      EXPECT_EQ(rig.snack(), QStringLiteral("Server is tired"));
    } else {
      // The thread runs oldest first, so a new comment is the last card.
      EXPECT_TRUE(cards.last()->body()->toPlainText().contains(QStringLiteral("Thanks for the lesson")));
    }
  }
}

}  // namespace video_comments_test
