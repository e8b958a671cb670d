// The login page and the sign-in sheet over the real AuthBloc and the fake service: form
// checks, what is sent, where a member is led after signing in, and how failures show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "auth_fixture.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "features/auth/presentation/pages/login_modal.h"
#include "features/auth/presentation/pages/login_page_desktop.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "shell/app/root_redirect.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace signin_views_test {

// Drives the login page and the sign-in sheet with simulated clicks and keys, then checks the
// requests that reached the service, the router's location, the top overlay layer and the messages
// on show. SignInRig builds one window around the bloc and the router; openSheet or openPage puts
// the view under test into it. Results arrive on later turns of the event loop, so the tests wait
// with eventually or settled before checking them. A reply for this path has to be registered
// before the login button is pressed. Hooks, sheet opener and snack bar are reached globally, so
// the rig's destructor clears them for the next test.
constexpr const char* kLoginPath = "/api/members/v2/login";

// The assertion returns from this helper only: a null widget is recorded as a failure and no click
// is sent, but the calling test carries on.
void press(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The service's user with some fields replaced ("key":value pairs as JSON text).
std::string serviceUser(const std::string& username, const std::string& verifiedAt) {
  std::string user = kServiceUser;
  // A pattern that is not found leaves the text as it was and reports nothing, so the patterns
  // below must match the fixture's JSON to the letter, spaces included.
  auto replace = [&](const std::string& from, const std::string& to) {
    const auto at = user.find(from);
    if (at != std::string::npos) user.replace(at, from.size(), to);
  };
  // The value is pasted in raw, so the caller brings its quotes: passing null gives
  // "username":null, a JSON null and not the word.
  replace(R"("username":"ada")", R"("username":)" + username);
  replace(R"("email_verified_at":"2023-11-14 22:13:20")", R"("email_verified_at":)" + verifiedAt);
  return user;
}

// A window with the app-wide AuthBloc provided above a router's view, the app's redirect of "/"
// and the sign-in views registered, and the post-sign-in hooks recorded.
struct SignInRig {
  // Must stay the first member: the bloc's initializer below calls into it, and members are built
  // in the order they are declared.
  AuthFixture f;
  std::shared_ptr<AuthBloc> bloc = f.bloc();
  AppRouter router;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  std::vector<QString> reloads;

  SignInRig() {
    router.setRootRedirect(signInRootRedirect);
    registerSignInViews(router);
    // Both hooks capture the rig and so must be cleared before it goes. Their order counts too, as
    // the tests expect "store" and then "questions".
    addPostSignInHook([this] { reloads.push_back(QStringLiteral("store")); });
    addPostSignInHook([this] { reloads.push_back(QStringLiteral("questions")); });
    // The provider's closure holds its own share of the pointer, so the bloc lives at least as
    // long as that closure.
    auto shared = bloc;
    std::vector<Provider> providers{Provider::of<AuthBloc>([shared] { return shared; })};
    auto* scope = new ProviderScope(std::move(providers), nullptr, window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    scope->setChild(new RouterView(router, scope));
    OverlayHost::of(window.get())->setRouter(&router);
    window->resize(1200, 800);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
  }
  ~SignInRig() {
    setSignInSheetOpener({});
    clearPostSignInHooks();
    if (SnackBar* bar = SnackBar::current()) bar->dismiss();
    // Taken down here, the widgets go while the router, the bloc and the list of reloads still
    // exist; left to member order, the list would go first.
    window.reset();
  }

  OverlayHost* host() { return OverlayHost::of(window.get()); }
  // Null when no layer is open. Tests compare the answer with the sheet to tell whether another
  // layer lies over it.
  QWidget* topContent() { return host()->top() ? host()->top()->content() : nullptr; }

  // The main frame is opened first so that there is a current page to ask from. Answers null when
  // the top layer holds something other than a LoginModal, so callers check the result before
  // using it.
  LoginModal* openSheet() {
    router.go(QStringLiteral("/main/0"));
    // A view of the page asks for the sheet, as a member-only entry does.
    showAuthModal(router.currentPage());
    return qobject_cast<LoginModal*>(topContent());
  }

  // The result of the wait is dropped, so a timeout does not fail here. The page is null when the
  // route did not show one, which callers have to check.
  LoginPageDesktop* openPage() {
    router.go(QStringLiteral("/login"));
    auto* page = window->findChild<LoginPageDesktop*>(QStringLiteral("loginPage"));
    // The page restores the session once it is in place; nobody is stored here.
    (void)eventually([&] { return std::holds_alternative<AuthInitial>(bloc->state()); });
    return page;
  }

  void type(AuthField* field, const QString& text) { QTest::keyClicks(field->input(), text); }

  // Filters by path, so requests made for other purposes do not disturb the counts the tests
  // check.
  std::vector<RecordedRequest> logins() const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : f.service.requests())
      if (request.path == kLoginPath) found.push_back(request);
    return found;
  }
};

