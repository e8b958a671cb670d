#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class QTimer;

// A small circular progress indicator: an arc for a known fraction, a turning arc otherwise.
class ProgressRing : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 16;
  static constexpr int kStroke = 2;

  explicit ProgressRing(QWidget* parent = nullptr, QColor color = {});

  // The fraction done (0..1), or none while unknown (the ring turns).
  void setValue(std::optional<qreal> value);
  std::optional<qreal> value() const { return value_; }
  // The arc's colour; invalid: the palette's highlight colour.
  void setColor(QColor color);
  QColor color() const { return color_; }

  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void updateTurning();

  std::optional<qreal> value_;
  QColor color_;
  QTimer* timer_ = nullptr;
  int angle_ = 0;
};
