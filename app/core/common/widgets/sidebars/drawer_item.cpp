/*
 * Paints one sidebar row and turns clicks and keys into its action. What the row shows comes from
 * the fields and the hover flag: setters, enter and leave events and look changes alter one of
 * these or follow the theme, then call refresh(), which brings the child labels up to date and
 * queues a repaint. The highlight pill is not a child widget but is drawn by paintEvent() behind
 * the labels. Mouse and keyboard both end in activate(), where the sign-in check comes before the
 * entry's own action.
 */
#include "core/common/widgets/sidebars/drawer_item.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/sidebars/menu_icon.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/theme/app_theme.h"

namespace {

// An upper bound only: paintEvent() caps the radius at half the row's height, which gives fully
// round ends.
constexpr int kRadius = 200;
constexpr int kBadgeWidth = 24;
constexpr int kBadgeHeight = 20;

// The padlock in the theme's hint grey.
QString padlockSvg(const QColor& grey) {
  return QStringLiteral(
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16" fill="none">)"
             R"(<rect x="3" y="7" width="10" height="7" rx="1.5" stroke="{c}" stroke-width="1.3"/>)"
             R"(<path d="M5 7V5a3 3 0 0 1 6 0v2" stroke="{c}" stroke-width="1.3" stroke-linecap="round"/>)"
             R"(<circle cx="8" cy="10.5" r="1" fill="{c}"/></svg>)")
      .replace(QStringLiteral("{c}"), grey.name());
}

// Keeps the alpha channel as #AARRGGBB, a form Qt style sheets read; a plain name() would drop it.
QString colorCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

}  // namespace

// The argument is moved into fields_ first, so the body must read fields_ and not the emptied
// parameter.
DrawerItem::DrawerItem(Fields fields, QWidget* parent) : QWidget(parent), fields_(std::move(fields)) {
  setObjectName(QStringLiteral("drawerItem"));
  setCursor(Qt::PointingHandCursor);
  tapsOnKeys(this, [this] { activate(); });
  setAttribute(Qt::WA_Hover);

  icon_ = new QLabel(this);
  title_ = new QLabel(fields_.title, this);
  QFont font = title_->font();
  font.setPixelSize(14);
  font.setWeight(QFont::Medium);
  title_->setFont(font);

  padlock_ = new QLabel(this);
  padlock_->setObjectName(QStringLiteral("padlock"));
  padlock_->setPixmap(menuIcon(padlockSvg(kitTheme(this).hint())));
  padlock_->setFixedSize(16, 16);

  badge_ = new QLabel(this);
  // The style sheet in refresh() selects the label by this name; change both together.
  badge_->setObjectName(QStringLiteral("badge"));
  badge_->setFixedSize(kBadgeWidth, kBadgeHeight);
  badge_->setAlignment(Qt::AlignCenter);
  TextStyle badgeStyle = AppTheme::textStyle(this).bodySmall;
  badgeStyle.font.setWeight(QFont::DemiBold);
  badge_->setFont(badgeStyle.font);
  badge_->hide();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);
  row->addWidget(icon_);
  // The title alone stretches, which pushes the end mark to the right edge. A hidden padlock or
  // badge takes no room in the row.
  row->addWidget(title_, 1);
  row->addWidget(padlock_);
  row->addWidget(badge_);
  // A look switched while the item is shown reaches it as an application palette change.
  kitFollowLook(this, [this] { refresh(); });
}

// Sidebar::refresh() calls this for each built entry whenever its state changes, so an unchanged
// value returns before any redrawing.
void DrawerItem::setActive(bool active) {
  if (fields_.isActive == active) return;
  fields_.isActive = active;
  refresh();
}

void DrawerItem::setRequiresSignIn(bool requiresSignIn) {
  if (fields_.requiresSignIn == requiresSignIn) return;
  fields_.requiresSignIn = requiresSignIn;
  refresh();
}

void DrawerItem::setBadgeCount(int count) {
  if (fields_.badgeCount == count) return;
  fields_.badgeCount = count;
  refresh();
}