// Reads the form-encoded body as a URL query. FullyDecoded turns percent codes back into
// characters (%40 into @, %20 into a space), while QUrlQuery leaves a plus sign as a plus. A
// missing key gives an empty text, not a failure.
QString formValue(const RecordedRequest& request, const QString& key) {
  return QUrlQuery(QString::fromStdString(request.body)).queryItemValue(key, QUrl::FullyDecoded);
}

TEST(SignInSheet, TheShellsSignInSeamOpensTheSheet) {
  SignInRig rig;
  LoginModal* sheet = rig.openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->objectName(), QStringLiteral("loginModal"));
  press(sheet->closeButton());
  // Checked without a wait, so the layer has to be gone by the time the click returns.
  EXPECT_EQ(rig.host()->top(), nullptr);
}

TEST(SignInSheet, ValidatesOnlyWhenLoginIsPressedAndThenSendsNothing) {
  SignInRig rig;
  LoginModal* sheet = rig.openSheet();
  ASSERT_NE(sheet, nullptr);
  // A letter typed and removed leaves the field edited but empty, the very case in which the login
  // page already shows its error. The sheet has to stay silent until the button is pressed.
  rig.type(sheet->usernameField(), QStringLiteral("a"));
  QTest::keyClick(sheet->usernameField()->input(), Qt::Key_Backspace);
  EXPECT_EQ(sheet->usernameField()->shownError(), QString());
  EXPECT_EQ(sheet->passwordField()->shownError(), QString());
  press(sheet->loginButton());
  EXPECT_EQ(sheet->usernameField()->shownError(), QStringLiteral("Username or Email is missing!"));
  EXPECT_EQ(sheet->passwordField()->shownError(), QStringLiteral("Enter Password is missing!"));
  // Gives a request that was wrongly set off the time to go out; checking the list at once could
  // pass too early.
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.logins().empty());
}

TEST(SignInSheet, ACompleteMemberIsSentTrimmedTextsOnceAndLandsOnTheMainFrameWithTheSheetClosed) {
  SignInRig rig;
  rig.f.service.on("POST", kLoginPath, FakeReply::json(200, userReply()));
  LoginModal* sheet = rig.openSheet();
  ASSERT_NE(sheet, nullptr);
  rig.type(sheet->usernameField(), QStringLiteral("  ada@example.com "));
  rig.type(sheet->passwordField(), QStringLiteral(" secret pw  "));
  press(sheet->loginButton());
  // While the request runs the button spins and a second press sends nothing.
  EXPECT_TRUE(sheet->loginButton()->isLoading());
  press(sheet->loginButton());
  // The location was "/main/0" before the sheet opened, so it proves nothing alone; the closed
  // sheet is what shows that the sign-in went through.
  ASSERT_TRUE(
      eventually([&] { return rig.router.currentLocation() == QStringLiteral("/main/0") && !rig.host()->top(); }));
  ASSERT_EQ(rig.logins().size(), 1u);
  EXPECT_EQ(formValue(rig.logins()[0], QStringLiteral("username")), QStringLiteral("ada@example.com"));
  // Only the outer spaces are cut; the one inside "secret pw" belongs to the password and stays.
  EXPECT_EQ(formValue(rig.logins()[0], QStringLiteral("password")), QStringLiteral("secret pw"));
  EXPECT_EQ(rig.reloads, (std::vector<QString>{"store", "questions"}));
  EXPECT_TRUE(rig.bloc->isSignedIn());
}

