// The discussion page over the demo comment service and the real thread holder: its title, the
// archive split, sorting, paging to the end, posting (once, emptied after its own success, kept
// after a failure), the guest's composer and gate, one refresh per rating, and comment links.
#include "features/comment/presentation/pages/discussion_page.h"

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/platform/platform_channels.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "fake_service/comment_routes.h"
#include "features/auth/auth_fixture.h"
#include "features/auth/presentation/pages/login_modal.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/comment/presentation/widgets/comment_card_parts.h"
#include "features/comment/presentation/widgets/count_btn.h"
#include "features/comment/presentation/widgets/numbered_page_bar.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/page_rig.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"

namespace discussion_page_test {

// A window whose scope provides the member state, with the real thread holder over the demo
// comment routes.
struct DiscussionRig {
  // Members are built from top to bottom and destroyed from bottom to top. The routes need this
  // fixture's service, the thread holder needs the repository, and the window goes before the
  // holders and the service that its widgets use, so keep this order.
  AuthFixture auth;
  CommentRoutes routes{auth.service};
  std::shared_ptr<AuthBloc> authBloc = auth.bloc();
  std::shared_ptr<CommentRepository> repository =
      std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>());
  // The four use cases share one repository, so reading a thread, rating, reporting and posting
  // all end at the same fake service, and its record of requests covers them all.
  std::shared_ptr<CommentBloc> bloc = std::make_shared<CommentBloc>(
      std::make_shared<GetComments>(repository), std::make_shared<RateComment>(repository),
      std::make_shared<ReportComment>(repository), std::make_shared<CreateComment>(repository));
  AppRouter router;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Both pointers are plain views without ownership. The scope is set in the constructor, but the
  // page stays null until open() runs, and settled() and cards() read through it, so a test calls
  // open() before either of them.
  ProviderScope* scope = nullptr;
  DiscussionPage* page = nullptr;

  DiscussionRig() {
    registerSignInViews(router);
    // The providers capture a shared pointer by value rather than the rig itself. Both hand out
    // the same object, once as AuthBloc and once through its SignInState base, so a widget asking
    // for either type sees the same sign-in state.
    auto member = authBloc;
    scope = frameScope(
        window.get(), {
                          Provider::of<AuthBloc>([member] { return member; }),
                          Provider::of<SignInState>([member] { return std::static_pointer_cast<SignInState>(member); }),
                      });
    window->resize(1280, 720);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
  }
  ~DiscussionRig() {
    // The destructor's body runs before any member is destroyed, so the window closes while the
    // router, the holders and the fake service still exist. The opener is set through a free
    // function and is not a member, so it has to be emptied by hand.
    setSignInSheetOpener({});
    closeFrame(window);
  }

  // Stores a signed-in session first, then has the holder load it, and waits until the holder
  // reports it. The tests call this before open(), so the page is built for a member. A failed
  // ASSERT in here leaves only this helper: the test that called it runs on.
  void signIn() {
    auth.storeSignedIn();
    authBloc->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return authBloc->isSignedIn(); }));
  }

  DiscussionPage* open(DiscussionArgs args) {
    // The page is kept in the rig as well as returned, because settled() and cards() look through
    // it. It works with the rig's own thread holder, so a test can read the holder's state next to
    // what the page shows.
    page = new DiscussionPage(std::move(args), bloc, nullptr, authBloc, scope);
    scope->setChild(page);
    return page;
  }

  std::vector<RecordedRequest> requests(const std::string& method, const std::string& prefix) const {
    return requestsTo(auth.service, method, prefix);
  }
  // Only reads of classroom threads match this path. The tests that open a "blog" thread wait on
  // settled() and the cards instead of counting here.
  std::vector<RecordedRequest> threadRequests() const { return requests("GET", "/api/comments/v2/classroom/"); }

  // Both halves are needed: the holder must have its data and the list must show rows. An empty or
  // a failed thread never gets here, as the list is then in another phase, so the tests of those
  // wait on the phase directly.
  bool settled() const {
    const auto* loaded = std::get_if<CommentLoaded>(&bloc->state());
    return loaded && page->thread()->phase() == StatusListView::Phase::content;
  }
  // Gives -1 while no page is loaded. That is below any real count, so a wait for "more rows than
  // before" cannot end during loading: with 10 rows before, -1 > 10 is false.
  int rows() const {
    const auto* loaded = std::get_if<CommentLoaded>(&bloc->state());
    return loaded ? static_cast<int>(loaded->data.data.size()) : -1;
  }
  // The content of the topmost overlay, or null when the window has no overlay host or nothing is
  // open, so a wait can poll it before any sheet exists.
  QWidget* sheet() const {
    OverlayHost* host = OverlayHost::of(window.get());
    return host && host->top() ? host->top()->content() : nullptr;
  }
  // Searched afresh on each call, because the list may build or drop cards between two looks.
  // Hidden cards are found too, so the tests that measure geometry skip those that are not
  // visible.
  QList<CommentCard*> cards() const { return page->findChildren<CommentCard*>(); }
};

DiscussionArgs args(const char* id, const char* type = "classroom", std::optional<qint64> marker = std::nullopt,
                    std::optional<QString> fromId = std::nullopt) {
  return DiscussionArgs{QString::fromLatin1(id), QString::fromLatin1(type), marker, std::move(fromId)};
}

