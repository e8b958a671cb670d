/*
 * Shows the account menu and runs its entries. The page makes one row per menu item, puts it
 * inside a feature gate and sends its taps to activate(), which chooses between signing out,
 * opening a link and pushing a route. Signing out only hands an event to the auth bloc; the page
 * leaves later, when the bloc's change of state comes back through onAuthState().
 */
#include "features/my_account/presentation/pages/account_page.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/feature_gate.h"
#include "core/common/widgets/sidebars/menu_icon.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/utils/app_links.h"
#include "core/utils/app_tables.h"
#include "features/auth/presentation/bloc/auth_bloc.h"

namespace {

// The route of entries that lead to no page. activate() tests it before the labels, so such an
// entry does nothing unless it is the sign-out one.
const QString kActionTarget = QStringLiteral("#");
const QString kLogout = QStringLiteral("Logout");
const QString kDeleteAccount = QStringLiteral("Delete Account");

}  // namespace

AccountMenuRow::AccountMenuRow(MenuItem item, QWidget* parent) : QWidget(parent), item_(std::move(item)) {
  setObjectName(QStringLiteral("accountMenuRow"));
  setCursor(Qt::PointingHandCursor);
  // Keys emit the same signal as the mouse, so whoever listens to the row handles one kind of tap.
  tapsOnKeys(this, [this] { emit tapped(); });
  setAttribute(Qt::WA_Hover);
  setFixedHeight(56);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 0, 16, 0);
  row->setSpacing(14);
  icon_ = new QLabel(this);
  icon_->setFixedSize(24, 24);
  title_ = new QLabel(item_.label, this);
  title_->setObjectName(QStringLiteral("accountMenuRowTitle"));
  QFont font = title_->font();
  font.setPixelSize(15);
  font.setWeight(QFont::Medium);
  title_->setFont(font);
  row->addWidget(icon_);
  row->addWidget(title_, 1);
  // Comes last because restyle() uses both labels; the icon's picture and the title's colour are
  // set nowhere else.
  kitFollowLook(this, [this] { restyle(); });
}

// The icon is a pixmap with its colour drawn in, so a change of look needs a new one. The final
// update() repaints the tile, which reads the theme while painting.
void AccountMenuRow::restyle() {
  const ThemeData& theme = kitTheme(this);
  // Drawn in the theme's text colour, as the title.
  const QColor ink = theme.roles.strongText;
  icon_->setPixmap(menuIcon(item_.icon, svgColor(ink)));
  QPalette palette = title_->palette();
  palette.setColor(QPalette::WindowText, ink);
  title_->setPalette(palette);
  update();
}

void AccountMenuRow::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath tile;
  // The one-pixel pen is centred on the path, so half a pixel of inset keeps the border whole: in
  // a row 56 high the path runs from 0.5 to 55.5 and the line covers 0 to 56.
  tile.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.fillPath(tile, hovered_ ? theme.roles.activeRowFill : theme.card());
  painter.setPen(QPen(theme.divider(), 1));
  painter.drawPath(tile);
}

void AccountMenuRow::mouseReleaseEvent(QMouseEvent* event) {
  // The release must fall inside the row, so a press that is dragged off it can still be called
  // off.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    emit tapped();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void AccountMenuRow::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void AccountMenuRow::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

AccountPage::AccountPage(QWidget* parent)
    : MenuPageFrame(QStringLiteral("account"), QStringLiteral("My Account"), 22, parent) {
  setObjectName(QStringLiteral("AccountPage"));
  authBloc_ = read<AuthBloc>(this);
  for (const MenuItem& item : menuItems()) {
    auto* row = new AccountMenuRow(item, rowList());
    // The item is captured by copy, since the loop's reference does not outlive the loop.
    connect(row, &AccountMenuRow::tapped, this, [this, item] { activate(item); });
    // A switched-off entry takes no room; the gate follows every change of the customisation.
    auto* gate = new FeatureGate(item.feature, row, rowList());
    addRow(gate);
    // The pair is kept in menu order: the row gives the title, the gate tells whether it is shown.
    rows_.emplace_back(row, gate);
  }

  // Without a bloc the menu still opens its routes and links, but the sign-out row does nothing.
  if (authBloc_) connect(authBloc_.get(), &StateNotifier::changed, this, &AccountPage::onAuthState);
}

void AccountPage::activate(const MenuItem& item) {
  if (item.route == kActionTarget) {
    // The one sign-out: the stored member and token always go, the service is told if it can be.
    if (item.label == kLogout && authBloc_) authBloc_->add(AuthLoggedOut{});
    return;
  }
  if (item.label == kDeleteAccount) {
    // The link rule opens only http(s) addresses, in the system's browser.
    startDetached(openLink(item.route), this, QStringLiteral("opening the account-deletion page"));
    return;
  }
  navigationOf(this).pushNamed(item.route);
}

void AccountPage::onAuthState() {
  if (!std::holds_alternative<AuthInitial>(authBloc_->state())) return;
  Navigation& router = navigationOf(this);
  // Only the page on show gives way; one under another page stays until it is shown again.
  if (router.currentPage() != this || !isVisible()) return;
  // Cut off before the route is replaced, so that a further auth change cannot replace it a second
  // time while this page is on its way out.
  disconnect(authBloc_.get(), nullptr, this, nullptr);
  router.replaceNamed(routes::kLogin);
}

// Compares the exact label and also finds rows whose gate is closed; the first match wins.
AccountMenuRow* AccountPage::row(const QString& title) const {
  for (const auto& [row, gate] : rows_)
    if (row->item().label == title) return row;
  return nullptr;
}

QStringList AccountPage::shownRows() const {
  QStringList titles;
  for (const auto& [row, gate] : rows_)
    if (gate->isOpen()) titles << row->item().label;
  return titles;
}
