// The past-question launcher and the past-question video pages over real parts: the holder on a
// seeded bank in a SQLite file and the demo videos of the fake service, the pages in a window with
// its providers, router and overlay host, driven as a student drives them.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/furniture/loading_skeleton.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/network/reachability_checker.h"
#include "core/network/remote_call.h"
#include "core/platform/platform_channels.h"
#include "core/router/app_router.h"
#include "engine/messenger.h"
#include "fake_service/comment_routes.h"
#include "fake_service/past_question_video_routes.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/study/presentation/pages/past_questions/register_past_question_pages.h"
#include "features/study/presentation/pages/past_questions/study_past_question_page_desktop.h"
#include "features/study/presentation/pages/past_questions/study_question_form.h"
#include "features/study/presentation/pages/past_questions/study_video_form.h"
#include "features/study/presentation/pages/videos/past_question_video_details_page.h"
#include "features/study/presentation/pages/videos/study_video_lesson_desktop.h"
#include "features/study/presentation/widgets/status_pill.h"
#include "features/study/presentation/widgets/videos/videos_lesson_desktop_card.h"
#include "kelvora/build_settings.h"
#include "past_question_fixture.h"
#include "support/temp_dir.h"

namespace past_question_launcher_test {

// The video filter's answer. The keys are what a request carries and the values are what a row
// shows: choosing "Physics" must later send subject_id=4, and "JAMB" must send exam_type=jamb. The
// rows are expected in the order written here, so reordering the entries breaks the list checks.
const char* const kFilter =
    R"({"status": 1, "message": "ok", "data": {"exam_types": {"jamb": "JAMB", "waec": "WAEC"}, )"
    R"("exam_years": {"2020": 2020, "2019": 2019}, "subjects": {"4": "Physics", "99": "Further Mathematics"}}})";

// Reachable or not, as the test says.
class FixedReachability : public ReachabilityChecker {
 public:
  // The base gets nothing to probe, because the answer comes from `online` instead.
  FixedReachability() : ReachabilityChecker({}, QUrl()) {}
  // Each call is counted before it is answered, and the flag is read at that moment, so a test can
  // change `online` between two checks.
  QCoro::Task<bool> hasConnection() override {
    ++asked;
    co_return online;
  }
  bool online = true;
  int asked = 0;
};

// Picks the first visible row whose label matches exactly. It does not wait, so rows that load
// later must already have come. With no match it returns false and leaves the field alone, which
// is why callers assert on it.
bool pick(SearchableChoiceDropdown* field, const QString& text) {
  const QList<ChoiceItem> rows = field->list()->visibleRows();
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i].text != text) continue;
    field->list()->pickRow(i);
    return true;
  }
  return false;
}

// The visible labels from top to bottom, so that a comparison checks the order and any "All" row
// as well as the contents.
QStringList texts(SearchableChoiceDropdown* field) {
  QStringList found;
  for (const ChoiceItem& row : field->list()->visibleRows()) found << row.text;
  return found;
}

