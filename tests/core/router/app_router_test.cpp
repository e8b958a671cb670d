// The router: matching, names, the redirect of "/", pages with their frame and layouts, the
// not-found page, and what the observers are told.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <memory>
#include <ostream>
#include <vector>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/router/navigation.h"
#include "core/router/page_state.h"
#include "core/state/once_per_opening.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "shell/app/root_redirect.h"
#include "support/eventually.h"

namespace app_router_test {

// AuthBloc in a state of the test's choosing; its collaborators are never reached.
class SettableAuthBloc : public AuthBloc {
 public:
  SettableAuthBloc()
      : AuthBloc(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) {}
  // Publishes the state directly, with no sign-in behind it, so a test can choose what the
  // redirect will read next.
  void set(AuthState state) { publish(std::move(state)); }
};

// A router view below a provider scope that provides the auth holder, with the app's redirect.
struct RoutedWindow {
  // Shared with the provider below, so the state a test sets here is the one the redirect finds
  // through the scope.
  std::shared_ptr<SettableAuthBloc> auth = std::make_shared<SettableAuthBloc>();
  AppRouter router;
  std::unique_ptr<ProviderScope> scope;
  // Not owned here: the scope is the view's parent widget and deletes it.
  RouterView* view = nullptr;

  // The scope has to exist before the view, which is created as its child, and the redirect is set
  // before a test can navigate.
  RoutedWindow() {
    std::vector<Provider> providers;
    providers.push_back(Provider::of<AuthBloc>([bloc = auth] { return std::static_pointer_cast<AuthBloc>(bloc); }));
    scope = std::make_unique<ProviderScope>(std::move(providers));
    router.setRootRedirect(signInRootRedirect);
    view = new RouterView(router, scope.get());
    scope->setChild(view);
  }
  // Takes the view down with its scope while the router it refers to is still alive.
  ~RoutedWindow() { scope.reset(); }
};

// What an observer was told, one line per call.
class RecordingObserver : public RouteObserver {
 public:
  // Pushes and pops go into one list, told apart by `push`, so their order relative to each other
  // is kept.
  struct Call {
    bool push;
    RouteReport route;
    std::optional<RouteReport> previous;
  };
  void didPush(const RouteReport& route, const std::optional<RouteReport>& previous) override {
    calls.push_back({true, route, previous});
  }
  void didPop(const RouteReport& route, const std::optional<RouteReport>& previous) override {
    calls.push_back({false, route, previous});
  }
  std::vector<Call> calls;
};

// The result is sorted by key, so the order of the entries does not matter when two maps are
// compared. A repeated key keeps its last value.
QVariantMap textMap(std::initializer_list<std::pair<QString, QString>> entries) {
  QVariantMap map;
  for (const auto& [key, value] : entries) map.insert(key, value);
  return map;
}

// The page class a placeholder stands for, or its layout, found below a widget.
QStringList placeholdersBelow(QWidget* root) {
  // The widget itself comes before its children, which gives the order from the outside in. A
  // layout is written as class, colon and argument, such as "DesktopChatMainPage:2", with nothing
  // after the colon when it has no argument.
  QStringList found;
  if (root->objectName() == QStringLiteral("LayoutPlaceholder"))
    found << root->property("layoutClass").toString() + QLatin1Char(':') + root->property("layoutArg").toString();
  if (root->objectName() == QStringLiteral("RoutePlaceholder")) found << root->property("pageClass").toString();
  // Direct children only, because the recursion goes down by itself; a full search at each level
  // would list deeper widgets several times.
  for (QWidget* child : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) found << placeholdersBelow(child);
  return found;
}

// ---- matching -------------------------------------------------------------------------------

struct MatchRow {
  const char* location;
  const char* pattern;  // "" when nothing matches
  std::vector<std::pair<QString, QString>> params;
};

// GoogleTest finds this overload by the argument's type and prints the location when a row fails,
// instead of the bytes of the struct.
void PrintTo(const MatchRow& row, std::ostream* out) { *out << row.location; }

class RouteMatching : public ::testing::TestWithParam<MatchRow> {};

TEST_P(RouteMatching, FirstPatternMatchingEverySegmentWins) {
  const MatchRow& row = GetParam();
  AppRouter router;
  const std::optional<RouteMatch> match = router.match(QString::fromUtf8(row.location));
  // The row's pattern is a C string, so it is tested for emptiness by content; comparing the
  // pointer with "" would not do that.
  if (QByteArray(row.pattern).isEmpty()) {
    EXPECT_FALSE(match.has_value());
    return;
  }
  // Stops here on a missing match, since the lines below dereference it.
  ASSERT_TRUE(match.has_value());
  EXPECT_EQ(match->pattern, QString::fromUtf8(row.pattern));
  QVariantMap expected;
  for (const auto& [key, value] : row.params) expected.insert(key, value);
  EXPECT_EQ(match->params, expected);
}

// The order of the route table matters here. "/store/payment/7" would also fit
// "/store/:id/:category", so the pattern with the literal segment has to be met first, while
// "/store/9/books" falls through to the general one. The number of segments must agree, so "/main"
// finds nothing. Segments are split before they are decoded: "Cell%20Division%2FMitosis" stays one
// parameter although its value contains a slash. A query plays no part in the choice of pattern.
INSTANTIATE_TEST_SUITE_P(
    Locations, RouteMatching,
    ::testing::Values(MatchRow{"/store/payment/7", "/store/payment/:orderId", {{"orderId", "7"}}},
                      MatchRow{"/store/materials/3", "/store/materials/:id", {{"id", "3"}}},
                      MatchRow{"/store/9/books", "/store/:id/:category", {{"id", "9"}, {"category", "books"}}},
                      MatchRow{"/store/checkout", "/store/checkout", {}},
                      MatchRow{"/main/abc", "/main/:tab", {{"tab", "abc"}}},
                      MatchRow{"/main/0", "/main/:tab", {{"tab", "0"}}},
                      MatchRow{"/groups/member/x", "/groups/member/:slug", {{"slug", "x"}}},
                      MatchRow{"/groups/x/5", "/groups/:slug/:id", {{"slug", "x"}, {"id", "5"}}},
                      MatchRow{"/chats", "/chats", {}}, MatchRow{"/chats/5", "/chats/:friendId", {{"friendId", "5"}}},
                      MatchRow{"/news/12", "/news/:id", {{"id", "12"}}},
                      MatchRow{"/news/unilag/admission",
                               "/news/:institution/:category",
                               {{"institution", "unilag"}, {"category", "admission"}}},
                      MatchRow{"/otp/verify-auth-otp/a%40b.com/T0k",
                               "/otp/verify-auth-otp/:email/:token",
                               {{"email", "a@b.com"}, {"token", "T0k"}}},
                      MatchRow{"/otp/abc", "/otp/:token", {{"token", "abc"}}},
                      MatchRow{"/study/notes/content/4/Cell%20Division%2FMitosis",
                               "/study/notes/content/:topic_id/:topic_title",
                               {{"topic_id", "4"}, {"topic_title", "Cell Division/Mitosis"}}},
                      MatchRow{"/account/perfomance", "/account/perfomance", {}}, MatchRow{"/news?page=2", "/news", {}},
                      MatchRow{"/", "/", {}}, MatchRow{"/account/performance", "", {}},
                      MatchRow{"/store/payment", "", {}}, MatchRow{"/main", "", {}},
                      MatchRow{"/nowhere/at/all", "", {}}));

// Pins the table as a whole, so a route added or removed has to be reflected in the count here,
// and in the unnamed set if it has no name. Patterns and names must be unique: the first match
// wins, so a second route with the same pattern could not be reached by location.
TEST(AppRouterTable, HoldsEveryRouteOnceWithItsName) {
  AppRouter router;
  const auto& routes = router.routes();
  EXPECT_EQ(routes.size(), 111u);
  QSet<QString> patterns;
  QSet<QString> names;
  QSet<QString> unnamed;
  for (const AppRoute& route : routes) {
    EXPECT_FALSE(patterns.contains(route.pattern)) << route.pattern.toStdString();
    patterns.insert(route.pattern);
    if (route.name) {
      EXPECT_FALSE(names.contains(*route.name)) << route.name->toStdString();
      names.insert(*route.name);
    } else {
      unnamed.insert(route.pattern);
    }
    // Holds in both directions: "/" must have a redirect, and another route must not have one.
    EXPECT_EQ(static_cast<bool>(route.redirect), route.pattern == QStringLiteral("/")) << route.pattern.toStdString();
  }
  // The inner parentheses keep the preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(unnamed, (QSet<QString>{"/", "/splash", "/onboard", "/theme", "/video-details"}));
  for (const char* name : {"setup.profile", "setup.completed", "account-perfomance", "data-fetch-logic",
                           "study-past-questions-page", "chats-page", "groups-chats-page"})
    EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
}

// Every named route turns back into a location that matches that same route.
TEST(AppRouterTable, EveryNameLeadsToItsOwnRoute) {
  // Goes from name to location and back to a match, which also shows that no earlier pattern in
  // the table catches the location first.
  AppRouter router;
  for (const AppRoute& route : router.routes()) {
    if (!route.name) continue;
    QVariantMap params;
    // Each parameter gets a value with a space in it, so encoding and decoding are tested too. For
    // "/main/:tab" the value is "v tab", which must travel as one encoded segment and come back
    // unchanged. Such a value also cannot be mistaken for a literal segment of another route.
    for (const QString& segment : route.pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts))
      if (segment.startsWith(QLatin1Char(':'))) params.insert(segment.mid(1), QStringLiteral("v ") + segment.mid(1));
    const QString location = router.namedLocation(*route.name, params);
    const std::optional<RouteMatch> match = router.match(location);
    ASSERT_TRUE(match.has_value()) << location.toStdString();
    // Comparing the name and not just the parameters matters, because another route could have
    // parameters with the same names.
    EXPECT_EQ(match->name, route.name) << location.toStdString();
    EXPECT_EQ(match->params, params) << location.toStdString();
  }
}

