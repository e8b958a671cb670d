#pragma once

#include <QWidget>

class QLabel;

// A full-width, softly tinted row with a title and a small grey chevron: the list row of the
// note, brochure and syllabus pages. A tap anywhere on it emits tapped().
class ActionList : public QWidget {
  Q_OBJECT

 public:
  explicit ActionList(QString title, QWidget* parent = nullptr);

  QString title() const;
  // The colours of the current look.
  QColor fill() const;
  QColor chevron() const;

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* title_;
  bool pressed_ = false;
};
