#pragma once

#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <functional>

// The exam's time left to its end time as hh:mm:ss, recomputed from the end time on every
// 1-second tick (so time in sheets or other windows counts). At or past the end it stops, shows
// 00:00:00 and runs its end action once — at once when the end has passed before it is shown.
class ExamCountdown : public QLabel {
  Q_OBJECT

 public:
  // Now, as the countdown reads it; tests pass a clock of their own.
  using Clock = std::function<QDateTime()>;

  ExamCountdown(qint64 endTimeSeconds, std::function<void()> onEnd, Clock clock = {}, QWidget* parent = nullptr);

  // "01:04:09": whole hours (past 24 too), minutes and seconds, two digits at least.
  static QString format(qint64 remainingSeconds);

  // Reads the clock, shows the time left and ends when it is up; the timer calls it each second.
  void tick();
  bool hasEnded() const { return ended_; }
  QTimer* timer() { return &timer_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();

  qint64 endMs_;
  std::function<void()> onEnd_;
  Clock clock_;
  QTimer timer_;
  bool started_ = false;
  bool ended_ = false;
};
