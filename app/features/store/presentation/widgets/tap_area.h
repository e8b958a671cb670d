#pragma once

#include <QWidget>
#include <functional>

// An area that runs an action when a press and its release both land on it, wherever on it (the
// labels it holds included); it paints nothing of its own unless a subclass does.
class TapArea : public QWidget {
 public:
  explicit TapArea(std::function<void()> onTap, QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};