TEST(SignInSheet, AWrongPasswordShowsTheServicesMessageInADialogThatEnterClosesLeavingTheSheetOpen) {
  SignInRig rig;
  // The refusal travels as HTTP 200 with "status":0 in the body, so the body and not the HTTP code
  // has to decide the outcome.
  rig.f.service.on("POST", kLoginPath, FakeReply::json(200, R"({"status":0,"message":"Invalid login details"})"));
  LoginModal* sheet = rig.openSheet();
  ASSERT_NE(sheet, nullptr);
  rig.type(sheet->usernameField(), QStringLiteral("ada"));
  rig.type(sheet->passwordField(), QStringLiteral("bad"));
  press(sheet->loginButton());
  // The dialog opens as a layer above the sheet, so any top content other than the sheet marks its
  // arrival.
  ASSERT_TRUE(eventually([&] { return rig.topContent() && rig.topContent() != sheet; }));
  QWidget* dialog = rig.topContent();
  EXPECT_EQ(dialog->objectName(), QStringLiteral("signInFailureDialog"));
  auto* message = dialog->findChild<QLabel*>(QStringLiteral("signInFailureMessage"));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), QStringLiteral("Invalid login details"));
  // The snack bar is how the login page reports a refusal; the sheet must not use both ways.
  EXPECT_EQ(SnackBar::current(), nullptr);
  // The notice holds the keyboard on its OK: Enter answers it as a click does.
  QWidget* ok = dialog->findChild<QWidget*>(QStringLiteral("signInFailureOkButton"));
  // The key below goes to whichever widget has the focus, so the focus must have reached OK first.
  ASSERT_TRUE(eventually([&] { return QApplication::focusWidget() == ok; }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(eventually([&] { return rig.topContent() == sheet; }));
  // The texts stay for another try, and the button takes presses again.
  EXPECT_EQ(sheet->usernameField()->text(), QStringLiteral("ada"));
  EXPECT_FALSE(sheet->loginButton()->isLoading());
  // A refused sign-in must not run the post-sign-in hooks.
  EXPECT_TRUE(rig.reloads.empty());
}

// The sign-in rig at 1280 x 720 in the look, with a service that refuses every password.
void refusingInLook(SignInRig& rig, const ThemeData& theme) {
  rig.window->setStyleSheet(theme.styleSheet);
  rig.window->resize(1280, 720);
  rig.f.service.on("POST", kLoginPath, FakeReply::json(200, R"({"status":0,"message":"Incorrect password"})"));
}

// Signs in with a wrong password on the sheet; answers the refusal's layer content once it shows.
QWidget* refusalAfterAWrongPassword(SignInRig& rig, LoginModal* sheet) {
  rig.type(sheet->usernameField(), QStringLiteral("ada"));
  rig.type(sheet->passwordField(), QStringLiteral("wrong"));
  press(sheet->loginButton());
  // Null on a timeout, so that the caller's own assertion reports that no dialog came up.
  if (!eventually([&] { return rig.topContent() && rig.topContent() != sheet; })) return nullptr;
  return rig.topContent();
}

// The refusal stands on the kit's own card over the sheet, with the kit's primary "OK", and reads
// in both looks.
TEST(SignInSheet, TheRefusalIsTheKitsCardAndReadsInBothLooks) {
  // The loop sets the palette of the whole application, which outlives each rig, so the guard
  // stands outside the loop and spans both looks.
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // Set before the rig is built, so its widgets are created under the look they are checked in.
    QApplication::setPalette(theme.palette);
    SignInRig rig;
    refusingInLook(rig, theme);
    LoginModal* sheet = rig.openSheet();
    ASSERT_NE(sheet, nullptr);
    QWidget* dialog = refusalAfterAWrongPassword(rig, sheet);
    ASSERT_NE(dialog, nullptr);
    auto* ok = qobject_cast<KitButton*>(dialog->findChild<QWidget*>(QStringLiteral("signInFailureOkButton")));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->kind(), KitButton::Kind::primary);
    ASSERT_TRUE(settled(rig.window.get()));

    const QImage shot = rig.window->grab().toImage();
    const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
    QDir().mkpath(folder);
    shot.save(folder + QStringLiteral("signin-refusal%1.png").arg(dark ? "-dark" : ""));
    // Samples the card at half its width, 6 pixels below its top edge, where its plain fill has to
    // show. The match is exact, so any dimming over the card would fail it.
    EXPECT_EQ(shot.pixel(dialog->mapTo(rig.window.get(), QPoint(dialog->width() / 2, 6))), theme.card().rgba());
    const std::vector<LookFinding> findings = lookCheck(rig.window.get());
    EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
  }
}

