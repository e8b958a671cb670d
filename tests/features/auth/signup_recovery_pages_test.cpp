// The sign-up page, the e-mail code page, the two e-mail pages of password recovery, the reset
// page and the address check of a signed-in member, over the real state holders and the demo
// service's member routes on loopback: what is sent, where each answer leads, and how the pages
// stand with the sign-in sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <chrono>

#include "auth_pages_rig.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "fake_service/auth_routes.h"
#include "features/auth/presentation/pages/account_recovery_otp_page_desktop.h"
#include "features/auth/presentation/pages/forgot_password_page.h"
#include "features/auth/presentation/pages/forgot_password_recovery_page_desktop.h"
#include "features/auth/presentation/pages/login_modal.h"
#include "features/auth/presentation/pages/login_page_desktop.h"
#include "features/auth/presentation/pages/reset_password_page_desktop.h"
#include "features/auth/presentation/pages/sign_up_page_desktop.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/code_entry.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/auth/presentation/widgets/title_header.h"
#include "shell/app/root_redirect.h"
#include "support/app_palette_guard.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace signup_recovery_pages_test {

using namespace std::chrono_literals;

const std::string kRegister = "/api/members/v2/register";
// Ends in a slash because the typed code is the last part of the path: the digits 123457 are
// expected as a request to this string followed by 123457, while the token travels in the body.
const std::string kVerify = "/api/members/verify-otp/";
const std::string kResetRequest = "/api/members/request-password-reset";
const std::string kReset = "/api/members/reset-password";
const std::string kResend = "/api/members/v2/resend-code";
const std::string kUpdateEmail = "/api/members/v2/update-email";

// Reads one field of a form-encoded request body. QUrlQuery leaves a plus sign as it is, while a
// form body uses it for a blank, so pluses become %20 before parsing: "first_name=Bola+Ade" gives
// "Bola Ade". A plus that was really typed arrives as %2B and survives. A missing key yields an
// empty string, the same as a key with an empty value.
QString formValue(const RecordedRequest& request, const QString& key) {
  return QUrlQuery(QString::fromStdString(request.body).replace(QLatin1Char('+'), QStringLiteral("%20")))
      .queryItemValue(key, QUrl::FullyDecoded);
}

// The pages' window with the app-wide holders of sign-up and recovery.
struct PagesRig : AuthPagesRig {
  // The three holders are built after the base, whose fixture f they draw on, and before the
  // constructor body that hands them to the window. Keep them as default member initialisers, or
  // the providers would capture null pointers.
  std::shared_ptr<AuthBloc> bloc = f.bloc();
  std::shared_ptr<AuthCubit> cubit = std::make_shared<AuthCubit>(
      std::make_shared<VerifyOtp>(f.repository), std::make_shared<UpdatePassword>(f.repository),
      std::make_shared<ResetPassword>(f.repository), std::make_shared<ResetPasswordRequest>(f.repository));
  std::shared_ptr<AuthRecoveryCubit> recovery = std::make_shared<AuthRecoveryCubit>(
      std::make_shared<UpdateEmail>(f.repository), std::make_shared<ResendCode>(f.repository));

  // Each provider captures a copy of the shared pointer, so the pages work on the very objects the
  // tests read through bloc, cubit and recovery, and the holders live as long as either side needs
  // them.
  PagesRig() {
    show({Provider::of<AuthBloc>([b = bloc] { return b; }), Provider::of<AuthCubit>([c = cubit] { return c; }),
          Provider::of<AuthRecoveryCubit>([r = recovery] { return r; })});
  }
  // The delay is a static setting of the page class and outlives a single rig. Resetting it here
  // also covers a test that an ASSERT leaves early, so a long wait set by one test doesn't leak
  // into the next.
  ~PagesRig() { AccountRecoveryOTPPageDesktop::setSwitchAccountDelay(0ms); }