TEST(AppRouterNames, BuildLocationsWithEncodedSegmentsAndQuery) {
  AppRouter router;
  EXPECT_EQ(router.namedLocation("main", textMap({{"tab", "0"}})), "/main/0");
  EXPECT_EQ(router.namedLocation("store-payment", textMap({{"orderId", "7"}})), "/store/payment/7");
  // The slash inside the value is encoded as %2F; left as it is, it would split the category into
  // two segments and the location would no longer match.
  EXPECT_EQ(router.namedLocation("store-details", textMap({{"id", "3"}, {"category", "a/b"}})), "/store/3/a%2Fb");
  EXPECT_EQ(router.namedLocation("account-perfomance"), "/account/perfomance");
  // The ampersand has to be encoded or it would end the value of q and begin another parameter.
  // The space becomes %20, not a plus sign.
  EXPECT_EQ(router.namedLocation("news", {}, textMap({{"q", "a&b c"}})), "/news?q=a%26b%20c");
  // A path parameter left out is an error, not an empty segment. An unknown name is refused in the
  // same way, and so is a pattern given in place of a name: "/splash" exists as a route but has no
  // name.
  EXPECT_THROW(router.namedLocation("store-payment"), std::invalid_argument);
  EXPECT_THROW(router.namedLocation("no-such-route"), std::invalid_argument);
  EXPECT_THROW(router.namedLocation("/splash"), std::invalid_argument);
}

