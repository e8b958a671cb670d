#pragma once

#include <QWidget>

class NovelSummaryPage;

// The novel frame: the chosen novel's summary pane (400 wide) beside the route's own pane.
class DesktopNovelMainPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSummaryWidth = 400;

  // Takes ownership of `right`.
  DesktopNovelMainPage(QWidget* right, QWidget* parent = nullptr);

  NovelSummaryPage* summary() const { return summary_; }
  QWidget* right() const { return right_; }

 private:
  NovelSummaryPage* summary_;
  QWidget* right_;
};
