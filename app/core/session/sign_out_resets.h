#pragma once

#include <QObject>
#include <QPointer>
#include <QtGlobal>
#include <functional>
#include <vector>

// The holders that keep the signed-in member's data, each with how it drops that data: sign-out
// runs them all, so the next person at a shared computer starts from the first states.
class SignOutResets {
 public:
  // Registers `reset` for as long as `owner` lives; a destroyed owner is dropped, never called.
  void add(QObject* owner, std::function<void()> reset);
  // Counts the sign-out, then runs every live owner's reset in the order they were added.
  void run();
  // The sign-out count (signOutCount): a reply that started under an older count is stale.
  quint64 generation() const;

 private:
  struct Entry {
    QPointer<QObject> owner;
    std::function<void()> reset;
  };
  std::vector<Entry> entries_;
};
