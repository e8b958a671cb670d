#pragma once

// One widget for every state of a list page: loading, empty, offline, failed, or its rows.

#include <QWidget>
#include <chrono>
#include <optional>

#include "core/common/widgets/furniture/loading_skeleton.h"
#include "core/common/widgets/lists/lazy_column.h"
#include "core/common/widgets/lists/list_foot_row.h"

class EndOfListWatcher;
class KitButton;
class NoInternetPage;
class PullToRefresh;
class QLabel;
class QStackedLayout;
class QVBoxLayout;

// Shows a list page's state: nothing yet, a loader (a spinner or skeleton rows), the empty view,
// the offline page when the failure is a lost connection (its "Try Again" emits retryRequested),
// another failure's message centred (or nothing), with "Try Again" where the page asks, or the rows under an optional
// heading with the foot row and an optional footer below. Row widgets come from the page's builder when a row is first
// seen (see LazyColumn). Reaching the end of the rows emits nextRequested.
class StatusListView : public QWidget {
  Q_OBJECT

 public:
  enum class Phase { blank, loading, empty, offline, failed, content };
  using Foot = ListFootRow::Mode;

  explicit StatusListView(QWidget* parent = nullptr);

  // How each state looks; set once by the page.
  void setRowBuilder(LazyColumn::RowBuilder builder);
  void setEstimatedRowHeight(int height);
  void setRowSpacing(int spacing);
  // The loader: the small spinner (the default) or `count` skeleton rows of a shape.
  void setLoadingSpinner();
  void setLoadingSkeleton(LoadingSkeleton::Shape shape, int count = 5);
  // The empty state: the empty box with a title and message, or a view of the page's own.
  void setEmptyBox(const QString& title, std::optional<QString> message = std::nullopt);
  void setEmptyView(QWidget* view);
  // Whether a failure that is not a lost connection shows its message (the default) or nothing.
  void setShowsFailureMessage(bool shows);
  // Whether such a failure also offers "Try Again" (emitting retryRequested); off by default.
  void setFailureRetry(bool offers);
  void setHeading(QWidget* heading);
  // Below the foot row, e.g. room for a composer that floats over the list's bottom.
  void setFooter(QWidget* footer);
  // Turns on pull-to-refresh over the whole view, its indicator held at least `minimumHold`.
  PullToRefresh* enablePullToRefresh(std::chrono::milliseconds minimumHold);

  // The state to show.
  void showBlank();
  void showLoading();
  void showEmpty();
  void showFailure(const QString& message);
  // `count` rows; those built stay unless the count shrinks below them.
  void showRows(int count, Foot foot, const QString& footMessage = {});
  // Builds every row again when next seen: the rows changed in place.
  void resetRows();

  // Where the member is in the rows: how many there are and the scroll place; invalid while no
  // rows show. returnTo() asks the next pages (nextRequested) until the rows shown are as many
  // (or the list ends), then scrolls back there; a reload before the member moved the list goes
  // there again. An empty list, a failure, the member's own scroll or endReturn() ends the return.
  QVariant place() const;
  void returnTo(const QVariant& place);
  // The member asked for other rows (a new search, filter or tab): they start at their first page
  // and at the top, so the way back to the earlier rows ends, with any page or scroll still due.
  void endReturn();

  Phase phase() const { return phase_; }
  QString failureMessage() const { return failureMessage_; }
  LazyColumn* list() const { return list_; }
  ListFootRow* footRow() const { return foot_; }
  EndOfListWatcher* endWatcher() const { return watcher_; }
  PullToRefresh* pullToRefresh() const { return pull_; }
  // The widget shown for the current phase.
  QWidget* currentView() const;

 signals:
  // The rows were scrolled to their end: the page asks its next page.
  void nextRequested();
  // "Try Again" on the offline page, the failed view or a failed page's foot row.
  void retryRequested();

 private:
  void setPhase(Phase phase);
  void rebuildLoader();
  void goOnReturning();

  Phase phase_ = Phase::blank;
  QString failureMessage_;
  bool showsFailureMessage_ = true;
  std::optional<LoadingSkeleton::Shape> skeleton_;
  int skeletonCount_ = 5;

  QStackedLayout* stack_;
  QWidget* blank_;
  QWidget* loading_;
  QVBoxLayout* loadingColumn_;
  QWidget* empty_;
  QVBoxLayout* emptyColumn_;
  NoInternetPage* offline_;
  QWidget* failed_;
  QLabel* failedLabel_;
  KitButton* failedRetry_;
  LazyColumn* list_ = nullptr;
  QWidget* tail_;
  QVBoxLayout* tailColumn_;
  ListFootRow* foot_;
  QWidget* footer_ = nullptr;
  EndOfListWatcher* watcher_;
  PullToRefresh* pull_ = nullptr;
  // The place returnTo() is on its way to; kept, once reached, until the member moves the list,
  // so that a reload the page starts right after (its holder showed older rows first) goes there
  // again.
  std::optional<int> returnRows_;
  int returnScroll_ = 0;
  bool returned_ = false;
  // Counts the ways back ended, so that a step of one still queued knows it is stale.
  quint64 returnsEnded_ = 0;
};
