#pragma once

// The wait between typing in a search field and running the search.

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

class QLineEdit;

// The pending wait behind a debounce: one timeout at a time. Tests put a hand-driven one in its
// place so that they move time on themselves.
class DebounceTimer {
 public:
  virtual ~DebounceTimer() = default;
  // Starts the wait afresh, dropping a pending one; `onTimeout` runs once when it ends.
  virtual void start(std::chrono::milliseconds delay, std::function<void()> onTimeout) = 0;
  // Drops a pending wait; nothing runs.
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
};

// The event loop's own single-shot timer.
class QtDebounceTimer final : public DebounceTimer {
 public:
  QtDebounceTimer();
  void start(std::chrono::milliseconds delay, std::function<void()> onTimeout) override;
  void stop() override;
  bool isActive() const override;

 private:
  QTimer timer_;
  std::function<void()> onTimeout_;
};

// Emits `fired` with the search text once the field has been still for `kDelay`: every change
// cancels the pending wait and starts a new one, so typing sends one search, not one per key.
class SearchDebouncer : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDelay{500};

  explicit SearchDebouncer(QObject* parent = nullptr);
  SearchDebouncer(std::unique_ptr<DebounceTimer> timer, QObject* parent = nullptr);
  ~SearchDebouncer() override;

  // Follows `field`'s text; with `cursorMovesCount`, a move of its cursor or selection restarts
  // the wait too. One field at a time: watching another stops following the first.
  void watch(QLineEdit* field, bool cursorMovesCount = false);

  // A new search text: restarts the wait.
  void setText(const QString& text);
  // A change that keeps the text (cursor or selection moved): restarts the wait.
  void touch();
  // Drops a pending wait without firing.
  void cancel();

  bool isPending() const;
  // The text the next firing carries.
  const QString& text() const { return text_; }

 signals:
  void fired(const QString& text);

 private:
  void restart();

  std::unique_ptr<DebounceTimer> timer_;
  QString text_;
  QList<QMetaObject::Connection> fieldConnections_;
};
