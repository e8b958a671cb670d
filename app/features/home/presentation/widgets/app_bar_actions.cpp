/*
 * Draws the header's row of shortcuts with their count badges and the member's picture. rebuild()
 * creates the whole row, leaves out features that are switched off, and ends with the three render
 * methods, which fill the badges and the avatar from the current state. Later a customization
 * change runs rebuild() again, while cart, notification and sign-in changes each run just their
 * own render method. Those methods return early when their control was left out of the row. Taps
 * lead to a named route, a side sheet or the avatar callback handed in.
 */
#include "features/home/presentation/widgets/app_bar_actions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "core/common/cubits/notifications_cubit.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/home_piece_slots.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/rounded_button.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/utils/mobile_app_featured.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/home/presentation/widgets/home_sections.h"
#include "features/store/presentation/cubit/cart_cubit.h"

namespace {

enum class BarIcon { people, trophy, cart, bell };

// The small line icons of the bar's controls, in the theme's strong text colour.
class BarGlyph : public QWidget {
 public:
  BarGlyph(BarIcon icon, int side, QWidget* parent) : QWidget(parent), icon_(icon) {
    setFixedSize(side, side);
    // Mouse events pass through to the control beneath, so a click on the icon counts as a click
    // on the button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // In the look of the control's own ground: a push button's palette is not the page's.
    const QColor ink = kitTheme(parentWidget() ? parentWidget() : this).roles.strongText;
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Coordinates are fractions of the width, so the drawings scale with the glyph: 0.5 is 9 in an
    // 18 pixel icon and 11 in the 22 pixel bell. The pen stays 1.6 wide at either size.
    const qreal s = width();
    switch (icon_) {
      case BarIcon::people:
        p.drawEllipse(QPointF(s * 0.38, s * 0.32), s * 0.15, s * 0.15);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so 0
        // to 180 * 16 is the upper half of the ellipse: the shoulders below the head.
        p.drawArc(QRectF(s * 0.12, s * 0.52, s * 0.52, s * 0.5), 0, 180 * 16);
        p.drawEllipse(QPointF(s * 0.70, s * 0.36), s * 0.11, s * 0.11);
        p.drawArc(QRectF(s * 0.56, s * 0.56, s * 0.36, s * 0.4), 0, 180 * 16);
        break;
      case BarIcon::trophy: {
        QPainterPath cup;
        cup.moveTo(s * 0.28, s * 0.18);
        cup.lineTo(s * 0.72, s * 0.18);
        cup.lineTo(s * 0.68, s * 0.46);
        cup.quadTo(s * 0.5, s * 0.66, s * 0.32, s * 0.46);
        cup.closeSubpath();
        p.drawPath(cup);
        // Starting at 90 degrees and sweeping 180 gives the left half of the circle, the left
        // handle; the next arc starts at -90 and gives the right one.
        p.drawArc(QRectF(s * 0.12, s * 0.22, s * 0.2, s * 0.2), 90 * 16, 180 * 16);
        p.drawArc(QRectF(s * 0.68, s * 0.22, s * 0.2, s * 0.2), -90 * 16, 180 * 16);
        p.drawLine(QPointF(s * 0.5, s * 0.6), QPointF(s * 0.5, s * 0.78));
        p.drawLine(QPointF(s * 0.34, s * 0.82), QPointF(s * 0.66, s * 0.82));
        break;
      }
      case BarIcon::cart: {
        QPainterPath body;
        body.moveTo(s * 0.1, s * 0.2);
        body.lineTo(s * 0.24, s * 0.2);
        body.lineTo(s * 0.34, s * 0.62);
        body.lineTo(s * 0.78, s * 0.62);
        body.lineTo(s * 0.88, s * 0.32);
        body.lineTo(s * 0.28, s * 0.32);
        p.drawPath(body);
        p.drawEllipse(QPointF(s * 0.38, s * 0.78), s * 0.06, s * 0.06);
        p.drawEllipse(QPointF(s * 0.72, s * 0.78), s * 0.06, s * 0.06);
        break;
      }
      case BarIcon::bell: {
        QPainterPath bell;
        bell.moveTo(s * 0.2, s * 0.7);
        bell.lineTo(s * 0.8, s * 0.7);
        bell.quadTo(s * 0.7, s * 0.6, s * 0.7, s * 0.42);
        bell.quadTo(s * 0.68, s * 0.2, s * 0.5, s * 0.2);
        bell.quadTo(s * 0.32, s * 0.2, s * 0.3, s * 0.42);
        bell.quadTo(s * 0.3, s * 0.6, s * 0.2, s * 0.7);
        p.drawPath(bell);
        // A sweep of 180 degrees from 180 draws the lower half, so the clapper hangs below the rim
        // at 0.7.
        p.drawArc(QRectF(s * 0.42, s * 0.7, s * 0.16, s * 0.14), 180 * 16, 180 * 16);
        break;
      }
    }
  }

