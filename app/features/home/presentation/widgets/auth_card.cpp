/*
 * Builds and paints the rounded card that asks a guest to sign in: a bold, wrapping message over a
 * row of two buttons. The constructor lays out the children and gives them the sizes that do not
 * depend on the theme, while colours and radii are set in the one callback handed to
 * kitFollowLook(). The background is neither a child nor a style sheet: paintEvent() draws it and
 * reads the theme afresh each time.
 */
#include "features/home/presentation/widgets/auth_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"

AuthCard::AuthCard(QString message, std::function<void()> onLogin, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("authCard"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(12);
  message_ = new QLabel(std::move(message), this);
  message_->setObjectName(QStringLiteral("authCardMessage"));
  message_->setWordWrap(true);
  QFont bold = message_->font();
  bold.setBold(true);
  message_->setFont(bold);
  column->addWidget(message_);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  login_ = new Button(QStringLiteral("Login"), std::move(onLogin), this);
  login_->setObjectName(QStringLiteral("authCardLogin"));
  login_->setButtonWidth(65);
  login_->setHugsLabel(12);
  login_->setButtonHeight(34);
  buttons->addWidget(login_);
  createAccount_ = new Button(
      QStringLiteral("Create Account"), [this] { navigationOf(this).pushNamed(QString::fromLatin1(routes::kSignup)); },
      this);
  createAccount_->setObjectName(QStringLiteral("authCardCreateAccount"));
  createAccount_->setButtonWidth(120);
  // 120 at the least: a wider face of the font still shows the whole label.
  createAccount_->setHugsLabel(12);
  createAccount_->setButtonHeight(34);
  buttons->addWidget(createAccount_);
  buttons->addStretch(1);
  column->addLayout(buttons);

  kitFollowLook(this, [this] {
    const ThemeData& theme = kitTheme(this);
    message_->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.strongText)));
    login_->setColor(theme.primary());
    login_->setTextColor(theme.roles.onColour);
    // Half the button height of 34, which rounds the ends into half circles; a change of height
    // has to change the radius too.
    login_->setRadius(17);
    createAccount_->setColor(theme.roles.paleFill);
    createAccount_->setTextColor(kitReadableOn(theme.primary(), theme.roles.paleFill));
    createAccount_->setBorderColor(theme.roles.buttonBorder);
    createAccount_->setRadius(17);
    // The message and the buttons get their colours from the calls above, but the card's fill is
    // read only while painting, so a new look needs this repaint.
    update();
  });
}

void AuthCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kitTheme(this).roles.promptCard);
  p.drawRoundedRect(QRectF(rect()), 12, 12);
}
