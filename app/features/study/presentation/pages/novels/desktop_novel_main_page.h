#pragma once

#include <QWidget>
#include <memory>

class NovelSummaryPage;
class NovelsBloc;
class PaneHint;

// The novel frame: the chosen novel's summary pane (400 wide) beside the route's own pane. The
// summary's own route has nothing of its own there: the pane then says what to do, as the
// chosen novel allows (pick a chapter on the left, or that it has none).
class DesktopNovelMainPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSummaryWidth = 400;

  // Whether the route's pane is empty and the frame puts its hint there.
  enum class RightPane { routePage, hint };

  // Takes ownership of `right`.
  DesktopNovelMainPage(QWidget* right, QWidget* parent = nullptr, RightPane pane = RightPane::routePage);

  NovelSummaryPage* summary() const { return summary_; }
  QWidget* right() const { return right_; }
  // Null when the route's pane has a page of its own.
  PaneHint* hint() const { return hint_; }

 private:
  void renderHint();

  std::shared_ptr<NovelsBloc> bloc_;
  NovelSummaryPage* summary_;
  QWidget* right_;
  PaneHint* hint_ = nullptr;
};
