#pragma once

#include <QLinearGradient>
#include <QWidget>

#include "core/theme/app_theme.h"

// Text painted with a linear gradient; the gradient always spans the fixed 200 × 70 box from the
// top-left corner, whatever the text's size, so short and long texts share one colour ramp.
class GradientText : public QWidget {
  Q_OBJECT

 public:
  static constexpr QRectF kShaderBox{0, 0, 200, 70};

  // `gradient` is given in box-relative coordinates (0..1 across and down).
  GradientText(QString text, TextStyle style, QLinearGradient gradient, QWidget* parent = nullptr);

  QString text() const { return text_; }
  // A new ramp for the same text (e.g. one that reads on the other look's surface).
  void setGradient(QLinearGradient gradient);
  // The gradient in the view's own pixels, laid over the fixed box.
  QLinearGradient shader() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  TextStyle style_;
  QLinearGradient gradient_;
};