// Adds to the bank fixture a shown window with providers and a router. The providers hand out the
// same objects the test holds, so a test can act through the widgets and read the result from
// `cubit`, or the other way round. Each instance starts on /home.
struct Launcher : PastQuestionFixture {
  PastQuestionVideoRoutes videoRoutes{service};
  CommentRoutes commentRoutes{service};
  std::shared_ptr<FixedReachability> reachability = std::make_shared<FixedReachability>();
  // Built by a lambda called on the spot, so that the four use cases share one repository.
  std::shared_ptr<CommentBloc> comments = [] {
    auto repository = std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>());
    return std::make_shared<CommentBloc>(
        std::make_shared<GetComments>(repository), std::make_shared<RateComment>(repository),
        std::make_shared<ReportComment>(repository), std::make_shared<CreateComment>(repository));
  }();
  std::unique_ptr<QWidget> window;
  AppRouter* router = nullptr;

  Launcher() {
    // Set before any page exists, since opening the videos tab asks for the filter.
    service.on("GET", "/api/classroom/video_filter", {.body = kFilter});
    // Local copies for the provider lambdas to capture by value. Each lambda then shares ownership
    // of the object and does not reach back through the fixture.
    auto holder = cubit;
    auto probe = reachability;
    auto thread = comments;
    window = std::make_unique<QWidget>();
    auto* scope = new ProviderScope(std::vector<Provider>{Provider::of<PastQuestionsCubit>([holder] { return holder; }),
                                                          Provider::of<ReachabilityChecker>([probe] { return probe; }),
                                                          Provider::of<CommentBloc>([thread] { return thread; })},
                                    nullptr, window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    router = new AppRouter(scope);
    registerPastQuestionPages(*router);
    // The pages a student would come from are blank here; they only give the router somewhere to
    // stand.
    for (const char* page : {"HomePage", "PastQuestionPageDesktop"})
      router->setPageBuilder(QString::fromLatin1(page),
                             [](const RouteMatch& match) { return new QWidget(match.host); });
    OverlayHost::of(window.get())->setRouter(router);
    scope->setChild(new RouterView(*router, scope));
    window->resize(1280, 720);
    // The window has to be shown for the later isVisible() checks, because a child of a hidden
    // window never counts as visible.
    window->show();
    // Comes last, once the pages are registered and the view that displays them is in place.
    router->go(QStringLiteral("/home"));
  }
  ~Launcher() {
    // The token source is set through a free function and not held by the fixture, so it is
    // emptied here. Otherwise a test that signs in would leave the next one signed in.
    setTokenSource({});
    // The widgets go first, while the holders, the database and the fake service they use are
    // still alive.
    window.reset();
  }

  OverlayHost* host() const { return OverlayHost::of(window.get()); }
  // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function that returns
  // void.
  StudyPastQuestionPageDesktop* openSheet() {
    StudyPastQuestionPageDesktop* sheet = StudyPastQuestionPageDesktop::open(router->currentPage());
    EXPECT_NE(sheet, nullptr);
    return sheet;
  }
  // The launcher on its route, or in the sheet.
  PastQuestionTabs* openLauncher(bool page) {
    if (!page) return openSheet()->tabs();
    // The page is read straight after the push, so the route must change without a turn of the
    // event loop. The cast then proves that the route built the launcher and not some other page.
    router->pushNamed(QStringLiteral("study-past-questions-page"));
    auto* launcher = qobject_cast<StudyPastQuestionPage*>(router->currentPage());
    EXPECT_NE(launcher, nullptr);
    return launcher->tabs();
  }
  // Moves to the second tab and waits for two things: the connection check has ended, and the
  // holder has changed over to its video state. The offline test comes through here too, so the
  // holder must change over even when there is no connection.
  StudyVideoForm* videoTab(PastQuestionTabs* tabs) {
    tabs->tabBar()->setCurrentIndex(1);
    StudyVideoForm* form = tabs->videoForm();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form->checked() && std::holds_alternative<VideoPastQuestionsInitial>(cubit->state()); }, 20000));
    return form;
  }
  // Runs the event loop until the condition holds, for at most 20 seconds, and returns as soon as
  // it does. Replies and state changes arrive through that loop, so a plain sleep would not let
  // them in.
  bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }
  // Empty when no bar is up, so a test can poll it until a message appears.
  QString snack() const {
    SnackBar* bar = host()->currentSnackBar();
    return bar ? bar->message() : QString();
  }
};