TEST(AppRouterNames, GoNamedShowsTheRouteWithItsParameters) {
  RoutedWindow window;
  window.router.goNamed("news-filter", textMap({{"institution", "unilag"}, {"category", "jobs"}}),
                        textMap({{"page", "2"}}));
  // The location keeps the query, while the match holds it apart from the path parameters, as the
  // checks below show.
  EXPECT_EQ(window.router.currentLocation(), "/news/unilag/jobs?page=2");
  EXPECT_EQ(window.router.currentRouteName(), QString("news-filter"));
  const RouteMatch* match = window.router.currentMatch();
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->params, textMap({{"institution", "unilag"}, {"category", "jobs"}}));
  EXPECT_EQ(match->query, textMap({{"page", "2"}}));
}

// ---- the redirect of "/" ---------------------------------------------------------------------

struct RedirectRow {
  // Also the suffix of the generated test's name, so it may hold only letters, digits and
  // underscores and must differ from row to row.
  const char* label;
  AuthState state;
  const char* location;
};

void PrintTo(const RedirectRow& row, std::ostream* out) { *out << row.label; }

class RootRedirect : public ::testing::TestWithParam<RedirectRow> {};

TEST_P(RootRedirect, FollowsTheAuthStateAtEachVisit) {
  RoutedWindow window;
  // Set before the visit, because the redirect reads the state at the moment of navigating; a
  // later change does not move a page that is already shown.
  window.auth->set(GetParam().state);
  window.router.go("/");
  EXPECT_EQ(window.router.currentLocation(), QString::fromUtf8(GetParam().location));
  // The redirect takes the place of "/" and does not push its target on top of it, so there is no
  // "/" to go back to.
  EXPECT_EQ(window.router.depth(), 1);
  // The page of "/" itself is never built.
  EXPECT_FALSE(placeholdersBelow(window.view).contains("HomePage"));
}

