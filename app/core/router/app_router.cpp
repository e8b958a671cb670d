#include "core/router/app_router.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/di/look_up.h"
#include "core/router/back_requests.h"
#include "core/router/page_openings.h"
#include "core/router/page_state.h"
#include "core/router/route_names.h"
#include "core/utils/freed_memory.h"

namespace {

// A route is given as its pattern, name, page class, whether it sits in the frame, and its
// intermediate layout with the layout's section or step.
struct Row {
  const char* pattern;
  const char* name;  // nullptr: the route has no name
  const char* page;  // the page's class; "" for an empty view
  bool framed = false;
  const char* layout = "";
  const char* layoutArg = "";
};

constexpr bool F = true;
constexpr bool N = false;

// The application's routes in matching order: the first pattern that matches wins.
const Row kRows[] = {
    {"/", nullptr, "HomePage", N},
    {"/home", "home", "HomePage", N},
    {"/main/:tab", routes::kMain, pages::kHomePageDesktop, F},
    {"/login", routes::kLogin, pages::kLoginPageDesktop, N},
    {"/otp/verify-auth-otp/:email/:token", routes::kVerifyAuthOtp, pages::kAccountRecoveryOTPPageDesktop, N},
    {"/otp/:token", routes::kVerifyOtp, pages::kForgotPasswordRecoveryPageDesktop, N},
    {"/reset-password/:token", routes::kResetPassword, pages::kResetPasswordPageDesktop, N},
    {"/splash", nullptr, pages::kSplashScreen, N},
    {"/onboard", nullptr, pages::kOnBoard, N},
    {"/signup", routes::kSignup, pages::kSignUpPageDesktop, N},
    {"/signup/username", routes::kSetUsername, pages::kSignUpUsernamePageDesktop, N, layouts::kDesktopAuthLayoutPage,
     "1"},
    {"/signup/profile", routes::kSetupProfile, pages::kSignUpProfilePageDesktop, N, layouts::kDesktopAuthLayoutPage,
     "2"},
    {"/signup/photo", routes::kPhotoUploadView, pages::kSignUpPhotoPageDesktop, N, layouts::kDesktopAuthLayoutPage,
     "3"},
    {"/signup/completed", routes::kSetupCompleted, pages::kSignUpCompletedPageDesktop, N},
    {"/theme", nullptr, "HomePage", N},
    {"/video-details", nullptr, "VideoDetailsPage", N},
    {"/discussions/:id/:type", "discussions", "DiscussionPage", N},
    {"/test", "test", pages::kTestPage, F},
    {"/test/exam-performance/:id", routes::kExamPerformance, pages::kExamPerformancePage, N},
    {"/test/exam-correction/:id", routes::kExamCorrection, pages::kExamCorrectionPage, N},
    {"/custom/simulator-page", routes::kCustomSimulatorPage, pages::kCustomSimulatorPageDesktop, F},
    {"/jamb/simulator-page", routes::kJambSimulatorPage, pages::kJambSimulatorPageDesktop, F},
    {"/challenge/simulator-page", routes::kChallengeSimulatorPage, pages::kChallengeSimulatorPageDesktop, F},
    {"/neco/simulator-page", routes::kNecoSimulatorPage, pages::kNecoSimulatorPageDesktop, F},
    {"/waec/simulator-page", routes::kWaecSimulatorPage, pages::kWaecSimulatorPageDesktop, F},
    {"/jamb/instruction", routes::kJambInstruction, pages::kJambInstructionPageDesktop, F},
    {"/waec-neco/instruction", routes::kWaecNecoInstruction, pages::kWaecNecoInstructionPageDesktop, F},
    {"/exam/session", routes::kExamSession, pages::kExamQuestionPageDesktop, N},
    {"/custom/setup", routes::kCustomSetup, pages::kCustomSetupPageDesktop, F},
    {"/custom/instruction", routes::kCustomInstruction, pages::kCustomInstructionPageDesktop, F},
    {"/leadersboard", routes::kLeadersboard, "LeadersboardPage", N},
    {"/leadersboard/:id", "leadersboard-details", "LeadersboardDetailsPage", N},
    {"/events", "events", "EventPageDesktop", F},
    {"/events/:slug", "event-details", "EventDetailsPage", F},
    {"/news", routes::kNews, "NewsPage", F},
    {"/news/:institution/:category", "news-filter", "NewsFilterPage", F},
    {"/news/:id", "news-details", "NewsDetailsPage", F},
    {"/store", "store", "StorePageDesktop", F},
    {"/store/payment/:orderId", "store-payment", "PaymentPage", N},
    {"/store/materials/:id", "store-material-details", "MaterialProductDetails", N},
    {"/store/:id/:category", "store-details", "ProductDetailsPage", N},
    {"/store/checkout", "checkout", "CheckoutPage", N},
    {"/store/cart", "cart", "CartPage", N},
    {"/study-v/video-lessons", "study-v-video-lessons", pages::kStudyVideoLessonDesktop, F},
    {"/store/project-materials", "project-materials", "MaterialsPage", F},
    {"/store/past-questions", "store-past-questions", "StorePastQuestionPage", F},
    {"/account", "account", "AccountPage", N},
    {"/account/profile", "profile", "ProfilePage", F, "MorePageDesktop"},
    {"/account/profile-edit/:tab", "profile-edit", "ProfileEditPage", N},
    {"/account/groups", "account-groups", "GroupsPage", F, "MorePageDesktop"},
    {"/account/perfomance", "account-perfomance", pages::kPerformancePage, F, "MorePageDesktop"},
    {"/account/test", "account-test", "MyTest", N},
    {"/account/order-history", "account-order-history", "OrderHistory", F, "MorePageDesktop"},
    {"/account/order-history/:id", "account-order-history-details", "OrderHistoryDetails", N},
    {"/account/reminder", "account-reminders", "Reminder", F, "MorePageDesktop"},
    {"/account/saved-questions", "account-saved-questions", "SavedQuestions", F, "MorePageDesktop"},
    {"/account/friends", "account-friends", "FriendsPage", F, "MorePageDesktop"},
    {"/account/activities", "account-activities", "Activity", N},
    {"/account/settings", "account-settings", "SettingsPage", F, "MorePageDesktop"},
    {"/account/settings/password", "account-settings-password", "PasswordSettings", F, "MorePageDesktop"},
    {"/account/settings/users", "account-settings-users", "UsersSettings", N},
    {"/account/settings/appearance", "account-settings-appearance", "AppearanceSettings", N},
    {"/account/settings/notification", "account-settings-notification", "NotificationAppSettings", N},
    {"/account/exam-history", "account-exam-history", "ExamHistory", F, "MorePageDesktop"},
    {"/account/notifications", "notifications", "NotificationPage", N},
    {"/account/push-notifications", "push-notifications", "PushNotificationPage", N},
    {"/chats", "chats-page", "", F, "DesktopChatMainPage", "0"},
    {"/groups-chats", "groups-chats-page", "", F, "DesktopChatMainPage", "1"},
    {"/chats/:friendId", "chats", "ChatScreen", F, "DesktopChatMainPage", "0"},
    {"/user-profile/:id", "user-profile", "UserProfile", N},
    {"/user-activities/:id/:tab/:type", "user-activities", "ActivitiesPage", N},
    {"/groups", "groups", "", F, "GroupsPageLayout"},
    {"/group/create", "group-create", "CreateGroup", N},
    {"/groups/profile/:id/:slug", "groups-profile", "GroupProfile", N},
    {"/groups/member/:slug", "group-members", "GroupMembersPage", N},
    {"/groups/gallery/:slug", "group-gallery", "GroupGalleryPage", F, "DesktopChatMainPage", "1"},
    {"/groups/:slug/:id", "groups-main", "GroupMainPageDesktop", F, "GroupsPageLayout"},
    {"/groups/admin/profile/:id", "groups-admin-profile", "GroupAdminProfile", N},
    {"/question/create/:id", "create-question", "CreateQuestion", N},
    {"/question/answers/:id/:answer", "question-answers", "AnswersPage", N},
    {"/user/questions", "user-questions", "UserQuestionPage", F, "DesktopChatMainPage", "2"},
    {"/question/:type", "question", "QuestionPage", F, "DesktopChatMainPage", "2"},
    {"/comment-replies/:id/:startId", "comment-replies", "CommentReplyPage", N},
    {"/study/video-lessons/:id", routes::kStudyVideoLesson, "VideoLessonStudyPageDesktop", F},
    {"/study/video-lesson/:id", "study-video-details", "VideoDetailsPage", N},
    {"/study/jamb-brochure", "study-jamb-brochure", pages::kJambBrochurePage, F},
    {"/study/jamb-syllabus", "study-jamb-syllabus", pages::kJambSyllabusPage, F},
    {"/study/waec-syllabus", "study-waec-syllabus", pages::kWaecSyllabusPage, F},
    {"/study/syllabus/:id/:exam_type", "study-syllabus-show", pages::kSyllabusDetailsPage, F},
    {"/study/brochure/course/:id/:category_slug", "study-brochure-course", pages::kCoursePage, F},
    {"/study/brochure/:id/:category_slug/:course_id", "study-brochure-show", pages::kBrochureDetailsPage, F},
    {"/study/notes/subjects", routes::kStudyNotesSubjects, "NoteSubjectsPage", F},
    {"/study/notes/subjects-details/:subject_id", "study-subject-details", "SubjectDetailsPageDesktop", F},
    {"/study/notes/content/:topic_id/:topic_title", "study-note-content", "TopicDetailsPage", F},
    {"/study/novels/summary", "study-novel-summary", "", F, layouts::kDesktopNovelMainPage},
    {"/study/novels/chapter/summary", "study-novel-chapter-summary", pages::kNovelChapterSummaryPageDesktop, F,
     layouts::kDesktopNovelMainPage},
    {"/study/past-questions", "study-past-questions", pages::kPastQuestionPageDesktop, F,
     layouts::kDesktopPastQuestionMainPage},
    {"/data-fetch", "data-fetch-logic", "DataFetching", N},
    {"/classroom/video/webview/:user_id/:filename", "video-webview", "VideoWebview", N},
    {"/about", "about", "About", N},
    {"/contact", "contact", "Contact", N},
    {"/contact-form", "contact-form", "ContactForm", N},
    {"/questions-updates", routes::kQuestionUpdates, pages::kQuestionsUpdates, N},
    {"/study-past-question-page", "study-past-questions-page", pages::kStudyPastQuestionPage, N},
    {"/novels", "novels", pages::kNovelPageDesktop, F},
    {"/quick-links-setup", "quick-links-setup", "QuickLinksSetup", N},
    {"/confirm-bank-payment/:id", "confirm-bank-payment", "ConfirmBankTransfer", N},
    {"/pages/:slug", routes::kDynamicPages, "PagesPage", N},
    {"/member-materials", "member-materials", "MemberMaterialsPage", N},
    {"/app-settings", "app-settings", "AddSettingsPageDesktop", F, "MorePageDesktop"},
    {"/system-users", routes::kSystemUsers, pages::kSystemUsersPage, F},
};

// Named routes a link from data must never open: the maintenance page works on the question
// bank directly, and the exam page needs the set-up that leads to it.
const char* const kNeverLinked[] = {"data-fetch-logic", routes::kExamSession};

// Redirects that lead on to further redirects stop here rather than loop.
constexpr int kRedirectLimit = 5;

// How many pages of the stack keep their views: the top one and the two beneath it, so that going
// back a step or two finds the page as it was left. The pages further down give theirs up and are
// built again when they come back on top; otherwise every sidebar push (Home, Chat, Home, ...) would
// keep one more frame with its pictures and holders for as long as the program runs.
constexpr std::size_t kBuiltPages = 3;

QStringList segmentsOf(const QString& encodedPath) { return encodedPath.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

// A plain text centred on the page.
QWidget* textPage(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// Stands in for a page whose feature is not built yet; it names the page and its route.
QWidget* placeholderPage(const QString& pageClass, const RouteMatch& match) {
  auto* page = new QWidget(match.host);
  page->setObjectName(QStringLiteral("RoutePlaceholder"));
  page->setProperty("pageClass", pageClass);
  auto* layout = new QVBoxLayout(page);
  auto* title = new QLabel(pageClass, page);
  title->setObjectName(QStringLiteral("RoutePlaceholderTitle"));
  title->setAlignment(Qt::AlignCenter);
  auto* route = new QLabel(match.name.value_or(match.pattern) + QStringLiteral("\n") + match.location, page);
  route->setAlignment(Qt::AlignCenter);
  layout->addStretch();
  layout->addWidget(title);
  layout->addWidget(route);
  layout->addStretch();
  return page;
}

// Stands in for a layout not built yet: its name above the page.
QWidget* placeholderLayout(const QString& layoutClass, const QString& arg, QWidget* child, const RouteMatch& match) {
  auto* box = new QWidget(match.host);
  box->setObjectName(QStringLiteral("LayoutPlaceholder"));
  box->setProperty("layoutClass", layoutClass);
  box->setProperty("layoutArg", arg);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* title = new QLabel(arg.isEmpty() ? layoutClass : layoutClass + QStringLiteral(" ") + arg, box);
  title->setObjectName(QStringLiteral("LayoutPlaceholderTitle"));
  layout->addWidget(title);
  layout->addWidget(child, 1);
  return box;
}

RouteReport reportOf(const RouteMatch& match, const QStringList& pathOrder, const QStringList& queryOrder) {
  RouteReport report;
  report.name = match.name;
  report.pattern = match.pattern;
  report.params = match.params;
  report.paramOrder = pathOrder;
  for (const QString& key : queryOrder) {
    report.params.insert(key, match.query.value(key));
    if (!report.paramOrder.contains(key)) report.paramOrder.append(key);
  }
  return report;
}

}  // namespace

std::optional<QString> RouteReport::screenName() const {
  if (popup) return std::nullopt;
  if (name) return name;
  if (pattern.isEmpty()) return std::nullopt;
  return pattern;
}

QString RouteReport::argumentsText() const {
  if (popup || unrouted) return QStringLiteral("null");
  QStringList keys = paramOrder;
  for (auto it = params.cbegin(); it != params.cend(); ++it)
    if (!keys.contains(it.key())) keys.append(it.key());
  QStringList entries;
  for (const QString& key : keys) {
    if (!params.contains(key)) continue;
    entries.append(key + QStringLiteral(": ") + params.value(key).toString());
  }
  return QStringLiteral("{") + entries.join(QStringLiteral(", ")) + QStringLiteral("}");
}

// One page of the navigator's stack.
struct AppRouter::Entry {
  RouteMatch match;
  RouteReport report;
  // The route that built it; null for the not-found page and a page pushed without a location.
  const AppRoute* route = nullptr;
  QPointer<QWidget> page;
  // Builds a page pushed without a location.
  PageBuilder unrouted;
  // The page gave its view up under newer pages; it is built again when it is on top once more.
  bool released = false;
  // What the released view's pages kept (PageState), handed to the view built again. It holds the
  // page's own files too: an entry that leaves the stack for whatever reason removes them.
  QVariantMap kept;
};

struct AppRouter::Private {
  std::vector<Entry> stack;
  QPointer<RouterView> view;
  std::map<QString, PageBuilder> pages;
  // Where "/" leads; until one is set, to the splash screen, as for nobody signed in.
  RootRedirect rootRedirect;
  std::map<QString, LayoutBuilder> layouts;
  FrameBuilder frame;
  std::vector<std::shared_ptr<RouteObserver>> observers;
  // Sheets and dialogs open over the current page, innermost last.
  std::vector<RouteReport> popups;
  // Counts the times the view is brought up to date, so a page built meanwhile can tell.
  quint64 generation = 0;
  // Counts navigations, so one that started another while its page was built can tell.
  quint64 navigations = 0;
};

AppRouter::AppRouter(QObject* parent) : Navigation(parent), d(std::make_unique<Private>()) {
  // A page class's builder is looked up when the page is built, so features may register late.
  auto pageOf = [this](const QString& pageClass) -> PageBuilder {
    return [this, pageClass](const RouteMatch& match) -> QWidget* {
      auto found = d->pages.find(pageClass);
      if (found != d->pages.end() && found->second) return found->second(match);
      return placeholderPage(pageClass, match);
    };
  };
  routes_.reserve(std::size(kRows));
  for (const Row& row : kRows) {
    AppRoute route;
    route.pattern = QString::fromUtf8(row.pattern);
    if (row.name) route.name = QString::fromUtf8(row.name);
    route.framed = row.framed;
    route.layout = QString::fromUtf8(row.layout);
    route.layoutArg = QString::fromUtf8(row.layoutArg);
    const QString pageClass = QString::fromUtf8(row.page);
    if (pageClass.isEmpty()) {
      route.builder = [](const RouteMatch& match) -> QWidget* { return new QWidget(match.host); };
    } else {
      route.builder = pageOf(pageClass);
    }
    routes_.push_back(std::move(route));
  }

  // The routes whose content is not one page class.
  for (AppRoute& route : routes_) {
    if (route.pattern == QStringLiteral("/")) {
      route.redirect = [this](const RouteMatch& match) { return rootRedirect(match); };
    } else if (route.pattern == QStringLiteral("/main/:tab")) {
      route.builder = [novels = pageOf(pages::kNovelPageDesktop),
                       home = pageOf(pages::kHomePageDesktop)](const RouteMatch& match) -> QWidget* {
        const QString tab = match.params.value(QStringLiteral("tab")).toString();
        if (tab == QStringLiteral("novels")) return novels(match);
        if (tab == QStringLiteral("profile")) return new QLabel(QStringLiteral("Profile"), match.host);
        return home(match);
      };
    } else if (route.pattern == QStringLiteral("/chats")) {
      route.builder = [](const RouteMatch& match) { return textPage(QStringLiteral("Select Chat"), match.host); };
    } else if (route.pattern == QStringLiteral("/groups-chats")) {
      route.builder = [](const RouteMatch& match) { return textPage(QStringLiteral("Select Group"), match.host); };
    }
  }
}

AppRouter::~AppRouter() {
  for (Entry& entry : d->stack) {
    page_openings::close(entry.match.opening);
    if (entry.page) entry.page->deleteLater();
  }
}

AppRouter& AppRouter::instance() {
  // Kept for the life of the process, as the window that shows it.
  static AppRouter* router = new AppRouter();
  return *router;
}

AppRouter& AppRouter::of(const QWidget* view) {
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (auto* routerView = qobject_cast<const RouterView*>(w)) {
      if (routerView->router_) return *routerView->router_;
    }
  }
  return instance();
}

Navigation& navigationOf(const QWidget* view) {
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (auto* routerView = qobject_cast<const RouterView*>(w)) {
      if (routerView->router_) return *routerView->router_;
    }
  }
  if (view) {
    if (std::shared_ptr<Navigation> found = lookUp<Navigation>(view)) return *found;
  } else if (serviceLocator().isRegistered<Navigation>()) {
    return *serviceLocator().get<Navigation>();
  }
  return AppRouter::instance();
}

