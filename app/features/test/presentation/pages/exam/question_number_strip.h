#pragma once

#include <QList>
#include <QScrollArea>
#include <functional>

class DragScroll;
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
  // The wheel, turned either way, runs the strip sideways: it has nothing to scroll up or down.
  void wheelEvent(QWheelEvent* event) override;

 private:
  std::function<void(int)> onTap_;
  QWidget* row_ = nullptr;
  QHBoxLayout* layout_ = nullptr;
  QList<QuestionBox*> tiles_;
  DragScroll* drag_ = nullptr;
};
