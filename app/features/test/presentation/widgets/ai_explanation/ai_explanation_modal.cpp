/*
 * Builds the sheet that types out an explanation under a draggable header, and sizes it as a share
 * of its window's height. The share, extent_, is the single source of the height: sizeHint
 * multiplies it by the available height, and setExtent changes it and asks for a new layout.
 * Header drags reach setExtent through the event filter, while resizing only changes the side
 * margins. Closing goes through the overlay host when there is one.
 */
#include "features/test/presentation/widgets/ai_explanation/ai_explanation_modal.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/message_info_box.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "features/test/presentation/widgets/academic_text/typewriter_academic_text_display.h"
#include "features/test/presentation/widgets/ai_explanation/ai_button.h"

namespace {

constexpr int kCornerRadius = 20;

}  // namespace

AiExplanationModal::AiExplanationModal(QString explanation, QWidget* parent)
    : QWidget(parent), explanation_(std::move(explanation)) {
  setObjectName(QStringLiteral("AiExplanationModal"));
  const ThemeData& theme = kitTheme(this);

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 8, 0, 0);
  auto* column = new QWidget(this);
  outer->addWidget(column);

  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  header_ = new QWidget(column);
  header_->setObjectName(QStringLiteral("aiSheetHeader"));
  header_->setCursor(Qt::SizeVerCursor);
  // The header is a plain child widget, so its mouse events reach this class only through
  // eventFilter.
  header_->installEventFilter(this);
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(16, 8, 16, 8);
  headerRow->setSpacing(0);
  auto* close = new Close([this] { dismiss(); }, header_);
  close->setObjectName(QStringLiteral("closeAiSheet"));
  close->setFixedSize(34, 34);
  headerRow->addWidget(close);
  headerRow->addSpacing(12);
  auto* icon = new QLabel(header_);
  icon->setPixmap(sparkleIcon(theme.onSurface()).pixmap(20, 20));
  headerRow->addWidget(icon);
  headerRow->addSpacing(8);
  auto* title = new QLabel(kTitle, header_);
  title->setObjectName(QStringLiteral("aiSheetTitle"));
  QFont titleFont = title->font();
  titleFont.setPixelSize(16);
  titleFont.setWeight(QFont::Medium);
  title->setFont(titleFont);
  headerRow->addWidget(title);
  headerRow->addStretch();
  layout->addWidget(header_);

  auto* divider = new QFrame(column);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(kitCss(theme.divider())));
  layout->addWidget(divider);

  layout->addWidget(new MessageInfoBox(kDisclaimer, std::nullopt, column));
  // At one millisecond a character, each 16 ms frame reveals about 16 characters, so a text of
  // 1600 takes roughly 1.6 seconds. The callback only logs.
  typewriter_ = new TypewriterAcademicTextDisplay(
      explanation_, std::chrono::milliseconds(1), true, [] { qDebug() << "Animation complete!"; }, column);
  typewriter_->setContentsMargins(16, 0, 16, 16);
  // The stretch gives the text all the height the header, divider and disclaimer leave; it scrolls
  // inside that space.
  layout->addWidget(typewriter_, 1);
}

int AiExplanationModal::availableHeight() const {
  // Before the sheet holds it, the view is its own window: assume the main window's first height (720).
  return window() != this ? window()->height() : 720;
}

// With the initial extent of 0.7, a window 800 high gives 560, and the assumed 720 gives 504.
QSize AiExplanationModal::sizeHint() const { return {kContentWidth, qRound(availableHeight() * extent_)}; }

// Clamping comes before the comparison, so dragging on past a limit changes nothing and triggers
// no further layout.
void AiExplanationModal::setExtent(qreal extent) {
  extent = std::clamp(extent, kMinSize, kMaxSize);
  if (qFuzzyCompare(extent, extent_)) return;
  extent_ = extent;
  // The sheet places its panel anew from this view's size hint.
  updateGeometry();
}

void AiExplanationModal::resizeEvent(QResizeEvent* event) {
  // The content keeps to a centred column however wide the window is.
  const int side = std::max(0, (width() - kContentWidth) / 2);
  // A width of 1000 leaves 200 on each side; at 600 or less the side margins are 0 and the content
  // shrinks with the window.
  layout()->setContentsMargins(side, 8, side, 0);
  QWidget::resizeEvent(event);
}

void AiExplanationModal::dismiss() {
  // The host gets the first chance to close the sheet; plain close() is the fallback when no host
  // is found or the host reports that it did not close this view.
  if (OverlayHost* host = OverlayHost::of(this); host && host->close(this)) return;
  close();
}

bool AiExplanationModal::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        dragFromY_ = qRound(static_cast<QMouseEvent*>(event)->globalPosition().y());
        // The extent at the press is kept so that each move is measured from there, not from the
        // last move, and rounding does not add up.
        dragFromExtent_ = extent_;
        return true;
      case QEvent::MouseMove:
        if (dragFromY_ >= 0 && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
          const int dy = qRound(static_cast<QMouseEvent*>(event)->globalPosition().y()) - dragFromY_;
          // Screen y grows downwards, so moving up enlarges the sheet: 80 pixels up in a window
          // 800 high takes 0.7 to 0.8.
          setExtent(dragFromExtent_ - qreal(dy) / availableHeight());
        }
        return true;
      case QEvent::MouseButtonRelease: dragFromY_ = -1; return true;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AiExplanationModal::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  const QRectF r = rect();
  // The shape reaches one corner radius below the widget, where its lower rounding is clipped
  // away; only the top corners look round.
  shape.addRoundedRect(r.adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
  painter.fillPath(shape, kitTheme(this).card());
}