Navigation* navigationInside(const QWidget* window) {
  if (!window) return nullptr;
  auto* view = window->findChild<RouterView*>();
  return view ? view->router_.data() : nullptr;
}

bool routeOpensFromLink(const QString& name) { return AppRouter::opensFromLink(name); }

QString AppRouter::rootRedirect(const RouteMatch& match) const {
  if (d->rootRedirect) return d->rootRedirect(match);
  return QStringLiteral("/splash");
}

void AppRouter::setRootRedirect(RootRedirect redirect) { d->rootRedirect = std::move(redirect); }

std::optional<RouteMatch> AppRouter::match(const QString& location, QVariant extra) const {
  const QUrl url(location, QUrl::TolerantMode);
  const QStringList segments = segmentsOf(url.path(QUrl::FullyEncoded));
  for (const AppRoute& route : routes_) {
    const QStringList pattern = segmentsOf(route.pattern);
    if (pattern.size() != segments.size()) continue;
    QVariantMap params;
    bool matches = true;
    for (qsizetype i = 0; i < pattern.size() && matches; ++i) {
      const QString value = QUrl::fromPercentEncoding(segments[i].toUtf8());
      if (pattern[i].startsWith(QLatin1Char(':')))
        params.insert(pattern[i].mid(1), value);
      else
        matches = pattern[i] == value;
    }
    if (!matches) continue;
    RouteMatch found;
    found.location = location;
    found.pattern = route.pattern;
    found.name = route.name;
    found.params = std::move(params);
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) found.query.insert(key, value);
    found.extra = std::move(extra);
    found.host = d->view;
    return found;
  }
  return std::nullopt;
}