TEST(PastQuestionLauncher, StartStudyWaitsForASubjectInBothFormsAndFrames) {
  for (const bool page : {false, true}) {
    SCOPED_TRACE(page ? "page" : "sheet");
    Launcher f;
    PastQuestionTabs* tabs = f.openLauncher(page);
    StudyQuestionForm* questions = tabs->questionForm();
    // Counts what the holder publishes from here on. The two picks below, "Mathematics" and then
    // "All", are expected to publish once each.
    int published = 0;
    QObject::connect(f.cubit.get(), &StateNotifier::changed, [&] { ++published; });
    EXPECT_TRUE(questions->startButton()->isDisabled());
    EXPECT_EQ(questions->subjectField()->displayText(), QStringLiteral("Select Subject"));
    ASSERT_TRUE(pick(questions->subjectField(), QStringLiteral("Mathematics")));
    EXPECT_FALSE(questions->startButton()->isDisabled());
    // "All" is a row that can be picked but does not count as a subject, so the button must go
    // back to disabled.
    ASSERT_TRUE(pick(questions->subjectField(), QStringLiteral("All")));
    EXPECT_TRUE(questions->startButton()->isDisabled());
    // Both subjects' years and topics have come before the videos take the holder over.
    ASSERT_TRUE(f.waitFor([&] { return published == 2; }));

    StudyVideoForm* videos = f.videoTab(tabs);
    EXPECT_TRUE(videos->online());
    EXPECT_TRUE(videos->startButton()->isDisabled());
    // These rows come from the filter's answer and not from the bank, and this form has no "All"
    // row in either list.
    EXPECT_EQ(texts(videos->subjectField()), (QStringList{"Physics", "Further Mathematics"}));
    EXPECT_EQ(texts(videos->yearField()), (QStringList{"2020", "2019"}));
    ASSERT_TRUE(pick(videos->subjectField(), QStringLiteral("Physics")));
    EXPECT_FALSE(videos->startButton()->isDisabled());
    videos->subjectField()->clear();
    EXPECT_TRUE(videos->startButton()->isDisabled());
  }
}

TEST(PastQuestionLauncher, ASubjectFillsItsYearsNewestFirstAndTopicsAndPutsBothBackToAll) {
  Launcher f;
  // The years go in as 2015, 2019, 2017, so neither insertion order nor ascending order would pass
  // as newest first. The 2012 question belongs to another subject and must stay out of the first
  // list.
  for (const SeedQuestion& q :
       {SeedQuestion{.id = 1, .subject = 1, .year = 2015}, SeedQuestion{.id = 2, .subject = 1, .year = 2019},
        SeedQuestion{.id = 3, .subject = 1, .year = 2017}, SeedQuestion{.id = 4, .subject = 4, .year = 2012}})
    f.insert(q);
  f.insertTopic(10, 1, QStringLiteral("Algebra"), QStringLiteral("[1]"));
  f.insertTopic(11, 1, QStringLiteral("Geometry"), QStringLiteral("[2]"));
  f.insertTopic(12, 4, QStringLiteral("Motion"), QStringLiteral("[4]"));
  StudyQuestionForm* form = f.openLauncher(false)->questionForm();
  EXPECT_EQ(texts(form->yearField()), QStringList{"All"});
  ASSERT_TRUE(pick(form->subjectField(), QStringLiteral("Mathematics")));
  // Four rows are "All" and the three years. The topics are read right after with no wait of their
  // own, so both lists have to arrive together.
  ASSERT_TRUE(f.waitFor([&] { return texts(form->yearField()).size() == 4; }));
  EXPECT_EQ(texts(form->yearField()), (QStringList{"All", "2019", "2017", "2015"}));
  EXPECT_EQ(texts(form->topicField()), (QStringList{"All", "Algebra", "Geometry"}));
  ASSERT_TRUE(pick(form->yearField(), QStringLiteral("2017")));
  ASSERT_TRUE(pick(form->topicField(), QStringLiteral("Geometry")));
  EXPECT_EQ(form->examYear(), 2017);
  // The form gives the topic's id, 11, and not its title.
  EXPECT_EQ(form->topic(), 11);

  ASSERT_TRUE(pick(form->subjectField(), QStringLiteral("Physics")));
  // Checked before any wait: the old year and topic must be dropped as soon as the subject
  // changes, not when the new lists arrive. Otherwise a quick start could ask for Physics with a
  // topic of Mathematics.
  EXPECT_EQ(form->yearField()->displayText(), QStringLiteral("All"));
  EXPECT_EQ(form->topicField()->displayText(), QStringLiteral("All"));
  ASSERT_TRUE(f.waitFor([&] { return texts(form->yearField()) == QStringList{"All", "2012"}; }));
  EXPECT_EQ(texts(form->topicField()), (QStringList{"All", "Motion"}));
  // 0 stands for "All" in both values.
  EXPECT_EQ(form->examYear(), 0);
  EXPECT_EQ(form->topic(), 0);
}

