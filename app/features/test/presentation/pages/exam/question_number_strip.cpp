#include "features/test/presentation/pages/exam/question_number_strip.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>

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
  viewport()->setCursor(Qt::OpenHandCursor);
  viewport()->installEventFilter(this);
}

void QuestionNumberStrip::setTiles(const QList<bool>& answered, int currentIndex) {
  if (tiles_.size() != answered.size()) {
    qDeleteAll(tiles_);
    tiles_.clear();
    for (int i = 0; i < answered.size(); ++i) {
      auto* tile = new QuestionBox([this, i] { onTap_(i); }, QString::number(i + 1), false, false, false, row_);
      tile->setCursor(Qt::OpenHandCursor);
      tile->installEventFilter(this);
      layout_->addWidget(tile);
      tiles_.append(tile);
    }
    horizontalScrollBar()->setValue(0);
  }
  for (int i = 0; i < tiles_.size(); ++i) tiles_[i]->setMarks(i == currentIndex, answered[i]);
}

bool QuestionNumberStrip::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      pressed_ = true;
      dragged_ = false;
      pressAt_ = mouse->globalPosition().toPoint();
      pressScroll_ = horizontalScrollBar()->value();
      viewport()->setCursor(Qt::ClosedHandCursor);
      break;
    }
    case QEvent::MouseMove: {
      if (!pressed_) break;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int dx = mouse->globalPosition().toPoint().x() - pressAt_.x();
      if (qAbs(dx) >= QApplication::startDragDistance()) dragged_ = true;
      if (dragged_) horizontalScrollBar()->setValue(pressScroll_ - dx);
      return dragged_;
    }
    case QEvent::MouseButtonRelease: {
      const bool wasDrag = dragged_;
      pressed_ = dragged_ = false;
      viewport()->setCursor(Qt::OpenHandCursor);
      // A drag that ends over a tile is not a tap on it.
      if (wasDrag) return true;
      break;
    }
    default: break;
  }
  return QScrollArea::eventFilter(watched, event);
}