QString AppRouter::namedLocation(const QString& name, const QVariantMap& params, const QVariantMap& query) const {
  for (const AppRoute& route : routes_) {
    if (route.name != name) continue;
    QStringList out;
    for (const QString& segment : segmentsOf(route.pattern)) {
      if (!segment.startsWith(QLatin1Char(':'))) {
        out.append(segment);
        continue;
      }
      const QString key = segment.mid(1);
      if (!params.contains(key))
        throw std::invalid_argument("AppRouter: route " + name.toStdString() + " needs the parameter " +
                                    key.toStdString());
      out.append(QString::fromLatin1(QUrl::toPercentEncoding(params.value(key).toString())));
    }
    QString location = QStringLiteral("/") + out.join(QLatin1Char('/'));
    if (!query.isEmpty()) {
      QUrlQuery encoded;
      for (auto it = query.cbegin(); it != query.cend(); ++it)
        encoded.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(it.key())),
                             QString::fromLatin1(QUrl::toPercentEncoding(it.value().toString())));
      location += QStringLiteral("?") + encoded.toString(QUrl::FullyEncoded);
    }
    return location;
  }
  throw std::invalid_argument("AppRouter: no route is named " + name.toStdString());
}

namespace {

// The query's keys in the order the location gives them.
QStringList queryOrderOf(const QString& location) {
  QStringList keys;
  for (const auto& [key, value] : QUrlQuery(QUrl(location, QUrl::TolerantMode)).queryItems(QUrl::FullyDecoded))
    if (!keys.contains(key)) keys.append(key);
  return keys;
}

QStringList pathOrderOf(const QString& pattern) {
  QStringList keys;
  for (const QString& segment : segmentsOf(pattern))
    if (segment.startsWith(QLatin1Char(':'))) keys.append(segment.mid(1));
  return keys;
}

enum class Change { Go, Push, Replace };

}  // namespace