// The count in the title is "--" until the first page is in. A thread opened from a comment has no
// count in its title, before or after. A target that cannot name a thread fails on the page
// itself, without asking the service.
TEST(DiscussionPage, TitleFollowsTheThreadAndUnknownTargetsSendNothing) {
  struct Row {
    const char* name;
    DiscussionArgs args;
    QStringList titles;  // before and after the first page
    bool requested;
  };
  const std::vector<Row> rows{
      {"a thread", args("15"), {"Discussions (--)", "Discussions (45)"}, true},
      {"from a comment",
       args("15", "classroom", std::nullopt, QStringLiteral("1045")),
       {"Discussions", "Discussions"},
       true},
      {"no such kind", args("15", "lesson"), {"Discussions (--)", "Discussions (--)"}, false},
      {"an id that is no number", args("1x"), {"Discussions (--)", "Discussions (--)"}, false},
      {"a fromId that is no number",
       args("15", "classroom", std::nullopt, QStringLiteral("x")),
       {"Discussions", "Discussions"},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DiscussionRig rig;
    DiscussionPage* page = rig.open(row.args);
    // Read straight after open(), before the event loop has run, so this is the title from before
    // any answer.
    EXPECT_EQ(page->title()->text(), row.titles.at(0));
    if (row.requested) {
      ASSERT_TRUE(eventually([&] { return rig.settled(); }));
    } else {
      ASSERT_TRUE(eventually([&] { return page->thread()->phase() == StatusListView::Phase::failed; }));
      // The failure view can show before other queued work has run. Waiting here gives a stray
      // request time to be recorded, so the count of 0 further down means something.
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_EQ(page->thread()->failureMessage(), DiscussionPage::kNotFound);
    }
    EXPECT_EQ(page->title()->text(), row.titles.at(1));
    EXPECT_EQ(rig.threadRequests().size(), row.requested ? 1u : 0u);
  }
}

// A marker of 0 must behave like none: no chips and no archive keys in the request. With a real
// marker the first read asks for the "new" side, and in all three rows the sorting starts at
// "oldest".
TEST(DiscussionPage, MarkerRowAndKeysOnlyWithAMarkerAndChipsAndSortRefetchPageOne) {
  struct Row {
    const char* name;
    std::optional<qint64> marker;
    bool markerShown;
  };
  const std::vector<Row> rows{
      {"none", std::nullopt, false},
      {"below 1", 0, false},
      {"the thread's marker", CommentRoutes::kArchiveMarker, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DiscussionRig rig;
    DiscussionPage* page = rig.open(args("11", "classroom", row.marker));
    ASSERT_TRUE(eventually([&] { return rig.settled(); }));
    EXPECT_EQ(page->markerRow()->isVisibleTo(page), row.markerShown);
    const RecordedRequest first = rig.threadRequests().back();
    // Checks only that the key is there, while the next check wants the exact value. Comparing
    // with nullopt also proves that the key is absent, not merely empty, when the thread has no
    // marker.
    EXPECT_EQ(first.queryValue("achieved_at").has_value(), row.markerShown);
    EXPECT_EQ(first.queryValue("achieved_type"), row.markerShown ? std::optional<std::string>("new") : std::nullopt);
    EXPECT_EQ(first.queryValue("filter"), "oldest");

    // Every choice fetches page 1 again, also the one already chosen.
    std::vector<std::function<void()>> choices{[&] { emit page->sortBox()->activated(0); },
                                               [&] { emit page->sortBox()->activated(0); }};
    // The first click moves to the older side and the second picks the side already chosen. Both
    // must send a request, just as the repeated sort choice does.
    if (row.markerShown) {
      choices.push_back([&] { QTest::mouseClick(page->olderChip(), Qt::LeftButton); });
      choices.push_back([&] { QTest::mouseClick(page->olderChip(), Qt::LeftButton); });
    }
    for (const auto& choose : choices) {
      // Counted before the choice, so that exactly one new request is expected from it. The count
      // alone would be reached as soon as the request arrives, so the wait also asks for a settled
      // page before going on to the next choice.
      const std::size_t before = rig.threadRequests().size();
      choose();
      ASSERT_TRUE(eventually([&] { return rig.threadRequests().size() == before + 1 && rig.settled(); }));
      const RecordedRequest request = rig.threadRequests().back();
      EXPECT_EQ(request.queryValue("c_page"), "1");
      // Entry 0 of the sort box is the newest first. It is chosen in the first two rounds and must
      // still hold when the chips are clicked after them, so one check serves all the choices.
      EXPECT_EQ(request.queryValue("filter"), "newest");
    }
    if (row.markerShown) {
      EXPECT_EQ(rig.threadRequests().back().queryValue("achieved_type"), "old");
      EXPECT_TRUE(page->olderChip()->isChecked());
      EXPECT_FALSE(page->latestChip()->isChecked());
    }
  }
}

// Walks a thread of 45 comments over 5 pages. The page bar must name the last page loaded, not the
// first, and reaching the end again must send nothing.
TEST(DiscussionPage, ScrollingAppendsToNoMoreDataAndTheBarFollowsTheLoadedPage) {
  DiscussionRig rig;
  DiscussionPage* page = rig.open(args("15"));
  ASSERT_TRUE(eventually([&] { return rig.settled(); }));
  QScrollBar* bar = page->thread()->list()->verticalScrollBar();
  // Each end of the list asks the next page; at the last one nothing more is asked.
  for (int pageNo = 1; pageNo <= 6; ++pageNo) {
    // Fetched again in each round, because the pointer looks into the holder's state and loading
    // the next page may replace that state. It is not used after the scroll below.
    const auto* loaded = std::get_if<CommentLoaded>(&rig.bloc->state());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(page->pageBar()->currentPage(), loaded->data.currentPage);
    EXPECT_EQ(page->pageBar()->lastPage(), 5);
    // The way out of the loop: on page 5 there is no next address, so the fifth round stops here.
    // The bound of 6 only keeps a thread that never ends from looping on.
    if (!loaded->data.nextPageUrl) break;
    const int before = rig.rows();
    bar->setValue(bar->maximum());
    // Waits for more rows, not for another request, which proves that the new page was added to
    // the earlier ones and did not take their place.
    ASSERT_TRUE(eventually([&] { return rig.rows() > before && rig.settled(); })) << pageNo;
  }
  EXPECT_EQ(rig.rows(), 45);
  EXPECT_EQ(page->thread()->footRow()->mode(), StatusListView::Foot::end);
  EXPECT_TRUE(page->showsPager());
  // Taken once the thread is complete. The scroll and the wait after it would let a needless
  // request arrive, and the equal count then shows there was none.
  const std::size_t asked = rig.threadRequests().size();
  bar->setValue(bar->maximum());
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.threadRequests().size(), asked);
  EXPECT_EQ(page->pageBar()->currentPage(), 5);
  // Scrolling back hides the bar; choosing a page fetches that page afresh.
  bar->setValue(0);
  EXPECT_FALSE(page->showsPager());
  emit page->pageBar()->pageChosen(2);
  // The request for page 2 comes on top of the count taken at the end of the thread, so this also
  // shows that scrolling back up asked for nothing.
  ASSERT_TRUE(eventually([&] { return rig.threadRequests().size() == asked + 1 && rig.settled(); }));
  EXPECT_EQ(rig.threadRequests().back().queryValue("c_page"), "2");
  EXPECT_EQ(page->pageBar()->currentPage(), 2);
}

// The page bar shows only once the reader scrolls down: then it rests over the thread's top with
// no card under it, with or without the archive chips above it; scrolled back up it is hidden, its
// buttons out of reach of clicks and the keyboard.
TEST(DiscussionPage, ThePageBarShowsTowardsTheEndCoveringNoCardAndHidesAgain) {
  struct Row {
    const char* id;
    std::optional<qint64> marker;
  };
  for (const Row& row : {Row{"15", std::nullopt}, Row{"11", CommentRoutes::kArchiveMarker}}) {
    SCOPED_TRACE(row.id);
    DiscussionRig rig;
    DiscussionPage* page = rig.open(args(row.id, "classroom", row.marker));
    ASSERT_TRUE(eventually([&] { return rig.settled() && !rig.cards().isEmpty(); }));
    EXPECT_FALSE(page->pageBar()->isVisible());
    QScrollBar* bar = page->thread()->list()->verticalScrollBar();
    // The scroll is part of the condition on purpose: an added page makes the list longer, so the
    // old maximum is no longer the end. Polling scrolls again until the foot row says there is no
    // more.
    ASSERT_TRUE(eventually([&] {
      bar->setValue(bar->maximum());
      return rig.settled() && page->thread()->footRow()->mode() == StatusListView::Foot::end;
    }));
    // Setting a scroll bar to the value it already has emits nothing. Stepping back by one first
    // makes the last move a real scroll downwards, which is what brings the page bar out.
    bar->setValue(bar->maximum() - 1);
    bar->setValue(bar->maximum());
    auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(page->pageBar()->graphicsEffect());
    ASSERT_NE(opacity, nullptr);
    // At rest: faded in, and its slide over.
    ASSERT_TRUE(eventually([&] {
      return page->showsPager() && opacity->opacity() == 1.0 && page->findChildren<QAbstractAnimation*>().isEmpty();
    }));
    // Read only after the wait above, since during the slide the bar's rectangle would not be the
    // place where it comes to rest.
    const QRect pager = page->pageBar()->geometry();
    ASSERT_TRUE(page->pageBar()->isVisible());
    QWidget* viewport = page->thread()->list()->viewport();
    // Cards, viewport and bar have different parents, so all three rectangles are put in the
    // page's coordinates before they are compared.
    const QRect view(viewport->mapTo(page, QPoint(0, 0)), viewport->size());
    int seen = 0;
    for (CommentCard* card : rig.cards()) {
      if (!card->isVisible()) continue;
      // Only the part of a card inside the viewport counts. A card 200 high at y -50 with the
      // viewport starting at y 60 shows from 60 to 149, and what is scrolled away above cannot be
      // covered by the bar.
      const QRect shows = QRect(card->mapTo(page, QPoint(0, 0)), card->size()) & view;
      if (shows.isEmpty()) continue;
      ++seen;
      EXPECT_FALSE(shows.intersects(pager))
          << "card " << card->comment().id << " at y " << shows.top() << " under the bar down to y " << pager.bottom();
    }
    // Without this the loop could skip all the cards and the test would pass having compared
    // nothing.
    EXPECT_GT(seen, 0);
    bar->setValue(0);
    // Leaving takes polling, because the widget may stay visible for a moment after the scroll.
    // showsPager() is the page's intent, isVisible() is what a click could still reach.
    EXPECT_TRUE(eventually([&] { return !page->pageBar()->isVisible(); }));
  }
}

// Runs the same post twice, once accepted and once answered with a 500, so that the two outcomes
// differ only in the service's reply.
TEST(DiscussionPage, APostSendsOnceEmptiesAfterItsSuccessAndAFailureKeepsTextAndPictures) {
  TestDir files;
  const QString picture = files.filePath(QStringLiteral("photo.png"));
  QImage(8, 8, QImage::Format_RGB32).save(picture);
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failed" : "posted");
    DiscussionRig rig;
    rig.signIn();
    if (fails)
      rig.routes.setTweak([](const RecordedRequest& request, FakeReply& reply) {
        // Only the reply to a POST is changed. The thread's own reads still succeed, so the page
        // opens as usual and only the posting fails.
        if (request.method == "POST") reply = FakeReply::json(500, R"({"message":"Server is tired"})");
      });
    DiscussionPage* page = rig.open(args("15"));
    ASSERT_TRUE(eventually([&] { return rig.settled(); }));
    CommentBox* box = page->commentBox();
    ASSERT_TRUE(box->showsMemberBar());
    // The signal stands in for the file dialog, which a test cannot operate. From here on the page
    // treats the path as a picked picture.
    emit box->filePicked(picture);
    box->setText(QStringLiteral("  my answer  "));
    // The two clicks follow each other without a wait between them, as in a double click, so the
    // second comes before the test has waited for any answer. One recorded POST shows that it was
    // not sent again.
    QTest::mouseClick(box->sendButton(), Qt::LeftButton);
    QTest::mouseClick(box->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return !page->isPosting(); }));
    const auto posts = rig.requests("POST", "/api/comments/v2/classroom/15");
    ASSERT_EQ(posts.size(), 1u);
    // The text as typed, spaces and all, with the picture attached.
    std::map<std::string, std::string> parts;
    // Gathers the form's parts by name. A part with a file name is noted just as "file", because
    // its bytes do not matter here, and a missing part reads back as empty text, so the checks
    // below fail plainly instead of crashing.
    for (const RecordedPart& part : posts.front().parts)
      parts[part.name] = part.fileName.empty() ? part.content : "file";
    EXPECT_EQ(parts["comment"], "  my answer  ");
    EXPECT_EQ(parts["images[]"], "file");
    if (fails) {
      EXPECT_EQ(box->text(), QStringLiteral("  my answer  "));
      EXPECT_EQ(page->images(), QStringList{picture});
      // The message is waited for separately, since the end of posting and the snack bar need not
      // come in the same step.
      ASSERT_TRUE(eventually([] { return SnackBar::current() != nullptr; }));
      EXPECT_EQ(SnackBar::current()->message(), QStringLiteral("Server is tired"));
    } else {
      EXPECT_TRUE(box->text().isEmpty());
      EXPECT_TRUE(page->images().isEmpty());
      // The text went as typed, and the thread is read again from page 1.
      ASSERT_TRUE(eventually([&] { return rig.threadRequests().size() == 2 && rig.settled(); }));
      EXPECT_EQ(rig.threadRequests().back().queryValue("c_page"), "1");
    }
  }
}