  // Clears first, so a second call replaces the earlier text rather than adding to it. The
  // characters go in as key events, the way a user enters them.
  void type(AuthField* field, const QString& text) {
    field->input()->clear();
    QTest::keyClicks(field->input(), text);
  }
  // Does not clear the entry: digits add to those already there, so "12345" followed by "6"
  // completes a six-digit code.
  void typeCode(CodeEntry* entry, const QString& digits) { QTest::keyClicks(entry->input(), digits); }
  // Waits until no request of the holder is running.
  bool settled() {
    // Polls the three holders until none is in a loading state; recovery has two such states. It
    // also holds when no request was ever started, so callers check the recorded requests or the
    // route afterwards to learn what really happened.
    return eventually([&] {
      return !std::holds_alternative<AuthPasswordLoading>(cubit->state()) &&
             !std::holds_alternative<AuthRecoveryLoading>(recovery->state()) &&
             !std::holds_alternative<AuthRecoveryCodeLoading>(recovery->state()) &&
             !std::holds_alternative<AuthLoading>(bloc->state());
    });
  }
  // A recovery token for the address, as the e-mail page would get it.
  QString recoveryToken(const QString& email = QStringLiteral("ada@example.com")) {
    // Runs the request directly on the cubit, without a page, and leaves it in
    // AuthPasswordSuccess. The address must be known to the service: after a refusal the state
    // holds another alternative and std::get throws.
    awaitTask(cubit->resetPasswordRequest(ResetPasswordRequestParams{email}));
    return std::get<AuthPasswordSuccess>(cubit->state()).value;
  }
};

// ---- Sign-up ----

TEST(SignUpPage, AFormEndsAsItsTextsAndTheServiceDecide) {
  struct Row {
    const char* name;
    QStringList texts;  // first name, last name, e-mail, password
    int fieldMessages;
    bool sends;
    const char* snack;
    bool leadsToCode;
  };
  // The first two rows are stopped by the form and show messages in its fields; the last two pass
  // the form and reach the service, which refuses one in a snack bar and accepts the other. Each
  // row gets a fresh rig, so a member registered by one cannot disturb another.
  const Row rows[] = {
      {"empty", {"", "", "", ""}, 4, false, "", false},
      {"malformed address", {"Bola", "Ade", "bola", "secret12"}, 1, false, "", false},
      {"taken address", {"Ada", "Obi", "ada@example.com", "pw"}, 0, true, "The email has already been taken.", false},
      {"padded new member", {"  Bola ", " Ade ", " bola@example.com ", " secret12 "}, 0, true, "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PagesRig rig;
    rig.router.go(QStringLiteral("/signup"));
    auto* page = rig.top<SignUpPageDesktop>();
    ASSERT_NE(page, nullptr);
    const std::vector<AuthField*> fields{page->firstNameField(), page->lastNameField(), page->emailField(),
                                         page->passwordField()};
    // An empty text means the field is not touched at all. The fields stand in the same order as
    // the row's texts, and the loops below rely on that shared index.
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (!row.texts[int(i)].isEmpty()) rig.type(fields[i], row.texts[int(i)]);
    click(page->createButton());
    ASSERT_TRUE(rig.settled());
    int messages = 0;
    for (AuthField* field : fields) messages += field->shownError().isEmpty() ? 0 : 1;
    EXPECT_EQ(messages, row.fieldMessages);
    // Four messages occur in the empty row alone, so the count picks out the case in which the
    // wording of the first name's message can be checked.
    if (row.fieldMessages == 4) {
      EXPECT_EQ(page->firstNameField()->shownError(), "First Name is missing!");
    }
    const auto requests = rig.sentStartingWith(kRegister);
    // The fatal check matters: it stops the test before requests[0] is read from an empty list.
    ASSERT_EQ(requests.size(), row.sends ? 1u : 0u);
    if (row.sends) {
      // Every text goes out without its surrounding blanks, the password too.
      const QStringList keys{"first_name", "last_name", "email", "password"};
      for (int i = 0; i < keys.size(); ++i) EXPECT_EQ(formValue(requests[0], keys[i]), row.texts[i].trimmed());
    }
    // An empty text in the row means that no snack bar message is expected, which covers the
    // success as well as the errors shown in the fields.
    EXPECT_EQ(snackText(), QString::fromUtf8(row.snack));
    if (!row.leadsToCode) {
      // A form that does not lead on keeps its route and the texts exactly as typed.
      EXPECT_TRUE(rig.on("signup"));
      for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i]->text(), row.texts[int(i)]);
      continue;
    }
    ASSERT_TRUE(rig.on("verify-otp"));
    auto* code = rig.top<ForgotPasswordRecoveryPageDesktop>();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->header()->titleLabel()->text(), "Enter OTP code ");
    EXPECT_EQ(code->header()->subtitleLabel()->text(), "Enter the OTP code sent to bola@example.com");
    click(rig.router.currentPage()->findChild<Button*>(QStringLiteral("backButton")));
    ASSERT_TRUE(rig.on("signup"));
    // The same page object is back on top, so the code page was pushed over the form and not put
    // in its place. That is why the padded texts are still there.
    EXPECT_EQ(rig.top<SignUpPageDesktop>(), page);
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i]->text(), row.texts[int(i)]);
  }
}

