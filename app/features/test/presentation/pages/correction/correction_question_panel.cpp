/*
 * Builds the panel's widgets, animates its height and arranges the tiles. setOpen starts the
 * animation, each of its steps stores `height_` and calls place, and place sets the geometry and
 * has layoutTiles arrange the tiles again. The panel stands in no layout of its parent, so the
 * parent has to call place when its own size changes. Mouse events of the tiles and the viewport
 * pass through eventFilter, which tells a drag of the closed row from a tap.
 */
#include "features/test/presentation/pages/correction/correction_question_panel.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "features/test/presentation/widgets/question_card/question_box.h"

namespace {
// The distance from one tile's left edge to the next one's; rows use the same distance.
constexpr int kStep = QuestionBox::kSize + QuestionBox::kGap;
constexpr int kDragDistance = 4;
}  // namespace

CorrectionQuestionPanel::CorrectionQuestionPanel(std::function<void(int)> onTap, std::function<void()> onToggle,
                                                 QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), onToggle_(std::move(onToggle)) {
  setObjectName(QStringLiteral("correctionPanel"));
  auto* column = new QVBoxLayout(this);
  // Tight enough that the closed row keeps a whole 50-pixel tile within the 96-pixel panel.
  column->setContentsMargins(16, 6, 16, 6);
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("correctionQuestionCount"));
  const ThemeRoles& roles = kitTheme(this).roles;
  count_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 2px 10px;")
                            .arg(roles.greyChip.name(), roles.ink.name()));
  top->addWidget(count_);
  top->addStretch(1);
  auto* arrow = new RoundIconButton(KitGlyph::chevron, 28, this);
  arrow->setObjectName(QStringLiteral("correctionPanelArrow"));
  connect(arrow, &QPushButton::clicked, this, [this] {
    if (onToggle_) onToggle_();
  });
  arrow_ = arrow;
  top->addWidget(arrow);
  column->addLayout(top);

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // layoutTiles sizes the tile area itself, and the scroll range follows from that size; a
  // resizable area would be stretched to the viewport instead.
  scroll_->setWidgetResizable(false);
  // Not a "background: transparent" sheet: that turns the row's window colour black, and the tiles,
  // which read the look from it, would draw themselves as in the dark theme.
  scroll_->viewport()->setAutoFillBackground(false);
  tileArea_ = new QWidget;
  scroll_->setWidget(tileArea_);
  // setWidget turns the area's own fill on; the tiles stand on the panel.
  tileArea_->setAutoFillBackground(false);
  // Catches drags that start beside the tiles; each tile gets the same filter in setTiles, since a
  // press on a tile goes to the tile first.
  scroll_->viewport()->installEventFilter(this);
  column->addWidget(scroll_, 1);

  animation_ = new QVariantAnimation(this);
  animation_->setDuration(kAnimationMs);
  animation_->setEasingCurve(QEasingCurve::InOutCubic);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    height_ = value.toInt();
    place();
  });
  // Comes last because setOpen uses the arrow, the scroll area and the animation. It gives the
  // closed look its arrow direction and scroll bar policies; the height runs from 96 to 96.
  setOpen(false);
}

// Tiles are added and removed at the end only, so a tile that stays keeps its number and the index
// its tap reports. Going from 40 to 25 deletes tiles 40 down to 26.
void CorrectionQuestionPanel::setTiles(int count, int currentIndex, qint64 total) {
  count_->setText(QString::number(total) + QStringLiteral(" Questions"));
  while (tiles_.size() > count) delete tiles_.takeLast();
  while (tiles_.size() < count) {
    const int index = int(tiles_.size());
    auto* tile = new QuestionBox(
        [this, index] {
          if (onTap_) onTap_(index);
        },
        QString::number(index + 1), true, false, true, tileArea_);
    tile->setObjectName(QStringLiteral("correctionTile%1").arg(index + 1));
    tile->installEventFilter(this);
    tile->setCursor(Qt::OpenHandCursor);
    tile->show();
    tiles_.append(tile);
  }
  // Every tile is outlined; the current one is filled.
  for (int i = 0; i < tiles_.size(); ++i) tiles_[i]->setMarks(true, i == currentIndex);
  layoutTiles();
}

