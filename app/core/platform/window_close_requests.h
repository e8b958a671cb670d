#pragma once

// The main window's close button while a page holds it (an exam running): the window stays open and
// the page is asked instead, so that it can ask the student first; on the student's yes the page
// closes the window itself. With no hold the close button closes the window as always.

#include <QObject>
#include <functional>
#include <memory>

// A page's hold on the window's close button; dropping the handle (or the page) lets go.
class WindowCloseHold {
 public:
  WindowCloseHold() = default;
  WindowCloseHold(WindowCloseHold&& other) noexcept = default;
  WindowCloseHold& operator=(WindowCloseHold&& other) noexcept;
  WindowCloseHold(const WindowCloseHold&) = delete;
  WindowCloseHold& operator=(const WindowCloseHold&) = delete;
  ~WindowCloseHold();

  // Lets go now.
  void release();
  bool isActive() const;

  // One registration; only WindowCloseRequests looks inside.
  struct Entry;

 private:
  friend class WindowCloseRequests;
  explicit WindowCloseHold(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
  std::shared_ptr<Entry> entry_;
};

class WindowCloseRequests {
 public:
  // While the handle lives and `owner` does, the close button keeps the window open and runs
  // `asked` instead, on a later turn of the event loop; the newest hold is asked.
  [[nodiscard]] static WindowCloseHold hold(QObject* owner, std::function<void()> asked);

  // Lets go of every hold and closes the main window, which ends the program.
  static void closeWindow();

  // How many holds are active, for tests.
  static int holdCount();
};
