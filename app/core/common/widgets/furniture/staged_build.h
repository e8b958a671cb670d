#pragma once

#include <QObject>
#include <deque>
#include <functional>

// Builds a view's parts one turn of the event loop at a time, in the order they were added, so
// that the window draws what is on show before the parts below it are made: no turn holds the
// window for the whole view. Owned by (a child of) the view: parts not yet built when it goes are
// never built.
class StagedBuild : public QObject {
 public:
  explicit StagedBuild(QObject* owner);
  ~StagedBuild() override;

  // Queues a part; it is built on a later turn, after the parts queued before it.
  void add(std::function<void()> part);
  // Drops the parts not built yet (the view builds itself again).
  void cancel();
  // Builds at once the parts not built yet.
  void finish();
  bool pending() const { return !parts_.empty(); }

  // Views across the process with parts still to build: work in flight, as a reply is.
  static int inFlight();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void setPending(bool pending);

  std::deque<std::function<void()>> parts_;
  int timer_ = 0;
  bool counted_ = false;
};
