#pragma once

// Pull-to-refresh for a desktop list: dragging down or wheeling up past the top, or F5.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <optional>

class ProgressRing;
class QAbstractScrollArea;
class QTimer;
class RefreshIndicator;

// Watches a host widget (the list and what stands in for it while it loads, is empty or failed)
// for the refresh gesture: a mouse drag down from the top of the list, the wheel turned up
// further once the list is at its top, or F5. It then emits refreshRequested() and shows a
// spinning indicator at the top of the host until the page calls finishRefresh() and the
// minimum hold has passed, so that a quick refresh is still seen. A refresh asked while one runs
// is ignored.
class PullToRefresh : public QObject {
  Q_OBJECT

 public:
  // How far the mouse is dragged past the top to refresh.
  static constexpr int kPullDistance = 80;
  // How far the wheel turns past the top (two notches), so that a fast scroll up that just
  // overshoots the top does not refresh.
  static constexpr int kWheelDistance = 240;

  // `list` is the scroll area inside `host` whose top counts; without one the host is always
  // at its top. The gesture lives as long as the host, its parent.
  explicit PullToRefresh(QWidget* host, QAbstractScrollArea* list = nullptr);

  void setMinimumHold(std::chrono::milliseconds hold) { minimumHold_ = hold; }
  std::chrono::milliseconds minimumHold() const { return minimumHold_; }
  bool isRefreshing() const { return refreshing_; }
  // Whether a drag is under way and how far (0..1) towards a refresh.
  bool isPulling() const { return pulling_; }
  qreal pullProgress() const;
  RefreshIndicator* indicator() const { return indicator_; }

  // Refreshes as the gesture does (F5, a menu entry).
  void refresh();
  // The page's refresh has ended; the indicator goes once the minimum hold has passed.
  void finishRefresh();

 signals:
  void refreshRequested();
  // The indicator went: the refresh and its minimum hold are over.
  void refreshEnded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool atTop() const;
  void placeIndicator();
  void endPull();
  void settle();

  QWidget* host_;
  QPointer<QAbstractScrollArea> list_;
  RefreshIndicator* indicator_;
  QTimer* holdTimer_;
  QTimer* wheelReset_;
  QElapsedTimer since_;
  std::chrono::milliseconds minimumHold_{0};
  bool refreshing_ = false;
  bool finished_ = false;
  bool pressed_ = false;
  bool pulling_ = false;
  qreal pressY_ = 0;
  int pullDistance_ = 0;
  int wheelTurned_ = 0;
};

// The round badge with a spinner that a refresh shows at the top of its list.
class RefreshIndicator : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 40;

  explicit RefreshIndicator(QWidget* parent = nullptr);
  // The fraction pulled so far, or none while the refresh runs (the ring turns).
  void setProgress(std::optional<qreal> progress);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ProgressRing* ring_;
};
