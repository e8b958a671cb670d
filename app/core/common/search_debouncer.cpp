/*
 * Delays a search until its input has been quiet for a while. Text changes and, if asked for,
 * cursor moves all lead to restart(), which replaces the wait in the timer; when a wait runs out,
 * the text held at that moment is emitted.
 */
#include "core/common/search_debouncer.h"

#include <QLineEdit>
#include <utility>

QtDebounceTimer::QtDebounceTimer() {
  // A QTimer repeats by default, which would run the handler again after every delay.
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // The handler may start the next wait, which replaces onTimeout_: run a copy.
    auto onTimeout = onTimeout_;
    if (onTimeout) onTimeout();
  });
}

void QtDebounceTimer::start(std::chrono::milliseconds delay, std::function<void()> onTimeout) {
  timer_.stop();
  onTimeout_ = std::move(onTimeout);
  timer_.start(delay);
}

void QtDebounceTimer::stop() { timer_.stop(); }

bool QtDebounceTimer::isActive() const { return timer_.isActive(); }

SearchDebouncer::SearchDebouncer(QObject* parent) : SearchDebouncer(std::make_unique<QtDebounceTimer>(), parent) {}

// A null timer falls back to the real one, so the other methods can use timer_ unchecked.
SearchDebouncer::SearchDebouncer(std::unique_ptr<DebounceTimer> timer, QObject* parent)
    : QObject(parent), timer_(timer ? std::move(timer) : std::make_unique<QtDebounceTimer>()) {}

// The timer goes with this object, so its callback never outlives `this`.
SearchDebouncer::~SearchDebouncer() { timer_->stop(); }

void SearchDebouncer::watch(QLineEdit* field, bool cursorMovesCount) {
  for (const auto& connection : std::as_const(fieldConnections_)) disconnect(connection);
  fieldConnections_.clear();
  if (!field) return;
  // Taken over without starting a wait, so that a cursor move before any typing still carries the
  // field's text.
  text_ = field->text();
  fieldConnections_ << connect(field, &QLineEdit::textChanged, this, &SearchDebouncer::setText);
  if (cursorMovesCount) {
    fieldConnections_ << connect(field, &QLineEdit::cursorPositionChanged, this, &SearchDebouncer::touch);
    fieldConnections_ << connect(field, &QLineEdit::selectionChanged, this, &SearchDebouncer::touch);
  }
}

void SearchDebouncer::setText(const QString& text) {
  text_ = text;
  restart();
}

void SearchDebouncer::touch() { restart(); }

void SearchDebouncer::cancel() { timer_->stop(); }

bool SearchDebouncer::isPending() const { return timer_->isActive(); }

void SearchDebouncer::restart() {
  // text_ is read on firing, not captured here. Changes at 0, 200 and 400 ms fire once, at about
  // 900 ms, with the last text.
  timer_->start(kDelay, [this] { emit fired(text_); });
}