void CorrectionQuestionPanel::setOpen(bool open) {
  open_ = open;
  // Down while open (it closes the panel), up while closed.
  static_cast<RoundIconButton*>(arrow_)->setGlyphRotation(open ? 90 : -90);
  // The closed row is dragged (or wheeled) sideways; a scroll bar there would cover its tiles.
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(open ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  animation_->stop();
  // Starts from the current height, not from a fixed end, so a toggle halfway turns round without
  // a jump: closing at 300 runs from 300 to 96.
  animation_->setStartValue(height_);
  animation_->setEndValue(targetHeight());
  animation_->start();
  // The tiles wrap by `open_`, which has already changed, so they are rearranged now rather than
  // at the first animation step.
  layoutTiles();
}

// A parent 800 high gives 560 when open; one 100 high would give 70, so the closed height of 96 is
// taken instead.
int CorrectionQuestionPanel::targetHeight() const {
  const int parentHeight = parentWidget() ? parentWidget()->height() : kClosedHeight;
  return open_ ? std::max(kClosedHeight, parentHeight * 7 / 10) : kClosedHeight;
}

void CorrectionQuestionPanel::place() {
  QWidget* host = parentWidget();
  if (!host) return;
  // Keeps the panel no taller than its host. Closed in a host 800 high, its top stands at 800 - 96
  // - 16 = 688.
  const int h = std::min(height_, host->height());
  setGeometry(kMargin, host->height() - h - kMargin, host->width() - 2 * kMargin, h);
  raise();
  layoutTiles();
}

void CorrectionQuestionPanel::layoutTiles() {
  const int available = std::max(kStep, scroll_->viewport()->width());
  // Closed, all tiles count as one row, whatever the width. Open, the row holds as many whole
  // steps as fit, and at least one.
  const int perRow = open_ ? std::max(1, available / kStep) : std::max<int>(1, tiles_.size());
  for (int i = 0; i < tiles_.size(); ++i) tiles_[i]->move((i % perRow) * kStep, (i / perRow) * kStep);
  // Rounds up: 10 tiles at 4 per row make (10 + 3) / 4 = 3 rows, and tile index 9 lands in column
  // 1 of row 2, both counted from 0.
  const int rows = tiles_.isEmpty() ? 0 : (int(tiles_.size()) + perRow - 1) / perRow;
  tileArea_->resize(std::max(1, std::min<int>(perRow, tiles_.size())) * kStep, std::max(1, rows) * kStep);
}

bool CorrectionQuestionPanel::eventFilter(QObject* watched, QEvent* event) {
  // The closed row is dragged sideways with the mouse as well; a drag ends without a tap.
  if (open_) return QWidget::eventFilter(watched, event);
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse) return QWidget::eventFilter(watched, event);
  QScrollBar* bar = scroll_->horizontalScrollBar();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() == Qt::LeftButton) {
        pressed_ = true;
        dragged_ = false;
        pressAt_ = mouse->globalPosition().toPoint();
        pressScroll_ = bar->value();
      }
      break;
    case QEvent::MouseMove:
      if (pressed_) {
        const int dx = mouse->globalPosition().toPoint().x() - pressAt_.x();
        // A shift of 4 pixels is still a tap, 5 is a drag. Once set, the flag holds until the
        // release, even if the pointer comes back to where it started.
        if (std::abs(dx) > kDragDistance) dragged_ = true;
        if (dragged_) {
          // The row follows the pointer: pressed at scroll value 100 and moved 30 to the left,
          // `dx` is -30 and the bar goes to 130.
          bar->setValue(pressScroll_ - dx);
          return true;
        }
      }
      break;
    case QEvent::MouseButtonRelease:
      if (pressed_) {
        pressed_ = false;
        if (dragged_) {
          dragged_ = false;
          // The watched widget never receives this release, which keeps the drag from counting as
          // a tap. After a short press the release passes on as usual.
          return true;
        }
      }
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

void CorrectionQuestionPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(kitTheme(this).roles.hairline);
  painter.setBrush(kitTheme(this).card());
  // The one-pixel pen is centred on the outline, so half a pixel of inset keeps the border inside
  // the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}
