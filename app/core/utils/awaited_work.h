#pragma once

// Work running elsewhere (another thread, the credential store) that a coroutine of this thread
// awaits. It counts as work in flight at the program's end, so that what waits for it runs too:
// a sign-out's call reads its token first, and would otherwise never leave.
class AwaitedWork {
 public:
  AwaitedWork();
  ~AwaitedWork();
  AwaitedWork(const AwaitedWork&) = delete;
  AwaitedWork& operator=(const AwaitedWork&) = delete;

  // Across the process's threads.
  static int inHand();
};