// AuthInitial is the one state that leads to the splash screen. Loading and failure lead to the
// main page just as success does, so the redirect is no test of whether someone is signed in.
INSTANTIATE_TEST_SUITE_P(AuthStates, RootRedirect,
                         ::testing::Values(RedirectRow{"initial", AuthInitial{}, "/splash"},
                                           RedirectRow{"loading", AuthLoading{}, "/main/0"},
                                           RedirectRow{"success", AuthSuccess{User{}}, "/main/0"},
                                           RedirectRow{"failure", AuthFailure{"Wrong password"}, "/main/0"},
                                           RedirectRow{"registered", AuthRegistrationSuccess{User{}}, "/main/0"},
                                           RedirectRow{"profile", AuthProfileSuccess{4}, "/main/0"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(AppRouterRedirect, IsDecidedAgainAtEveryVisit) {
  RoutedWindow window;
  window.router.go("/");
  EXPECT_EQ(window.router.currentLocation(), "/splash");
  window.auth->set(AuthSuccess{User{}});
  // A push of "/" is redirected like a go, and it reads the new state although "/splash" was
  // chosen a moment before.
  window.router.push("/");
  EXPECT_EQ(window.router.currentLocation(), "/main/0");
  window.auth->set(AuthInitial{});
  window.router.go("/");
  EXPECT_EQ(window.router.currentLocation(), "/splash");
}

// Uses a bare router, without RoutedWindow, because that fixture sets a redirect of its own and
// would hide the default.
TEST(AppRouterRedirect, LeadsToTheSplashScreenUntilOneIsSetThenAskedWithTheMatchOfRoot) {
  AppRouter router;
  router.go("/");
  EXPECT_EQ(router.currentLocation(), "/splash");
  QString askedFor;
  router.setRootRedirect([&askedFor](const RouteMatch& match) {
    // The callback is given the match of "/", the route that was asked for, not that of the page
    // it is about to name.
    askedFor = match.pattern;
    return QStringLiteral("/news");
  });
  // The redirect set in between takes effect at the next visit; setting it does not move the
  // router by itself.
  router.go("/");
  EXPECT_EQ(askedFor, "/");
  EXPECT_EQ(router.currentLocation(), "/news");
}

// ---- pages -----------------------------------------------------------------------------------

struct PageRow {
  const char* location;
  bool framed;
  QStringList placeholders;  // layouts and pages from the outside in
};

void PrintTo(const PageRow& row, std::ostream* out) { *out << row.location; }

class RoutePages : public ::testing::TestWithParam<PageRow> {};

TEST_P(RoutePages, AreWrappedInTheirLayoutsAndFrame) {
  RoutedWindow window;
  // This frame takes the page in as a plain child. Its object name is neither of those
  // placeholdersBelow looks for, so it adds no entry to the list and is checked separately by
  // name.
  window.router.setFrameBuilder([](const RouteMatch& match) {
    auto* frame = new QWidget(match.host);
    frame->setObjectName("Frame");
    return FramePlace{frame, frame, [frame](QWidget* page) { page->setParent(frame); }};
  });
  window.router.go(QString::fromUtf8(GetParam().location));
  QWidget* top = window.router.currentPage();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(window.view->currentWidget(), top);
  // The outermost widget is the frame just for framed routes; for the others the page or its
  // layout is the top itself.
  EXPECT_EQ(top->objectName() == "Frame", GetParam().framed);
  EXPECT_EQ(placeholdersBelow(top), GetParam().placeholders);
}

// A route may have a frame, a layout, both or neither. "/signup/username" has a layout with
// argument 1 and no frame, "/account/profile" has a layout with an empty argument inside the
// frame, and "/store/payment/7" stands alone. "/chats" and "/groups" list their layout with no
// page inside. "/main/abc" shows the same page as "/main/0", so an unknown tab falls back to home.
INSTANTIATE_TEST_SUITE_P(
    Locations, RoutePages,
    ::testing::Values(
        PageRow{"/main/novels", true, {"NovelPageDesktop"}}, PageRow{"/main/abc", true, {"HomePageDesktop"}},
        PageRow{"/main/0", true, {"HomePageDesktop"}}, PageRow{"/store/payment/7", false, {"PaymentPage"}},
        PageRow{"/signup/username", false, {"DesktopAuthLayoutPage:1", "SignUpUsernamePageDesktop"}},
        PageRow{"/account/profile", true, {"MorePageDesktop:", "ProfilePage"}},
        PageRow{"/groups/gallery/g", true, {"DesktopChatMainPage:1", "GroupGalleryPage"}},
        PageRow{"/question/mine", true, {"DesktopChatMainPage:2", "QuestionPage"}},
        PageRow{"/chats", true, {"DesktopChatMainPage:0"}}, PageRow{"/groups", true, {"GroupsPageLayout:"}},
        PageRow{"/study/past-questions", true, {"DesktopPastQuestionMainPage:", "PastQuestionPageDesktop"}},
        PageRow{"/splash", false, {"SplashScreen"}}));

TEST(AppRouterPages, MainProfileTabAndChatListsShowTheirTexts) {
  RoutedWindow window;
  window.router.go("/main/profile");
  // No frame builder is set in this test, so the current page is the label itself and the cast can
  // succeed.
  auto* profile = qobject_cast<QLabel*>(window.router.currentPage());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->text(), "Profile");
  window.router.go("/chats");
  QStringList texts;
  for (QLabel* label : window.router.currentPage()->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("Select Chat")) << texts.join('|').toStdString();
  window.router.go("/groups-chats");
  texts.clear();
  for (QLabel* label : window.router.currentPage()->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("Select Group")) << texts.join('|').toStdString();
}

TEST(AppRouterPages, RegisteredBuildersReplacePlaceholdersAndGetParametersAndExtra) {
  RoutedWindow window;
  // A copy of the match, since the builder gets a reference and the checks run after the
  // navigation is over.
  RouteMatch seen;
  window.router.setPageBuilder("ChatScreen", [&seen](const RouteMatch& match) {
    seen = match;
    return new QLabel("chat", match.host);
  });
  // The layout builder receives the finished page and has to give it a parent within the layout.
  // What it returns becomes the outer widget, here named after the argument "0" that the route
  // passes on.
  window.router.setLayoutBuilder("DesktopChatMainPage", [](QWidget* page, const RouteMatch& match, const QString& arg) {
    auto* layout = new QWidget(match.host);
    layout->setObjectName("ChatLayout" + arg);
    page->setParent(layout);
    return layout;
  });
  window.router.push("/chats/5", QVariant::fromValue(QStringLiteral("the friend")));
  EXPECT_EQ(seen.params, textMap({{"friendId", "5"}}));
  EXPECT_EQ(seen.extra.toString(), "the friend");
  EXPECT_EQ(seen.host, window.view);
  // Unwrapped until a frame builder is registered.
  EXPECT_EQ(window.router.currentPage()->objectName(), "ChatLayout0");
}

// The name must agree exactly, case included. "ExamQuestionPage" is refused although it is the
// beginning of a name that does exist.
TEST(AppRouterPages, OnlyPageClassesThatARouteNamesAreNamed) {
  AppRouter router;
  EXPECT_TRUE(router.namesPageClass("ExamQuestionPageDesktop"));
  EXPECT_TRUE(router.namesPageClass("NovelPageDesktop"));
  EXPECT_FALSE(router.namesPageClass("ExamQuestionPage"));
  EXPECT_FALSE(router.namesPageClass("examquestionpagedesktop"));
  // The routes that show an empty view name no class.
  EXPECT_FALSE(router.namesPageClass(""));
}

TEST(AppRouterPages, ABuilderForAPageClassNoRouteNamesIsRefused) {
  RoutedWindow window;
  bool built = false;
  // The call is kept in a lambda so that both kinds of build can use it: one looks at its result,
  // the other expects it to end the process.
  const auto misspelt = [&window, &built] {
    return window.router.setPageBuilder("ExamQuestionPage", [&built](const RouteMatch& match) {
      built = true;
      return new QLabel("exam", match.host);
    });
  };
#ifdef QT_NO_DEBUG
  // Release builds warn, keep the placeholder and say so.
  EXPECT_FALSE(misspelt());
#else
  // Debug builds stop at once, so the typo cannot go unnoticed.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The call dies in a child process. The router of this process is left untouched, so the checks
  // below hold in both kinds of build.
  EXPECT_DEATH(misspelt(), "no route names the page class ExamQuestionPage");
#endif
  // The route's real class still has its placeholder, which shows that the refused builder was not
  // attached to it under another name.
  window.router.go("/exam/session");
  EXPECT_FALSE(built);
  EXPECT_EQ(placeholdersBelow(window.view), QStringList{"ExamQuestionPageDesktop"});
}

TEST(AppRouterPages, PushKeepsThePageBelowAndPopShowsItAgain) {
  RoutedWindow window;
  window.router.go("/main/0");
  // A QPointer turns null when its widget is deleted, so this one variable tells later whether the
  // page was kept or let go.
  QPointer<QWidget> home = window.router.currentPage();
  window.router.push("/store/cart");
  EXPECT_TRUE(window.router.canPop());
  EXPECT_EQ(window.router.depth(), 2);
  ASSERT_TRUE(home);
  EXPECT_NE(window.view->currentWidget(), home.data());
  window.router.pop();
  EXPECT_EQ(window.router.currentLocation(), "/main/0");
  EXPECT_EQ(window.view->currentWidget(), home.data());
  EXPECT_FALSE(window.router.canPop());
  window.router.pop();  // the last page stays
  EXPECT_EQ(window.router.depth(), 1);

  window.router.push("/store/cart");
  // Swaps the top page and leaves the one below, so the depth remains 2, while the go that follows
  // drops the whole stack for a single page.
  window.router.replace("/store/checkout");
  EXPECT_EQ(window.router.depth(), 2);
  EXPECT_EQ(window.router.currentRouteName(), QString("checkout"));
  window.router.go("/news");
  EXPECT_EQ(window.router.depth(), 1);
  // Pages let go are deleted through posted events, and no event loop runs here to deliver them.
  // Without this line the home page would still be alive at the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(home);
  EXPECT_EQ(window.view->count(), 1);
}

// Without a view the router keeps its stack of locations but has no widgets, so currentPage() is
// null. A view attached afterwards builds both pages and shows the top one.
TEST(AppRouterPages, AViewAttachedLaterBuildsTheStack) {
  AppRouter router;
  router.go("/main/0");
  router.push("/store/cart");
  EXPECT_EQ(router.currentPage(), nullptr);
  // Declared after the router, so it is destroyed before the router it refers to.
  RouterView view(router);
  EXPECT_EQ(view.count(), 2);
  EXPECT_EQ(view.currentWidget(), router.currentPage());
  EXPECT_EQ(&AppRouter::of(router.currentPage()), &router);
}

TEST(AppRouterNotFound, ShowsTheNotFoundPageWhoseButtonGoesHome) {
  RoutedWindow window;
  auto observer = std::make_shared<RecordingObserver>();
  window.router.addObserver(observer);
  window.router.go("/no/such/page?ref=mail");
  ASSERT_EQ(observer->calls.size(), 1u);
  // An unmatched location is still reported, without a screen name but with its query as
  // arguments.
  EXPECT_EQ(observer->calls[0].route.screenName(), std::nullopt);
  EXPECT_EQ(observer->calls[0].route.argumentsText(), "{ref: mail}");
  QWidget* page = window.router.currentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->objectName(), "NotFoundPage");
  EXPECT_EQ(window.router.currentRouteName(), std::nullopt);
  auto* home = page->findChild<QPushButton*>("NotFoundHomeButton");
  ASSERT_NE(home, nullptr);
  home->click();
  // Home is "/", which the redirect turns into "/splash" because the auth state was left at its
  // initial value. The check waits, so it does not depend on the navigation being done when
  // click() returns.
  EXPECT_TRUE(eventually([&] { return window.router.currentLocation() == "/splash"; }));
}

// ---- observers -------------------------------------------------------------------------------

TEST(AppRouterObservers, AreToldOfPushesGoAndPopupsButNotOfPopsOrReplacements) {
  RoutedWindow window;
  auto observer = std::make_shared<RecordingObserver>();
  window.router.addObserver(observer);

  window.router.go("/");  // redirected: reported as the splash screen
  window.router.go("/main/0");
  window.router.push("/store/payment/7?from=cart");
  window.router.reportPopup();
  window.router.reportPopupClosed();
  window.router.replace("/store/checkout");
  window.router.pop();

  std::vector<RecordingObserver::Call> pushes;
  // The observer notes pops as well, so they are filtered out here. Of the seven steps above, four
  // count as pushes: the two go calls, the push and the popup. Closing the popup, replacing and
  // popping add none.
  for (const auto& call : observer->calls)
    if (call.push) pushes.push_back(call);
  ASSERT_EQ(pushes.size(), 4u);

  EXPECT_EQ(pushes[0].route.screenName(), QString("/splash"));
  EXPECT_EQ(pushes[0].route.argumentsText(), "{}");
  // The first page has nothing before it, and later reports name the page they came from.
  EXPECT_FALSE(pushes[0].previous.has_value());

  EXPECT_EQ(pushes[1].route.name, QString("main"));
  EXPECT_EQ(pushes[1].route.argumentsText(), "{tab: 0}");
  ASSERT_TRUE(pushes[1].previous.has_value());
  EXPECT_EQ(pushes[1].previous->pattern, "/splash");

  EXPECT_EQ(pushes[2].route.name, QString("store-payment"));
  // Path parameters come first, then those of the query.
  EXPECT_EQ(pushes[2].route.argumentsText(), "{orderId: 7, from: cart}");
  EXPECT_EQ(pushes[2].previous->name, QString("main"));

  EXPECT_TRUE(pushes[3].route.popup);
  EXPECT_EQ(pushes[3].route.screenName(), std::nullopt);
  // A popup has no arguments at all and says "null", whereas a route without parameters says "{}",
  // as the splash screen does above.
  EXPECT_EQ(pushes[3].route.argumentsText(), "null");
  EXPECT_EQ(pushes[3].previous->name, QString("store-payment"));

  window.router.removeObserver(observer);
  window.router.push("/news");
  // The last entry is still a pop, so the push of "/news" after the removal was not recorded.
  EXPECT_EQ(observer->calls.back().push, false);
}

// The query asks for z before a to catch sorting: a map ordered by key would give a, id, tab,
// type, z instead of the order of the route.
TEST(RouteReportText, KeepsTheRouteOrderOfPathThenQueryParameters) {
  RoutedWindow window;
  auto observer = std::make_shared<RecordingObserver>();
  window.router.addObserver(observer);
  window.router.go("/user-activities/9/2/likes?z=1&a=2");
  ASSERT_EQ(observer->calls.size(), 1u);
  EXPECT_EQ(observer->calls[0].route.argumentsText(), "{id: 9, tab: 2, type: likes, z: 1, a: 2}");
}

}  // namespace app_router_test

