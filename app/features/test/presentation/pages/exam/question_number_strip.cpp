#include "features/test/presentation/pages/exam/question_number_strip.h"

#include <QHBoxLayout>
#include <QScrollBar>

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
  row_->setAutoFillBackground(false);
  layout_ = new QHBoxLayout(row_);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->setSizeConstraint(QLayout::SetFixedSize);
  setWidget(row_);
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
}
