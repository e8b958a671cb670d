#pragma once

// Tells a paged list when its view has been scrolled to the end, so that it asks the next page.

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;
class QScrollBar;

// Watches a view's vertical scroll bar and emits `reachedEnd()` when it stands at its very end.
// It fires once, then only again after the list grew (the scroll range increased), so resting
// at the end or scrolling around it asks no second page. A list too short to scroll never fires:
// its first page is all there is to see, and the list decides from that page whether more come.
class EndOfListWatcher : public QObject {
  Q_OBJECT

 public:
  // Lives as long as `view`, which becomes its parent.
  explicit EndOfListWatcher(QAbstractScrollArea* view);

 signals:
  void reachedEnd();

 private:
  void onRangeChanged(int minimum, int maximum);
  void check();

  QPointer<QScrollBar> bar_;
  int lastMaximum_ = 0;
  bool fired_ = false;
};
