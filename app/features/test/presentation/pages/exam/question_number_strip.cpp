#include "features/test/presentation/pages/exam/question_number_strip.h"

#include <cstdlib>

#include <QHBoxLayout>
#include <QPoint>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/common/widgets/lists/drag_scroll.h"
#include "features/test/presentation/widgets/question_card/question_box.h"

QuestionNumberStrip::QuestionNumberStrip(std::function<void(int)> onTap, QWidget* parent)
    : QScrollArea(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("questionNumberStrip"));
  setFrameShape(QFrame::NoFrame);
  setFixedHeight(QuestionBox::kSize);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::NoFocus);
  setWidgetResizable(false);
  row_ = new QWidget;
  layout_ = new QHBoxLayout(row_);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->setSizeConstraint(QLayout::SetFixedSize);
  setWidget(row_);
  // The panel beneath shows through: setWidget turns the row's own fill on, which in the dark
  // look would lay a band of the window's colour under the tiles.
  row_->setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  drag_ = new DragScroll(this);
}

void QuestionNumberStrip::setTiles(const QList<bool>& answered, int currentIndex) {
  if (tiles_.size() != answered.size()) {
    qDeleteAll(tiles_);
    tiles_.clear();
    for (int i = 0; i < answered.size(); ++i) {
      auto* tile = new QuestionBox([this, i] { onTap_(i); }, QString::number(i + 1), false, false, false, row_);
      drag_->watch(tile);
      layout_->addWidget(tile);
      tiles_.append(tile);
    }
    horizontalScrollBar()->setValue(0);
  }
  for (int i = 0; i < tiles_.size(); ++i) tiles_[i]->setMarks(i == currentIndex, answered[i]);
  // The current tile is never left beyond the strip's edge, however narrow the window.
  if (currentIndex >= 0 && currentIndex < tiles_.size()) {
    row_->adjustSize();
    ensureWidgetVisible(tiles_[currentIndex], 0, 0);
  }
}

void QuestionNumberStrip::wheelEvent(QWheelEvent* event) {
  const QPoint pixels = event->pixelDelta();
  const QPoint angle = event->angleDelta();
  // A notch (120) moves one tile; a touchpad's pixels move as far as the fingers did.
  int step = 0;
  if (!pixels.isNull()) {
    step = std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y();
  } else {
    const int notches = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    step = notches * QuestionBox::kSize / 120;
  }
  QScrollBar* bar = horizontalScrollBar();
  const int before = bar->value();
  bar->setValue(before - step);
  // At either end the wheel goes on to the page around the strip.
  if (bar->value() == before) {
    event->ignore();
    return;
  }
  event->accept();
}
