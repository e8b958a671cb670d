#pragma once

// Back requests: the mouse's back button, Alt+Left and Escape anywhere in a window, or a call to
// BackRequests::request. One request goes, in order, to the window's top overlay layer (a
// dismissible one closes), to the interceptors that pages hold, newest first, and last to the
// router of the window's RouterView, which pops.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

// What became of one back request.
enum class BackOutcome {
  // Nothing took it: no layer, no interceptor that handled it, no page to pop back to.
  none,
  // The top sheet, dialog or full-window layer closed.
  closedLayer,
  // A layer that may not be dismissed (or the loading overlay) is on top: nothing happened.
  heldByLayer,
  // A page's interceptor handled it.
  intercepted,
  // The router went back one page.
  popped,
};

// A page's hold on back requests; dropping the handle (or the page) lets go.
class BackInterception {
 public:
  BackInterception() = default;
  BackInterception(BackInterception&& other) noexcept = default;
  BackInterception& operator=(BackInterception&& other) noexcept;
  BackInterception(const BackInterception&) = delete;
  BackInterception& operator=(const BackInterception&) = delete;
  ~BackInterception();

  // Unregisters the interceptor now.
  void release();
  bool isActive() const;

  // One registration; only BackRequests looks inside.
  struct Entry;

 private:
  friend class BackRequests;
  explicit BackInterception(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
  std::shared_ptr<Entry> entry_;
};

// Dispatches back requests (see the top of this file).
class BackRequests {
 public:
  // Returns true when it handled the request; the request then goes no further.
  using Interceptor = std::function<bool()>;

  // Offers back requests of `page`'s window to `interceptor` while the handle lives and the page
  // is on screen in that window (a page covered by another page of the router is not asked).
  [[nodiscard]] static BackInterception intercept(QWidget* page, Interceptor interceptor);

  // One back request in the window of `context`.
  static BackOutcome request(QWidget* context);

  // Turns the mouse's back button, Alt+Left and Escape in every window into back requests; called by the
  // router view and the overlay host, so any window that shows either has them. Idempotent.
  static void listen();

  // How many interceptors are registered, for tests.
  static int interceptorCount();
};
