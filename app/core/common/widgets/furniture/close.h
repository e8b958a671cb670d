#pragma once

#include <QWidget>
#include <functional>

// The round close button of sheets: a thin ring in the theme's shadow colour around an X.
class Close : public QWidget {
  Q_OBJECT

 public:
  explicit Close(std::function<void()> onTap, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {34, 34}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};