// A refusal in an HTTP 200 reply ("status" 0) is a failure like any other: nothing is posted, the
// text and pictures stay and the service's message shows.
TEST(DiscussionPage, APostRefusedInAnOkReplyKeepsTextAndPicturesAndSaysWhy) {
  TestDir files;
  const QString picture = files.filePath(QStringLiteral("photo.png"));
  QImage(8, 8, QImage::Format_RGB32).save(picture);
  DiscussionRig rig;
  rig.signIn();
  rig.routes.setTweak([](const RecordedRequest& request, FakeReply& reply) {
    if (request.method == "POST") reply = FakeReply::json(200, R"({"status":0,"message":"Comments are closed"})");
  });
  DiscussionPage* page = rig.open(args("15"));
  ASSERT_TRUE(eventually([&] { return rig.settled(); }));
  // Kept to compare with at the end: a refused post must not make the page read the thread again,
  // as an accepted one does.
  const std::size_t reads = rig.threadRequests().size();
  CommentBox* box = page->commentBox();
  emit box->filePicked(picture);
  box->setText(QStringLiteral("my answer"));
  QTest::mouseClick(box->sendButton(), Qt::LeftButton);
  // The message is awaited before the posting flag. It can only come from the refusal, so once it
  // shows, the answer has surely been handled and the kept text is not merely text not yet
  // cleared.
  ASSERT_TRUE(eventually([] { return SnackBar::current() != nullptr; }));
  EXPECT_EQ(SnackBar::current()->message(), QStringLiteral("Comments are closed"));
  ASSERT_TRUE(eventually([&] { return !page->isPosting(); }));
  EXPECT_EQ(rig.requests("POST", "/api/comments/v2/classroom/15").size(), 1u);
  EXPECT_EQ(box->text(), QStringLiteral("my answer"));
  EXPECT_EQ(page->images(), QStringList{picture});
  EXPECT_EQ(rig.threadRequests().size(), reads);
}

