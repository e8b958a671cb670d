#include "core/common/widgets/furniture/pill_tab_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "core/common/widgets/furniture/kit_theme.h"

namespace {
constexpr int kTabHeight = 40;
constexpr int kBadgeGap = 6;
constexpr int kTabBadgeHeight = 20;
constexpr int kBadgeSidePadding = 6;
constexpr int kAlertBadgeWidth = 24;
// The track's room around the tabs: 2 at the ends, the rest of its 48 above and below.
constexpr int kTrackInsetX = 2;
constexpr int kTrackInsetY = 4;
constexpr int kUnderlineWidth = 2;

// A count in a small rounded pill; a label so that its number is read like any other text.
class Badge : public QLabel {
 public:
  explicit Badge(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("tabBadge"));
    setAlignment(Qt::AlignCenter);
    setContentsMargins(kBadgeSidePadding, 0, kBadgeSidePadding, 0);
    setFixedHeight(kTabBadgeHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  void setFill(QColor fill) {
    fill_ = fill;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.end();
    QLabel::paintEvent(event);
  }

 private:
  QColor fill_;
};
}  // namespace

// One tab: its label painted in the middle, the badge beside it. It takes no focus: a click
// gives it to the bar, which moves between tabs with the arrow keys.
class PillTabBar::Tab : public QAbstractButton {
 public:
  Tab(PillTabBar* bar, const QString& label) : QAbstractButton(bar), bar_(bar), badge_(new Badge(this)) {
    setObjectName(QStringLiteral("pillTab"));
    setText(label);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kTabHeight);
    badge_->hide();
  }

  Badge* badge() const { return badge_; }
  std::optional<int> count() const { return count_; }

  void setCount(std::optional<int> count) {
    count_ = count;
    badge_->setVisible(count.has_value());
    if (count) badge_->setText(QString::number(*count));
    updateGeometry();
    placeBadge();
  }

  // The width that shows the label and the badge with their side room.
  int naturalWidth() const {
    int width = 2 * bar_->sidePadding_ + fontMetrics().horizontalAdvance(text());
    if (!icon().isNull()) width += kBadgeGap + iconSize().width();
    if (count_) width += kBadgeGap + badgeWidth();
    return width;
  }