namespace app_router_test {

// A page that moves on while it is being built, as a page that finds nothing to show might.
TEST(AppRouterPages, APageThatNavigatesWhileBuiltLeavesTheRouterOnItsTarget) {
  RoutedWindow window;
  auto observer = std::make_shared<RecordingObserver>();
  window.router.addObserver(observer);
  // The builder navigates in the middle of the push that called it. By the time it returns its
  // widget, the entry that widget was built for is no longer on the stack.
  window.router.setPageBuilder("CartPage", [&window](const RouteMatch& match) {
    window.router.go("/store");
    return new QWidget(match.host);
  });
  window.router.go("/main/0");
  window.router.push("/store/cart");
  EXPECT_EQ(window.router.currentLocation(), "/store");
  // The inner go cleared the stack, and the interrupted push must not add its own entry again once
  // the builder returns.
  EXPECT_EQ(window.router.depth(), 1);
  EXPECT_EQ(window.view->currentWidget(), window.router.currentPage());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The widget returned too late must not stay in the view; it would be a page that no entry of
  // the stack leads to.
  EXPECT_EQ(window.view->count(), 1);
  // One report for "/main/0" and one for "/store". The cart page was left before it was shown, so
  // it is not reported.
  ASSERT_EQ(observer->calls.size(), 2u);
  EXPECT_EQ(observer->calls.back().route.name, QString("store"));
}

}  // namespace app_router_test