TEST(PastQuestionLauncher, StartOpensTheReaderOnNecoBeforeWaecOrSaysWhyItCannot) {
  Launcher f;
  // The WAEC questions get the lower ids, so plain id order would give 1, 2, 3, 4, 5 and fail the
  // check on the reader's order below.
  for (qint64 id = 1; id <= 3; ++id) f.insert({.id = id, .subject = 1, .examBody = QStringLiteral("waec")});
  for (qint64 id = 4; id <= 5; ++id) f.insert({.id = id, .subject = 1, .examBody = QStringLiteral("neco")});
  StudyPastQuestionPageDesktop* sheet = f.openSheet();
  StudyQuestionForm* form = sheet->tabs()->questionForm();

  // A subject the local bank has nothing of: the hint, and the form stays.
  ASSERT_TRUE(pick(form->subjectField(), QStringLiteral("Chemistry")));
  form->handleStart();
  ASSERT_TRUE(f.waitFor([&] { return !f.snack().isEmpty(); }));
  EXPECT_EQ(f.snack(), QStringLiteral("No questions available. Please go to App Settings and update your questions."));
  // The refusal must not navigate: the student is still on the page beneath the sheet.
  EXPECT_EQ(f.router->currentLocation(), QStringLiteral("/home"));

  ASSERT_TRUE(pick(form->subjectField(), QStringLiteral("Mathematics")));
  ASSERT_TRUE(pick(form->examTypeField(), QStringLiteral("NECO")));
  QTest::mouseClick(form->startButton(), Qt::LeftButton);
  ASSERT_TRUE(f.waitFor([&] { return f.router->currentLocation() == QStringLiteral("/study/past-questions"); }));
  ASSERT_NE(f.pastState(), nullptr);
  // Both exam bodies are in the result although NECO was picked: its questions 4 and 5 lead, then
  // 1, 2 and 3 of WAEC, in id order within each body.
  EXPECT_EQ(idsOf(f.pastState()->questionData->questions), (QList<qint64>{4, 5, 1, 2, 3}));
  EXPECT_EQ(f.pastState()->type, QStringLiteral("neco"));
  EXPECT_EQ(f.pastState()->page, 1);
  // The sheet waits beneath the reader and shows again when it is popped.
  ASSERT_EQ(f.host()->sheets().size(), 1u);
  EXPECT_TRUE(f.host()->sheets().front()->isCovered());
  f.router->pop();
  EXPECT_FALSE(f.host()->sheets().front()->isCovered());
}

TEST(PastQuestionLauncher, TheCrossClosesTheSheetWithoutARequest) {
  Launcher f;
  StudyPastQuestionPageDesktop* sheet = f.openSheet();
  ASSERT_EQ(f.host()->sheets().size(), 1u);
  QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
  ASSERT_TRUE(f.waitFor([&] { return f.host()->sheets().empty(); }));
  // Opening the sheet on its question form works from the local bank alone. The video filter may
  // be fetched only once the videos tab is opened.
  EXPECT_EQ(f.service.requestCount(), 0u);
}

TEST(PastQuestionLauncher, OfflineTheVideosTabShowsTheOfflinePageUntilTryAgainFindsTheInternet) {
  Launcher f;
  // Must be set before the tab is opened, since that is when the first check runs.
  f.reachability->online = false;
  PastQuestionTabs* tabs = f.openLauncher(false);
  StudyVideoForm* form = f.videoTab(tabs);
  EXPECT_FALSE(form->online());
  EXPECT_TRUE(form->offlinePage()->isVisible());
  f.reachability->online = true;
  auto* again = form->offlinePage()->findChild<QWidget*>(QStringLiteral("retryButton"));
  ASSERT_NE(again, nullptr);
  QTest::mouseClick(again, Qt::LeftButton);
  ASSERT_TRUE(f.waitFor([&] { return form->online(); }));
  EXPECT_TRUE(form->subjectField()->isVisible());
  // One check for opening the tab and one for the button, so nothing asks again in between.
  EXPECT_EQ(f.reachability->asked, 2);
}

