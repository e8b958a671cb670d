#include "core/session/sign_out_resets.h"

#include <algorithm>
#include <utility>

#include "core/state/sign_out_count.h"

void SignOutResets::add(QObject* owner, std::function<void()> reset) {
  if (!owner || !reset) return;
  entries_.push_back(Entry{owner, std::move(reset)});
}

void SignOutResets::run() {
  countSignOut();
  std::erase_if(entries_, [](const Entry& entry) { return entry.owner.isNull(); });
  // A copy: a reset may register another holder, and one it destroys must not be called.
  const std::vector<Entry> entries = entries_;
  for (const Entry& entry : entries) {
    if (entry.owner) entry.reset();
  }
}

quint64 SignOutResets::generation() const { return signOutCount(); }