 private:
  BarIcon icon_;
};

// A control slot: room above for a badge (8) and to the right of it (8), the control at (0, 8).
class BadgeSlot : public QWidget {
 public:
  static constexpr int kRoom = 8;

  // The control needs its final size before it comes here, because the slot takes its own fixed
  // size from it once: a control of 100 x 40 would give a slot of 108 x 48. The control is placed
  // by hand rather than by a layout so that a badge can overlap it.
  BadgeSlot(QWidget* control, QWidget* parent) : QWidget(parent), control_(control) {
    control->setParent(this);
    control->move(0, kRoom);
    setFixedSize(control->width() + kRoom, control->height() + kRoom);
  }
  QWidget* control() const { return control_; }

 private:
  QWidget* control_;
};

// The round bell button.
class BellButton : public QPushButton {
 public:
  explicit BellButton(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("appBarBell"));
    setFixedSize(AppBarActions::kButtonHeight, AppBarActions::kButtonHeight);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Notifications"));
    auto* glyph = new BarGlyph(BarIcon::bell, 22, this);
    // Centring reads the button's width and height, so it has to come after setFixedSize above.
    glyph->move((width() - glyph->width()) / 2, (height() - glyph->height()) / 2);
  }

 protected:
  // Replaces the push button's own painting completely; the base class is not called, so no style
  // frame or text appears. The bell is a child widget and is painted on top afterwards.
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme.roles.buttonBorder, 1));
    p.setBrush(theme.surface());
    // The inset of half a pixel keeps the 1 pixel outline, which is centred on the path, inside
    // the widget instead of being cut at its edges.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
};

// The member's picture in a 44 x 44 circle over grey; a tap runs the bar's avatar action.
class AvatarBox : public QWidget {
 public:
  AvatarBox(const QString& image, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("appBarAvatar"));
    setFixedSize(AppBarActions::kAvatarSide, AppBarActions::kAvatarSide);
    setCursor(Qt::PointingHandCursor);
    setProperty("focusRadius", AppBarActions::kAvatarSide / 2);
    // Gives the keyboard the same action as the mouse release below. An empty callback is allowed
    // and makes both do nothing.
    tapsOnKeys(this, [this] {
      if (onTap_) onTap_();
    });
    picture_ = new NetworkImage(this);
    picture_->setObjectName(QStringLiteral("appBarAvatarImage"));
    picture_->setFit(NetworkImage::Fit::cover);
    picture_->setCornerRadius(AppBarActions::kAvatarSide / 2);
    picture_->setGeometry(rect());
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A picture that cannot be loaded leaves the grey circle.
    auto* none = new QWidget(picture_);
    none->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_->setErrorWidget(none);
    // The path comes last, when the fit, the corner radius and the error widget are already in
    // place for whatever the loading brings.
    picture_->setStoragePath(QStringLiteral("members"), image);
  }
  NetworkImage* picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kitIsDark(this) ? kitTheme(this).roles.raisedFill : kitTheme(this).roles.neutralGrey);
    p.drawEllipse(QRectF(rect()));
  }
  // A plain QWidget ignores a press, which would then go on to its parent. Accepting it makes this
  // box the one that receives the matching release.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The box keeps receiving the mouse while the button is held, so the position is checked:
    // letting go outside the box cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
  NetworkImage* picture_;
};

