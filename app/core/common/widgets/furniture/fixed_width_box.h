#pragma once

#include <QWidget>

// Holds one widget at a fixed width and measures its height at that width. Layouts ask a child
// for its height at the width they could offer, not at the narrower width a fixed-width child
// will get, so wrapping text inside such a child would be measured too short and cut off. The
// box goes when its content does.
class FixedWidthBox : public QWidget {
 public:
  FixedWidthBox(QWidget* content, int width, QWidget* parent = nullptr);
  ~FixedWidthBox() override;

  QWidget* content() const { return content_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* content_;
  int width_;
  QMetaObject::Connection contentGone_;
};
