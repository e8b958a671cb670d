#pragma once

#include <QWidget>
#include <functional>

class QVariantAnimation;

// A dimming layer over a page: black at 50 %, fading in or out over 1 s; while hidden every
// click passes through, while shown a click calls `onTap`.
class OverlayWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFadeMs = 1000;

  OverlayWidget(bool visible, std::function<void()> onTap, QWidget* parent = nullptr);

  bool isOverlayVisible() const { return visible_; }
  void setOverlayVisible(bool visible);
  // The current strength of the dimming (0..1).
  qreal opacity() const { return opacity_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool visible_;
  qreal opacity_;
  std::function<void()> onTap_;
  QVariantAnimation* fade_;
};