// Nothing visible depends on the action, hence no refresh.
void DrawerItem::setOnTap(std::function<void()> onTap) { fields_.onTap = std::move(onTap); }

bool DrawerItem::showsPadlock() const { return fields_.requiresSignIn; }

// The padlock wins over the count: a count of 3 gives "3" for a member, but an empty text while
// sign-in is required. Zero and negative counts give no badge, and large counts are not shortened.
QString DrawerItem::badgeText() const {
  if (fields_.requiresSignIn || fields_.badgeCount < 1) return {};
  return QString::number(fields_.badgeCount);
}

void DrawerItem::refresh() {
  const bool highlighted = isHighlighted();
  const ThemeRoles& roles = kitTheme(this).roles;
  // Vector icons carry their own colours; the pair differs between normal and highlighted.
  icon_->setPixmap(menuIcon(highlighted ? fields_.activeIcon : fields_.icon));

  const QColor text = highlighted ? roles.strongText : roles.menuText;
  // Starts from the label's present palette so that only the text colour changes.
  QPalette palette = title_->palette();
  palette.setColor(QPalette::WindowText, text);
  title_->setPalette(palette);

  padlock_->setVisible(showsPadlock());
  const QString badge = badgeText();
  badge_->setText(badge);
  if (!badge.isEmpty()) {
    // Styled once it shows: a sheet on each of the menu's entries would slow every frame's build.
    const QString sheet = QStringLiteral("QLabel#badge { background: %1; color: %2; border-radius: %3px; }")
                              .arg(colorCss(kitTheme(this).primary()), colorCss(roles.onColour))
                              .arg(kBadgeHeight / 2);
    // Setting a sheet makes Qt restyle the label even when the text is the same, so a mere change
    // of count skips it.
    if (badge_->styleSheet() != sheet) badge_->setStyleSheet(sheet);
  }
  badge_->setVisible(!badge.isEmpty());
  // The labels repaint themselves, but the pill belongs to this widget and needs its own repaint.
  update();
}

void DrawerItem::paintEvent(QPaintEvent*) {
  if (!isHighlighted()) return;  // no fill and a fully transparent outline
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel inward on each side puts the one-pixel outline on pixel centres and inside the
  // widget. A row 40 high gives a box 39 high and a radius of min(200, 19.5) = 19.5.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = std::min<qreal>(kRadius, box.height() / 2);
  QLinearGradient fill(box.topLeft(), box.topRight());
  const ThemeRoles& roles = kitTheme(this).roles;
  fill.setColorAt(0, roles.brandGlowStart);
  fill.setColorAt(1, roles.brandGlowEnd);
  QPainterPath pill;
  pill.addRoundedRect(box, radius, radius);
  painter.fillPath(pill, fill);
  painter.setPen(QPen(roles.brandOutline, 1));
  painter.drawPath(pill);
}

void DrawerItem::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  refresh();
  QWidget::enterEvent(event);
}

void DrawerItem::leaveEvent(QEvent* event) {
  hovered_ = false;
  refresh();
  QWidget::leaveEvent(event);
}

// Accepting the left press makes this widget receive the matching release; other buttons go on to
// the base class.
void DrawerItem::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  event->accept();
}

void DrawerItem::mouseReleaseEvent(QMouseEvent* event) {
  // A tap needs press and release of the left button with the release still inside the row, so
  // dragging off before letting go cancels it.
  const bool tapped = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (!tapped) return QWidget::mouseReleaseEvent(event);
  event->accept();
  // Comes last because the action may navigate and take the sidebar away; no member is touched
  // after it.
  activate();
}

void DrawerItem::activate() {
  // A guest is asked to sign in; the entry's own action is not carried out afterwards.
  if (fields_.requiresSignIn) {
    showAuthModal(this);
    return;
  }
  if (fields_.onTap) fields_.onTap();
}

// refresh() sets a palette on the title label, not on this widget, so handling the event here does
// not trigger it again.
void DrawerItem::changeEvent(QEvent* event) {
  // The title colour follows the look in force.
  if (event->type() == QEvent::PaletteChange) refresh();
  QWidget::changeEvent(event);
}
