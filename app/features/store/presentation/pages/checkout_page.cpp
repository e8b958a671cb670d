/*
 * Lays out a static checkout view from constants: a scrolling column with one item, the account
 * box and the terms, above a bar with the button. It looks up no state and connects no signal, so
 * the constructor does all the work.
 */
#include "features/store/presentation/pages/checkout_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "features/store/presentation/widgets/account_box.h"
#include "features/store/presentation/widgets/quick_card.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/terms_box.h"

CheckoutPage::CheckoutPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CheckoutPage"));
  const ThemeData& theme = kitTheme(parent);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  column->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, content), 0, Qt::AlignLeft);
  QLabel* title = storeLabel(QStringLiteral("Checkout"), storeFont(this, 24, 600), theme.roles.strongText, content);
  title->setObjectName(QStringLiteral("checkoutTitle"));
  column->addWidget(title);
  item_ = new ItemCard1(QStringLiteral("Mobile App for Past Questions & Answers for JAMB, WAEC, NECO and NABTEB"),
                        QStringLiteral("1000"), QString(), content);
  column->addWidget(item_);
  account_ = new AccountBox(content);
  // The action is an empty function, so the box has nothing to call; the cart page passes one here
  // that opens the profile form.
  account_->showMember(kSampleEmail, kSampleMobile, {});
  column->addWidget(account_);
  column->addWidget(new TermsBox(content));
  column->addStretch(1);
  scroll->setWidget(content);
  // The scroll area takes the spare height, which holds the bar at the foot of the page however
  // short the content is.
  page->addWidget(scroll, 1);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("checkoutBottomBar"));
  bar->setAutoFillBackground(true);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(24, 12, 24, 12);
  // Built with an empty function too, so a tap starts no order.
  proceed_ = new Button(QStringLiteral("Proceed"), {}, bar);
  proceed_->setObjectName(QStringLiteral("checkoutProceed"));
  proceed_->setButtonHeight(56);
  barRow->addWidget(proceed_);
  page->addWidget(bar);
}