  QSize sizeHint() const override { return {naturalWidth(), kTabHeight}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The bar carries the look: the scroll area between them paints nothing of its own.
    const ThemeData& theme = kitTheme(bar_);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = box.height() / 2;
    if (isChecked() && bar_->shape() == Shape::pill) {
      // A faint shadow one pixel below lifts the pill off the track.
      p.setPen(Qt::NoPen);
      p.setBrush(kitWithAlpha(theme.roles.shadowTint, 20));
      p.drawRoundedRect(box.translated(0, 1), radius, radius);
      p.setBrush(bar_->accent_ ? theme.primary() : theme.surface());
      p.drawRoundedRect(box, radius, radius);
    }
    if (isChecked() && bar_->shape() == Shape::underline) {
      // The brand red of the label: the seed sinks into the dark look's page.
      p.setPen(Qt::NoPen);
      p.setBrush(theme.brand());
      p.drawRoundedRect(QRectF(0, height() - kUnderlineWidth, width(), kUnderlineWidth), 1, 1);
    }
    if (isChecked() && bar_->keyboardFocus_ && bar_->hasFocus()) {
      p.setPen(QPen(theme.primary(), 2));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }
    // The label and the badge sit together in the middle when the tab is wider than they need.
    const int used = naturalWidth() - 2 * bar_->sidePadding_;
    const int left = (width() - used) / 2;
    const int textWidth = fontMetrics().horizontalAdvance(text());
    p.setPen(palette().color(QPalette::ButtonText));
    p.setFont(font());
    p.drawText(QRect(left, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (!icon().isNull()) {
      // An icon after the label, in the label's colour.
      QPixmap glyph = icon().pixmap(iconSize(), devicePixelRatioF());
      {
        QPainter tint(&glyph);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(glyph.rect(), palette().color(QPalette::ButtonText));
      }
      p.drawPixmap(QPointF(left + textWidth + kBadgeGap, (height() - iconSize().height()) / 2.0), glyph);
    }
  }

  void resizeEvent(QResizeEvent* event) override {
    QAbstractButton::resizeEvent(event);
    placeBadge();
  }

  void changeEvent(QEvent* event) override {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
      updateGeometry();
      placeBadge();
    }
  }

 private:
  int badgeWidth() const {
    const int text = badge_->fontMetrics().horizontalAdvance(badge_->text());
    return std::max(bar_->alertBadges_ ? kAlertBadgeWidth : kTabBadgeHeight, text + 2 * kBadgeSidePadding);
  }

  void placeBadge() {
    if (!count_) return;
    const int used = naturalWidth() - 2 * bar_->sidePadding_;
    const int left = (width() - used) / 2 + fontMetrics().horizontalAdvance(text()) + kBadgeGap;
    badge_->setGeometry(left, (height() - kTabBadgeHeight) / 2, badgeWidth(), kTabBadgeHeight);
  }

  PillTabBar* bar_;
  Badge* badge_;
  std::optional<int> count_;
};

PillTabBar::PillTabBar(Shape shape, QWidget* parent)
    : QWidget(parent), shape_(shape), scroll_(new QScrollArea(this)), strip_(new QWidget), row_(new QHBoxLayout) {
  setObjectName(QStringLiteral("PillTabBar"));
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  strip_->setObjectName(QStringLiteral("pillTabStrip"));
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
  strip_->setLayout(row_);

  // The track stays put while the tabs scroll over it, so the area itself paints nothing and
  // shows no bars: the wheel, the arrow keys and choosing a tab move it.
  scroll_->setObjectName(QStringLiteral("pillTabScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setWidget(strip_);
  strip_->setAutoFillBackground(false);
  scroll_->viewport()->installEventFilter(this);

  auto* outer = new QHBoxLayout(this);
  if (shape_ == Shape::pill)
    outer->setContentsMargins(kTrackInsetX, kTrackInsetY, kTrackInsetX, kTrackInsetY);
  else
    outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);
  setFixedHeight(kTabHeight + (shape_ == Shape::pill ? 2 * kTrackInsetY : 0));
  // A look switched while the bar is shown recolours the chosen tab's label too.
  kitFollowLook(this, [this] { restyle(); });
}

int PillTabBar::addTab(const QString& label) {
  auto* tab = new Tab(this, label);
  const int index = count();
  tabs_.push_back(tab);
  row_->insertWidget(index, tab);
  connect(tab, &QAbstractButton::clicked, this, [this, tab] {
    const auto at = std::find(tabs_.begin(), tabs_.end(), tab);
    if (at != tabs_.end()) setCurrentIndex(int(at - tabs_.begin()));
    // A click on the chosen tab must not untick it.
    tab->setChecked(tab == tabs_[size_t(current_)]);
  });
  restyle();
  if (current_ < 0) setCurrentIndex(index);
  return index;
}

QString PillTabBar::tabText(int index) const {
  return index >= 0 && index < count() ? tabs_[size_t(index)]->text() : QString();
}

void PillTabBar::setCurrentIndex(int index) {
  if (index < 0 || index >= count() || index == current_) return;
  current_ = index;
  for (int i = 0; i < count(); ++i) tabs_[size_t(i)]->setChecked(i == current_);
  restyle();
  revealCurrent();
  emit currentChanged(current_);
}

void PillTabBar::setTabCount(int index, std::optional<int> count) {
  if (index < 0 || index >= this->count()) return;
  tabs_[size_t(index)]->setCount(count);
  relayoutTabs();
}

std::optional<int> PillTabBar::tabCount(int index) const {
  return index >= 0 && index < count() ? tabs_[size_t(index)]->count() : std::nullopt;
}

void PillTabBar::setTabSidePadding(int padding) {
  sidePadding_ = std::max(0, padding);
  for (Tab* tab : tabs_) tab->updateGeometry();
  relayoutTabs();
}

void PillTabBar::setExpanding(bool expanding) {
  expanding_ = expanding;
  relayoutTabs();
}

QAbstractButton* PillTabBar::tabButton(int index) const {
  return index >= 0 && index < count() ? tabs_[size_t(index)] : nullptr;
}

QLabel* PillTabBar::tabBadge(int index) const {
  return index >= 0 && index < count() ? tabs_[size_t(index)]->badge() : nullptr;
}

QSize PillTabBar::sizeHint() const {
  int width = 0;
  for (const Tab* tab : tabs_) width += tab->minimumWidth();
  const QMargins m = layout()->contentsMargins();
  return {width + m.left() + m.right(), height()};
}

QSize PillTabBar::minimumSizeHint() const {
  // Narrower than its tabs, the bar scrolls; it keeps room for about one tab.
  const QMargins m = layout()->contentsMargins();
  return {std::min(sizeHint().width(), 120 + m.left() + m.right()), height()};
}

void PillTabBar::relayoutTabs() {
  // Expanding tabs get the width of the widest so that the row's spare room, shared out by
  // equal stretches, leaves them all the same width.
  int widest = 0;
  for (const Tab* tab : tabs_) widest = std::max(widest, tab->naturalWidth());
  for (int i = 0; i < count(); ++i) {
    Tab* tab = tabs_[size_t(i)];
    tab->setMinimumWidth(expanding_ ? widest : tab->naturalWidth());
    row_->setStretch(i, expanding_ ? 1 : 0);
  }
  // Without expanding, the tabs keep to the left and the rest of the row stays empty.
  if (!expanding_ && row_->count() == count()) row_->addStretch(1);
  if (expanding_ && row_->count() > count()) delete row_->takeAt(row_->count() - 1);
  updateGeometry();
}

void PillTabBar::setAccent(bool accent) {
  if (accent_ == accent) return;
  accent_ = accent;
  restyle();
}

void PillTabBar::setAlertBadges(bool alert) {
  if (alertBadges_ == alert) return;
  alertBadges_ = alert;
  restyle();
}

void PillTabBar::restyle() {
  const ThemeData& theme = kitTheme(this);
  for (int i = 0; i < count(); ++i) {
    Tab* tab = tabs_[size_t(i)];
    const bool chosen = i == current_;
    QPalette look = tab->palette();
    QColor ink = theme.roles.mutedText;
    if (chosen) ink = shape_ == Shape::pill ? (accent_ ? theme.onPrimary() : theme.roles.strongText) : theme.brand();
    look.setColor(QPalette::ButtonText, ink);
    tab->setPalette(look);
    tab->setFont(theme.bodyMedium().font);
    Badge* badge = static_cast<Badge*>(tab->badge());
    QPalette badgeLook = badge->palette();
    badgeLook.setColor(QPalette::WindowText, alertBadges_ ? theme.onPrimary() : theme.roles.tabCountText);
    badge->setPalette(badgeLook);
    QFont badgeFont = theme.bodySmall().font;
    if (alertBadges_) badgeFont.setWeight(QFont::DemiBold);
    badge->setFont(badgeFont);
    badge->setFill(alertBadges_ ? theme.primary() : theme.roles.tabCountFill);
    // The application's style sheet colours labels over their palette: the white number says so.
    badge->setStyleSheet(alertBadges_ ? QStringLiteral("color: %1;").arg(kitCss(theme.onPrimary())) : QString());
    tab->update();
  }
  // A change of the tabs' fonts changes their widths.
  relayoutTabs();
  update();
}

void PillTabBar::revealCurrent() {
  if (current_ < 0) return;
  scroll_->ensureWidgetVisible(tabs_[size_t(current_)], 24, 0);
}

void PillTabBar::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  if (shape_ == Shape::pill) {
    const QRectF track = rect();
    const qreal radius = std::min<qreal>(200, track.height() / 2);
    p.setBrush(theme.roles.tabTrack);
    p.drawRoundedRect(track, radius, radius);
  } else {
    // The rule the underline of the chosen tab sits on.
    p.setBrush(theme.divider());
    p.drawRect(QRectF(0, height() - 1, width(), 1));
  }
}

void PillTabBar::keyPressEvent(QKeyEvent* event) {
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
    const bool forward = (event->key() == Qt::Key_Right) != rightToLeft;
    setCurrentIndex(current_ + (forward ? 1 : -1));
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
    setCurrentIndex(event->key() == Qt::Key_Home ? 0 : count() - 1);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PillTabBar::focusInEvent(QFocusEvent* event) {
  keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  QWidget::focusInEvent(event);
  for (Tab* tab : tabs_) tab->update();
}

void PillTabBar::focusOutEvent(QFocusEvent* event) {
  keyboardFocus_ = false;
  QWidget::focusOutEvent(event);
  for (Tab* tab : tabs_) tab->update();
}

bool PillTabBar::eventFilter(QObject* watched, QEvent* event) {
  // A plain mouse wheel turns vertically; the tabs only move sideways.
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint delta = wheel->angleDelta();
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    QScrollBar* bar = scroll_->horizontalScrollBar();
    if (bar->maximum() == bar->minimum()) return false;
    bar->setValue(bar->value() - step / 2);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void PillTabBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::ParentChange)
    restyle();
}
