// The video lesson pages over real parts: VideoBloc on the demo lessons of the fake service, the
// pages in a window with its providers, router and overlay host. What the list asks and shows,
// the cards' thumbnails, the note's excerpt, the details page's tabs, composer and player.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/network/remote_call.h"
#include "core/platform/platform_channels.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "engine/messenger.h"
#include "fake_service/comment_routes.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/video_comments.h"
#include "features/study/presentation/pages/videos/register_video_pages.h"
#include "features/study/presentation/pages/videos/video_details_page.h"
#include "features/study/presentation/pages/videos/video_lesson_study_page_desktop.h"
#include "features/study/presentation/widgets/videos/video_note.h"
#include "features/study/presentation/widgets/videos/videos_card_desktop.h"
#include "kelvora/build_settings.h"
#include "support/app_palette_guard.h"
#include "support/look_verdict.h"
#include "support/settle.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "video_fixture.h"

namespace video_pages_test {

using Json = nlohmann::ordered_json;

// Opens the video pages in a real window and works them through their widgets, then checks both
// what is shown and what the service was asked. open() must come first: it builds the holders, the
// window, the providers and the router, and pushes the wanted page over a home page. showsVideos()
// waits for a finished list, scrollToEnd() triggers the next page, and openDetails() puts a
// lesson's page into the side sheet. The list and the sheet share one VideoBloc, so several tests
// check that neither disturbs the other. This constant is the list address up to its offset.
const std::string kList = "/api/classroom/topics/videos/?limit=22&&offset=";

std::string rowsReply(int count) {
  Json rows = VideoRoutes::page(0, 0, count, "newest");
  return Json{{"status", 1}, {"message", "ok"}, {"data", rows}}.dump();
}

class VideoPagesTest : public ::testing::Test {
 public:
  void TearDown() override {
    // The messenger that a test sets is a local of its body and already gone here, so the pointer
    // is cleared before the window and its pages are destroyed.
    setPlatformMessenger(nullptr);
    // The token source is global as well; left in place, it would sign the requests of the next
    // test.
    setTokenSource({});
    window_.reset();
  }

  // The app's window with the providers and a route on top of a home page.
  void open(const QString& location) {
    // Each call makes new holders, so a test that opens the window several times starts each round
    // with an empty list.
    bloc_ = f_.videoBloc();
    auto repository = std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>());
    comments_ = std::make_shared<CommentBloc>(
        std::make_shared<GetComments>(repository), std::make_shared<RateComment>(repository),
        std::make_shared<ReportComment>(repository), std::make_shared<CreateComment>(repository));
    window_ = std::make_unique<QWidget>();
    // The providers read the fixture's members when asked, so bloc_ and comments_ have to be set
    // by then. The scope is a child of the window and is deleted with it.
    auto* scope = new ProviderScope(std::vector<Provider>{Provider::of<VideoBloc>([this] { return bloc_; }),
                                                          Provider::of<CommentBloc>([this] { return comments_; })},
                                    nullptr, window_.get());
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    router_ = new AppRouter(scope);
    registerVideoPages(*router_);
    // Plain widgets serve for the home and note pages, since the tests need those routes only as
    // places to start from or arrive at.
    router_->setPageBuilder(QStringLiteral("HomePage"),
                            [](const RouteMatch& match) { return new QWidget(match.host); });
    router_->setPageBuilder(QStringLiteral("TopicDetailsPage"),
                            [](const RouteMatch& match) { return new QLabel(QStringLiteral("note"), match.host); });
    OverlayHost::of(window_.get())->setRouter(router_);
    scope->setChild(new RouterView(*router_, scope));
    window_->resize(1280, 720);
    // The window has to be shown: isVisible() is false for any widget inside a hidden one, and
    // several tests rely on it.
    window_->show();
    // Home goes below the tested page, so that a page remains when the upper one is popped.
    router_->go(QStringLiteral("/home"));
    router_->push(location);
  }

  // Null when another page is on top. The helpers below use the result unchecked, so they need a
  // list page to be the current one.
  VideoLessonStudyPageDesktop* listPage() const {
    return qobject_cast<VideoLessonStudyPageDesktop*>(router_->currentPage());
  }