TEST(SignUpPage, ASecondPressWhileLoadingSendsNothing) {
  PagesRig rig;
  rig.router.go(QStringLiteral("/signup"));
  auto* page = rig.top<SignUpPageDesktop>();
  rig.type(page->firstNameField(), QStringLiteral("Bola"));
  rig.type(page->lastNameField(), QStringLiteral("Ade"));
  rig.type(page->emailField(), QStringLiteral("bola@example.com"));
  rig.type(page->passwordField(), QStringLiteral("secret12"));
  click(page->createButton());
  // The second press has to fall while the request is running, so the test waits for the button's
  // loading state. Pressing at once could test a different moment.
  ASSERT_TRUE(eventually([&] { return page->createButton()->isLoading(); }));
  click(page->createButton());
  ASSERT_TRUE(eventually([&] { return rig.on("verify-otp"); }));
  // Counted after the code page has opened, when the first request has run its full course.
  EXPECT_EQ(rig.sentStartingWith(kRegister).size(), 1u);
}

// The colour a label's rich text gives the run of text holding `words`; invalid when none does.
QColor colourOfWords(const QString& html, const QString& words) {
  // The document splits the rich text into blocks and runs of one format each, and the first run
  // that contains the words decides. Words spread over two formats are not found. A run without a
  // colour of its own yields the black of an empty brush, which is a valid colour, so callers must
  // check more than isValid().
  QTextDocument document;
  document.setHtml(html);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto run = block.begin(); !run.atEnd(); ++run)
      if (run.fragment().text().contains(words)) return run.fragment().charFormat().foreground().color();
  return {};
}

// "Login" after "Already have an account? " stands out in the brand's red from the text around it
// and reads on the card, in both looks.
TEST(SignUpPage, TheLoginLinkStandsOutInTheBrandRedInBothLooks) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    // The palette is set before the rig builds its window, and the style sheet before the route
    // opens, so the page is created under the look being tested.
    QApplication::setPalette(theme.palette);
    PagesRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.router.go(QStringLiteral("/signup"));
    auto* line = rig.window->findChild<QLabel*>(QStringLiteral("alreadyHaveAnAccountLine"));
    ASSERT_NE(line, nullptr);
    // This is the free function that waits on a window, not the rig's member of the same name,
    // which waits on the holders' requests.
    ASSERT_TRUE(settled(rig.window.get()));
    const QColor link = colourOfWords(line->text(), QStringLiteral("Login"));
    ASSERT_TRUE(link.isValid()) << line->text().toStdString();
    // The exact seed colour is required in the light look alone; the dark look may use another
    // shade, as long as it passes the limits below.
    if (!dark) {
      EXPECT_EQ(link, QColor(AppTheme::kSeed));
    }
    // Red lies on both sides of the point where the hue circle wraps: hues 10 and 350 pass, 200
    // does not. Greys and black report a hue of -1, which the first comparison rejects; this
    // catches a link that was given no colour.
    EXPECT_TRUE(link.hslHue() >= 0 && (link.hslHue() <= 15 || link.hslHue() >= 345)) << link.name().toStdString();
    // Qt counts saturation from 0 to 255, so 100 is about 39 per cent and keeps out a washed-out,
    // greyish red.
    EXPECT_GE(link.hslSaturation(), 100) << link.name().toStdString();
    // The contrast is taken against the fill painted behind the label, so the link is measured on
    // the surface it really stands on.
    EXPECT_GE(kitContrast(link, paintedFill(line)), 4.5) << link.name().toStdString();
  }
}

// The holder's handlers overlap: a restore that answers while the sign-up waits (the login page
// beneath asked for it) must not make the page forget that the sign-up was its own.
TEST(SignUpPage, LeadsOnAlthoughARestoreAnswersWhileTheSignUpWaits) {
  PagesRig rig;
  rig.router.go(QStringLiteral("/signup"));
  auto* page = rig.top<SignUpPageDesktop>();
  rig.type(page->firstNameField(), QStringLiteral("Bola"));
  rig.type(page->lastNameField(), QStringLiteral("Ade"));
  rig.type(page->emailField(), QStringLiteral("bola@example.com"));
  rig.type(page->passwordField(), QStringLiteral("secret12"));
  // The log has to exist before the press, so that it holds the sign-up's states from its start.
  StateLog<AuthBloc> log(*rig.bloc);
  click(page->createButton());
  // Added straight after the press with no wait between, so that both handlers are under way
  // together.
  rig.bloc->add(AuthLoadInitial{});
  ASSERT_TRUE(eventually([&] { return rig.on("verify-otp"); }));
  // The restore's answer came between the sign-up's start and its end.
  ASSERT_GE(log.states.size(), 3u);
  // The expected end of the log is AuthInitial followed by the sign-up's success. Had the restore
  // answered before the sign-up began or after it ended, another state would stand in this place
  // and the overlap would not have been tested. The size check above keeps the index in range.
  EXPECT_TRUE(std::holds_alternative<AuthInitial>(log.states[log.states.size() - 2]));
}