// A guest can read the thread but not act in it. The composer offers a single button in place of
// the member's bar, and a like leads to the sign-in form in an overlay.
TEST(DiscussionPage, AGuestGetsPostACommentAndALikeOpensSignInWithNoRequest) {
  DiscussionRig rig;
  DiscussionPage* page = rig.open(args("15"));
  ASSERT_TRUE(eventually([&] { return rig.settled() && !rig.cards().isEmpty(); }));
  CommentBox* box = page->commentBox();
  EXPECT_FALSE(box->showsMemberBar());
  EXPECT_EQ(box->postButton()->text(), QStringLiteral("Post a Comment"));
  EXPECT_EQ(box->postButton()->width(), 200);
  QTest::mouseClick(rig.cards().first()->likeButton(), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return qobject_cast<LoginModal*>(rig.sheet()) != nullptr; }));
  // The form could open while a rating is also on its way. Letting the window settle first gives
  // such a request time to be recorded before the list is checked for being empty.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.requests("POST", "/api/comments/v2/p/rate_post").empty());
}

// Many cards share one thread holder and may all hear of one rating. At least three are needed on
// the page, so that a refetch per card would give a count clearly different from one.
TEST(DiscussionPage, OneRatingWithManyCardsGivesOneRefetch) {
  DiscussionRig rig;
  rig.signIn();
  DiscussionPage* page = rig.open(args("15"));
  ASSERT_TRUE(eventually([&] { return rig.settled() && rig.cards().size() >= 3; }));
  (void)page;
  const std::size_t before = rig.threadRequests().size();
  QTest::mouseClick(rig.cards().at(1)->likeButton(), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return rig.requests("POST", "/api/comments/v2/p/rate_post").size() == 1; }));
  // Asks for more than before, not for exactly one more: with too many refetches an exact wait
  // could miss its moment and time out. The exact count is checked at the end, once the window is
  // quiet.
  ASSERT_TRUE(eventually([&] { return rig.threadRequests().size() > before && rig.settled(); }));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_EQ(rig.threadRequests().size(), before + 1);
}

