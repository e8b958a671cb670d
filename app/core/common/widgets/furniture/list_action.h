#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// A tappable row: a bold title over a grey subtitle with a chevron at the end.
class ListAction : public QWidget {
  Q_OBJECT

 public:
  ListAction(QString title, QString subtitle, std::function<void()> onTap, QWidget* parent = nullptr);

  // The colours of the current look.
  QColor fill() const;
  QColor border() const;
  QColor subtitleColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  QLabel* title_;
  QLabel* subtitle_;
  std::function<void()> onTap_;
  bool pressed_ = false;
};