RoundedButton* barButton(const QString& label, BarIcon icon, int width, std::function<void()> onTap, QWidget* parent) {
  auto* button = new RoundedButton(label, std::move(onTap), parent);
  button->setButtonWidth(width);
  button->setButtonHeight(AppBarActions::kButtonHeight);
  // The size is also fixed on the widget itself because BadgeSlot reads width() and height()
  // straight after construction, before a layout has run.
  button->setFixedSize(width, AppBarActions::kButtonHeight);
  button->setRadius(AppBarActions::kButtonHeight / 2);
  button->setPrefix(new BarGlyph(icon, 18, button));
  button->setFontWeight(QFont::DemiBold);
  // The theme is looked up inside the callback, so each run uses the colours of that moment rather
  // than those from when the button was made.
  kitFollowLook(button, [button] {
    const ThemeData& theme = kitTheme(button);
    button->setColor(theme.surface());
    button->setTextColor(theme.roles.strongText);
    button->setBorderColor(theme.roles.buttonBorder);
  });
  return button;
}

}  // namespace

BarBadge::BarBadge(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("appBarBadge"));
  setFixedSize(kWidth, kHeight);
  setAlignment(Qt::AlignCenter);
  QFont semiBold = font();
  semiBold.setWeight(QFont::DemiBold);
  semiBold.setPixelSize(11);
  setFont(semiBold);
  kitFollowLook(this, [this] {
    // The background stays transparent because the label draws over the filled pill from
    // paintEvent, which an opaque one would cover.
    setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(kitCss(kitTheme(this).roles.onColour)));
  });
}

void BarBadge::placeOn(const QWidget* control) {
  // 7.5 above the control's top and 8 right of its right edge; half pixels round down.
  move(control->geometry().right() + 1 + 8 - kWidth, control->geometry().top() - 7);
  raise();
}

void BarBadge::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kitTheme(this).primary());
  p.drawRoundedRect(QRectF(rect()), kHeight / 2.0, kHeight / 2.0);
  // The painter has to end before the label paints its text, since a widget can have just one
  // active painter at a time.
  p.end();
  QLabel::paintEvent(event);
}

