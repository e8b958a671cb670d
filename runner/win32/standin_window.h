#pragma once

#include <QWidget>

// A window made by CreateWindowExW: turns Qt's events into the messages of its window procedure.
class StandinWindow : public QWidget {
 public:
  explicit StandinWindow(QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};
