/*
 * Keeps one process-wide atomic count that each living object holds up by one.
 */
#include "core/utils/awaited_work.h"

#include <atomic>

namespace {

std::atomic<int> awaited{0};

}  // namespace

AwaitedWork::AwaitedWork() { ++awaited; }

AwaitedWork::~AwaitedWork() { --awaited; }

int AwaitedWork::inHand() { return awaited.load(); }