AppBarActions::AppBarActions(std::function<void()> onAvatarTap, QWidget* parent)
    : QWidget(parent),
      onAvatarTap_(std::move(onAvatarTap)),
      customization_(homeProvided<AppCustomizationCubit>(parent)),
      auth_(homeProvided<AuthBloc>(parent)),
      cart_(homeProvided<CartCubit>(parent)),
      notifications_(homeProvided<NotificationsCubit>(parent)) {
  setObjectName(QStringLiteral("appBarActions"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Customization can add or remove controls, so it needs the full rebuild; the other three
  // holders change one piece each. Any holder may be null, and its signal is then simply not
  // connected.
  if (customization_) connect(customization_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  if (cart_) connect(cart_.get(), &StateNotifier::changed, this, [this] { renderCartBadge(); });
  if (notifications_)
    connect(notifications_.get(), &StateNotifier::changed, this, [this] { renderNotificationBadge(); });
  if (auth_) connect(auth_.get(), &StateNotifier::changed, this, [this] { renderAvatar(); });
  // The signals report later changes, so the first row has to be built here from the state as it
  // is now.
  rebuild();
}

// A feature counts as on unless the customization lists it: without a customization holder, or
// without a list in its state, nothing is switched off.
bool AppBarActions::isOff(int featureValue) const {
  if (!customization_) return false;
  const std::optional<QList<int>> off = disabledFeatures(customization_->state());
  return off && off->contains(featureValue);
}

void AppBarActions::rebuild() {
  if (row_) {
    // The old row goes through deleteLater because one of its controls may still be handling an
    // event. Until then it is hidden, so the layout gives it no space beside the new row.
    row_->hide();
    row_->deleteLater();
  }
  // These pointers lead into the old row. Clearing them all matters for features now switched off,
  // whose pointers are not set again below, and for renderAvatar(), which would otherwise take the
  // old picture for the current one.
  systemUsers_ = leaderboard_ = cartButton_ = nullptr;
  cartBox_ = bellBox_ = bell_ = avatarBox_ = nullptr;
  cartBadge_ = bellBadge_ = nullptr;
  avatar_ = nullptr;
  row_ = new QWidget(this);
  layout()->addWidget(row_);
  auto* row = new QHBoxLayout(row_);
  row->setContentsMargins(0, 0, kRightInset, 0);
  row->setSpacing(kGap);
  // Controls without a badge sit as low as those with one.
  auto plainSlot = [this](QWidget* control) {
    auto* slot = new QWidget(row_);
    auto* box = new QVBoxLayout(slot);
    // The same room as in BadgeSlot, above and to the right, keeps buttons with and without a
    // badge aligned and evenly spaced.
    box->setContentsMargins(0, BadgeSlot::kRoom, BadgeSlot::kRoom, 0);
    control->setParent(slot);
    box->addWidget(control);
    return slot;
  };
  if (!isOff(value(MobileAppFeatured::systemUsers))) {
    systemUsers_ = barButton(
        QStringLiteral("System Users"), BarIcon::people, kWideButton, [this] { openSystemUsers(); }, row_);
    systemUsers_->setObjectName(QStringLiteral("appBarSystemUsers"));
    row->addWidget(plainSlot(systemUsers_));
  }
  if (!isOff(value(MobileAppFeatured::leaderboard))) {
    leaderboard_ = barButton(
        QStringLiteral("Leaderboard"), BarIcon::trophy, kWideButton, [this] { openLeaderboard(); }, row_);
    leaderboard_->setObjectName(QStringLiteral("appBarLeaderboard"));
    row->addWidget(plainSlot(leaderboard_));
  }
  if (!isOff(value(MobileAppFeatured::cart))) {
    cartButton_ = barButton(
        QStringLiteral("Cart"), BarIcon::cart, kCartButton, [this] { openCart(); }, row_);
    cartButton_->setObjectName(QStringLiteral("appBarCart"));
    auto* slot = new BadgeSlot(cartButton_, row_);
    cartBox_ = slot;
    cartBadge_ = new BarBadge(slot);
    // BadgeSlot has already moved the button to its place, so the position read here is final.
    cartBadge_->placeOn(cartButton_);
    // The area around the badge opens the cart too.
    cartBadge_->installEventFilter(this);
    cartBadge_->setCursor(Qt::PointingHandCursor);
    row->addWidget(slot);
  }
  if (!isOff(value(MobileAppFeatured::notifications))) {
    auto* bell = new BellButton(row_);
    connect(bell, &QPushButton::clicked, this, [this] { openNotifications(); });
    bell_ = bell;
    auto* slot = new BadgeSlot(bell, row_);
    bellBox_ = slot;
    bellBadge_ = new BarBadge(slot);
    bellBadge_->placeOn(bell);
    // The bell's badge lets clicks through to whatever lies under it, unlike the cart's badge,
    // which handles them through the event filter.
    bellBadge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(slot);
  }
  if (!isOff(value(MobileAppFeatured::user))) {
    avatarBox_ = new QWidget(row_);
    avatarBox_->setObjectName(QStringLiteral("appBarAvatarSlot"));
    auto* box = new QVBoxLayout(avatarBox_);
    box->setContentsMargins(0, BadgeSlot::kRoom, 0, 0);
    row->addWidget(avatarBox_);
  }
  // The new badges and the avatar slot are still empty, and no change signal is due for them, so
  // they are filled at once.
  renderCartBadge();
  renderNotificationBadge();
  renderAvatar();
}

void AppBarActions::renderCartBadge() {
  if (!cartBadge_) return;
  const qint64 count = cart_ ? cart_->cart().count : 0;
  cartBadge_->setText(QString::number(count));
  // A count of zero, which also stands for a missing cart holder, hides the badge; from 1 on it
  // shows.
  cartBadge_->setVisible(count >= 1);
}

void AppBarActions::renderNotificationBadge() {
  if (!bellBadge_) return;
  // Stays 0, and the badge hidden, when there is no holder or it has no count yet.
  qint64 total = 0;
  if (notifications_) {
    if (const auto& count = notifications_->current().count) {
      // The sum of the comment, inbox and friend counts.
      total = static_cast<const NotificationCount&>(*count).total();
    }
  }
  bellBadge_->setText(QString::number(total));
  bellBadge_->setVisible(total != 0);
}

void AppBarActions::renderAvatar() {
  if (!avatarBox_) return;
  if (avatar_) {
    // avatar_ is the picture inside an AvatarBox, so its parent is the box to remove; the picture
    // goes with it. The slot around them stays for the next box.
    QWidget* old = avatar_->parentWidget();
    old->hide();
    old->deleteLater();
    avatar_ = nullptr;
  }
  const bool member = auth_ && auth_->isSignedIn();
  const QList<int> off =
      customization_ ? disabledFeatures(customization_->state()).value_or(QList<int>()) : QList<int>();
  // The picture needs both a signed-in member and a profile that is not switched off. Otherwise
  // the slot shrinks to zero width and avatar_ stays null. This check also guards signedInUser()
  // below, which is dereferenced without a test of its own.
  if (!member || hasNoChild(QStringLiteral("profile"), off)) {
    avatarBox_->setFixedWidth(0);
    return;
  }
  avatarBox_->setFixedWidth(kAvatarSide);
  auto* box = new AvatarBox(auth_->signedInUser()->image, onAvatarTap_, avatarBox_);
  avatarBox_->layout()->addWidget(box);
  avatar_ = box->picture();
}

bool AppBarActions::eventFilter(QObject* watched, QEvent* event) {
  // The press is swallowed so that it stops at the badge, which then receives the release as well.
  // The sheet opens on a left release; other buttons are consumed without effect. Badges of a
  // replaced row no longer match cartBadge_ and fall through to the base class.
  if (watched == cartBadge_ && event->type() == QEvent::MouseButtonPress) return true;
  if (watched == cartBadge_ && event->type() == QEvent::MouseButtonRelease) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) openCart();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

RoundedButton* AppBarActions::systemUsersButton() const { return systemUsers_; }
RoundedButton* AppBarActions::leaderboardButton() const { return leaderboard_; }
RoundedButton* AppBarActions::cartButton() const { return cartButton_; }
QWidget* AppBarActions::bellButton() const { return bell_; }
NetworkImage* AppBarActions::avatar() const { return avatar_; }
// Callers get null for a badge that is absent or has nothing to show. isHidden() is used since
// isVisible() would also be false while the bar itself is not on screen.
BarBadge* AppBarActions::cartBadge() const { return cartBadge_ && !cartBadge_->isHidden() ? cartBadge_ : nullptr; }
BarBadge* AppBarActions::notificationBadge() const {
  return bellBadge_ && !bellBadge_->isHidden() ? bellBadge_ : nullptr;
}

void AppBarActions::openSystemUsers() {
  try {
    navigationOf(this).goNamed(QString::fromLatin1(routes::kSystemUsers));
  } catch (const std::invalid_argument& error) {
    qWarning("No system users page: %s", error.what());
  }
}

void AppBarActions::openLeaderboard() {
  // Showing the sheet is started detached, so this returns without waiting for it to finish. The
  // sheet takes its ground from the bar's own theme.
  startDetached(showSideSheet(this, HomePieceSlots::leadersboardPage(this), kitTheme(this).surface()), this,
                QStringLiteral("showing the leaderboard"));
}

void AppBarActions::openCart() {
  // White in the light look; the dark look keeps its own surface so the cart stays readable.
  const ThemeData& theme = kitTheme(this);
  const QColor ground = kitIsDark(this) ? theme.surface() : theme.roles.paleFill;
  // Both the cart button and its badge end up here, so they open the same sheet.
  startDetached(showSideSheet(this, HomePieceSlots::cartPage(this), ground), this, QStringLiteral("showing the cart"));
}

void AppBarActions::openNotifications() {
  startDetached(showSideSheet(this, HomePieceSlots::notificationPage(this), kitTheme(this).surface()), this,
                QStringLiteral("showing the notifications"));
}