  // Waits until the grid shows `count` videos, nothing on its way.
  bool showsVideos(int count) {
    // All four conditions are needed: the holder may have its list before the grid shows it, and
    // the grid may still show a list of the right size while a new request is on its way.
    return settles([&] {
      const auto* loaded = std::get_if<VideosLoaded>(&bloc_->listState());
      return listPage()->grid()->phase() == StatusListView::Phase::content && loaded &&
             loaded->videos.size() == count && !bloc_->pages().isLoading();
    });
  }

  void scrollToEnd() {
    QScrollBar* bar = listPage()->grid()->list()->verticalScrollBar();
    // Until the grid is laid out its maximum is 0, and setting the bar to that would move nothing
    // and ask for no page.
    ASSERT_TRUE(settles([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
  }

  // The details of lesson `id` in the list page's side sheet, once loaded.
  VideoDetailsPage* openDetails(const QString& id) {
    auto* details = new VideoDetailsPage(id, nullptr, listPage(), bloc_, router_);
    OverlayHost::of(window_.get())->showSideSheet(details);
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. The page is
    // returned even if it never loaded.
    EXPECT_TRUE(settles([&] { return details->bodyPhase() == QStringLiteral("loaded"); }));
    return details;
  }

  // The comments tab as a student sees it at 1280 x 720, saved under screenshots/.
  void shootCommentsTab() {
    // The palette set below belongs to the whole application, so the guard comes before the first
    // change. The style sheet is the window's own and is cleared by hand at the end.
    const AppPaletteGuard restore;
    const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
      const ThemeData theme = AppTheme::theme(dark);
      QApplication::setPalette(theme.palette);
      window_->setStyleSheet(theme.styleSheet);
      // The side sheet slides in over the next moments.
      ASSERT_TRUE(settled(window_.get()));
      window_->grab().save(
          folder + QStringLiteral("video-details-comments-%1.png").arg(dark ? QStringLiteral("dark") : "light"));
    }
    window_->setStyleSheet(QString());
  }

  // Members are destroyed in reverse order, so the service in here outlives the window and the
  // holders that send requests to it.
  VideoFixture f_;
  // Adds the comment addresses to the same fake service; the details page reads its thread from
  // them.
  CommentRoutes commentRoutes_{f_.service};
  std::shared_ptr<VideoBloc> bloc_;
  std::shared_ptr<CommentBloc> comments_;
  std::unique_ptr<QWidget> window_;
  // Null until open() has run, and not deleted by the fixture.
  AppRouter* router_ = nullptr;
};

TEST_F(VideoPagesTest, AllSubjectsAskTheFirstNewestPageAndShowTheSubjects) {
  open(QStringLiteral("/study/video-lessons/0"));
  ASSERT_TRUE(showsVideos(22));
  // Comparing the whole list of targets also proves that the page was asked for once only.
  EXPECT_EQ(f_.targets(), std::vector<std::string>{kList + "0&&sort=newest&&subject_id=0"});
  EXPECT_EQ(listPage()->sort(), DiscussionVideoFilters::new_first);
  EXPECT_EQ(listPage()->orderBox()->currentText(), label(DiscussionVideoFilters::new_first));
  // "All" and the four demo subjects.
  ASSERT_EQ(listPage()->subjectEntries().size(), 5);
  ASSERT_NE(listPage()->highlightedEntry(), nullptr);
  EXPECT_EQ(listPage()->highlightedEntry(), listPage()->subjectEntries().front());
  EXPECT_TRUE(listPage()->showsMoreRing());

  // The end of the grid asks the next page; the list grows.
  scrollToEnd();
  ASSERT_TRUE(showsVideos(44));
  EXPECT_EQ(f_.targets().back(), kList + "22&&sort=newest&&subject_id=0");
}

TEST_F(VideoPagesTest, ASubjectAsksItsVideosAndIsHighlighted) {
  open(QStringLiteral("/study/video-lessons/4"));
  // The subject has 12 lessons, fewer than one page holds.
  ASSERT_TRUE(showsVideos(12));
  EXPECT_EQ(f_.targets(), std::vector<std::string>{kList + "0&&sort=newest&&subject_id=4"});
  QWidget* highlighted = listPage()->highlightedEntry();
  ASSERT_NE(highlighted, nullptr);
  // The entry's position is checked apart from its label, so a highlight on the wrong row cannot
  // pass by its text alone.
  EXPECT_EQ(listPage()->subjectEntries().indexOf(highlighted), 3);  // All, Mathematics, English, Physics
  EXPECT_EQ(highlighted->findChild<QLabel*>()->text(), QStringLiteral("Physics"));
}

TEST_F(VideoPagesTest, AnOrderChangeStartsTheListOverAtItsFirstPage) {
  open(QStringLiteral("/study/video-lessons/0"));
  ASSERT_TRUE(showsVideos(22));
  scrollToEnd();
  ASSERT_TRUE(showsVideos(44));
  listPage()->orderBox()->setCurrentIndex(0);
  // setCurrentIndex() does not emit activated, which QComboBox keeps for a choice made by the
  // user, so the test emits it itself.
  emit listPage()->orderBox()->activated(0);
  // The count must fall from 44 to 22: the new order replaces the list and is not appended to it.
  ASSERT_TRUE(showsVideos(22));
  EXPECT_EQ(f_.targets().back(), kList + "0&&sort=asc&&subject_id=0");
  EXPECT_EQ(std::get<VideosLoaded>(bloc_->listState()).videos.front().id, 50);
  EXPECT_EQ(listPage()->page(), 2);
}

TEST_F(VideoPagesTest, AShortFirstPageShowsItsCardsAndARing) {
  // Replaces the reply for the list path whatever its query, so another page would bring the same
  // five rows.
  f_.service.on("GET", VideoRoutes::kListPath, FakeReply::json(200, rowsReply(5)));
  open(QStringLiteral("/study/video-lessons/0"));
  ASSERT_TRUE(showsVideos(5));
  ASSERT_TRUE(settles([&] { return listPage()->cards().size() == 5; }));
  // The ring stays although 5 is less than 22, because a short first page does not end the list.
  EXPECT_TRUE(listPage()->showsMoreRing());
  // Five cards make rows of 2, 2 and 1; the ring does not count as a row.
  EXPECT_EQ(listPage()->grid()->list()->rowCount(), 3);  // two cards a row
}

TEST_F(VideoPagesTest, FailuresShowTheOfflinePageOrTheirText) {
  struct Case {
    const char* message;
    StatusListView::Phase phase;
  };
  // Each reply arrives over a working connection, so only the message decides the phase. The two
  // spellings show that "No internet" is recognised in either case of its letters, while other
  // texts are shown as they are.
  for (const Case& c : {Case{"No internet connection", StatusListView::Phase::offline},
                        Case{"No Internet, try later", StatusListView::Phase::offline},
                        Case{"Not found", StatusListView::Phase::failed}}) {
    f_.routes.fail(VideoRoutes::pageKey(0, 0, "newest"),
                   FakeReply::json(200, Json{{"status", 0}, {"message", c.message}}.dump()));
    open(QStringLiteral("/study/video-lessons/0"));
    ASSERT_TRUE(settles([&] { return std::holds_alternative<VideoError>(bloc_->listState()); })) << c.message;
    EXPECT_EQ(listPage()->grid()->phase(), c.phase) << c.message;
    if (c.phase == StatusListView::Phase::failed) {
      EXPECT_EQ(listPage()->grid()->failureMessage(), c.message);
    }
    // The subjects come with the first page, so their place still says "Loading" after it has
    // failed.
    EXPECT_EQ(listPage()->subjectsLoading()->text(), QStringLiteral("Loading"));
    EXPECT_TRUE(listPage()->subjectsLoading()->isVisible());
    // "Try Again" asks the failed first page again.
    f_.routes.heal();
    // The routes are healed before the retry, so the same request now succeeds.
    emit listPage()->grid()->retryRequested();
    ASSERT_TRUE(showsVideos(22)) << c.message;
    // The window goes before the next open() replaces the holders that its providers read.
    window_.reset();
  }
}

TEST(VideoCards, ThumbnailsAreFullAddressesOrStorageFiles) {
  EXPECT_TRUE(VideosCardDesktop::thumbnailAddress(QStringLiteral("abc.png"))
                  .toString()
                  .endsWith(QStringLiteral("/storage/video_images/abc.png")));
  EXPECT_EQ(VideosCardDesktop::thumbnailAddress(QStringLiteral("https://cdn.example/v/1.jpg")),
            QUrl(QStringLiteral("https://cdn.example/v/1.jpg")));
}

TEST(VideoNoteExcerpt, StopsOutsideTagsEntitiesAndFormulas) {
  const QString plain(2000, QLatin1Char('a'));
  struct Case {
    const char* name;
    QString content;
    QString excerpt;
  };
  // 1490 characters leave 10 before the limit of 1500, so whatever is appended here starts inside
  // the limit and ends beyond it.
  const QString head(1490, QLatin1Char('a'));
  // A cut that would fall inside a formula, tag or entity moves back to its start. The formula
  // \(x^{2} + y^{2}\) has 17 characters and runs from 1490 to 1507, so 1490 remain; &amp; runs
  // from 1497 to 1502, so 1497 remain. A bare ampersand is ordinary text and is kept, giving 1497
  // + 3 = 1500. A formula closed well before the limit changes nothing.
  const Case cases[] = {
      {"Short", QStringLiteral("<p>x</p>"), QStringLiteral("<p>x</p>")},
      {"Plain", plain, QString(1500, QLatin1Char('a'))},
      {"FormulaAcross", head + QStringLiteral("\\(x^{2} + y^{2}\\) tail") + plain, head},
      {"DisplayFormulaAcross", head + QStringLiteral("$$\\frac{1}{2}$$ tail") + plain, head},
      {"TagAcross", head + QStringLiteral("<span class=\"k\">b</span>") + plain, head},
      {"EntityAcross", QString(1497, QLatin1Char('a')) + QStringLiteral("&amp;") + plain,
       QString(1497, QLatin1Char('a'))},
      {"BareAmpersand", QString(1497, QLatin1Char('a')) + QStringLiteral("& b") + plain,
       QString(1497, QLatin1Char('a')) + QStringLiteral("& b")},
      {"ClosedFormulaBefore", QStringLiteral("\\(x\\)") + plain, (QStringLiteral("\\(x\\)") + plain).left(1500)},
  };
  for (const Case& c : cases) {
    const QString excerpt = noteExcerpt(c.content);
    // Size and equality are checked apart, so a failure prints two numbers and the case's name and
    // not two texts of 1500 characters.
    EXPECT_EQ(excerpt.size(), c.excerpt.size()) << c.name;
    EXPECT_TRUE(excerpt == c.excerpt) << c.name;
  }
}

TEST_F(VideoPagesTest, TheNoteShowsItsStartOrSaysThereIsNone) {
  open(QStringLiteral("/home"));
  VideoNote long_(QString(2000, QLatin1Char('a')), 14, QStringLiteral("The Quadratic Formula"));
  EXPECT_EQ(long_.shownText().size(), 1500);
  ASSERT_NE(long_.fullNoteButton(), nullptr);
  VideoNote empty(QString(), 0, QString());
  // With no text there is nothing more to read, so the button is not created at all, and the label
  // takes its place.
  EXPECT_EQ(empty.fullNoteButton(), nullptr);
  ASSERT_NE(empty.findChild<QLabel*>(QStringLiteral("noContent")), nullptr);
  EXPECT_EQ(empty.findChild<QLabel*>(QStringLiteral("noContent"))->text(), QStringLiteral("No content available"));
}

TEST_F(VideoPagesTest, TheComposerShowsOnlyOnTheCommentsTab) {
  open(QStringLiteral("/study/video-lessons/0"));
  ASSERT_TRUE(showsVideos(22));
  VideoDetailsPage* details = openDetails(QStringLiteral("1"));
  EXPECT_EQ(details->titleLabel()->text(), QStringLiteral("Solving Quadratic Equations with the Formula"));
  // The tab carries the lesson's number of comments. The count is optional, so it is compared with
  // an engaged value.
  EXPECT_EQ(details->tabs()->tabCount(1), std::optional<int>(3));
  // Goes to the comments tab first and then to the other two, so the composer has to appear and
  // also to hide again.
  for (const auto& [tab, shows] : {std::pair{1, true}, std::pair{2, false}, std::pair{0, false}}) {
    details->tabs()->setCurrentIndex(tab);
    EXPECT_EQ(details->selectedTab(), tab);
    EXPECT_EQ(details->commentBox()->isVisible(), shows) << tab;
  }
  // The comments tab holds the lesson's topic-video thread under the "Comments" heading.
  auto* thread = details->tabView(1)->findChild<VideoComments*>(QStringLiteral("videoComments"));
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(settles([&] { return thread->phase() == VideoComments::Phase::comments; }));
  EXPECT_FALSE(thread->cards().isEmpty());
  std::size_t threadReads = 0;
  for (const RecordedRequest& request : f_.service.requests())
    if (request.method == "GET" && request.path.starts_with("/api/comments/v2/topic_video/1")) ++threadReads;
  // By now the tabs have been switched three times, and the thread must still have been read just
  // once.
  EXPECT_EQ(threadReads, 1u);
  details->tabs()->setCurrentIndex(1);
  shootCommentsTab();
  // The note tab holds the first topic's note, cut short.
  auto* note = qobject_cast<VideoNote*>(details->tabView(2));
  ASSERT_NE(note, nullptr);
  // At most 1500 and not exactly so, because the cut may move back to the start of a formula or
  // tag.
  EXPECT_LE(note->shownText().size(), 1500);
  // A backslash at the end would mean a cut between the two characters that open a formula.
  EXPECT_FALSE(note->shownText().endsWith(QStringLiteral("\\")));
  QTest::mouseClick(note->fullNoteButton(), Qt::LeftButton);
  // The title is one segment of the route, so its spaces are encoded as %20; 14 is the id of the
  // lesson's first topic.
  EXPECT_EQ(router_->currentLocation(), QStringLiteral("/study/notes/content/14/The%20Quadratic%20Formula"));
}

TEST_F(VideoPagesTest, SendingPostsTheCommentWithItsPicturesAndEmptiesThemOnlyAfterSuccess) {
  TestDir dir;
  const QString picture = dir.path() + QStringLiteral("/working.png");
  // A real picture on disk, since its file is sent with the comment.
  QImage(4, 4, QImage::Format_RGB32).save(picture);
  open(QStringLiteral("/study/video-lessons/0"));
  ASSERT_TRUE(showsVideos(22));
  VideoDetailsPage* details = openDetails(QStringLiteral("1"));
  details->tabs()->setCurrentIndex(1);
  // Emitted directly, which takes the place of the system's file dialog.
  emit details->commentBox()->filePicked(picture);
  EXPECT_EQ(details->files(), QStringList{picture});

  // Without a member's token the service refuses: text and pictures stay for another try.
  emit details->commentBox()->sendRequested(QStringLiteral("Thank you"));
  ASSERT_TRUE(settles([&] { return std::holds_alternative<CommentActionError>(comments_->state()); }));
  // The refusal must not clear the pictures, or the second attempt would go out without them.
  EXPECT_EQ(details->files(), QStringList{picture});

  // From here on requests have a token, so the same comment is accepted. TearDown removes the
  // source again.
  setTokenSource([]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok-7"); });
  emit details->commentBox()->sendRequested(QStringLiteral("Thank you"));
  // The success empties the pictures; the thread is read again.
  ASSERT_TRUE(settles([&] { return details->files().isEmpty(); }));
  std::vector<RecordedRequest> posts;
  for (const RecordedRequest& request : f_.service.requests())
    if (request.method == "POST") posts.push_back(request);
  // One refused and one accepted: each press sends exactly one request, and nothing is repeated by
  // itself.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_NE(posts.back().path.find("topic_video"), std::string::npos) << posts.back().path;
  // Parts are present only in a multipart body, the form in which the picture travels.
  EXPECT_FALSE(posts.back().parts.empty());
}

TEST_F(VideoPagesTest, PlayVideoOpensThePlayerPageWithTheNameEncoded) {
  ChannelMessenger messenger;
  QVariantMap opened;
  // Answers in place of the platform and keeps the arguments. It writes to a local of this test,
  // so the messenger is declared in the same body.
  messenger.setMethodHandler(channels::webViewWindow, [&](MethodCall call) -> QCoro::Task<MethodResult> {
    opened = call.arguments.toMap();
    co_return QVariant(QStringLiteral("window"));
  });
  setPlatformMessenger(&messenger);
  // Lesson 7 gets a file name with a space and an ampersand, the two characters that show whether
  // the query is encoded.
  f_.service.on("GET", VideoRoutes::kDetailsPrefix + "7",
                FakeReply::json(200, Json{{"status", 1},
                                          {"data",
                                           [] {
                                             Json data = VideoRoutes::details(7);
                                             data["video"]["filename"] = "week 1&2.mp4";
                                             return data;
                                           }()}}
                                         .dump()));
  open(QStringLiteral("/study/video-lessons/0"));
  ASSERT_TRUE(showsVideos(22));
  VideoDetailsPage* details = openDetails(QStringLiteral("7"));
  ASSERT_TRUE(details->playButton()->isVisible());
  QTest::mouseClick(details->playButton(), Qt::LeftButton);
  // The call reaches the handler some time after the click, so the test waits for its arguments.
  ASSERT_TRUE(settles([&] { return !opened.isEmpty(); }));
  const QString site =
      QString::fromUtf8(buildSettings::webSiteHost.data(), qsizetype(buildSettings::webSiteHost.size()));
  const QUrl address(opened.value(QStringLiteral("url")).toString());
  EXPECT_EQ(address.adjusted(QUrl::RemoveQuery), QUrl(site + QStringLiteral("/app/classroom/video/player")));
  // The space becomes %20 and the ampersand %26. A raw ampersand would end the value at "week 1"
  // and start a second parameter.
  EXPECT_EQ(address.query(QUrl::FullyEncoded), QStringLiteral("filename=week%201%262.mp4"));
  // A player page: its video may start without another click.
  EXPECT_TRUE(opened.value(QStringLiteral("player")).toBool());
}

// The whole dark band plays, not only its button; the sheet closes on its cross and on Escape.
TEST_F(VideoPagesTest, TheBandPlaysAndTheSheetClosesOnItsCrossOrEscape) {
  ChannelMessenger messenger;
  int opened = 0;
  messenger.setMethodHandler(channels::webViewWindow, [&](MethodCall) -> QCoro::Task<MethodResult> {
    ++opened;
    // The reply is a map with a new id for each opening, unlike the plain text in the test before.
    co_return QVariant(QVariantMap{{QStringLiteral("id"), opened}, {QStringLiteral("shownIn"), "window"}});
  });
  setPlatformMessenger(&messenger);
  open(QStringLiteral("/study/video-lessons/0"));
  ASSERT_TRUE(showsVideos(22));
  OverlayHost* host = OverlayHost::of(window_.get());
  enum class Way { cross, escape };
  // Both ways run in the same window, so the second round also shows that the sheet can be opened
  // again after it was closed.
  for (const Way way : {Way::cross, Way::escape}) {
    SCOPED_TRACE(way == Way::cross ? "cross" : "escape");
    VideoDetailsPage* details = openDetails(QStringLiteral("7"));
    ASSERT_TRUE(details->playButton()->isVisible());
    QWidget* band = details->playBand();
    // Away from the button, near the band's left edge.
    const int before = opened;
    QTest::mouseClick(band, Qt::LeftButton, {}, QPoint(24, band->height() / 2));
    // (The player asks to open, or first to raise or close the one it showed.)
    EXPECT_TRUE(settles([&] { return opened > before; }));
    ASSERT_NE(details->closeButton(), nullptr);
    EXPECT_TRUE(details->closeButton()->isVisible());
    ASSERT_NE(host->top(), nullptr);
    if (way == Way::cross)
      QTest::mouseClick(details->closeButton(), Qt::LeftButton, {}, details->closeButton()->rect().center());
    else
      QTest::keyClick(details, Qt::Key_Escape);
    // Closing may take a moment, so the test waits until the host has nothing on top.
    EXPECT_TRUE(settles([&] { return host->top() == nullptr; }));
    // The sheet is no route: closing it must leave the address of the list behind it as it was.
    EXPECT_EQ(router_->currentLocation(), QStringLiteral("/study/video-lessons/0"));
  }
}

TEST_F(VideoPagesTest, DetailsOnTheListLeaveItWholeAndTheHeldDetailsShowWithoutAnId) {
  open(QStringLiteral("/study/video-lessons/0"));
  ASSERT_TRUE(showsVideos(22));
  // Kept from before the sheet opens, so that the row count below is read from the same page.
  VideoLessonStudyPageDesktop* list = listPage();
  openDetails(QStringLiteral("2"));
  OverlayHost::of(window_.get())->closeTop();
  scrollToEnd();
  ASSERT_TRUE(showsVideos(44));
  // 44 videos at two cards a row.
  EXPECT_EQ(list->grid()->list()->rowCount(), 22);

  // Counts the reads of any lesson's details so far; the number is taken before and after the page
  // without an id is pushed.
  auto detailReads = [&] {
    std::size_t count = 0;
    for (const RecordedRequest& request : f_.service.requests())
      if (request.path.starts_with(VideoRoutes::kDetailsPrefix)) ++count;
    return count;
  };
  const std::size_t asked = detailReads();
  router_->push(QStringLiteral("/video-details"));
  auto* held = qobject_cast<VideoDetailsPage*>(router_->currentPage());
  ASSERT_NE(held, nullptr);
  // Checked without waiting: the page shows the details of lesson 2 that the holder still has, so
  // it is loaded from the start.
  EXPECT_EQ(held->bodyPhase(), QStringLiteral("loaded"));
  EXPECT_EQ(held->titleLabel()->text(), QStringLiteral("Reading for the Main Idea"));
  // An unchanged count proves that the page asked the service for nothing.
  EXPECT_EQ(detailReads(), asked);
}

TEST_F(VideoPagesTest, AListPageBackOnTopLoadsItsOwnListAgain) {
  open(QStringLiteral("/study/video-lessons/0"));
  ASSERT_TRUE(showsVideos(22));
  // Kept to check that popping brings back this very page and not a new one.
  VideoLessonStudyPageDesktop* all = listPage();
  router_->push(QStringLiteral("/study/video-lessons/5"));
  // Both list pages use one holder, so this subject's 12 videos have now replaced the 22 of the
  // page below.
  ASSERT_TRUE(showsVideos(12));
  router_->pop();
  ASSERT_EQ(listPage(), all);
  // The page on top again has to ask for its own list, or it would go on showing the 12 videos of
  // the other subject.
  ASSERT_TRUE(showsVideos(22));
  EXPECT_EQ(bloc_->pages().query(), (VideoQuery{0, QStringLiteral("newest")}));
  EXPECT_EQ(f_.targets().back(), kList + "0&&sort=newest&&subject_id=0");
}

// A lesson's sheet at the windows of a school's PCs, in both looks: its title, tabs and text keep to
// the sheet's own surface under the black band, whole and readable.
TEST_F(VideoPagesTest, TheLessonSheetReadsWholeAtBothWindowsInBothLooks) {
  // Created before the first setPalette(), which affects the whole application and would otherwise
  // carry over into later tests.
  const AppPaletteGuard restore;
  open(QStringLiteral("/study/video-lessons/0"));
  ASSERT_TRUE(showsVideos(22));
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    window_->setStyleSheet(theme.styleSheet);
    // A new sheet for each look, so its widgets are built under the palette and style sheet just
    // set.
    VideoDetailsPage* details = openDetails(QStringLiteral("1"));
    for (const QSize size : {QSize(1280, 720), QSize(1024, 600)}) {
      window_->resize(size);
      for (const int tab : {0, 1, 2}) {
        details->tabs()->setCurrentIndex(tab);
        const QString name = QStringLiteral("video-details-%1-%2x%3-%4")
                                 .arg(details->tabs()->tabText(tab).toLower())
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        SCOPED_TRACE(name.toStdString());
        // Resizing and changing the tab both lay the page out again; positions and pictures taken
        // earlier could show a state in between.
        ASSERT_TRUE(settled(window_.get()));
        window_->grab().save(folder + name + QStringLiteral(".png"));
        // The title stands below the band, not over it.
        const QRect band(details->playBand()->mapTo(window_.get(), QPoint(0, 0)), details->playBand()->size());
        // Both rectangles are mapped to the window, since the positions of widgets with different
        // parents cannot be compared directly.
        const QRect title(details->titleLabel()->mapTo(window_.get(), QPoint(0, 0)), details->titleLabel()->size());
        // QRect::bottom() is the last row inside the band, so a title that starts on the very next
        // row passes.
        EXPECT_GT(title.top(), band.bottom());
        // An empty verdict means that nothing was found; otherwise its text appears in the
        // failure, under the name of the picture.
        EXPECT_EQ(lookVerdict(window_.get(), name).toStdString(), "");
      }
      details->tabs()->setCurrentIndex(0);
    }
    OverlayHost::of(window_.get())->closeTop();
    // Waits for the sheet to be gone, so that the next look starts from the plain list.
    ASSERT_TRUE(settled(window_.get()));
  }
  window_->setStyleSheet(QString());
}

}  // namespace video_pages_test
