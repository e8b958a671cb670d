#include "core/common/widgets/snack_bar.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"

namespace {
constexpr int kBarRadius = 8;
// The bar on screen; cleared when it goes.
QPointer<SnackBar> current_;
constexpr int kFollowMs = 200;
// The space kept between the bar and a control it rises above.
constexpr int kControlGap = 8;

// What a student taps or types into: Qt's controls and the kit's own, which point with a hand.
bool isControl(const QWidget* w) {
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
      qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
    return true;
  if (const auto* edit = qobject_cast<const QTextEdit*>(w)) return !edit->isReadOnly();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w)) return !edit->isReadOnly();
  return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

// Inside a scroll area that scrolls: the student can bring it out from under the bar.
bool scrollsAway(const QWidget* w, const QWidget* host) {
  for (const QWidget* a = w->parentWidget(); a && a != host; a = a->parentWidget()) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(a);
    if (area && (area->verticalScrollBar()->maximum() > 0 || area->horizontalScrollBar()->maximum() > 0)) return true;
  }
  return false;
}

// The part of `w` the student sees, in the host's coordinates: cut by each widget it sits in (a
// scroll area's viewport shows only what is scrolled into it).
QRect shownRect(const QWidget* w, const QWidget* host) {
  QRect rect(w->mapTo(host, QPoint(0, 0)), w->size());
  for (const QWidget* a = w->parentWidget(); a && a != host; a = a->parentWidget())
    rect &= QRect(a->mapTo(host, QPoint(0, 0)), a->size());
  return rect & host->rect();
}

// The host's enabled controls that the student sees, in its coordinates (the part in view), and
// among them those the student cannot scroll away from under the bar; none that something else
// (a sheet's scrim, a page on top) already covers.
struct ControlsInView {
  QList<QRect> all;
  QList<QRect> fixed;
};

ControlsInView controlsInView(const QWidget* host, const SnackBar* bar) {
  ControlsInView controls;
  const auto widgets = host->findChildren<QWidget*>();
  for (const QWidget* w : widgets) {
    if (w == bar || bar->isAncestorOf(w) || w->isWindow() || !w->isVisible() || !w->isEnabled() || !isControl(w))
      continue;
    const QRect rect = shownRect(w, host);
    if (rect.isEmpty()) continue;
    const QWidget* hit = host->childAt(rect.center());
    if (!hit) continue;
    if (!(hit == w || w->isAncestorOf(hit) || hit->isAncestorOf(w) || hit == bar || bar->isAncestorOf(hit))) continue;
    controls.all.push_back(rect);
    if (!scrollsAway(w, host)) controls.fixed.push_back(rect);
  }
  return controls;
}

// A bar that only grazes a control's side (a column of menu entries beside the page) leaves its
// middle in view and tappable: only a bar that reaches further in than the gap is in its way.
// Otherwise such a column blocks every place up the lower half, and the bar falls back onto the
// page's bottom button.
std::optional<QRect> controlInTheWay(const QRect& place, const QList<QRect>& controls) {
  for (const QRect& control : controls)
    if (control.adjusted(kControlGap, 0, -kControlGap, 0).intersects(place)) return control;
  return std::nullopt;
}

// The top of the bar that covers none of `controls`: its place at the bottom, else up past each
// control in the way while it stays below `highest`, else at the top of the host; none when
// neither is free.
std::optional<int> freeTop(const QRect& bottomPlace, int highest, const QList<QRect>& controls) {
  QRect place = bottomPlace;
  while (const std::optional<QRect> control = controlInTheWay(place, controls)) {
    place.moveBottom(control->top() - kControlGap - 1);
    if (place.top() < highest) break;
  }
  if (place.top() >= highest) return place.top();
  const QRect atTop = bottomPlace.translated(0, SnackBar::kBottomMargin - bottomPlace.y());
  if (!controlInTheWay(atTop, controls)) return atTop.y();
  return std::nullopt;
}

// The top of the bar, given where it sits at the bottom of a host that tall: up past each control in
// the way while it stays in the lower half, else at the top when that is free. First clear of every
// control the student sees, scrolling or not (a tile, a sheet's button, a composer in a page that
// scrolls); when that finds no place, clear of the controls that stay put; else where it always sat.
int clearTop(const QRect& bottomPlace, int hostHeight, const ControlsInView& controls) {
  if (const std::optional<int> top = freeTop(bottomPlace, hostHeight / 2, controls.all)) return *top;
  if (const std::optional<int> top = freeTop(bottomPlace, hostHeight / 2, controls.fixed)) return *top;
  return bottomPlace.y();
}
}  // namespace

SnackBar* SnackBar::open(QWidget* context, const QString& message, MessageType type, int durationSeconds) {
  OverlayHost* host = OverlayHost::of(context);
  return host ? host->showSnackBar(message, type, durationSeconds) : nullptr;
}

