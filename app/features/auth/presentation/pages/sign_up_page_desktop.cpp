/*
 * Builds the form that creates an account and carries its result on to the e-mail code page. The
 * constructor fills a card with four fields and a button, then listens to the AuthBloc. submit()
 * validates the fields and adds an AuthSignUp event; the answer returns through onState(), which
 * drives the button's loading look, shows failures and leads on after a registration. Without a
 * bloc the form still stands but sends nothing.
 */
#include "features/auth/presentation/pages/sign_up_page_desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/forgot_password_recovery_page_desktop.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/auth/presentation/widgets/terms_and_condition.h"
#include "features/auth/presentation/widgets/title_header.h"

namespace {

constexpr int kSignUpAreaWidth = 900;
constexpr int kSignUpSideBoxWidth = 203;
constexpr int kSignUpSideBoxTop = 58;

// "Already have an account? Login": a tap anywhere on the line opens the login page.
class LoginLine : public QLabel {
 public:
  LoginLine(const QColor& brand, QWidget* parent)
      : QLabel(QStringLiteral("Already have an account? <span style=\"color:%1;font-weight:600\">Login</span>")
                   .arg(brand.name()),
               parent) {
    setObjectName(QStringLiteral("alreadyHaveAnAccountLine"));
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A left press dragged off the line before its release lands outside rect() and opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      navigationOf(this).push(QStringLiteral("/login"));
    QLabel::mouseReleaseEvent(event);
  }
};

}  // namespace

SignUpPageDesktop::SignUpPageDesktop(QWidget* parent, std::shared_ptr<AuthBloc> bloc)
    : QWidget(parent), bloc_(std::move(bloc)) {
  setObjectName(QStringLiteral("signUpPage"));
  // A bloc passed in wins over the lookup. The lookup may still yield null, which is why submit()
  // and the end of this constructor test for it.
  if (!bloc_) bloc_ = authBlocFor(parent ? parent : this);
  const AuthArea parts = authArea(this, kSignUpAreaWidth, kAuthColumnWidth, QMargins(24, 13, 24, 13));
  QWidget* column = parts.column;
  QVBoxLayout* columnLayout = parts.columnLayout;
  QVBoxLayout* form = nullptr;
  columnLayout->addWidget(authCard(column, QStringLiteral("signUpCard"), 24, 24, &form));
  columnLayout->addWidget(new TermsAndCondition(QStringLiteral("creating an account"), column));

  // The card went straight into the column, so it is fetched back from the layout that authCard()
  // wrote into `form`; the controls below take it as their parent.
  QWidget* card = form->parentWidget();
  form->addWidget(
      new TitleHeader(QStringLiteral("Create Account"), QStringLiteral("Get started to prepare for your test"), card));
  auto field = [card](const char* hint, const char* type, bool password, const char* name) {
    auto* made =
        new AuthField({QString::fromUtf8(hint), std::nullopt, QString::fromUtf8(type), password, true, true}, card);
    made->setObjectName(QString::fromUtf8(name));
    // The page checks each field once it has been edited.
    made->setValidateOnEdit(true);
    return made;
  };
  firstName_ = field("First Name", "text", false, "firstNameField");
  lastName_ = field("Last Name", "text", false, "lastNameField");
  email_ = field("Email", "email", false, "signUpEmailField");
  password_ = field("Password", "password", true, "signUpPasswordField");
  for (AuthField* each : {firstName_, lastName_, email_, password_}) form->addWidget(each);
  takeKeysFirst(firstName_);
  create_ = new Button(
      QStringLiteral("Create an Account"), [this] { submit(); }, card);
  create_->setObjectName(QStringLiteral("createAnAccountButton"));
  pressOnEnter(card, create_);
  form->addWidget(create_);
  // The brand's red, lightened in the dark look so that it reads on the card there.
  form->addWidget(new LoginLine(kitTheme(this).brandOnCard(), card), 0, Qt::AlignHCenter);
  auto* guest = guestButton(card, this);
  secondaryLook(guest, this);
  form->addWidget(guest, 0, Qt::AlignHCenter);
  addAuthSideBox(parts,
                 {QStringLiteral("signUpSideBox"), kSignUpSideBoxWidth, kSignUpSideBoxTop,
                  QStringLiteral("Already have an account?"), QStringLiteral("Log in"), QStringLiteral("logInButton")},
                 [this] { navigationOf(this).goNamed(routes::kLogin); });

  if (bloc_) {
    connect(bloc_.get(), &StateNotifier::changed, this, &SignUpPageDesktop::onState);
    // The signal tells only of later changes, so a request already running when the page opens has
    // to be read once here.
    create_->setIsLoading(std::holds_alternative<AuthLoading>(bloc_->state()));
  }
}

void SignUpPageDesktop::submit() {
  // The loading test comes first, so a second press during a running request neither validates nor
  // sends again.
  if (!bloc_ || create_->isLoading() || !validateFields({firstName_, lastName_, email_, password_})) return;
  // Raised before the event goes out, so that an answer arriving while add() still runs already
  // finds it set.
  awaiting_ = true;
  bloc_->add(AuthSignUp{firstName_->text().trimmed(), lastName_->text().trimmed(), email_->text().trimmed(),
                        password_->text().trimmed()});
}

void SignUpPageDesktop::onState() {
  // Held as a copy: the pointers taken below point into it and stay valid if the bloc changes
  // state while they are in use.
  const AuthState state = bloc_->state();
  create_->setIsLoading(std::holds_alternative<AuthLoading>(state));
  if (const auto* failure = std::get_if<AuthFailure>(&state)) {
    // A failed try ends the wait, so a later registration success leads this page on only after
    // another submit().
    awaiting_ = false;
    // Texts stay as typed.
    showSnackBar(this, failure->message);
  } else if (const auto* registered = std::get_if<AuthRegistrationSuccess>(&state);
             registered && std::exchange(awaiting_, false)) {
    // Only the page that sent the sign-up leads on, so a second sign-up page in the stack
    // opens no second code page.
    navigationOf(this).pushNamed(routes::kVerifyOtp, {{QStringLiteral("token"), registered->user.token}}, {},
                                 otpPageExtra(registered->user.email, OtpPurpose::registration));
  }
}
