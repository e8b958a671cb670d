#pragma once

#include <concepts>
#include <utility>

#include "core/state/state_notifier.h"

// Which states a holder passes on to its listeners.
enum class PublishRule {
  // Only a state that differs (operator==) from the current one; the usual case.
  WhenChanged,
  // Every state, equal or not: for state families that compare by identity.
  Every,
};

// Method-driven state holder living on the UI thread: subclasses publish states from their
// own methods, views read state() whenever changed() fires.
//
// publish() is protected on purpose: only the holder itself decides its next state.
template <class S>
class Cubit : public StateNotifier {
 public:
  explicit Cubit(S initial, PublishRule rule = PublishRule::WhenChanged) : state_(std::move(initial)), rule_(rule) {
    if constexpr (!std::equality_comparable<S>)
      Q_ASSERT_X(rule == PublishRule::Every, "Cubit", "a state without operator== cannot be compared");
  }

  const S& state() const { return state_; }
  PublishRule publishRule() const { return rule_; }

  bool isClosed() const { return closed_; }
  // After closing, publish() does nothing; listeners keep the last state.
  void close() { closed_ = true; }

 protected:
  // Replaces the state and emits changed(), unless closed or (WhenChanged) equal to the current one.
  void publish(S next) {
    if (closed_) return;
    if constexpr (std::equality_comparable<S>) {
      if (rule_ == PublishRule::WhenChanged && next == state_) return;
    }
    state_ = std::move(next);
    Q_EMIT changed();
  }

 private:
  S state_;
  PublishRule rule_;
  bool closed_ = false;
};
