/*
 * Lays out the sign-in card with a guest button and a side box for sign-up, and follows the
 * sign-in holder. Two requests start here: submit() sends the typed fields, and a deferred call
 * asks for a stored member soon after construction. Answers to both arrive in onState(), which
 * uses awaiting_ to help tell them from changes caused elsewhere. A refusal shows in a snack bar;
 * a success goes to tab 0 of the main frame.
 */
#include "features/auth/presentation/pages/login_page_desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/auth/presentation/widgets/sign_in_form.h"
#include "features/auth/presentation/widgets/title_header.h"

namespace {

constexpr int kAreaWidth = 900;
constexpr int kSideBoxWidth = 200;
constexpr int kSideBoxTop = 58;

// The login page's lighter look: surface background, brand-coloured label (in the dark look too,
// the red lightened for the card, where the seed red sinks), light border.
void loginLook(Button* button, const QWidget* context) {
  button->setColor(context->palette().color(QPalette::Base));
  button->setTextColor(kitTheme(context).brandOnCard());
  button->setBorderColor(kitTheme(context).roles.softBorder);
}

}  // namespace

LoginPageDesktop::LoginPageDesktop(QWidget* parent, std::shared_ptr<AuthBloc> bloc)
    : QWidget(parent), bloc_(std::move(bloc)) {
  setObjectName(QStringLiteral("loginPage"));
  if (!bloc_) bloc_ = authBlocFor(this);
  // The same parts are handed to addAuthSideBox() at the end, which places the side box in the
  // area that holds this column.
  const AuthArea parts = authArea(this, kAreaWidth, kAuthColumnWidth);
  QWidget* column = parts.column;
  QVBoxLayout* form = nullptr;
  parts.columnLayout->addWidget(authCard(column, QStringLiteral("loginCard"), 24, 24, &form));
  // authCard() hands back the form layout through its last argument; the widget that layout sits
  // on becomes the parent of the labels, fields and buttons.
  QWidget* card = form->parentWidget();
  form->addWidget(new TitleHeader(QStringLiteral("Welcome Back"), std::nullopt, card));
  form->addWidget(new QLabel(QStringLiteral("Login to your account"), card));
  const sign_in_form::Fields fields = sign_in_form::buildFields(card);
  username_ = fields.username;
  password_ = fields.password;
  // The page checks each field once it has been edited.
  username_->setValidateOnEdit(true);
  password_->setValidateOnEdit(true);
  takeKeysFirst(username_);
  form->addWidget(username_);
  form->addWidget(password_);
  const QColor errorColor = AppTheme::theme(brightnessOf(parent) == Brightness::dark, parent).error();
  auto* forgot =
      sign_in_form::link(QStringLiteral("Forgot Password ?"), QStringLiteral("forgotPasswordLink"), card, errorColor);
  connect(forgot, &QLabel::linkActivated, this, [this] { openRecoveryPage(this, true); });
  form->addWidget(forgot, 0, Qt::AlignRight);
  login_ = new Button(
      QStringLiteral("Login"), [this] { submit(); }, card);
  login_->setObjectName(QStringLiteral("loginButton"));
  pressOnEnter(card, login_);
  login_->setButtonHeight(56);
  form->addWidget(login_);
  form->addLayout(sign_in_form::signUpRow(card, this, [this] { navigationOf(this).push(QStringLiteral("/signup")); }));
  auto* guest = guestButton(card, this);
  // Has to follow guestButton(), since it replaces three colours on the finished button. They are
  // read once, from the page's palette and theme at construction.
  loginLook(guest, this);
  form->addWidget(guest, 0, Qt::AlignHCenter);
  addAuthSideBox(parts,
                 {QStringLiteral("loginSideBox"), kSideBoxWidth, kSideBoxTop, QStringLiteral("New here?"),
                  QStringLiteral("Create Account"), QStringLiteral("createAccountButton")},
                 [this] { navigationOf(this).goNamed(routes::kSignup); });

  if (bloc_) {
    connect(bloc_.get(), &StateNotifier::changed, this, &LoginPageDesktop::onState);
    // Shows a sign-in that was already running before the connection was made, as no signal will
    // repeat that state.
    login_->setIsLoading(std::holds_alternative<AuthLoading>(bloc_->state()));
    // Once the page is in place: a stored member is restored and led on without typing.
    QTimer::singleShot(0, this, [this] {
      // Runs from the event loop with the page as context, so nothing happens if the page is
      // destroyed first. The flag goes up before add(), so that a state reported during that call
      // already counts as an answer to this page's request.
      awaiting_ = true;
      bloc_->add(AuthLoadInitial{});
    });
  }
}

// The same call as in the sign-in sheet, so both views validate and send alike; only their
// reactions in onState() differ.
void LoginPageDesktop::submit() { sign_in_form::send({username_, password_}, bloc_, awaiting_); }

void LoginPageDesktop::onState() {
  const AuthState state = bloc_->state();
  // The early return keeps a state that is not this page's to act on from showing a message or
  // navigating, while the button still follows the loading.
  if (!actsOnSignInState(state, this, awaiting_)) {
    login_->setIsLoading(std::holds_alternative<AuthLoading>(state));
    return;
  }
  reactToSignInState(
      state, this, login_, [this](const QString& message) { showSnackBar(this, message); },
      [this]() -> Navigation& { return navigationOf(this); },
      [](Navigation& router) {
        // The router arrives as the argument, so the lambda captures nothing of the page and does
        // not depend on it while the route changes.
        router.goNamed(routes::kMain, {{QStringLiteral("tab"), QStringLiteral("0")}});
      });
}
