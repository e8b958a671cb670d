#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

#include "core/theme/app_theme.h"

class QLabel;

// A test-mode tile: minutes, "Minutes" and the title; strong colours when chosen, pale otherwise.
// Its colours are theme roles, read while painting, so the tile follows the look it is shown in.
class TextMode : public QWidget {
  Q_OBJECT

 public:
  using Role = QColor ThemeRoles::*;

  TextMode(QString title, bool selected, std::function<void()> onTap, Role colour, int minutes, Role activeColour,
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
  Role colour_;
  int minutes_;
  Role activeColour_;
};