// Behind the refusal the page stays as the sign-in sheet left it, dimmed once: the refusal's
// layer dims the sheet beneath it, not the page a second time (which sank the dark look's page
// into black).
TEST(SignInSheet, BehindTheRefusalThePageStaysDimmedOnce) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    SignInRig rig;
    refusingInLook(rig, theme);
    LoginModal* sheet = rig.openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(settled(rig.window.get()));
    auto* card = sheet->findChild<QWidget*>(QStringLiteral("loginModalCard"));
    ASSERT_NE(card, nullptr);
    // Near the window's corner only the page shows, clear of the centred card. The second point
    // lies 6 pixels in from the card's lower left corner, on the sheet's own fill.
    const QPoint corner(3, 3);
    const QPoint onCard = card->mapTo(rig.window.get(), QPoint(6, card->height() - 6));
    // Taken with the sheet already open, so the one dimming the page should have is part of the
    // reference picture.
    const QImage before = rig.window->grab().toImage();
    ASSERT_NE(refusalAfterAWrongPassword(rig, sheet), nullptr);
    // Both pictures are taken at rest; a layer still fading in would give a colour between the
    // two.
    ASSERT_TRUE(settled(rig.window.get()));
    const QImage after = rig.window->grab().toImage();
    // QColor's name() is "#rrggbb", so the comparison leaves alpha out.
    EXPECT_EQ(QColor(after.pixel(corner)).name(), QColor(before.pixel(corner)).name()) << "the page dimmed twice";
    EXPECT_NE(QColor(after.pixel(onCard)).name(), QColor(before.pixel(onCard)).name()) << "the sheet not dimmed";
  }
}

// The login and sign-up pages on the desktop sizes, light and dark: every text reads, "Continue as
// a Guest" too, whose brand red label stands on the page's own fill. Saved and looked at.
TEST(LoginPage, TheLoginAndSignUpPagesReadInBothLooks) {
  const AppPaletteGuard restore;
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  // Two pages, two sizes and two looks make eight runs, each with a rig of its own so that no
  // state carries over.
  for (const char* page : {"login", "signup"}) {
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
      for (const bool dark : {false, true}) {
        // Serves as both the trace and the picture's file name, for example
        // "login-page-1280x720-dark".
        const QString name = QStringLiteral("%1-page-%2x%3-%4")
                                 .arg(QLatin1String(page))
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(dark ? "dark" : "light");
        SCOPED_TRACE(name.toStdString());
        const ThemeData theme = AppTheme::theme(dark);
        QApplication::setPalette(theme.palette);
        SignInRig rig;
        rig.window->setStyleSheet(theme.styleSheet);
        rig.window->resize(size);
        rig.router.go(QStringLiteral("/") + QLatin1String(page));
        // Both pages are pictured only after the session check has ended with nobody signed in, so
        // that no later state change alters them.
        ASSERT_TRUE(eventually([&] { return std::holds_alternative<AuthInitial>(rig.bloc->state()); }));
        ASSERT_TRUE(settled(rig.window.get()));
        auto* guest = rig.window->findChild<Button*>(QStringLiteral("continueAsGuestButton"));
        ASSERT_NE(guest, nullptr);
        ASSERT_TRUE(guest->isVisible());
        ASSERT_TRUE(rig.window->grab().toImage().save(folder + name + QStringLiteral(".png")));
        const std::vector<LookFinding> findings = lookCheck(rig.window.get());
        EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
      }
    }
  }
}

