/*
 * Draws a gradient card that shows the cart's count and opens the cart page in a side sheet when
 * tapped. The count comes from the CartCubit found through the parent, first at construction and
 * then at each change it signals. The press and release handlers share pressed_ to recognise a
 * tap, and only a full tap reaches open().
 */
#include "features/store/presentation/widgets/cart_card_action.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/di/look_up.h"
#include "core/state/start_detached.h"
#include "core/theme/store_colours.h"
#include "features/store/presentation/cubit/cart_cubit.h"
#include "features/store/presentation/pages/cart_page.h"
#include "features/store/presentation/widgets/store_look.h"
#include "features/store/presentation/widgets/store_picture.h"

CartCardAction::CartCardAction(QWidget* parent) : QWidget(parent), cart_(lookUp<CartCubit>(parent)) {
  setObjectName(QStringLiteral("CartCardAction"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const ThemeRoles& roles = kitTheme(parent).roles;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 16, 16, 16);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  auto* top = new QHBoxLayout;
  top->setSpacing(4);
  QLabel* title =
      storeLabel(QStringLiteral("View Cart "), storeFont(this, 16, 600), storeLook(this).cartCardText, this);
  title->setObjectName(QStringLiteral("cartCardActionTitle"));
  top->addWidget(title);
  badge_ = new CountBadge({20, 20}, roles.paleFill, roles.ink, this);
  top->addWidget(badge_);
  top->addStretch(1);
  texts->addLayout(top);
  QLabel* line = storeLabel(QStringLiteral("Pay for the items now, you don\u2019t need to procrastinate"),
                            storeFont(this, 12, 500), storeLook(this).cartCardLine, this);
  line->setObjectName(QStringLiteral("cartCardActionLine"));
  line->setWordWrap(true);
  texts->addWidget(line);
  row->addLayout(texts, 1);
  row->addWidget(new StorePicture(QStringLiteral("assets/images/cart.png"), {48, 48}, this), 0, Qt::AlignVCenter);
  // The connection is made only when a cubit exists, so the lambda needs no null test. With the
  // card as its context, it ends when the card is destroyed.
  if (cart_) connect(cart_.get(), &StateNotifier::changed, this, [this] { badge_->setCount(cart_->cart().count); });
  // Connecting does not emit the signal, so the first count is set by hand; without a cubit it is
  // 0.
  badge_->setCount(cart_ ? cart_->cart().count : 0);
}

void CartCardAction::open() {
  // A plain method cannot await the sheet's task, so the task is started detached and its result
  // is not used here.
  startDetached(showSideSheet(this, new CartPage, kitTheme(this).surface()), this, QStringLiteral("showing the cart"));
}

void CartCardAction::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Both ends lie on the top edge, so the colour changes only from left to right, across the width
  // the card has at this paint.
  QLinearGradient fill(rect().topLeft(), rect().topRight());
  fill.setColorAt(0, storeLook(this).cartCardStart);
  fill.setColorAt(1, storeLook(this).cartCardEnd);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(rect()), 12, 12);
}

// Assigned at each press, so pressing another button clears an earlier left press. The base
// handler, which would ignore the event and pass it to the parent, is not called.
void CartCardAction::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void CartCardAction::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed, even if the pointer has left it. The
  // position test lets the user cancel by sliding off the card.
  const bool tap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // Reset before open(), so the next tap needs a press of its own.
  pressed_ = false;
  if (tap) open();
}