// ---- The e-mail pages ----

TEST(ForgotPasswordPages, BothLayoutsHaveTheSameFormAndLeadToTheCodePage) {
  struct Row {
    const char* name;
    bool fromSheet;
    const char* objectName;
  };
  const Row rows[] = {{"login page", false, "forgotPasswordPageDesktop"},
                      {"sign-in sheet", true, "forgotPasswordPage"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PagesRig rig;
    // Stays null in the login page row, so the later tests of this pointer also choose the checks
    // that concern the sheet.
    QPointer<LoginModal> sheet;
    QWidget* opener = nullptr;
    if (row.fromSheet) {
      rig.router.go(QStringLiteral("/main/0"));
      showAuthModal(rig.router.currentPage());
      sheet = qobject_cast<LoginModal*>(OverlayHost::of(rig.window.get())->top()->content());
      opener = sheet;
    } else {
      rig.router.go(QStringLiteral("/login"));
      opener = rig.top<LoginPageDesktop>();
    }
    ASSERT_NE(opener, nullptr);
    // The two rows open from different routes, so depths are compared with the opener's. From the
    // login page at depth 1, the e-mail page makes 2 and the code page 3; the reset page takes the
    // code page's place, so the depth is still 3, or base + 2.
    const int base = rig.router.depth();
    // The link is part of a label's rich text, so its signal is emitted directly and the test
    // needn't find where the word is drawn.
    emit opener->findChild<QLabel*>(QStringLiteral("forgotPasswordLink"))->linkActivated(QStringLiteral("#"));
    auto* page = rig.top<ForgotPasswordPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), row.objectName);
    EXPECT_EQ(rig.router.depth(), base + 1);
    // The e-mail page is pushed without a named route, so it is recognised by its type and object
    // name and not by rig.on().
    EXPECT_EQ(rig.router.currentRouteName(), std::nullopt);
    if (sheet) {
      EXPECT_TRUE(OverlayHost::of(rig.window.get())->top()->isCovered());
    }
    ASSERT_NE(page->findChild<TitleHeader*>(), nullptr);
    EXPECT_EQ(page->findChild<TitleHeader*>()->titleLabel()->text(), "Reset Password");
    EXPECT_EQ(page->emailField()->options().hintText, "Email");
    EXPECT_TRUE(page->backControl()->isVisible());

    // Nothing typed: the field's message, nothing sent.
    click(page->requestButton());
    EXPECT_EQ(page->emailField()->shownError(), "Email is missing!");
    // An address the service does not know: its message, the text kept.
    rig.type(page->emailField(), QStringLiteral("nobody@example.com"));
    click(page->requestButton());
    ASSERT_TRUE(rig.settled());
    EXPECT_EQ(snackText(), "We can't find a member with that e-mail address.");
    EXPECT_EQ(page->emailField()->text(), "nobody@example.com");
    // A known one, padded: sent trimmed, then the code page of a recovery.
    rig.type(page->emailField(), QStringLiteral("  ada@example.com "));
    click(page->requestButton());
    ASSERT_TRUE(eventually([&] { return rig.on("verify-otp"); }));
    const auto requests = rig.sentStartingWith(kResetRequest);
    // Two requests: the unknown address and the known one. The press on the empty field added
    // none, so index 1 is the padded address.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(formValue(requests[1], "email"), "ada@example.com");
    auto* code = rig.top<ForgotPasswordRecoveryPageDesktop>();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->header()->titleLabel()->text(), "Enter Recovery Code ");
    EXPECT_EQ(code->header()->subtitleLabel()->text(), "Enter the recovery code sent to ada@example.com");

    // The code page's answer leads on once: the e-mail page beneath pushes no second code page.
    rig.typeCode(code->codeEntry(), QStringLiteral("123456"));
    // The sixth digit submits the code by itself; no button is pressed.
    ASSERT_TRUE(eventually([&] { return rig.on("reset-password"); }));
    EXPECT_EQ(rig.router.depth(), base + 2);
    // Qt frees a widget given to deleteLater() when its deferred delete event is handled.
    // Delivering those events now removes the replaced code page, so that a code page still found
    // afterwards would be a surplus one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rig.window->findChildren<ForgotPasswordRecoveryPageDesktop*>().isEmpty());

    // Back to the opener: the sheet shows again over its page.
    rig.router.pop();
    // The first pop leaves the reset page, the second the e-mail page.
    rig.router.pop();
    EXPECT_EQ(rig.router.depth(), base);
    if (sheet) {
      EXPECT_FALSE(OverlayHost::of(rig.window.get())->top()->isCovered());
      EXPECT_TRUE(sheet->isVisible());
    }
  }
}

