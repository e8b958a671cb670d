#pragma once

#include <QList>
#include <QPoint>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class QVariantAnimation;
class QuestionBox;

// The floating panel at the bottom of the correction page: the exam's question count, an arrow
// that opens and closes it, and the number tiles of the current subject (one row, dragged
// sideways, when closed; wrapped rows, scrolled, when open). Its height animates over 400 ms.
class CorrectionQuestionPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClosedHeight = 96;
  static constexpr int kAnimationMs = 400;
  static constexpr int kMargin = 16;

  // `onTap` gets a tile's index; `onToggle` the arrow's press.
  CorrectionQuestionPanel(std::function<void(int index)> onTap, std::function<void()> onToggle,
                          QWidget* parent = nullptr);

  // `count` tiles, the one at `currentIndex` filled; `total` is the exam's question count.
  void setTiles(int count, int currentIndex, qint64 total);
  // Opens (70 % of the parent's height) or closes the panel, animated.
  void setOpen(bool open);
  bool isOpen() const { return open_; }
  // The height the panel is heading for.
  int targetHeight() const;
  // Sets the geometry inside the parent for the current animated height.
  void place();

  const QList<QuestionBox*>& tiles() const { return tiles_; }
  QLabel* countChip() const { return count_; }
  QWidget* arrowButton() const { return arrow_; }
  QVariantAnimation* heightAnimation() const { return animation_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void layoutTiles();

  std::function<void(int)> onTap_;
  std::function<void()> onToggle_;
  bool open_ = false;
  int height_ = kClosedHeight;
  QLabel* count_ = nullptr;
  QWidget* arrow_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* tileArea_ = nullptr;
  QList<QuestionBox*> tiles_;
  QVariantAnimation* animation_ = nullptr;
  // Dragging the closed row sideways: where the press was, the scroll then, and whether it
  // moved far enough to be a drag rather than a tap.
  QPoint pressAt_;
  int pressScroll_ = 0;
  bool pressed_ = false;
  bool dragged_ = false;
};