TEST(PastQuestionLauncher, StartStudyTakesTheVideoChoiceAndOpensTheVideoPage) {
  Launcher f;
  StudyVideoForm* form = f.videoTab(f.openLauncher(false));
  ASSERT_TRUE(pick(form->subjectField(), QStringLiteral("Physics")));
  ASSERT_TRUE(pick(form->examTypeField(), QStringLiteral("JAMB")));
  ASSERT_TRUE(pick(form->yearField(), QStringLiteral("2020")));
  QTest::mouseClick(form->startButton(), Qt::LeftButton);
  // No wait here: the page opens at once and loads its videos afterwards.
  ASSERT_EQ(f.router->currentLocation(), QStringLiteral("/study-v/video-lessons"));
  auto* page = qobject_cast<StudyVideoLessonDesktop*>(f.router->currentPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(f.waitFor([&] { return page->cards().size() == 1; }));
  // Only the list requests are kept, because the filter request went to the same service.
  // Comparing the whole vector also proves that the list was asked for exactly once.
  std::vector<std::string> asked;
  for (const RecordedRequest& r : f.service.requests())
    if (r.path == PastQuestionVideoRoutes::kPath) asked.push_back(r.target);
  EXPECT_EQ(asked,
            (std::vector<std::string>{
                "/api/classroom/videos?limit=22&offset=0&subject_id=4&exam_type=jamb&exam_year=2020&sort=newest"}));
  EXPECT_EQ(page->subjectLabel()->text(), QStringLiteral("Physics"));
  EXPECT_EQ(page->yearLabel()->text(), QStringLiteral("2020"));
}

// ---- The video page ----

struct VideoPage : Launcher {
  // The order matters. The filter is awaited first so that its labels are known, then the choice
  // is set, and only then is the page pushed, which loads by that choice. An empty type or year
  // means no restriction. The result is null if the route shows another page.
  StudyVideoLessonDesktop* open(QString type, std::optional<int> year, qint64 subject) {
    awaitTask(cubit->getVideoFilter());
    cubit->setVideoFilter(std::move(type), year, subject);
    router->pushNamed(QStringLiteral("study-v-video-lessons"));
    return qobject_cast<StudyVideoLessonDesktop*>(router->currentPage());
  }
};

TEST(PastQuestionVideoPage, ThePaneNamesTheChoiceAndItsExamTypePill) {
  struct Row {
    const char* type;
    qint64 subject;
    const char* title;
    const char* pill;  // nullptr: none
  };
  // Subjects 1 and 2 are not in the filter's answer, so their titles must come from the built-in
  // names. An empty type still gets a pill, "All", while "gce" gets none. The pill's text is
  // compared exactly, including the space after "WAEC".
  const Row rows[] = {
      {"", 4, "Physics", "All"},
      {"waec", 1, "Mathematics", "WAEC "},
      {"neco", 2, "English Language", "NECO"},
      {"gce", 4, "Physics", nullptr},
      {"jamb", 99, "Further Mathematics", "JAMB"},  // not a built-in subject: the filter's label
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    VideoPage f;
    StudyVideoLessonDesktop* page = f.open(QString::fromLatin1(row.type), std::nullopt, row.subject);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->subjectLabel()->text(), QString::fromUtf8(row.title));
    EXPECT_EQ(page->yearLabel(), nullptr);  // no year chosen, none shown
    if (row.pill) {
      ASSERT_NE(page->examTypePill(), nullptr);
      EXPECT_EQ(page->examTypePill()->label(), QStringLiteral("Exam Type"));
      EXPECT_EQ(page->examTypePill()->value(), QString::fromLatin1(row.pill));
      EXPECT_EQ(page->examTypePill()->kind(), QStringLiteral("danger"));
    } else {
      EXPECT_EQ(page->examTypePill(), nullptr);
    }
  }
}

