// After a sign-in from either view, the app-wide question holder is asked for the starter
// questions and the topics: over the real AuthBloc and QuestionBloc, the fake service's question
// bank and a real SQLite bank in a temporary folder.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "auth_fixture.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/data/datasources/database/connection/database_connection.h"
#include "core/data/datasources/database/database.h"
#include "core/di/provider_scope.h"
#include "core/network/connection_checker.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "fake_service/question_bank_routes.h"
#include "features/auth/presentation/pages/login_modal.h"
#include "features/auth/presentation/pages/login_page_desktop.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/datasources/question_remote_datasource_impl.h"
#include "features/test/data/repositories/question_repository_impl.h"
#include "features/test/presentation/bloc/question_bloc.h"

namespace post_sign_in_reload_test {

constexpr const char* kLoginPath = "/api/members/v2/login";
const std::string kStarter = "/api/classroom/new_question";
const std::string kTopics = "/api/classroom/v2/topics-questions";

// Reports a connection whatever the state of the machine running the test, so the outcome doesn't
// hang on its network.
class Online : public ConnectionChecker {
 public:
  QCoro::Task<bool> isConnected() override { co_return true; }
};

// The sign-in views under one provider scope (the window itself, so that the sheet sees it too)
// holding the AuthBloc and a QuestionBloc over the fake service's bank.
struct ReloadRig {
  // Declared first because the routes, the bloc and the database path are built from it. Members
  // are destroyed in reverse order, so the service and the folder outlive everything that uses
  // them.
  AuthFixture f;
  QuestionBankRoutes routes{f.service, synthesiseQuestionBank(30, 2, 7)};
  std::shared_ptr<AuthBloc> bloc = f.bloc();
  std::shared_ptr<Database> database = std::make_shared<Database>(connect(f.dir.filePath(QStringLiteral("bank.db"))));
  // The precache callback returns null for every URL, so no image request is started for the
  // questions.
  std::shared_ptr<QuestionRepositoryImpl> repository = std::make_shared<QuestionRepositoryImpl>(
      std::make_shared<QuestionRemoteDatasourceImpl>(
          nullptr, std::make_shared<QuestionImagePrecache>([](const QUrl&) -> ImageRequest* { return nullptr; })),
      std::make_shared<LocalQuestionDatasourceImpl>(database), std::make_shared<Online>(),
      std::make_shared<AppDataLocalDataSourceImpl>(std::make_shared<MemoryPreferenceStore>()));
  // The pause is set to zero milliseconds so that the test doesn't sit through it.
  std::shared_ptr<QuestionBloc> questions = std::make_shared<QuestionBloc>(
      nullptr, nullptr, std::make_shared<GetNewQuestions>(repository), std::make_shared<GetRandomQuestions>(repository),
      std::make_shared<GetTopics>(repository), std::make_shared<GetWaecNecoQuestions>(repository),
      QuestionBloc::pauseFor(std::chrono::milliseconds(0)));
  AppRouter router;
  std::unique_ptr<ProviderScope> scope;

  ReloadRig() {
    registerSignInViews(router);
    // Local copies let the provider lambdas share ownership without capturing `this`. The views
    // get the same bloc and question holder that the test watches through `rig.bloc` and
    // `rig.questions`.
    auto auth = bloc;
    auto held = questions;
    scope = std::make_unique<ProviderScope>(std::vector<Provider>{Provider::of<AuthBloc>([auth] { return auth; }),
                                                                  Provider::of<QuestionBloc>([held] { return held; })});
    scope->setChild(new RouterView(router, scope.get()));
    OverlayHost::of(scope.get())->setRouter(&router);
    // The widgets need a real size and a shown window, since `signIn` clicks at the centre of the
    // button's rectangle.
    scope->resize(1200, 800);
    scope->show();
    f.service.on("POST", kLoginPath, FakeReply::json(200, userReply()));
  }
  // The opener is set through a free function, so it would outlast this rig and reach the next one
  // if it weren't cleared. The scope goes next, taking the widgets down while the router and blocs
  // they use are still alive.
  ~ReloadRig() {
    setSignInSheetOpener({});
    scope.reset();
  }

  // Counts exact matches only: a request whose path merely starts with the given one adds nothing.
  std::size_t requestsTo(const std::string& path) const {
    std::size_t count = 0;
    for (const RecordedRequest& request : f.service.requests()) count += request.path == path ? 1 : 0;
    return count;
  }
};

// Returns void because the `ASSERT_` macros require it. A failed assertion leaves only this
// helper, and the calling test goes on to its own checks.
void signIn(ReloadRig& rig, AuthField* username, AuthField* password, Button* login) {
  QTest::keyClicks(username->input(), QStringLiteral("ada"));
  QTest::keyClicks(password->input(), QStringLiteral("secret"));
  QTest::mouseClick(login, Qt::LeftButton, {}, login->rect().center());
  // The click returns before the reply has been handled, so the signed-in state is polled for
  // rather than read once.
  ASSERT_TRUE(eventually([&] { return rig.bloc->isSignedIn(); }));
}

TEST(PostSignInReload, EitherViewAsksForTheStarterQuestionsAndTheTopics) {
  for (const bool fromSheet : {true, false}) {
    SCOPED_TRACE(fromSheet ? "the sign-in sheet" : "the login page");
    // Built anew for each view, so the request counts start from zero and the second pass can't
    // succeed on the first one's requests.
    ReloadRig rig;
    if (fromSheet) {
      // The sheet opens over a page, so the router must have a current one to pass to
      // `showAuthModal`.
      rig.router.go(QStringLiteral("/main/0"));
      showAuthModal(rig.router.currentPage());
      OverlaySheet* top = OverlayHost::of(rig.scope.get())->top();
      // With no sheet open, or one holding other content, this ends up null and the assertion
      // below reports it instead of a crash.
      auto* sheet = top ? qobject_cast<LoginModal*>(top->content()) : nullptr;
      ASSERT_NE(sheet, nullptr);
      signIn(rig, sheet->usernameField(), sheet->passwordField(), sheet->loginButton());
    } else {
      rig.router.go(QStringLiteral("/login"));
      auto* page = rig.scope->findChild<LoginPageDesktop*>(QStringLiteral("loginPage"));
      ASSERT_NE(page, nullptr);
      // Waits for the bloc to settle in its signed-out state before anything is typed.
      ASSERT_TRUE(eventually([&] { return std::holds_alternative<AuthInitial>(rig.bloc->state()); }));
      // No topics request yet, so the single one expected later belongs to the sign-in.
      EXPECT_EQ(rig.requestsTo(kTopics), 0u);
      signIn(rig, page->usernameField(), page->passwordField(), page->loginButton());
    }
    // The topics must be asked for exactly once, whereas the starter questions have just a lower
    // bound, as the number of their requests isn't fixed here.
    ASSERT_TRUE(eventually([&] { return rig.requestsTo(kTopics) == 1 && rig.requestsTo(kStarter) >= 1; }));
    // The starter download ran without a draw: the holder ends with the bank ready.
    ASSERT_TRUE(eventually([&] { return std::holds_alternative<QuestionLoaded>(rig.questions->state()); }));
    // Counts through a second datasource over the same database, so the number comes from the
    // stored rows and not from the holder's state.
    EXPECT_GT(awaitTask(LocalQuestionDatasourceImpl(rig.database).questionLength()), 0);
  }
}

}  // namespace post_sign_in_reload_test
