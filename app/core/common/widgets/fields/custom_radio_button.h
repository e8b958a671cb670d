#pragma once

#include <QWidget>
#include <functional>

class QPainter;

// Paints the app's radio mark on a 24 × 24 area: a red ring with a red dot when selected, a grey ring otherwise.
class RadioPainter {
 public:
  explicit RadioPainter(bool selected) : selected(selected) {}
  void paint(QPainter& painter, const QSizeF& size) const;

  bool selected;
};

// A round selection mark: a tap reports the negation of `selected`; the look changes only when
// the caller sets the new value.
class CustomRadioButton : public QWidget {
  Q_OBJECT

 public:
  CustomRadioButton(bool selected, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

  bool selected() const { return selected_; }
  void setSelected(bool selected);
  QSize sizeHint() const override { return {24, 24}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool selected_;
  std::function<void(bool)> onChanged_;
};
