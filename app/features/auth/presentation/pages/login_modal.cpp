/*
 * Shows a sign-in form in a bottom sheet and turns the sign-in holder's answers into a closed
 * sheet or a refusal dialog. open() builds the sheet, ties its close signal to the overlay host
 * and shows it. submit() passes the fields on to be sent through bloc_, and each change of bloc_
 * arrives in onState(), where awaiting_ helps decide whether this sheet reacts or only updates its
 * button.
 */
#include "features/auth/presentation/pages/login_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/navigation.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/auth/presentation/widgets/sign_in_form.h"

namespace {

constexpr int kModalWidth = 450;
constexpr int kCardHeight = 550;

constexpr int kFailureWidth = 400;

// The refusal's card: the kit's rounded card in the look's card colour, painted afresh each time
// so that it follows a look switched while it is open.
class FailureCard : public QWidget {
 public:
  FailureCard() {
    setObjectName(QStringLiteral("signInFailureDialog"));
    // Only the width is fixed, so a long message makes the card taller, not wider. With margins of
    // 24 on both sides the text wraps within 400 - 48 = 352.
    setFixedWidth(kFailureWidth);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kitTheme(this).card());
    painter.drawRoundedRect(rect(), 12, 12);
  }
};

}  // namespace

LoginModal::LoginModal(std::shared_ptr<AuthBloc> bloc, Navigation* navigator, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)), router_(navigator) {
  setObjectName(QStringLiteral("loginModal"));
  if (!bloc_) bloc_ = authBlocFor(parent);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 24, 12, 24);
  auto* card = new QWidget(this);
  card->setObjectName(QStringLiteral("loginModalCard"));
  // Inside the margins of 24 set below, the form has 450 - 48 = 402 by 550 - 48 = 502 to stand in.
  card->setFixedSize(kModalWidth, kCardHeight);
  card->setAttribute(Qt::WA_StyledBackground);
  // The selector matches the object name set above, which keeps the fill and the radius on the
  // card and away from the widgets inside it.
  card->setStyleSheet(QStringLiteral("#loginModalCard{background:%1;border-radius:12px;}")
                          .arg(AppTheme::theme(brightnessOf(parent) == Brightness::dark, parent).card().name()));
  outer->addWidget(card, 0, Qt::AlignHCenter);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);

  auto* header = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("Log in to Kelvora"), card);
  title->setObjectName(QStringLiteral("loginModalTitle"));
  title->setFont(textDisplayMd(parent).font);
  header->addWidget(title, 1);
  close_ = new RoundIconButton(KitGlyph::cross, 34, card);
  close_->setObjectName(QStringLiteral("loginModalCloseButton"));
  connect(close_, &QPushButton::clicked, this, &LoginModal::closeRequested);
  header->addWidget(close_);
  column->addLayout(header);

  const sign_in_form::Fields fields = sign_in_form::buildFields(card);
  username_ = fields.username;
  password_ = fields.password;
  column->addWidget(username_);
  column->addWidget(password_);

  auto* forgot = sign_in_form::link(QStringLiteral("Forgot Password ?"), QStringLiteral("forgotPasswordLink"), card);
  connect(forgot, &QLabel::linkActivated, this, [this] { openRecoveryPage(this, false); });
  column->addWidget(forgot, 0, Qt::AlignRight);

  login_ = new Button(
      QStringLiteral("Login"), [this] { submit(); }, card);
  login_->setObjectName(QStringLiteral("loginButton"));
  pressOnEnter(card, login_);
  column->addWidget(login_);

  column->addLayout(sign_in_form::signUpRow(card, this, [this] { router().push(QStringLiteral("/signup")); }));
  column->addStretch();

  if (bloc_) {
    connect(bloc_.get(), &StateNotifier::changed, this, &LoginModal::onState);
    // A sign-in may already be running when the sheet opens, and the signal tells only of later
    // changes, so the present state is read once.
    login_->setIsLoading(std::holds_alternative<AuthLoading>(bloc_->state()));
  }
}

// Returns null when the context has no overlay host, so callers must check the result. The holder
// and the router are looked up from the context because the new sheet has no parent yet to search
// from.
LoginModal* LoginModal::open(QWidget* context, Navigation* router) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return nullptr;
  auto* modal = new LoginModal(authBlocFor(context), router ? router : &navigationOf(context));
  QPointer<LoginModal> shown(modal);
  // The host is the connection's receiver, so the lambda cannot run after the host is gone; the
  // QPointer turns null with the sheet, so a late signal does not close a destroyed widget.
  connect(modal, &LoginModal::closeRequested, host, [host, shown] {
    if (shown) host->close(shown);
  });
  // The sheet takes most of the window's height, as a draggable sheet opened at 0.8 would.
  if (QWidget* window = host->window()) modal->setMinimumHeight(int(window->height() * 0.8));
  // The minimum height is in place before the sheet is shown: a window 1001 high gives 800.8,
  // which int() cuts to 800.
  host->showBottomSheet(modal, true);
  return modal;
}

// The QPointer is null when no router was given and also once the given one has been destroyed; in
// both cases the search starts from the sheet itself.
Navigation& LoginModal::router() const { return router_ ? *router_ : navigationOf(this); }

void LoginModal::mousePressEvent(QMouseEvent* event) {
  // A tap outside the fields takes the keyboard focus away from them.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

void LoginModal::submit() { sign_in_form::send({username_, password_}, bloc_, awaiting_); }

void LoginModal::onState() {
  const AuthState state = bloc_->state();
  // The holder is shared, so a state this sheet does not act on still has to move its button in or
  // out of loading.
  if (!actsOnSignInState(state, this, awaiting_)) {
    login_->setIsLoading(std::holds_alternative<AuthLoading>(state));
    return;
  }
  // The router is passed as a function, so it is looked up when called and not on each state. The
  // explicit reference return type is needed, as the lambda would otherwise return a Navigation by
  // value.
  reactToSignInState(
      state, this, login_, [this](const QString& message) { showFailure(message); },
      [this]() -> Navigation& { return router(); },
      [this](Navigation& target) {
        // The sheet closes itself first; "/" then leads a signed-in member to the main frame.
        if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
        // The target was obtained before the sheet closed, so this step does not search for a
        // router from a widget already taken out of the host, nor use any member.
        target.go(QStringLiteral("/"));
      });
}

void LoginModal::showFailure(const QString& message) {
  OverlayHost* host = OverlayHost::of(this);
  // Leaves before the dialog is created, so no widget without a parent is left behind.
  if (!host) return;
  auto* dialog = new FailureCard;
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(24);
  auto* text = new QLabel(message, dialog);
  text->setObjectName(QStringLiteral("signInFailureMessage"));
  // The service's words, never markup.
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setFont(textBoldLg(dialog).font);
  column->addWidget(text);
  auto* ok = new KitButton(QStringLiteral("OK"), KitButton::Kind::primary, 44, dialog);
  ok->setObjectName(QStringLiteral("signInFailureOkButton"));
  ok->setMinimumWidth(96);
  column->addWidget(ok, 0, Qt::AlignRight);
  QPointer<OverlayHost> owner(host);
  // The dialog is the connection's context, so its captured raw pointer is not used after its
  // destruction. The host is held weakly because it may go first.
  connect(ok, &KitButton::clicked, dialog, [owner, dialog] {
    if (owner) owner->close(dialog);
  });
  // A card narrower than the window stands centred over the sheet, as the kit's other dialogs do.
  host->showBottomSheet(dialog, true);
}