TEST(DiscussionPage, CommentLinksGoToTheLauncherTheStoreItemOrCouldNotLaunch) {
  DiscussionRig rig;
  ChannelMessenger messenger;
  QStringList launched;
  // Stands in for the platform's launcher: it notes the address and answers true, so a launch
  // counts as done without a browser or mail program opening.
  messenger.setMethodHandler(channels::urlLauncher, [&](MethodCall call) -> QCoro::Task<MethodResult> {
    launched.append(call.arguments.toMap().value("url").toString());
    co_return QVariant(true);
  });
  setPlatformMessenger(&messenger);
  rig.open(args("15"));
  ASSERT_TRUE(eventually([&] { return !rig.cards().isEmpty(); }));
  // One card's body serves for all the links. They are activated directly, so none of them has to
  // stand in the comment's text.
  HtmlData* body = rig.cards().first()->body();
  struct Row {
    const char* link;
    const char* outcome;  // "launch", "route" or "refused"
  };
  // The scheme alone does not decide. Two https links on the same host part ways by their path,
  // one going to the launcher and one to a page inside the app, while a bare word with no scheme
  // is refused.
  const std::vector<Row> rows{
      {"https://kelvora.ng/page", "launch"},
      {"mailto:help@kelvora.ng", "launch"},
      {"javascript:alert(1)", "refused"},
      {"file:///etc/passwd", "refused"},
      {"https://kelvora.ng/join-your-schools", "route"},
      {"store", "refused"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.link);
    launched.clear();
    // A message left by an earlier row would satisfy the wait for a refusal at once, so it is
    // dismissed before the next link is tried.
    if (SnackBar::current()) SnackBar::current()->dismiss();
    const QString before = AppRouter::instance().currentLocation();
    body->activate(QUrl(QString::fromLatin1(row.link)));
    const std::string outcome = row.outcome;
    if (outcome == "launch") {
      ASSERT_TRUE(eventually([&] { return !launched.isEmpty(); }));
    } else if (outcome == "route") {
      // Checked without a wait: the move inside the app is expected to be done by the time
      // activate() returns.
      EXPECT_EQ(AppRouter::instance().currentLocation(), QStringLiteral("/store/5180/whatsapp"));
    } else {
      ASSERT_TRUE(eventually([] { return SnackBar::current() != nullptr; }));
      EXPECT_EQ(SnackBar::current()->message(), "Could not launch " + QUrl(QString::fromLatin1(row.link)).toString());
      EXPECT_EQ(AppRouter::instance().currentLocation(), before);
    }
    // For the two outcomes without a launch, the list was emptied at the start of the row, so an
    // entry here could only come from this link.
    if (outcome != "launch") {
      EXPECT_TRUE(launched.isEmpty());
    }
  }
  // The messenger is a local of this test while the platform keeps a pointer to it, so the pointer
  // is cleared before the object goes.
  setPlatformMessenger(nullptr);
}