TEST(LoginPage, AWrongPasswordShowsTheServicesMessageInASnackBar) {
  SignInRig rig;
  rig.f.service.on("POST", kLoginPath, FakeReply::json(200, R"({"status":0,"message":"Invalid login details"})"));
  LoginPageDesktop* page = rig.openPage();
  ASSERT_NE(page, nullptr);
  rig.type(page->usernameField(), QStringLiteral("ada"));
  rig.type(page->passwordField(), QStringLiteral("bad"));
  press(page->loginButton());
  ASSERT_TRUE(eventually([] { return SnackBar::current() != nullptr; }));
  EXPECT_EQ(SnackBar::current()->message(), QStringLiteral("Invalid login details"));
  // On the page a refusal opens no layer and leaves the location alone, unlike on the sheet.
  EXPECT_EQ(rig.host()->top(), nullptr);
  EXPECT_EQ(rig.router.currentLocation(), QStringLiteral("/login"));
}

TEST(LoginPage, ChecksAFieldOnceItHasBeenEdited) {
  SignInRig rig;
  LoginPageDesktop* page = rig.openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->usernameField()->shownError(), QString());
  rig.type(page->usernameField(), QStringLiteral("a"));
  QTest::keyClick(page->usernameField()->input(), Qt::Key_Backspace);
  // No button was pressed: emptying the edited field is enough to show its error, while the
  // untouched password field stays silent.
  EXPECT_EQ(page->usernameField()->shownError(), QStringLiteral("Username or Email is missing!"));
  EXPECT_EQ(page->passwordField()->shownError(), QString());
}

TEST(LoginPage, AStoredMemberWhoOpensLoginIsTakenOnWithoutTyping) {
  SignInRig rig;
  // Stored before the navigation, because the page restores the session as it opens. openPage
  // would not do here, since it waits for AuthInitial, the state of a visit with nobody stored.
  rig.f.storeSignedIn();
  rig.router.go(QStringLiteral("/login"));
  ASSERT_TRUE(eventually([&] { return rig.router.currentLocation() == QStringLiteral("/main/0"); }));
  EXPECT_TRUE(rig.logins().empty());
  // A restored session runs the same hooks as a typed sign-in, though no login request was sent.
  EXPECT_EQ(rig.reloads, (std::vector<QString>{"store", "questions"}));
}

// Where the page leads each kind of member after signing in.
struct RouteCase {
  const char* name;
  // This and the next field are JSON text for serviceUser, not plain values: a name carries its
  // own quotes, a pair of quotes alone is an empty name, and null is a missing value.
  std::string username;
  std::string verifiedAt;
  const char* routeName;
};

// Named rows print by name (the default would dump the struct's raw bytes).
void PrintTo(const RouteCase& row, std::ostream* out) { *out << row.name; }

class SignInRouting : public ::testing::TestWithParam<RouteCase> {};