// Resolves the location (following the redirect), updates the stack, then tells the observers.
void AppRouter::navigate(int change, QString location, QVariant extra) {
  std::optional<RouteMatch> found = match(location, extra);
  const AppRoute* route = nullptr;
  for (int hops = 0; found; ++hops) {
    route = nullptr;
    for (const AppRoute& candidate : routes_)
      if (candidate.pattern == found->pattern) {
        route = &candidate;
        break;
      }
    if (!route || !route->redirect || hops == kRedirectLimit) break;
    location = route->redirect(*found);
    found = match(location, extra);
  }
  if (route && route->redirect) found.reset();  // a redirect chain that never settled

  Entry entry;
  if (found) {
    entry.match = std::move(*found);
    entry.route = route;
  } else {
    entry.match.location = location;
    for (const auto& [key, value] : QUrlQuery(QUrl(location, QUrl::TolerantMode)).queryItems(QUrl::FullyDecoded))
      entry.match.query.insert(key, value);
    entry.match.extra = std::move(extra);
    entry.match.host = d->view;
  }
  entry.match.opening = page_openings::open();
  entry.report = reportOf(entry.match, pathOrderOf(entry.match.pattern), queryOrderOf(location));

  std::optional<RouteReport> previous;
  if (!d->stack.empty()) previous = d->stack.back().report;

  std::vector<Entry> removed;
  const Change how = static_cast<Change>(change);
  if (how == Change::Go) {
    removed = std::move(d->stack);
    d->stack.clear();
  } else if (how == Change::Replace && !d->stack.empty()) {
    removed.push_back(std::move(d->stack.back()));
    d->stack.pop_back();
  }
  d->stack.push_back(std::move(entry));
  trimHistory();
  const quint64 navigation = ++d->navigations;
  if (d->view) showTop();
  for (Entry& gone : removed) removePage(gone);
  // A page that navigated while it was built has had its own navigation reported instead.
  if (navigation != d->navigations) return;

  if (how != Change::Replace) {
    const RouteReport pushed = d->stack.back().report;
    const auto observers = d->observers;
    for (const auto& observer : observers) observer->didPush(pushed, previous);
  }
  emit locationChanged(currentLocation());
}