TEST(PastQuestionVideoPage, SkeletonsWhileTheFirstPageLoadsThenNoVideoFound) {
  VideoPage f;
  // Mathematics by JAMB in 2020: none in the demo.
  const std::string first = PastQuestionVideoRoutes::pageKey(1, "jamb", "2020", 0);
  // Held before the page opens, because the page asks for its first videos as soon as it is shown.
  f.videoRoutes.hold(first);
  StudyVideoLessonDesktop* page = f.open(QStringLiteral("jamb"), 2020, 1);
  // Once the service holds the request, the page is certain to be waiting, so the loading phase
  // can be checked without a race.
  ASSERT_TRUE(f.waitFor([&] { return f.videoRoutes.heldCount(first) == 1; }));
  EXPECT_EQ(page->grid()->phase(), StatusListView::Phase::loading);
  int skeletons = 0;
  for (const LoadingSkeleton* box : page->grid()->currentView()->findChildren<LoadingSkeleton*>())
    if (box->shape() == LoadingSkeleton::Shape::videoBox) ++skeletons;
  EXPECT_EQ(skeletons, 3);
  f.videoRoutes.release(first);
  ASSERT_TRUE(f.waitFor([&] { return page->grid()->phase() == StatusListView::Phase::empty; }));
  auto* none = page->grid()->currentView()->findChild<QLabel*>(QStringLiteral("noVideoFound"));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->text(), QStringLiteral("No Video found"));
  EXPECT_TRUE(none->isVisible());
}

TEST(PastQuestionVideoPage, AFailedFirstPageShowsWhyAndTryAgainListsTheVideos) {
  VideoPage f;
  const std::string first = PastQuestionVideoRoutes::pageKey(4, "jamb", "2020", 0);
  // The failure is told in the body, by status 0, and its message is the text the page has to
  // show.
  f.videoRoutes.fail(first, {.body = R"({"status": 0, "message": "Videos are resting"})"});
  StudyVideoLessonDesktop* page = f.open(QStringLiteral("jamb"), 2020, 4);
  ASSERT_TRUE(f.waitFor([&] { return page->grid()->phase() == StatusListView::Phase::failed; }));
  EXPECT_EQ(page->grid()->failureMessage(), QStringLiteral("Videos are resting"));
  f.videoRoutes.heal();
  // The signal is emitted directly, so this covers what the page does on a retry and not the
  // button itself.
  emit page->grid()->retryRequested();
  ASSERT_TRUE(f.waitFor([&] { return page->cards().size() == 1; }));
  EXPECT_EQ(page->cards().front()->id(), 12);
}

TEST(PastQuestionVideoPage, PlayVideoOpensThePlayerPageWithTheCodeAsItsQueryValue) {
  ChannelMessenger messenger;
  QVariantMap opened;
  // Stands in for the platform side: it keeps the arguments and answers as if a window had opened.
  messenger.setMethodHandler(channels::webViewWindow, [&](MethodCall call) -> QCoro::Task<MethodResult> {
    opened = call.arguments.toMap();
    co_return QVariant(QStringLiteral("window"));
  });
  // The messenger is a local and only its address is handed over, so it is taken back at the end
  // of the test.
  setPlatformMessenger(&messenger);
  const QString site =
      QString::fromUtf8(buildSettings::webSiteHost.data(), qsizetype(buildSettings::webSiteHost.size()));
  // The second code shows why the value must be encoded. Pasted in raw, "?v=a&v=evil#x" would read
  // as two values, "a" and "evil", with "x" as a fragment.
  for (const char* code : {"abc123", "a&v=evil#x"}) {
    SCOPED_TRACE(code);
    // `opened` outlives each pass. Left filled, it would end the second pass's wait at once with
    // the first pass's address.
    opened.clear();
    VideoPage f;
    StudyVideoLessonDesktop* page = f.open(QString(), std::nullopt, 1);
    ASSERT_TRUE(f.waitFor([&] { return !page->cards().isEmpty(); }));
    page->openDetails(page->cards().front()->id());
    ASSERT_EQ(f.host()->sheets().size(), 1u);
    PastQuestionVideo video;
    auto* shown = qobject_cast<PastQuestionVideoDetailsPage*>(f.host()->top()->content());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->video().id, 28);
    EXPECT_EQ(shown->tabs()->tabCount(1), 0);
    // The same sheet for a video whose code the test chooses.
    video = shown->video();
    video.videoCode = QString::fromLatin1(code);
    auto* details = new PastQuestionVideoDetailsPage(video, nullptr, page);
    f.host()->showSideSheet(details);
    QTest::mouseClick(details->playButton(), Qt::LeftButton);
    ASSERT_TRUE(f.waitFor([&] { return !opened.isEmpty(); }));
    const QUrl address(opened.value(QStringLiteral("url")).toString());
    EXPECT_EQ(address.adjusted(QUrl::RemoveQuery), QUrl(site + QStringLiteral("/app/youtube-player")));
    // Decoding must give back exactly one pair with the whole code, so a split or shortened value
    // fails.
    EXPECT_EQ(QUrlQuery(address).queryItems(QUrl::FullyDecoded),
              (QList<std::pair<QString, QString>>{{QStringLiteral("v"), QString::fromLatin1(code)}}));
  }
  setPlatformMessenger(nullptr);
}

