/*
 * Builds the store's cart button and keeps its badge in step with the CartCubit found through the
 * parent. The constructor assembles the button, subscribes to the cubit's changes and calls
 * render() once for the first count. The shared pointer keeps the cubit alive as long as the
 * button.
 */
#include "features/store/presentation/widgets/cart_btn.h"

#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/di/look_up.h"
#include "core/router/navigation.h"
#include "core/theme/store_colours.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

CartBtn::CartBtn(QWidget* parent) : QWidget(parent), cart_(lookUp<CartCubit>(parent)) {
  setObjectName(QStringLiteral("CartBtn"));
  setFixedSize(kWidth, kHeight);
  const ThemeRoles& roles = kitTheme(parent).roles;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The navigation is looked up at the tap, not while the widget is being built.
  button_ = new Button(
      QStringLiteral("Cart"), [this] { navigationOf(this).pushNamed(QStringLiteral("cart")); }, this);
  button_->setObjectName(QStringLiteral("cartButton"));
  button_->setButtonWidth(kWidth);
  button_->setButtonHeight(kHeight);
  button_->setColor(storeLook(this).cartButton);
  button_->setTextColor(roles.onColour);
  button_->setBorderColor(roles.cardBorder);
  auto* icon = new StorePicture(QStringLiteral("assets/images/cart.png"), {20, 20});
  icon->setTint(roles.onColour);
  button_->setPrefix(icon);
  badge_ = new CountBadge({24, 24}, roles.paleFill, roles.ink);
  button_->setSuffix(badge_);
  layout->addWidget(button_);
  // Without a cubit there is nothing to follow, and render() shows 0.
  if (cart_) connect(cart_.get(), &StateNotifier::changed, this, &CartBtn::render);
  render();
}

void CartBtn::render() { badge_->setCount(cart_ ? cart_->cart().count : 0); }