// ---- The code page ----

TEST(CodePage, DigitsAndPurposeDecideWhatIsSentAndWhereItLeads) {
  // The ways the code page is opened. With recoveryAfterSignUp the bloc still holds a finished
  // registration while the page is opened for a recovery; ending on the reset page shows that the
  // page's own purpose decides, not the state left in the bloc. With byLocation no extra is
  // passed, and the page acts as for a recovery.
  enum class Opened { registration, recovery, recoveryAfterSignUp, byLocation };
  struct Row {
    const char* name;
    Opened opened;
    const char* digits;
    bool press;
    const char* sentCode;  // "" for nothing sent
    const char* endsOn;
  };
  // Five digits send nothing by themselves and six do, while the button sends a short code as it
  // stands: "123" reaches the service and is refused there. The refused rows stay on the code
  // page.
  const Row rows[] = {
      {"five digits", Opened::recovery, "12345", false, "", "verify-otp"},
      {"three digits and the button", Opened::recovery, "123", true, "123", "verify-otp"},
      {"a wrong sixth digit", Opened::recovery, "123457", false, "123457", "verify-otp"},
      {"registration", Opened::registration, "123456", false, "123456", "login"},
      {"recovery", Opened::recovery, "123456", false, "123456", "reset-password"},
      {"recovery after a sign-up", Opened::recoveryAfterSignUp, "123456", false, "123456", "reset-password"},
      {"opened by its location", Opened::byLocation, "123456", false, "123456", "reset-password"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PagesRig rig;
    rig.router.go(QStringLiteral("/login"));
    QString token;
    QVariant extra;
    if (row.opened == Opened::registration || row.opened == Opened::recoveryAfterSignUp) {
      rig.bloc->add(AuthSignUp{"Bola", "Ade", "bola@example.com", "secret12"});
      ASSERT_TRUE(eventually([&] { return std::holds_alternative<AuthRegistrationSuccess>(rig.bloc->state()); }));
      token = std::get<AuthRegistrationSuccess>(rig.bloc->state()).user.token;
      extra = otpPageExtra(QStringLiteral("bola@example.com"), OtpPurpose::registration);
    }
    // For recoveryAfterSignUp both blocks run, and this one overwrites the token and the extra set
    // above. What remains of the sign-up is the bloc's state, which is the point of that row.
    if (row.opened != Opened::registration) {
      token = rig.recoveryToken();
      extra = row.opened == Opened::byLocation ? QVariant()
                                               : otpPageExtra(QStringLiteral("ada@example.com"), OtpPurpose::recovery);
    }
    rig.router.pushNamed(QStringLiteral("verify-otp"), {{QStringLiteral("token"), token}}, {}, extra);
    auto* page = rig.top<ForgotPasswordRecoveryPageDesktop>();
    ASSERT_NE(page, nullptr);
    // Drops the requests made while preparing the tokens, so the record starts with what the code
    // page sends.
    rig.f.service.clearRequests();
    rig.typeCode(page->codeEntry(), QString::fromUtf8(row.digits));
    if (row.press) click(page->verifyButton());
    ASSERT_TRUE(rig.settled());
    const auto checks = rig.sentStartingWith(kVerify);
    // The first character is tested: for "" it is the terminating zero, which means that no
    // request is expected.
    ASSERT_EQ(checks.size(), *row.sentCode ? 1u : 0u);
    if (*row.sentCode) {
      EXPECT_EQ(checks[0].path, kVerify + row.sentCode);
      EXPECT_EQ(formValue(checks[0], "token"), token);
    }
    ASSERT_TRUE(eventually([&] { return rig.on(row.endsOn); }));
    if (QString(row.endsOn) == "verify-otp") {
      // The digits stay after a refusal.
      EXPECT_EQ(page->codeEntry()->text(), QString::fromUtf8(row.digits));
      // The five-digit row also ends here, but nothing was sent, so there is no refusal to show.
      if (*row.sentCode) {
        EXPECT_EQ(snackText(), "The code is not correct");
      }
    } else if (QString(row.endsOn) == "reset-password") {
      EXPECT_TRUE(rig.router.currentMatch()->params.value("token").toString().startsWith("demo-reset-"));
    }
    // Replaced, not pushed: the login page is still beneath.
    if (QString(row.endsOn) != "verify-otp") {
      // The login page opened first and the page that took the code page's place. A registration
      // therefore ends with a login page standing above the first one.
      EXPECT_EQ(rig.router.depth(), 2);
    }
  }
}

// ---- The reset page ----

TEST(ResetPasswordPage, TheTwoTextsAreComparedAsTypedAndSentTrimmed) {
  struct Row {
    const char* name;
    const char* password;
    const char* confirmation;
    const char* snack;
    bool sends;
  };
  // The middle row would match if the texts were trimmed before the comparison, yet it is refused.
  // In the last row both texts carry the same blanks, so they are equal and each goes out as
  // "fresh123".
  const Row rows[] = {
      {"empty", "", "", "", false},
      {"a trailing blank", "fresh123", "fresh123 ", "Password do not match", false},
      {"equal and padded", "  fresh123 ", "  fresh123 ", "", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PagesRig rig;
    rig.router.go(QStringLiteral("/login"));
    // The reset page needs the token that a checked code gives, not the recovery token. Both
    // arrive as AuthPasswordSuccess in the same cubit, so the first is copied out before the check
    // overwrites it.
    const QString recovery = rig.recoveryToken();
    awaitTask(rig.cubit->verifyOpt(VerifyOtpParams{QStringLiteral("123456"), recovery}));
    const QString token = std::get<AuthPasswordSuccess>(rig.cubit->state()).value;
    rig.router.pushNamed(QStringLiteral("reset-password"), {{QStringLiteral("token"), token}});
    auto* page = rig.top<ResetPasswordPageDesktop>();
    ASSERT_NE(page, nullptr);
    if (*row.password) rig.type(page->passwordField(), QString::fromUtf8(row.password));
    if (*row.confirmation) rig.type(page->confirmationField(), QString::fromUtf8(row.confirmation));
    // Nothing is checked before the press.
    EXPECT_TRUE(page->passwordField()->shownError().isEmpty());
    click(page->resetButton());
    ASSERT_TRUE(rig.settled());
    EXPECT_EQ(snackText(), QString::fromUtf8(row.snack));
    const auto resets = rig.sentStartingWith(kReset);
    ASSERT_EQ(resets.size(), row.sends ? 1u : 0u);
    if (!row.sends) {
      EXPECT_TRUE(rig.on("reset-password"));
      // An empty form reports in the field and not in the snack bar, whose expected text for this
      // row is empty.
      if (!*row.password) {
        EXPECT_EQ(page->passwordField()->shownError(), "Create a new password is missing!");
      }
      continue;
    }
    EXPECT_EQ(formValue(resets[0], "password"), "fresh123");
    EXPECT_EQ(formValue(resets[0], "password_confirmation"), "fresh123");
    ASSERT_TRUE(eventually([&] { return rig.router.currentLocation() == "/login"; }));
    // Nothing is left beneath the login page, so there is no way back to the used reset form.
    EXPECT_EQ(rig.router.depth(), 1);
    // The new password signs in.
    auto* login = rig.top<LoginPageDesktop>();
    ASSERT_NE(login, nullptr);
    // The login page starts a restore of its own when it opens; its answer is awaited before the
    // form is filled and sent.
    ASSERT_TRUE(rig.settled());
    rig.type(login->usernameField(), QStringLiteral("ada"));
    rig.type(login->passwordField(), QStringLiteral("fresh123"));
    click(login->loginButton());
    EXPECT_TRUE(eventually([&] { return std::holds_alternative<AuthSuccess>(rig.bloc->state()); }));
  }
}

// ---- The address check of a signed-in member ----

// The unverified demo member signs in and lands on the check, as the sign-in views lead there.
AccountRecoveryOTPPageDesktop* openCheck(PagesRig& rig) {
  // Signs in through the bloc and not the form, and leaves it to the shown login page to open the
  // check. The restore asked for by that page is awaited first, so its answer cannot mix with the
  // login's. A step that fails gives nullptr, since fatal assertions need a void function; callers
  // assert on the result.
  rig.router.go(QStringLiteral("/login"));
  if (!rig.settled()) return nullptr;
  rig.bloc->add(AuthLogin{QStringLiteral("tunde"), QStringLiteral("demo1234")});
  if (!eventually([&] { return rig.on("verify-auth-otp"); })) return nullptr;
  return rig.top<AccountRecoveryOTPPageDesktop>();
}

TEST(AccountRecoveryOtpPage, ResendsAndAddressChangesReplaceThePage) {
  PagesRig rig;
  AccountRecoveryOTPPageDesktop* page = openCheck(rig);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->header()->subtitleLabel()->text(), "Enter the recovery code sent to tunde@example.com");
  EXPECT_EQ(page->email(), "tunde@example.com");

  // Two resends in a row both reach the service; the page keeps the newest token.
  for (int i = 0; i < 2; ++i) {
    // A resend puts a new page in place of the old one, which may be destroyed meanwhile. The
    // guarded pointer and the copied token keep the comparison valid after that, and the page
    // pointer is fetched anew once the wait is over.
    QPointer<AccountRecoveryOTPPageDesktop> before = page;
    const QString token = page->token();
    click(page->resendButton());
    ASSERT_TRUE(eventually([&] {
      auto* now = rig.top<AccountRecoveryOTPPageDesktop>();
      return now && now != before && now->token() != token;
    }));
    page = rig.top<AccountRecoveryOTPPageDesktop>();
    EXPECT_EQ(page->email(), "tunde@example.com");
  }
  EXPECT_EQ(rig.sentStartingWith(kResend).size(), 2u);

  struct Row {
    const char* name;
    // Tells a field left alone from one that was emptied: without a value nothing is done, while
    // an empty string clears the field and types nothing.
    std::optional<QString> typed;  // none: the field untouched
    QString sent;
    QString snack;
    QString email;  // of the page that follows
  };
  const Row rows[] = {
      {"an untouched field", std::nullopt, "tunde@example.com", "", "tunde@example.com"},
      {"an empty field", QString(), "", "The email must be a valid email address.", "tunde@example.com"},
      // The next page names the address as typed; the service got it trimmed.
      {"a new address", QStringLiteral(" tunde.b@example.com "), "tunde.b@example.com", "", " tunde.b@example.com "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A message left by the row before would otherwise be read as this row's; the last row expects
    // none and follows a refusal.
    if (SnackBar* bar = SnackBar::current()) bar->dismiss();
    page = rig.top<AccountRecoveryOTPPageDesktop>();
    rig.f.service.clearRequests();
    click(page->changeEmailButton());
    EXPECT_TRUE(page->isChangingAddress());
    EXPECT_EQ(page->header()->subtitleLabel()->text(), "Enter new email address");
    EXPECT_FALSE(page->codeEntry()->isVisible());
    if (row.typed) {
      page->addressField()->clear();
      QTest::keyClicks(page->addressField(), *row.typed);
    }
    QPointer<AccountRecoveryOTPPageDesktop> before = page;
    click(page->updateButton());
    ASSERT_TRUE(rig.settled());
    const auto updates = rig.sentStartingWith(kUpdateEmail);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(formValue(updates[0], "email"), row.sent);
    EXPECT_EQ(snackText(), row.snack);
    if (!row.snack.isEmpty()) {
      // Refused: the page stays in its mode with its text.
      EXPECT_EQ(rig.top<AccountRecoveryOTPPageDesktop>(), before.data());
      EXPECT_TRUE(page->isChangingAddress());
      // While the address is being changed, the back button leaves that mode and not the page, so
      // the next row can start from the same page.
      click(page->backButton());
      EXPECT_FALSE(page->isChangingAddress());
      continue;
    }
    // An accepted address opens a new page object, even when the address is unchanged, with the
    // code entry empty and the normal mode on.
    ASSERT_TRUE(eventually([&] { return rig.top<AccountRecoveryOTPPageDesktop>() != before.data(); }));
    page = rig.top<AccountRecoveryOTPPageDesktop>();
    EXPECT_FALSE(page->isChangingAddress());
    EXPECT_EQ(page->header()->subtitleLabel()->text(), "Enter the recovery code sent to " + row.email);
    EXPECT_TRUE(page->codeEntry()->text().isEmpty());
  }
}

TEST(AccountRecoveryOtpPage, ACorrectCodeLandsOnTheMainFrameWithNoWayBack) {
  PagesRig rig;
  AccountRecoveryOTPPageDesktop* page = openCheck(rig);
  ASSERT_NE(page, nullptr);
  rig.typeCode(page->codeEntry(), QStringLiteral("12345"));
  ASSERT_TRUE(rig.settled());
  // Five digits are not enough to send a check; the single digit typed next completes the six.
  EXPECT_TRUE(rig.sentStartingWith(kVerify).empty());
  rig.typeCode(page->codeEntry(), QStringLiteral("6"));
  ASSERT_TRUE(eventually([&] { return rig.router.currentLocation() == "/main/0"; }));
  EXPECT_FALSE(rig.router.canPop());
}

TEST(AccountRecoveryOtpPage, SwitchAccountSignsOutAndShowsTheLoginPageOnlyIfStillShown) {
  struct Row {
    const char* name;
    bool leaveWithinTheWait;
    const char* endsOn;
  };
  const Row rows[] = {{"stays", false, "login"}, {"left within the wait", true, "main"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PagesRig rig;
    // Set before the page opens, and long enough for the second row to leave the page while its
    // wait is still running. The rig's destructor puts it back to zero.
    AccountRecoveryOTPPageDesktop::setSwitchAccountDelay(200ms);
    AccountRecoveryOTPPageDesktop* page = openCheck(rig);
    ASSERT_NE(page, nullptr);
    QPointer<AccountRecoveryOTPPageDesktop> shown = page;
    click(page->switchAccountButton());
    if (row.leaveWithinTheWait) rig.router.go(QStringLiteral("/main/0"));
    // The sign-out itself does not depend on the page staying: in both rows the bloc returns to
    // AuthInitial and the session no longer holds a user.
    ASSERT_TRUE(eventually([&] { return std::holds_alternative<AuthInitial>(rig.bloc->state()); }));
    EXPECT_FALSE(awaitTask(rig.f.session->getUser()).has_value());
    // The page's wait ends in the login page or ends with the page itself, once it has gone.
    ASSERT_TRUE(eventually([&] { return shown.isNull(); }));
    ASSERT_TRUE(settled(rig.window.get()));
    // The left page must not pull the member away from the main frame when its wait would have
    // ended, so the second row is still on "main".
    EXPECT_TRUE(rig.on(row.endsOn));
  }
}

// ---- Pages over the sign-in sheet ----

TEST(SignInSheetPages, APageFromTheSheetStandsAboveItAndAFailureThereShowsOnce) {
  PagesRig rig;
  rig.router.go(QStringLiteral("/main/0"));
  showAuthModal(rig.router.currentPage());
  OverlayHost* host = OverlayHost::of(rig.window.get());
  QPointer<LoginModal> sheet = qobject_cast<LoginModal*>(host->top()->content());
  ASSERT_TRUE(sheet);
  emit sheet->findChild<QLabel*>(QStringLiteral("createAccountLink"))->linkActivated(QStringLiteral("#"));
  ASSERT_TRUE(rig.on("signup"));
  // The sheet is covered, not closed: it stays in the overlay, hidden, and the page pushed from it
  // is the one on view.
  EXPECT_TRUE(host->top()->isCovered());
  EXPECT_FALSE(sheet->isVisible());
  auto* page = rig.top<SignUpPageDesktop>();
  ASSERT_TRUE(page && page->isVisible());

  // A refused sign-up shows in the page's snack bar only, not in the covered sheet's dialog.
  rig.type(page->firstNameField(), QStringLiteral("Ada"));
  rig.type(page->lastNameField(), QStringLiteral("Obi"));
  rig.type(page->emailField(), QStringLiteral("ada@example.com"));
  rig.type(page->passwordField(), QStringLiteral("pw"));
  click(page->createButton());
  ASSERT_TRUE(rig.settled());
  EXPECT_EQ(snackText(), "The email has already been taken.");
  EXPECT_EQ(rig.window->findChild<QWidget*>(QStringLiteral("signInFailureDialog")), nullptr);
  // The sign-in sheet is still the single one in the overlay, so the failure opened nothing
  // further there.
  EXPECT_EQ(host->sheets().size(), 1u);

  // Popping the page shows the sheet again; a go closes it.
  rig.router.pop();
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_FALSE(host->top()->isCovered());
  rig.router.go(QStringLiteral("/login"));
  EXPECT_TRUE(host->sheets().empty());
}

}  // namespace signup_recovery_pages_test
