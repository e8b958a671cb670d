#pragma once

#include <QWidget>

// A pill behind a child view (white, or dark grey in the dark look) with a soft shadow.
class TextTab : public QWidget {
  Q_OBJECT

 public:
  // Takes ownership of `child`.
  explicit TextTab(QWidget* child, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  QColor fill() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* child_;
};