QWidget* AppRouter::buildPage(const Entry& entry) {
  // Copies first: a builder that navigates changes the stack that holds the entry.
  const AppRoute* route = entry.route;
  RouteMatch match = entry.match;
  match.host = d->view;
  if (!route && entry.unrouted) {
    const PageBuilder unrouted = entry.unrouted;
    return unrouted(match);
  }
  if (!route) return notFoundPage(match);
  FramePlace frame;
  if (route->framed && d->frame) {
    frame = d->frame(match);
    match.host = frame.host;
  }
  QWidget* page = route->builder(match);
  // A builder that finds nothing to show in what it was given gives no page.
  if (!page) {
    if (frame.frame) frame.frame->deleteLater();
    match.host = d->view;
    return notFoundPage(match);
  }
  if (!route->layout.isEmpty()) {
    auto found = d->layouts.find(route->layout);
    if (found != d->layouts.end() && found->second)
      page = found->second(page, match, route->layoutArg);
    else
      page = placeholderLayout(route->layout, route->layoutArg, page, match);
  }
  if (frame.frame) {
    frame.take(page);
    return frame.frame;
  }
  return page;
}

QWidget* AppRouter::notFoundPage(const RouteMatch& match) {
  auto* page = new QWidget(match.host);
  page->setObjectName(QStringLiteral("NotFoundPage"));
  auto* layout = new QVBoxLayout(page);
  auto* title = new QLabel(QStringLiteral("Page Not Found"), page);
  title->setAlignment(Qt::AlignCenter);
  auto* detail = new QLabel(QStringLiteral("No route matches ") + match.location, page);
  detail->setAlignment(Qt::AlignCenter);
  auto* home = new QPushButton(QStringLiteral("Home"), page);
  home->setObjectName(QStringLiteral("NotFoundHomeButton"));
  // Queued: the click must not delete the button it came from while it is still handled.
  connect(
      home, &QPushButton::clicked, this, [this] { go(QStringLiteral("/")); }, Qt::QueuedConnection);
  layout->addStretch();
  layout->addWidget(title);
  layout->addWidget(detail);
  layout->addWidget(home, 0, Qt::AlignHCenter);
  layout->addStretch();
  return page;
}

