#pragma once

#include <QColor>
#include <QWidget>

class PillTabBar;

// The band that holds a page's tabs under its header while the content scrolls beneath: a gap
// above the tab bar, room at its sides and below, on an opaque fill so nothing shows through.
class PinnedTabStrip : public QWidget {
  Q_OBJECT

 public:
  // Takes ownership of `tabs`.
  explicit PinnedTabStrip(PillTabBar* tabs, int gapAbove = 24, int sideRoom = 24, int gapBelow = 8,
                          QWidget* parent = nullptr);

  PillTabBar* tabs() const { return tabs_; }
  // The fill behind the tabs; without one, the look's page background.
  void setBackground(QColor fill);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PillTabBar* tabs_;
  QColor fill_;
};