namespace app_router_test {

TEST(AppRouterPages, APageWithoutALocationIsPushedUnnamedAndPopsBack) {
  RoutedWindow window;
  auto observer = std::make_shared<RecordingObserver>();
  window.router.addObserver(observer);
  window.router.go("/login");
  int built = 0;
  // The builder comes with the call and not from the route table, so this page has no pattern,
  // name or parameters to report.
  window.router.pushPage([&built](const RouteMatch& match) -> QWidget* {
    ++built;
    auto* page = new QLabel(QStringLiteral("plain"), match.host);
    page->setObjectName(QStringLiteral("plainPage"));
    return page;
  });
  EXPECT_EQ(built, 1);
  EXPECT_EQ(window.router.depth(), 2);
  ASSERT_NE(window.router.currentPage(), nullptr);
  EXPECT_EQ(window.router.currentPage()->objectName(), "plainPage");
  EXPECT_EQ(window.view->currentWidget(), window.router.currentPage());
  // The location stays that of the page beneath; the report names nothing.
  EXPECT_EQ(window.router.currentLocation(), "/login");
  EXPECT_EQ(window.router.currentRouteName(), std::nullopt);
  // A reference into the observer's vector, which a further call could reallocate, so it is not
  // used after the pop below.
  const RouteReport& pushed = observer->calls.back().route;
  EXPECT_TRUE(observer->calls.back().push);
  EXPECT_FALSE(pushed.popup);
  EXPECT_EQ(pushed.screenName(), std::nullopt);
  EXPECT_EQ(pushed.argumentsText(), "null");
  EXPECT_EQ(observer->calls.back().previous->name, QString("login"));

  window.router.pop();
  EXPECT_EQ(window.router.currentRouteName(), QString("login"));
  // After the pop the router again recognises the page on top as one of its own.
  EXPECT_TRUE(window.router.holdsPage(window.router.currentPage()));
}

}  // namespace app_router_test

namespace app_router_test {

// The page widgets the router's view holds that are still alive, by their route's location.
int livePages(const RoutedWindow& window, const char* pageClass) {
  int count = 0;
  // Looks at placeholders throughout the view's tree, so a page class with a registered builder
  // would not be counted.
  for (QWidget* page : window.view->findChildren<QWidget*>(QStringLiteral("RoutePlaceholder")))
    if (page->property("pageClass").toString() == QLatin1String(pageClass)) ++count;
  return count;
}

TEST(AppRouterPages, PushingBackAndForthKeepsOnlyThePagesNearTheTopBuilt) {
  RoutedWindow window;
  window.router.go("/main/0");
  std::vector<QPointer<QWidget>> built;
  // Home and the store's cart in turn, each pushed anew.
  for (int visit = 0; visit < 20; ++visit) {
    // Even visits push the cart and odd ones home, so visit 19, the last, is a home page. With the
    // first go that makes 21 entries.
    window.router.push(visit % 2 == 0 ? "/store/cart" : "/main/0");
    built.emplace_back(window.router.currentPage());
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.router.depth(), 21);
  // Three pages stay built: those of visits 17, 18 and 19, which are home, cart and home. That is
  // why a single CartPage is alive.
  EXPECT_EQ(window.view->count(), 3);
  EXPECT_EQ(livePages(window, "CartPage"), 1);
  EXPECT_TRUE(built.back());
  EXPECT_TRUE(built[built.size() - 2]);
  // The page of visit 0 has lost its widget, but its entry is still on the stack and is reached
  // again below.
  EXPECT_FALSE(built.front());

  // Going back a step finds the page as it was left; further down, the page is built again.
  window.router.pop();
  EXPECT_EQ(window.router.currentPage(), built[built.size() - 2].data());
  // The first pop left 20 entries; 18 more leave 2, with the cart of visit 0 on top. Its widget
  // was deleted long ago, so what is shown now has been built anew.
  for (int step = 0; step < 18; ++step) window.router.pop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.router.depth(), 2);
  EXPECT_EQ(window.router.currentLocation(), "/store/cart");
  ASSERT_NE(window.router.currentPage(), nullptr);
  EXPECT_EQ(window.view->currentWidget(), window.router.currentPage());
  // Being the current widget is not enough for a page built again on the way back: it must not
  // have been left hidden in the view.
  EXPECT_TRUE(window.router.currentPage()->isVisibleTo(window.view));
  EXPECT_EQ(placeholdersBelow(window.router.currentPage()), QStringList{"CartPage"});
  // The page beneath waits to be built until it is on top again.
  EXPECT_EQ(window.view->count(), 1);
  // This pop makes the first home page the top one, which is the moment it is built again.
  window.router.pop();
  EXPECT_EQ(window.router.currentLocation(), "/main/0");
  ASSERT_NE(window.router.currentPage(), nullptr);
  EXPECT_EQ(window.view->currentWidget(), window.router.currentPage());
}

