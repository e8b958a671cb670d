#pragma once

#include <QList>
#include <QScrollArea>
#include <functional>

class QHBoxLayout;
class QuestionBox;

// The exam page's strip of question-number tiles for the current subject, 50 high, scrolled
// sideways by dragging it with the mouse or a finger (grab cursor); a tile tap reports its index.
class QuestionNumberStrip : public QScrollArea {
  Q_OBJECT

 public:
  explicit QuestionNumberStrip(std::function<void(int index)> onTap, QWidget* parent = nullptr);

  // Shows `answered.size()` tiles; tiles are reused when the count stays, so a move only repaints.
  void setTiles(const QList<bool>& answered, int currentIndex);
  const QList<QuestionBox*>& tiles() const { return tiles_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(int)> onTap_;
  QWidget* row_ = nullptr;
  QHBoxLayout* layout_ = nullptr;
  QList<QuestionBox*> tiles_;
  // Dragging: where the press was, the scroll position then, and whether it moved far enough
  // to count as a drag (a drag ends without a tap).
  QPoint pressAt_;
  int pressScroll_ = 0;
  bool pressed_ = false;
  bool dragged_ = false;
};
