#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

// Measures how long the UI thread's event loop went without a turn: a 1 ms timer notes the
// longest gap between its ticks while it runs.
class UiStallProbe {
 public:
  UiStallProbe() {
    probe_.setTimerType(Qt::PreciseTimer);
    probe_.setInterval(1);
    QObject::connect(&probe_, &QTimer::timeout, [this] {
      const qint64 now = ticks_.elapsed();
      longest_ = std::max(longest_, now - lastTick_);
      lastTick_ = now;
    });
  }

  void start() {
    lastTick_ = 0;
    longest_ = 0;
    ticks_.start();
    probe_.start();
  }
  // The gap up to the stop counts too: work that ends the measured run (a reply's reader) runs
  // after the last tick.
  void stop() {
    longest_ = std::max(longest_, ticks_.elapsed() - lastTick_);
    probe_.stop();
  }
  // The longest gap seen, in milliseconds.
  qint64 longestMs() const { return longest_; }

 private:
  QTimer probe_;
  QElapsedTimer ticks_;
  qint64 lastTick_ = 0;
  qint64 longest_ = 0;
};
