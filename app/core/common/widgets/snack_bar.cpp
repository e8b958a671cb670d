#include "core/common/widgets/snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"

namespace {
constexpr int kRadius = 8;
// The bar on screen; cleared when it goes.
QPointer<SnackBar> current_;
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
  setGeometry((host->width() - width) / 2 + offset, host->height() - kBottomMargin - height, width, height);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place(dragOffset_);
  return QWidget::eventFilter(watched, event);
}

void SnackBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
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