// Builds a card on its own, with no page or thread around it. The script's text must not show up
// as words either, and of the two pictures only the one under the service's address may be asked
// for.
TEST(DiscussionPage, AMembersBodyRunsNoScriptAndFetchesNoForeignPicture) {
  DiscussionRig rig;
  comments::Comment comment;
  comment.id = 5;
  const QString service = QString::fromStdString(rig.auth.service.baseUrl());
  comment.comment = QStringLiteral(
                        "<p>Hi <span>there</span></p><script>document.title='run'</script>"
                        "<img src=\"https://elsewhere.example/track.png\"><img src=\"%1/storage/a.png\">")
                        .arg(service);
  auto* card = new CommentCard(comment, rig.bloc, rig.window.get());
  card->show();
  EXPECT_FALSE(card->body()->toPlainText().contains(QStringLiteral("document.title")));
  EXPECT_EQ(card->body()->requestedPictures(), QList<QUrl>{QUrl(service + QStringLiteral("/storage/a.png"))});
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.requests("GET", "/track.png").empty());
}

// An author's picture named on another host would tell that host the student's address: only the
// service's own pictures load, and the member placeholder stands for any other, on the comment's
// card and on the reply cards' author area alike.
TEST(DiscussionPage, AnAvatarLoadsOnlyFromTheService) {
  DiscussionRig rig;
  const QString service = QString::fromStdString(rig.auth.service.baseUrl());
  // Built by the same function the app uses for stored pictures, so the expected address follows
  // the service's current one instead of being written out here.
  const QUrl placeholder = NetworkImage::storageUrl(QStringLiteral("members"), QString());
  struct Row {
    const char* name;
    QString imageUrl;
    QUrl loaded;
  };
  const Row rows[] = {
      {"the service's picture", service + "/storage/members/ada.png", QUrl(service + "/storage/members/ada.png")},
      {"another host", QStringLiteral("https://elsewhere.example/ada.png"), placeholder},
      {"the service's host on another port", QStringLiteral("http://127.0.0.1:1/storage/members/ada.png"), placeholder},
      {"a local file", QStringLiteral("file:///etc/passwd"), placeholder},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    comments::Comment comment;
    comment.id = 5;
    comment.postedBy.imageUrl = row.imageUrl;
    auto* card = new CommentCard(comment, rig.bloc, rig.window.get());
    const auto cardAvatars = card->findChildren<NetworkImage*>();
    ASSERT_FALSE(cardAvatars.isEmpty());
    // A card may hold further pictures, so only its first is taken as the avatar. The author area
    // built below must hold exactly one.
    EXPECT_EQ(cardAvatars.first()->url(), row.loaded);
    QWidget* area = comment_parts::authorArea(row.imageUrl, QStringLiteral("Ada"), nullptr, 24, rig.window.get());
    const auto areaAvatars = area->findChildren<NetworkImage*>();
    ASSERT_EQ(areaAvatars.size(), 1);
    EXPECT_EQ(areaAvatars.first()->url(), row.loaded);
    // Both widgets are children of the window. Deleting them here takes them out of it, so rows do
    // not pile up and the window does not delete them a second time.
    delete card;
    delete area;
  }
  ASSERT_TRUE(settled(rig.window.get()));
}