TEST(PastQuestionVideoPage, APostGoesToTheVideosThreadWithItsPicturesEmptiedOnlyAfterSuccess) {
  TestDir dir;
  const QString picture = dir.path() + QStringLiteral("/working.png");
  QImage(4, 4, QImage::Format_RGB32).save(picture);
  VideoPage f;
  StudyVideoLessonDesktop* page = f.open(QString(), std::nullopt, 1);
  ASSERT_TRUE(f.waitFor([&] { return !page->cards().isEmpty(); }));
  // Built by hand with only an id and a title, so the thread under test does not depend on which
  // videos the list returned.
  auto* details =
      new PastQuestionVideoDetailsPage(PastQuestionVideo{.id = 1, .title = QStringLiteral("Video 1")}, nullptr, page);
  f.host()->showSideSheet(details);
  EXPECT_FALSE(details->commentBox()->isVisible());
  details->tabs()->setCurrentIndex(1);
  EXPECT_TRUE(details->commentBox()->isVisible());
  // Emitted in place of a file dialog, which a test could not drive.
  emit details->commentBox()->filePicked(picture);
  EXPECT_EQ(details->files(), QStringList{picture});

  // Without a member's token the service refuses: the pictures stay for another try. The comments
  // block asks its thread again at once after a refusal, so the refusal is caught as it is told.
  bool refused = false;
  // The connection's context object. Declared after `refused`, it is destroyed first, which cuts
  // the connection before the flag the lambda writes to is gone.
  QObject watching;
  QObject::connect(f.comments.get(), &StateNotifier::changed, &watching, [&] {
    if (std::holds_alternative<CommentActionError>(f.comments->state())) refused = true;
  });
  emit details->commentBox()->sendRequested(QStringLiteral("Thank you"));
  ASSERT_TRUE(f.waitFor([&] { return refused; }));
  EXPECT_EQ(details->files(), QStringList{picture});

  setTokenSource([]() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("tok-7"); });
  emit details->commentBox()->sendRequested(QStringLiteral("Thank you"));
  // The list being emptied is itself the sign of success, since the refusal above left it full.
  ASSERT_TRUE(f.waitFor([&] { return details->files().isEmpty(); }));
  std::vector<RecordedRequest> posts;
  for (const RecordedRequest& request : f.service.requests())
    if (request.method == "POST") posts.push_back(request);
  // The refused attempt reached the service as well, so the accepted post is the last of two.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_NE(posts.back().path.find("/video"), std::string::npos) << posts.back().path;
  // Videos of topics have a thread of their own, and the comment must not land there.
  EXPECT_EQ(posts.back().path.find("topic_video"), std::string::npos) << posts.back().path;
  EXPECT_FALSE(posts.back().parts.empty());
}

}  // namespace past_question_launcher_test
