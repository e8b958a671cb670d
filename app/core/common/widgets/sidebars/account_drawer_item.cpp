#include "core/common/widgets/sidebars/account_drawer_item.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/sidebars/menu_icon.h"

AccountDrawerItem::AccountDrawerItem(QString icon, QString title, std::function<void()> onTap, bool isActive,
                                     QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), title_(std::move(title)), onTap_(std::move(onTap)), active_(isActive) {
  setObjectName(QStringLiteral("accountDrawerItem"));
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // A student without a mouse reaches every account entry: Tab stops here, Space or Enter taps.
  tapsOnKeys(this, [this] {
    if (onTap_) onTap_();
  });
  iconLabel_ = new QLabel(this);
  titleLabel_ = new QLabel(title_, this);
  QFont font = titleLabel_->font();
  font.setPixelSize(14);
  font.setWeight(QFont::Medium);
  titleLabel_->setFont(font);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16 + kBarWidth, 12);
  row->setSpacing(12);
  row->addWidget(iconLabel_);
  row->addWidget(titleLabel_, 1);
  // A look switched while the item is shown reaches it as an application palette change.
  kitFollowLook(this, [this] { refresh(); });
}

void AccountDrawerItem::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  refresh();
}

QColor AccountDrawerItem::titleColor() const {
  const ThemeData& theme = kitTheme(this);
  return isHighlighted() ? kitReadableOn(theme.primary(), theme.roles.activeRowFill) : theme.roles.menuText;
}

void AccountDrawerItem::refresh() {
  // Vector icons take the item's tint; asset images keep their own colours.
  if (isInlineSvg(icon_)) {
    const ThemeData& theme = kitTheme(this);
    const QColor tint =
        isHighlighted() ? kitReadableOn(theme.primary(), theme.roles.activeRowFill) : theme.roles.menuIcon;
    iconLabel_->setPixmap(menuIcon(icon_, svgColor(tint)));
  } else {
    iconLabel_->setPixmap(menuIcon(icon_));
  }
  QPalette palette = titleLabel_->palette();
  palette.setColor(QPalette::WindowText, titleColor());
  titleLabel_->setPalette(palette);
  update();
}

void AccountDrawerItem::paintEvent(QPaintEvent*) {
  if (!isHighlighted()) return;  // no background; the bar is transparent
  QPainter painter(this);
  const ThemeData& theme = kitTheme(this);
  painter.fillRect(rect(), theme.roles.activeRowFill);
  painter.fillRect(QRect(width() - kBarWidth, 0, kBarWidth, height()), theme.primary());
}

bool AccountDrawerItem::event(QEvent* event) {
  switch (event->type()) {
    // The pointer moving over the entry marks it. An entry shown under a pointer at rest (a panel
    // left open on a page the student comes back to, where an entry on the page above was tapped)
    // is told it was entered, and is told of no leaving once the pointer moves on: it is not marked
    // until the pointer moves over it.
    case QEvent::HoverMove: setHovered(true); break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
    case QEvent::Hide: setHovered(false); break;
    default: break;
  }
  return QWidget::event(event);
}

void AccountDrawerItem::setHovered(bool hovered) {
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  refresh();
}

void AccountDrawerItem::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  event->accept();
}

void AccountDrawerItem::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (!tapped) return QWidget::mouseReleaseEvent(event);
  event->accept();
  if (onTap_) onTap_();
}

void AccountDrawerItem::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) refresh();
  QWidget::changeEvent(event);
}