// A comment's picture follows the avatar's rule: only the service's own loads, on the comment's
// card and on the reply cards alike; one named elsewhere is left out, and nothing asks that host.
TEST(DiscussionPage, ACommentsPictureLoadsOnlyFromTheService) {
  DiscussionRig rig;
  const QString service = QString::fromStdString(rig.auth.service.baseUrl());
  struct Row {
    const char* name;
    QString url;
    bool shown;
  };
  const Row rows[] = {
      {"the service's picture", service + "/storage/comments/graph.png", true},
      {"another host", QStringLiteral("https://elsewhere.example/graph.png"), false},
      {"the service's host on another port", QStringLiteral("http://127.0.0.1:1/storage/comments/graph.png"), false},
      {"a local file", QStringLiteral("file:///etc/passwd"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    comments::Comment comment;
    comment.id = 5;
    comment.images = {comments::CommentImage{row.url}};
    auto* card = new CommentCard(comment, rig.bloc, rig.window.get());
    QList<QUrl> loaded;
    // The object name tells a comment's pictures from the avatar, which is a NetworkImage too and
    // would otherwise be in the list.
    for (auto* picture : card->findChildren<NetworkImage*>(QStringLiteral("commentPicture")))
      loaded.append(picture->url());
    EXPECT_EQ(loaded, row.shown ? QList<QUrl>{QUrl(row.url)} : QList<QUrl>{});
    // The reply cards' builder gives null for a picture that may not load. The cast and the delete
    // below both accept null, so refused rows need no branch of their own.
    QWidget* part = comment_parts::picture(comment.images.front(), rig.window.get());
    EXPECT_EQ(part != nullptr, row.shown);
    if (auto* picture = qobject_cast<NetworkImage*>(part)) {
      EXPECT_EQ(picture->url(), QUrl(row.url));
    }
    delete card;
    delete part;
  }
  ASSERT_TRUE(settled(rig.window.get()));
}

// Tests the choice as a plain function, without a page. With post 7 held at 1700, a target of blog
// 7 gets 1700 even when the page brought 5. Blog 8 keeps its own 5, classroom 7 gets nothing since
// only the number matches, and a marker of 0 counts as none.
TEST(DiscussionPage, ANewsPostsMarkerServesOnlyThatPostsThread) {
  NewsDetailsLoaded held;
  held.details.post.id = 7;
  held.details.achievedCommentsAt = 1700;
  // The function takes a pointer to the state type, so the loaded details are put into one first
  // and their address is passed for each row.
  const NewsState news = held;
  struct Row {
    const char* name;
    DiscussionTarget target;
    std::optional<qint64> pageMarker;
    std::optional<qint64> marker;
  };
  const std::vector<Row> rows{
      {"that post's thread", {7, Commentable::blog, {}}, 5, 1700},
      {"that post's thread, plural kind", {7, Commentable::blogs, {}}, std::nullopt, 1700},
      {"another post", {8, Commentable::blog, {}}, 5, 5},
      {"a question with the same id", {7, Commentable::classroom, {}}, std::nullopt, std::nullopt},
      {"a marker below 1", {8, Commentable::blog, {}}, 0, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(discussionMarker(row.target, row.pageMarker, &news), row.marker);
  }
}

// The page as a student sees it, light and dark, for a guest and a member, the page bar shown
// after a little scrolling: written to <build>/screenshots/ and looked at by the look check.
TEST(DiscussionPage, ReadsLightAndDark) {
  // The palette belongs to the whole application, not to a window. The guard is declared outside
  // the loops, so it outlives the rigs that are built under the changed palettes.
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    for (const bool member : {false, true}) {
      SCOPED_TRACE(std::string(dark ? "dark" : "light") + (member ? " member" : " guest"));
      const ThemeData theme = AppTheme::theme(dark);
      // Set before the rig is built, so the widgets are made in this look from the start. Changing
      // the look of a page already shown is a test of its own.
      QApplication::setPalette(theme.palette);
      DiscussionRig rig;
      rig.window->setStyleSheet(theme.styleSheet);
      if (member) rig.signIn();
      DiscussionPage* page = rig.open(
          args("11", "classroom", member ? std::optional<qint64>(CommentRoutes::kArchiveMarker) : std::nullopt));
      ASSERT_TRUE(eventually([&] { return rig.settled() && !rig.cards().isEmpty(); }));
      // Scrolled to the end of the thread: the end row, and the page bar over the list.
      QScrollBar* bar = page->thread()->list()->verticalScrollBar();
      // As the thread grows its end moves, so the condition scrolls on each try until the last
      // page is in and the foot row says so.
      ASSERT_TRUE(eventually([&] {
        bar->setValue(bar->maximum());
        return rig.settled() && page->thread()->footRow()->mode() == StatusListView::Foot::end;
      }));
      bar->setValue(bar->maximum());
      // The page bar fades and slides in as the list scrolls: the picture is of it at rest.
      ASSERT_TRUE(settled(rig.window.get()));
      const QImage drawn = rig.window->grab().toImage();
      ASSERT_TRUE(drawn.save(
          folder + QStringLiteral("discussion-%1-%2.png").arg(member ? "member" : "guest", dark ? "dark" : "light")));
      // Looked at as it rests: the page bar follows the scrolling direction and the lazy list
      // drops rows scrolled out of view, so moving the scroll bars about would judge another page.
      LookOptions options;
      options.reachability = false;
      const std::vector<LookFinding> findings = lookCheck(rig.window.get(), options);
      EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
    }
  }
}

// The side sheet is narrower than a thread card: each card shrinks to fit, and its text wraps
// inside it instead of running off the sheet's edge.
TEST(DiscussionPage, InASideSheetsWidthEveryCardFitsAndReads) {
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    DiscussionRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    // The rig opens at full width, so the window is narrowed before the page is made and the cards
    // are laid out for the sheet from the beginning.
    rig.window->resize(OverlayHost::kSideSheetWidth, 720);
    DiscussionPage* page = rig.open(args("1", "blog"));
    ASSERT_TRUE(eventually([&] { return rig.settled() && !rig.cards().isEmpty(); }));
    ASSERT_TRUE(settled(rig.window.get()));
    QWidget* viewport = page->thread()->list()->viewport();
    for (CommentCard* card : rig.cards()) {
      if (!card->isVisible()) continue;
      const QRect at(card->mapTo(viewport, QPoint(0, 0)), card->size());
      EXPECT_GE(at.left(), 0) << card->comment().id;
      // The right edge of a QRect is its last pixel, left + width - 1. In a viewport 400 wide a
      // card may therefore reach 399, and the next check wants it at least 368 wide, so that it
      // cannot pass by shrinking too far.
      EXPECT_LE(at.right(), viewport->width() - 1) << card->comment().id;
      EXPECT_GE(at.width(), viewport->width() - 32) << "the card uses the sheet's width";
      // The ideal width is what the text's longest laid-out line takes up. If it is more than the
      // body's own width, some line did not wrap and would be cut off.
      EXPECT_LE(card->body()->document()->idealWidth(), card->body()->width()) << card->comment().id;
    }
    ASSERT_TRUE(rig.window->grab().toImage().save(
        folder + QStringLiteral("discussion-side-sheet-%1.png").arg(dark ? "dark" : "light")));
    LookOptions options;
    options.reachability = false;
    const std::vector<LookFinding> findings = lookCheck(rig.window.get(), options);
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
  }
}

// A look switched while a thread is shown: the cards take the new look's card colour and stay
// readable, where they used to keep the colours they were built with.
TEST(DiscussionPage, ALookSwitchedWhileShownRecoloursTheCards) {
  const AppPaletteGuard restore;
  // Starts light on purpose, whatever look was in use before, so that the cards are built with
  // light colours and the switch below has something to change.
  QApplication::setPalette(AppTheme::theme(false).palette);
  DiscussionRig rig;
  rig.window->setStyleSheet(AppTheme::theme(false).styleSheet);
  rig.open(args("1", "blog"));
  ASSERT_TRUE(eventually([&] { return rig.settled() && !rig.cards().isEmpty(); }));
  const ThemeData dark = AppTheme::theme(true);
  QApplication::setPalette(dark.palette);
  rig.window->setStyleSheet(dark.styleSheet);
  ASSERT_TRUE(settled(rig.window.get()));
  CommentCard* card = rig.cards().first();
  const QImage drawn = rig.window->grab().toImage();
  // Halfway across and 4 pixels below the card's top edge, where the card's own background is
  // expected rather than text or an avatar. The point is mapped to the window because the picture
  // is of the window.
  const QPoint inside = card->mapTo(rig.window.get(), QPoint(card->width() / 2, 4));
  EXPECT_EQ(drawn.pixelColor(inside).name(), dark.card().name());
  LookOptions options;
  options.reachability = false;
  const std::vector<LookFinding> findings = lookCheck(rig.window.get(), options);
  EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
}

// A page of a thread with no rows under `count` comments, as an archived thread's latest side is.
std::string emptyPage(int count) {
  // The count goes only into "comment_count", while the rows and "total" stay empty. A count of 3
  // thus gives a thread that claims three comments and a page that holds none.
  return R"({"status":1,"data":{"data":[],"comment_count":)" + std::to_string(count) +
         R"(,"total":0,"current_page":1,"per_page":10,"last_page":1,"next_page_url":null,"prev_page_url":null}})";
}

// The empty view says "No comments yet." only of a thread without comments; under a count it
// says where the comments are.
TEST(DiscussionPage, TheEmptyViewAgreesWithTheCount) {
  struct Row {
    const char* name;
    int count;
    std::optional<qint64> marker;
    QString shown;
  };
  const std::vector<Row> rows{
      {"no comments", 0, std::nullopt, DiscussionPage::kNoComments},
      {"no comments, archived", 0, CommentRoutes::kArchiveMarker, DiscussionPage::kNoComments},
      {"three before the archive mark", 3, CommentRoutes::kArchiveMarker, DiscussionPage::kNoneSinceArchive},
      {"three, none on this page", 3, std::nullopt, DiscussionPage::kNoneHere},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DiscussionRig rig;
    // Thread 77 gets its reply here directly, so the row decides the count and the demo thread's
    // own comments play no part.
    rig.auth.service.on("GET", "/api/comments/v2/classroom/77", FakeReply::json(200, emptyPage(row.count)));
    DiscussionPage* page = rig.open(args("77", "classroom", row.marker));
    ASSERT_TRUE(eventually([&] { return page->thread()->phase() == StatusListView::Phase::empty; }));
    // The title follows "comment_count", not the number of rows: the row with three comments reads
    // "Discussions (3)" above an empty list.
    EXPECT_EQ(page->title()->text(), QStringLiteral("Discussions (%1)").arg(row.count));
    EXPECT_TRUE(page->emptyText()->isVisible());
    EXPECT_EQ(page->emptyText()->text(), row.shown);
  }
}

// A thread the service cannot give shows the failure view with its message and "Try Again",
// which reads the thread again.
TEST(DiscussionPage, AThreadThatFailsOffersTryAgain) {
  DiscussionRig rig;
  rig.auth.service.on("GET", "/api/comments/v2/classroom/77",
                      FakeReply::json(404, R"({"message":"No such route in the fake service"})"));
  DiscussionPage* page = rig.open(args("77"));
  ASSERT_TRUE(eventually([&] { return page->thread()->phase() == StatusListView::Phase::failed; }));
  // The page's own words come first and the service's message is joined to them, so the reader
  // learns both that the thread did not load and why.
  EXPECT_EQ(page->thread()->failureMessage(),
            DiscussionPage::kNotLoaded + QStringLiteral("No such route in the fake service"));
  auto* retry = page->thread()->findChild<QWidget*>(QStringLiteral("failureRetryButton"));
  ASSERT_NE(retry, nullptr);
  ASSERT_TRUE(retry->isVisible());
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  ASSERT_TRUE(settled(rig.window.get()));
  ASSERT_TRUE(rig.window->grab().save(folder + QStringLiteral("discussion-failed-light.png")));
  // Run with the default options, unlike the checks of a filled thread: there is no lazy list or
  // page bar here that moving the scroll bars would disturb.
  const std::vector<LookFinding> findings = lookCheck(rig.window.get());
  EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();

  // The same address now answers with an empty thread, so the retry has to end in another phase
  // than before and its effect can be seen.
  rig.auth.service.on("GET", "/api/comments/v2/classroom/77", FakeReply::json(200, emptyPage(0)));
  // Counted after the new reply is in place and before the click, so the difference of one belongs
  // to the retry alone.
  const std::size_t before = rig.requests("GET", "/api/comments/v2/classroom/77").size();
  QTest::mouseClick(retry, Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return page->thread()->phase() == StatusListView::Phase::empty; }));
  EXPECT_EQ(rig.requests("GET", "/api/comments/v2/classroom/77").size(), before + 1);
  EXPECT_EQ(page->title()->text(), QStringLiteral("Discussions (0)"));
}

}  // namespace discussion_page_test
