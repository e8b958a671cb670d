#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "core/theme/app_theme.h"

// A square check box drawn by the app: a tap (or Space or Enter) reports the negation of `value`;
// the look changes only when the caller sets the new value.
class CustomCheckbox : public QWidget {
  Q_OBJECT

 public:
  CustomCheckbox(bool value, std::function<void(bool)> onChanged,
                 QColor activeColour = QColor::fromRgba(AppTheme::kSeed),
                 QColor checkColour = AppTheme::roles(false).onColour, qreal size = 24, QWidget* parent = nullptr);

  bool value() const { return value_; }
  void setValue(bool value);
  // The fill of the ticked box and its tick, for a look switched while the box shows.
  void setColours(QColor activeColour, QColor checkColour);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool value_;
  std::function<void(bool)> onChanged_;
  QColor activeColour_;
  QColor checkColour_;
  qreal size_;
};