SnackBar* SnackBar::present(QWidget* window, const QString& message, MessageType type, int durationSeconds) {
  if (current_) current_->dismiss();
  auto* bar = new SnackBar(window, message, type, durationSeconds);
  current_ = bar;
  bar->show();
  bar->raise();
  return bar;
}

SnackBar* SnackBar::current() { return current_.data(); }

int SnackBar::widthFor(int windowWidth) {
  return windowWidth >= kNarrowWindow ? kWideWidth : std::max(0, windowWidth - kNarrowInset);
}

QColor SnackBar::colorFor(MessageType type, bool dark) {
  // Error and information keep their colours; the plain box is lifted off the dark look's page.
  const ThemeRoles& roles = AppTheme::roles(dark);
  switch (type) {
    case MessageType::error: return roles.snackError;
    case MessageType::info: return roles.snackInfo;
    case MessageType::success: break;
  }
  return roles.snackBackground;
}

SnackBar::SnackBar(QWidget* host, const QString& message, MessageType type, int durationSeconds)
    : QWidget(host), type_(type) {
  setObjectName(QStringLiteral("snackBar"));
  setAttribute(Qt::WA_StyledBackground, false);

  label_ = new QLabel(message, this);
  // Messages often carry the service's or a member's text: shown as written, never as markup.
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  QFont font = label_->font();
  font.setPixelSize(14);
  font.setWeight(QFont::Medium);
  label_->setFont(font);
  QPalette textPalette = label_->palette();
  textPalette.setColor(QPalette::WindowText, kitTheme(this).roles.onColour);
  label_->setPalette(textPalette);

  action_ = new QPushButton(QStringLiteral("Dismiss"), this);
  action_->setFlat(true);
  action_->setCursor(Qt::PointingHandCursor);
  action_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; "
                                        "padding: 4px 8px; font-weight: 500; }")
                             .arg(kitCss(kitTheme(this).roles.onColour)));
  connect(action_, &QPushButton::clicked, this, &SnackBar::dismiss);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 8, 8, 8);
  layout->setSpacing(8);
  layout->addWidget(label_, 1);
  layout->addWidget(action_, 0, Qt::AlignVCenter);

  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &SnackBar::dismiss);
  timer_->start(std::max(0, durationSeconds) * 1000);

  // Placed again while it shows: the page under it may change (a page pushed, a sheet opened).
  auto* follow = new QTimer(this);
  follow->setInterval(kFollowMs);
  connect(follow, &QTimer::timeout, this, [this] {
    if (!dragStartX_ && !dismissed_) place();
  });
  follow->start();

  host->installEventFilter(this);
  place();
}

QString SnackBar::message() const { return label_->text(); }

void SnackBar::dismiss() {
  if (dismissed_) return;
  dismissed_ = true;
  timer_->stop();
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  hide();
  if (current_ == this) current_ = nullptr;
  emit dismissed();
  deleteLater();
}

void SnackBar::place(int offset) {
  QWidget* host = parentWidget();
  if (!host) return;
  const int width = widthFor(host->width());
  const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
  // Bottom centre, but never over a control that stays where it is (a page's bottom action bar,
  // a composer): the student must be able to tap what the message reports on.
  const QRect bottom((host->width() - width) / 2, host->height() - kBottomMargin - height, width, height);
  const int top = clearTop(bottom, host->height(), controlsInView(host, this));
  const QRect target = bottom.translated(offset, top - bottom.y());
  if (geometry() != target) setGeometry(target);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place(dragOffset_);
  return QWidget::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), kBarRadius, kBarRadius);
  painter.fillPath(path, colorFor(type_, kitIsDark(this)));
}

// A sideways swipe of more than a third of the bar's width sends it away; a shorter one snaps back.
void SnackBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragStartX_ = qRound(event->globalPosition().x());
  QWidget::mousePressEvent(event);
}

void SnackBar::mouseMoveEvent(QMouseEvent* event) {
  if (dragStartX_) {
    dragOffset_ = qRound(event->globalPosition().x()) - *dragStartX_;
    place(dragOffset_);
  }
  QWidget::mouseMoveEvent(event);
}

void SnackBar::mouseReleaseEvent(QMouseEvent* event) {
  if (dragStartX_) {
    const bool away = std::abs(dragOffset_) > width() / 3;
    dragStartX_.reset();
    dragOffset_ = 0;
    if (away) {
      dismiss();
      return;
    }
    place();
  }
  QWidget::mouseReleaseEvent(event);
}

void showSnackBar(QWidget* context, const QString& message, MessageType type, int durationSeconds) {
  SnackBar::open(context, message, type, durationSeconds);
}