// Builds the pages near the top that the view does not show yet, brings the top one forward and
// lets the pages further down give up their views.
void AppRouter::showTop() {
  QPointer<RouterView> view = d->view;
  const quint64 generation = ++d->generation;
  const std::size_t firstBuilt = d->stack.size() > kBuiltPages ? d->stack.size() - kBuiltPages : 0;
  for (std::size_t i = firstBuilt; i < d->stack.size(); ++i) {
    // A page that gave its view up is not built while it is still covered: nothing of it runs
    // unseen, and going back further may never reach it.
    if (d->stack[i].page || (d->stack[i].released && i + 1 < d->stack.size())) continue;
    QWidget* page = nullptr;
    {
      PageState::Return returning(std::exchange(d->stack[i].kept, {}));
      page = buildPage(d->stack[i]);
      // The page's own files (a camera's picture) live with its new view.
      returning.handFilesTo(page);
    }
    // A builder that navigated or closed the view has already shown what is current.
    if (!view || generation != d->generation) {
      if (page) page->deleteLater();
      return;
    }
    d->stack[i].page = page;
    d->stack[i].released = false;
    view->addWidget(page);
  }
  if (!d->stack.empty() && d->stack.back().page) view->setCurrentWidget(d->stack.back().page);
  for (std::size_t i = 0; i < firstBuilt; ++i) {
    releasePage(d->stack[i]);
    d->stack[i].released = true;
  }
  // Building a page frees much of what it took on the way (style rules, layouts, pictures).
  releaseFreedMemorySoon();
}