TEST_P(SignInRouting, ThePageLeadsTheMemberOn) {
  const RouteCase row = GetParam();
  SignInRig rig;
  rig.f.service.on("POST", kLoginPath, FakeReply::json(200, userReply(serviceUser(row.username, row.verifiedAt))));
  LoginPageDesktop* page = rig.openPage();
  ASSERT_NE(page, nullptr);
  rig.type(page->usernameField(), QStringLiteral("ada"));
  rig.type(page->passwordField(), QStringLiteral("pw"));
  press(page->loginButton());
  // Waits for any route but "login", so a wrong destination fails on the next line with its name
  // and not as a bare timeout.
  ASSERT_TRUE(eventually([&] { return rig.router.currentRouteName() != std::optional<QString>("login"); }));
  EXPECT_EQ(rig.router.currentRouteName(), std::optional<QString>(QString::fromUtf8(row.routeName)));
  // The code step depends on what it is handed: the address and the token from the login reply
  // have to arrive as route parameters.
  if (QString::fromUtf8(row.routeName) == QStringLiteral("verify-auth-otp")) {
    ASSERT_NE(rig.router.currentMatch(), nullptr);
    EXPECT_EQ(rig.router.currentMatch()->params.value(QStringLiteral("email")).toString(),
              QStringLiteral("ada@example.com"));
    EXPECT_EQ(rig.router.currentMatch()->params.value(QStringLiteral("token")).toString(), QStringLiteral("otp-1"));
  }
  if (QString::fromUtf8(row.routeName) == QStringLiteral("main")) {
    EXPECT_EQ(rig.router.currentLocation(), QStringLiteral("/main/0"));
  }
}

// The username is decided before the verification: a member lacking both goes to "set-username",
// whether the name is empty or null. Only a named member with a null date is sent to the code
// step.
INSTANTIATE_TEST_SUITE_P(Rows, SignInRouting,
                         ::testing::Values(RouteCase{"noUsername", R"("")", R"("2023-11-14 22:13:20")", "set-username"},
                                           RouteCase{"noUsernameAndUnverified", R"("")", "null", "set-username"},
                                           RouteCase{"nullUsernameAndUnverified", "null", "null", "set-username"},
                                           RouteCase{"unverified", R"("ada")", "null", "verify-auth-otp"},
                                           RouteCase{"complete", R"("ada")", R"("2023-11-14 22:13:20")", "main"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sheet does not close itself first; the go closes every open sheet.
TEST(SignInSheet, AMemberWithoutAUsernameGoesToTheUsernameStepAndTheGoClosesTheSheet) {
  SignInRig rig;
  rig.f.service.on("POST", kLoginPath, FakeReply::json(200, userReply(serviceUser(R"("")", "null"))));
  LoginModal* sheet = rig.openSheet();
  ASSERT_NE(sheet, nullptr);
  rig.type(sheet->usernameField(), QStringLiteral("ada"));
  rig.type(sheet->passwordField(), QStringLiteral("pw"));
  press(sheet->loginButton());
  ASSERT_TRUE(eventually([&] { return rig.router.currentRouteName() == std::optional<QString>("set-username"); }));
  // Read as soon as the route has changed, so the sheet must be closed by then.
  EXPECT_EQ(rig.topContent(), nullptr);
}

TEST(SignInDestination, AnUnverifiedMemberWithoutATokenGoesOnAsComplete) {
  User user = UserModel::fromJson(Json::parse(serviceUser(R"("ada")", "null")));
  // The date is null in both halves, so only the token differs: without one the member counts as
  // complete, and adding one leads to the email check.
  user.otpToken.reset();
  EXPECT_EQ(signInDestination(user).kind, SignInDestination::Kind::complete);
  user.otpToken = QStringLiteral("otp-9");
  EXPECT_EQ(signInDestination(user).kind, SignInDestination::Kind::verifyEmail);
}

TEST(PostSignInHooks, AHookThatThrowsDoesNotStopTheOthers) {
  std::vector<int> ran;
  addPostSignInHook([&] { ran.push_back(1); });
  // Throws between two recording hooks, so a 3 in the list proves that the run went on past it.
  addPostSignInHook([] { throw std::runtime_error("offline"); });
  addPostSignInHook([&] { ran.push_back(3); });
  runPostSignInHooks();
  // The hooks refer to a local of this test, so they are cleared before it ends and before a later
  // sign-in could run them.
  clearPostSignInHooks();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

}  // namespace signin_views_test