// The pages of the trips below: a field the member types into, kept as the program's pages keep
// theirs, and a start made once per opening, as the home page's holder makes its loads.
struct TripPages {
  // Shared by the five page classes below, so its memory covers the openings of all of them
  // together.
  OncePerOpening once;
  int starts = 0;

  // The builders hold on to `this`, so the struct must stay where it is and outlive the building
  // of pages. The tests therefore create it beside the router and do not move it.
  explicit TripPages(AppRouter& router) {
    for (const char* pageClass : {"HomePageDesktop", "ChatScreen", "NewsPage", "EventPageDesktop", "StorePageDesktop"})
      router.setPageBuilder(QLatin1String(pageClass), [this](const RouteMatch& match) -> QWidget* {
        // An opening can be claimed once. A page built again for the same entry of the stack
        // carries the same opening and is not counted, while the same location pushed anew is a
        // new opening and is.
        if (once.claim(match.opening)) ++starts;
        auto* page = new QWidget(match.host);
        page->setObjectName(QStringLiteral("TripPage"));
        auto* field = new QLineEdit(page);
        field->setObjectName(QStringLiteral("tripField"));
        // The text is kept under this key with the page's entry on the stack, so a field built
        // later for that entry gets it back. The field has to exist before it is handed over.
        PageState::of(page).keepText(QStringLiteral("typed"), field);
        return page;
      });
  }
  // Gives null for a page without the field. "/chats" is one, since it shows a layout and none of
  // the five classes above.
  static QLineEdit* fieldOf(QWidget* page) {
    return page ? page->findChild<QLineEdit*>(QStringLiteral("tripField")) : nullptr;
  }
};