// The entry stays on the stack without its view: what its pages keep goes with the entry.
void AppRouter::releasePage(Entry& entry) {
  if (entry.page) entry.kept = PageState::collect(entry.page);
  dropPage(entry);
}

void AppRouter::dropPage(Entry& entry) {
  if (!entry.page) return;
  QWidget* page = entry.page;
  // Forgotten at once: an entry that stays on the stack is built afresh when it is shown again.
  entry.page = nullptr;
  if (d->view) d->view->removeWidget(page);
  page->hide();
  page->deleteLater();
  releaseFreedMemorySoon();
}

void AppRouter::removePage(Entry& entry) {
  page_openings::close(entry.match.opening);
  dropPage(entry);
}

// The oldest pages lie far below the three that keep their views, so they have none; what they
// kept goes with them. The page on show and those seen just before it stay.
void AppRouter::trimHistory() {
  while (d->stack.size() > static_cast<std::size_t>(kLongestHistory)) {
    Entry gone = std::move(d->stack.front());
    d->stack.erase(d->stack.begin());
    removePage(gone);
  }
}

void AppRouter::go(QString location, QVariant extra) {
  navigate(static_cast<int>(Change::Go), std::move(location), std::move(extra));
}

void AppRouter::goNamed(QString name, QVariantMap params, QVariantMap query, QVariant extra) {
  go(namedLocation(name, params, query), std::move(extra));
}

void AppRouter::push(QString location, QVariant extra) {
  navigate(static_cast<int>(Change::Push), std::move(location), std::move(extra));
}

void AppRouter::pushNamed(QString name, QVariantMap params, QVariantMap query, QVariant extra) {
  push(namedLocation(name, params, query), std::move(extra));
}

void AppRouter::pushPage(PageBuilder builder) {
  if (!builder) return;
  Entry entry;
  if (!d->stack.empty()) entry.match.location = d->stack.back().match.location;
  entry.match.host = d->view;
  entry.match.opening = page_openings::open();
  entry.report.unrouted = true;
  entry.unrouted = std::move(builder);
  std::optional<RouteReport> previous;
  if (!d->stack.empty()) previous = d->stack.back().report;
  d->stack.push_back(std::move(entry));
  trimHistory();
  const quint64 navigation = ++d->navigations;
  if (d->view) showTop();
  // A page that navigated while it was built has had its own navigation reported instead.
  if (navigation != d->navigations) return;
  const RouteReport pushed = d->stack.back().report;
  const auto observers = d->observers;
  for (const auto& observer : observers) observer->didPush(pushed, previous);
  emit locationChanged(currentLocation());
}

void AppRouter::replace(QString location, QVariant extra) {
  navigate(static_cast<int>(Change::Replace), std::move(location), std::move(extra));
}

