#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

// A test-mode tile: minutes, "Minutes" and the title; strong colours when chosen, pale otherwise.
class TextMode : public QWidget {
  Q_OBJECT

 public:
  TextMode(QString title, bool selected, std::function<void()> onTap, QColor colour, int minutes, QColor activeColour,
           QWidget* parent = nullptr);

  QString title() const { return title_; }
  bool selected() const { return selected_; }
  int minutes() const { return minutes_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString title_;
  bool selected_;
  std::function<void()> onTap_;
  QColor colour_;
  int minutes_;
  QColor activeColour_;
};