// A thousand trips, by the sidebar alone and from the chat list into a conversation: the history
// and the pages alive stay bounded, the holder's memory of openings too, and Back still shows each
// page seen before with what the member had typed there, without starting it again.
TEST(AppRouterHistory, AThousandTripsStayBoundedAndBackShowsEachPageWithWhatItHeld) {
  RoutedWindow window;
  TripPages trips(window.router);
  window.router.go("/main/0");
  // The history as the student made it: each page's location and what was typed on it.
  std::vector<std::pair<QString, QString>> seen{{"/main/0", ""}};
  // Pushes a page, types a text that names the location and the trip, and notes both. As the trip
  // number is part of the text, a field restored from another visit to the same location would be
  // noticed.
  const auto visit = [&](const QString& location, int trip) {
    window.router.push(location);
    QString typed;
    if (QLineEdit* field = TripPages::fieldOf(window.router.currentPage())) {
      typed = location + QStringLiteral(" on trip ") + QString::number(trip);
      field->setText(typed);
    }
    seen.emplace_back(location, typed);
    // Drops the oldest entry once the list is longer than the router's limit, so the list stays a
    // copy of the history the router should have.
    if (seen.size() > static_cast<std::size_t>(AppRouter::kLongestHistory)) seen.erase(seen.begin());
  };
  for (int trip = 0; trip < 1000; ++trip) {
    visit("/chats", trip);
    // Every other trip opens a conversation from the list, with one of a few members.
    visit(trip % 2 == 0 ? QStringLiteral("/news") : QStringLiteral("/chats/%1").arg(trip % 7 + 1), trip);
    visit("/main/0", trip);
    ASSERT_LE(window.router.depth(), AppRouter::kLongestHistory) << "trip " << trip;
    // The pages let go are deleted between the student's taps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The trips push 3000 pages, and the history must now be exactly at its limit: shorter would
  // mean that it dropped pages it could have kept.
  EXPECT_EQ(window.router.depth(), AppRouter::kLongestHistory);
  EXPECT_LE(window.view->count(), 3);
  EXPECT_LE(window.view->findChildren<QWidget*>(QStringLiteral("TripPage")).size(), 3);
  // It forgets what left the stacks, never a page still on one (see the way back below).
  EXPECT_LE(trips.once.remembered(), 2 * AppRouter::kLongestHistory);

  // Taken before the way back, so that a page started again while it is rebuilt shows as a
  // difference at the end.
  const int starts = trips.starts;
  // `shown` is the index of the page on top before each pop, so the page that appears is the one
  // before it. The loop ends after checking index 0, which also keeps the unsigned index from
  // wrapping round.
  for (std::size_t shown = seen.size() - 1; shown > 0; --shown) {
    window.router.pop();
    const auto& [location, typed] = seen[shown - 1];
    ASSERT_EQ(window.router.currentLocation(), location) << shown << " pages from the oldest";
    ASSERT_NE(window.router.currentPage(), nullptr);
    EXPECT_EQ(window.view->currentWidget(), window.router.currentPage());
    if (QLineEdit* field = TripPages::fieldOf(window.router.currentPage())) {
      // Compared with the text of that very visit. Most of these fields were rebuilt, so the text
      // has to come from what the router kept and not from the old widget.
      EXPECT_EQ(field->text(), typed) << location.toStdString();
    }
  }
  // The list and the router run out at the same moment, so the router held neither more nor fewer
  // pages than expected.
  EXPECT_FALSE(window.router.canPop());
  EXPECT_EQ(trips.starts, starts) << "a page came back and started again";
}

// However many pages came and went above it, a page still on the stack is remembered: built again,
// it does not start again.
TEST(AppRouterHistory, AHolderForgetsThePagesThatWentButNotOneStillOnTheStack) {
  RoutedWindow window;
  TripPages trips(window.router);
  window.router.go("/main/0");
  for (int visit = 0; visit < 1000; ++visit) {
    window.router.push("/news");
    window.router.pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Each of the 1000 visits to "/news" is an opening of its own, and home adds one.
  EXPECT_EQ(trips.starts, 1001);
  EXPECT_LE(trips.once.remembered(), 2 * AppRouter::kLongestHistory);
  // Three pages on home: it gives its view up, and is built again on the way back.
  QPointer<QWidget> home = window.router.currentPage();
  for (const char* location : {"/news", "/events", "/store"}) window.router.push(location);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Checked first because the rest means little otherwise: if home had kept its widget, coming
  // back would not build it and could not show whether it starts again.
  ASSERT_FALSE(home);
  for (int back = 0; back < 3; ++back) window.router.pop();
  ASSERT_EQ(window.router.currentLocation(), "/main/0");
  ASSERT_NE(window.router.currentPage(), nullptr);
  // The three pages pushed on home add three starts to 1001. Home was claimed at the very
  // beginning, so building it again adds none, even after a thousand other openings.
  EXPECT_EQ(trips.starts, 1004);
}

// The seam's stand-in: writes down what the views ask of it.
class RecordingNavigation : public Navigation {
 public:
  QStringList calls;
  // What canPop() answers, for a test to set, so a view can be tried with and without a page to go
  // back to.
  bool poppable = true;

  // The extra value is left unnamed and is not written down, so a test can check where a view goes
  // but not what it sends along.
  void go(QString location, QVariant) override { calls << QStringLiteral("go ") + location; }
  void goNamed(QString name, QVariantMap, QVariantMap, QVariant) override {
    calls << QStringLiteral("goNamed ") + name;
  }
  void push(QString location, QVariant) override { calls << QStringLiteral("push ") + location; }
  void pushNamed(QString name, QVariantMap, QVariantMap, QVariant) override {
    calls << QStringLiteral("pushNamed ") + name;
  }
  void pushPage(PageBuilder) override { calls << QStringLiteral("pushPage"); }
  void replace(QString location, QVariant) override { calls << QStringLiteral("replace ") + location; }
  void replaceNamed(QString name, QVariantMap, QVariantMap, QVariant) override {
    calls << QStringLiteral("replaceNamed ") + name;
  }
  void pop() override { calls << QStringLiteral("pop"); }
  bool canPop() const override { return poppable; }
  // The questions about state get fixed answers that do not follow the calls recorded above; a
  // test that needs a real stack uses AppRouter.
  QString currentLocation() const override { return {}; }
  QWidget* currentPage() const override { return nullptr; }
  int depth() const override { return 1; }
  bool holdsPage(const QWidget*) const override { return false; }
  // Makes a location from the name alone and ignores the parameters, so it does not fail on
  // unknown names as the router does.
  QString namedLocation(const QString& name, const QVariantMap&, const QVariantMap&) const override {
    return QLatin1Char('/') + name;
  }
  void reportPopup() override { calls << QStringLiteral("popup"); }
  void reportPopupClosed() override { calls << QStringLiteral("popup closed"); }
};

TEST(Navigation, AViewReachesTheRouterOfItsViewElseTheProvidedOneElseTheApplications) {
  AppRouter router;
  RouterView view(router);
  router.go(QStringLiteral("/news"));
  ASSERT_NE(router.currentPage(), nullptr);
  // The page lies below a RouterView, and that view's router is taken before a provided one or the
  // process's own is considered.
  EXPECT_EQ(&navigationOf(router.currentPage()), &router);

  auto recording = std::make_shared<RecordingNavigation>();
  std::vector<Provider> providers;
  // Registered as Navigation, the type the lookup asks for, hence the cast from the recording
  // class.
  providers.push_back(
      Provider::of<Navigation>([recording] { return std::static_pointer_cast<Navigation>(recording); }));
  ProviderScope scope(std::move(providers));
  auto* inScope = new QWidget;
  scope.setChild(inScope);
  // There is no RouterView above this widget, so the search ends at the navigation the scope
  // provides.
  EXPECT_EQ(&navigationOf(inScope), recording.get());

  // Outside both: the process's router, which is also the one the wiring registers.
  QWidget loose;
  EXPECT_EQ(&navigationOf(&loose), &AppRouter::instance());
  EXPECT_EQ(&navigationOf(nullptr), &AppRouter::instance());
}

TEST(Navigation, ASharedWidgetNavigatesThroughTheNavigationAboveIt) {
  auto recording = std::make_shared<RecordingNavigation>();
  std::vector<Provider> providers;
  providers.push_back(
      Provider::of<Navigation>([recording] { return std::static_pointer_cast<Navigation>(recording); }));
  ProviderScope scope(std::move(providers));
  auto* back = new BackWidget;
  scope.setChild(back);
  // Given a size and shown, so that the simulated click reaches a widget that is really laid out.
  scope.resize(200, 100);
  scope.show();
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(recording->calls, QStringList{QStringLiteral("pop")});
  recording->poppable = false;
  QTest::mouseClick(back, Qt::LeftButton);
  // The list still holds the one pop of the first click: with nothing to go back to, the second
  // click asks for no navigation.
  EXPECT_EQ(recording->calls, QStringList{QStringLiteral("pop")});
}

TEST(Navigation, TheRouterOfAViewInsideAWindowIsFoundFromTheWindow) {
  AppRouter router;
  QWidget window;
  auto* holder = new QWidget(&window);
  // The holder owns the view, which goes away with the window and, as the window was declared
  // later, before the router.
  new RouterView(router, holder);
  // This search goes downwards from a window to a view inside it, where navigationOf starts at a
  // widget and looks above it.
  EXPECT_EQ(navigationInside(&window), &router);
  QWidget bare;
  // There is no fall back to the process's router here: a window without a view gives null, and so
  // does a null window.
  EXPECT_EQ(navigationInside(&bare), nullptr);
  EXPECT_EQ(navigationInside(nullptr), nullptr);
}

}  // namespace app_router_test