void AppRouter::replaceNamed(QString name, QVariantMap params, QVariantMap query, QVariant extra) {
  replace(namedLocation(name, params, query), std::move(extra));
}

void AppRouter::pop() {
  if (!canPop()) return;
  Entry gone = std::move(d->stack.back());
  d->stack.pop_back();
  if (d->view) showTop();
  removePage(gone);
  const RouteReport popped = gone.report;
  const std::optional<RouteReport> shown = d->stack.back().report;
  const auto observers = d->observers;
  for (const auto& observer : observers) observer->didPop(popped, shown);
  emit locationChanged(currentLocation());
}

bool AppRouter::canPop() const { return d->stack.size() > 1; }

QString AppRouter::currentLocation() const { return d->stack.empty() ? QString() : d->stack.back().match.location; }

std::optional<QString> AppRouter::currentRouteName() const {
  if (d->stack.empty()) return std::nullopt;
  return d->stack.back().match.name;
}

const RouteMatch* AppRouter::currentMatch() const { return d->stack.empty() ? nullptr : &d->stack.back().match; }

QWidget* AppRouter::currentPage() const { return d->stack.empty() ? nullptr : d->stack.back().page.data(); }

int AppRouter::depth() const { return static_cast<int>(d->stack.size()); }

bool AppRouter::holdsPage(const QWidget* page) const {
  if (!page) return false;
  return std::any_of(d->stack.begin(), d->stack.end(), [page](const Entry& entry) { return entry.page == page; });
}

bool AppRouter::namesPageClass(const QString& pageClass) const {
  if (pageClass.isEmpty()) return false;
  for (const Row& row : kRows)
    if (pageClass == QLatin1String(row.page)) return true;
  return false;
}

bool AppRouter::setPageBuilder(const QString& pageClass, PageBuilder builder) {
  // A misspelt class would otherwise leave its route on the placeholder without a word.
  if (!namesPageClass(pageClass)) {
    Q_ASSERT_X(false, "AppRouter::setPageBuilder",
               qPrintable(QStringLiteral("no route names the page class ") + pageClass));
    qWarning("AppRouter: no route names the page class %s; its builder is ignored", qPrintable(pageClass));
    return false;
  }
  d->pages[pageClass] = std::move(builder);
  return true;
}

void AppRouter::setLayoutBuilder(const QString& layoutClass, LayoutBuilder builder) {
  d->layouts[layoutClass] = std::move(builder);
}

void AppRouter::setFrameBuilder(FrameBuilder builder) { d->frame = std::move(builder); }

void AppRouter::addObserver(std::shared_ptr<RouteObserver> observer) {
  if (observer) d->observers.push_back(std::move(observer));
}

void AppRouter::removeObserver(const std::shared_ptr<RouteObserver>& observer) { std::erase(d->observers, observer); }

void AppRouter::reportPopup() {
  std::optional<RouteReport> previous;
  if (!d->popups.empty())
    previous = d->popups.back();
  else if (!d->stack.empty())
    previous = d->stack.back().report;
  RouteReport popup;
  popup.popup = true;
  d->popups.push_back(popup);
  const auto observers = d->observers;
  for (const auto& observer : observers) observer->didPush(popup, previous);
}

void AppRouter::reportPopupClosed() {
  if (d->popups.empty()) return;
  const RouteReport popup = d->popups.back();
  d->popups.pop_back();
  std::optional<RouteReport> shown;
  if (!d->popups.empty())
    shown = d->popups.back();
  else if (!d->stack.empty())
    shown = d->stack.back().report;
  const auto observers = d->observers;
  for (const auto& observer : observers) observer->didPop(popup, shown);
}

RouterView::RouterView(AppRouter& router, QWidget* parent) : QStackedWidget(parent), router_(&router) {
  setObjectName(QStringLiteral("RouterView"));
  if (router.d->view && router.d->view != this) {
    // The earlier view gives up its pages; they are rebuilt here.
    for (auto& entry : router.d->stack) router.releasePage(entry);
  }
  router.d->view = this;
  router.showTop();
  // The mouse's back button and Alt+Left in this window go back through the router.
  BackRequests::listen();
  FocusMarks::listen();
}

RouterView::~RouterView() = default;

bool AppRouter::opensFromLink(const QString& name) {
  if (name.isEmpty()) return false;
  for (const char* never : kNeverLinked)
    if (name == QLatin1String(never)) return false;
  for (const Row& row : kRows) {
    if (!row.name || name != QLatin1String(row.name)) continue;
    return !QString::fromLatin1(row.pattern).contains(QLatin1Char(':'));
  }
  return false;
}
