#include "features/system_user/presentation/widgets/user_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/member_text.h"
#include "features/system_user/presentation/widgets/login_to_system_user_modal.h"

UserCard::UserCard(SystemUserEntity user, QWidget* parent, std::optional<SystemUserViews> views)
    : QWidget(parent), views_(views ? std::move(*views) : systemUserViewsFor(parent)) {
  setObjectName(QStringLiteral("userCard"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#userCard{background:palette(base);border-radius:12px;}"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 8);
  auto* top = new QHBoxLayout;
  top->addWidget(kitGlyphLabel(KitGlyph::calendar, 40, kitTheme(this).primary(), this));
  auto* names = new QVBoxLayout;
  // The names as typed, as plain text, each on one line, elided: however long, they never push
  // the page's buttons out of the window.
  title_ = new ClampedLabel(
      QStringLiteral(" ") + isolatedName(user.firstName) + QStringLiteral(" ") + isolatedName(user.lastName), 1, this);
  title_->setObjectName(QStringLiteral("userCardTitle"));
  title_->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
  auto* username = new ClampedLabel(isolatedName(user.username), 1, this);
  username->setObjectName(QStringLiteral("userCardUsername"));
  names->addWidget(title_);
  names->addWidget(username);
  top->addLayout(names, 1);
  column->addLayout(top);
  change_ = new QPushButton(QStringLiteral("change Account"), this);
  change_->setObjectName(QStringLiteral("changeAccountButton"));
  change_->setFlat(true);
  connect(change_, &QPushButton::clicked, this, [this] { openLoginToSystemUserModal(this, views_); });
  column->addWidget(change_, 0, Qt::AlignRight);
  // The grey of a second line and the brand red lightened for a card: the seed red and a mid grey
  // sink into the dark card.
  kitFollowLook(this, [username, change = change_] {
    const ThemeData& theme = kitTheme(username);
    username->setStyleSheet(QStringLiteral("font-size:16px;color:%1;").arg(kitCss(theme.roles.secondaryText)));
    change->setStyleSheet(QStringLiteral("QPushButton:flat{color:%1;}").arg(kitCss(theme.brandOnCard())));
  });
}
