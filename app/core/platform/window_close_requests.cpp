#include "core/platform/window_close_requests.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "core/platform/platform_channels.h"
#include "core/platform/window_manager.h"
#include "core/state/start_detached.h"

struct WindowCloseHold::Entry {
  QPointer<QObject> owner;
  std::function<void()> asked;
  bool active = true;
};

namespace {

std::vector<std::shared_ptr<WindowCloseHold::Entry>>& closeHolds() {
  static std::vector<std::shared_ptr<WindowCloseHold::Entry>> entries;
  return entries;
}

// Drops the entries that no longer hold.
void pruneCloseHolds() {
  auto& entries = closeHolds();
  entries.erase(
      std::remove_if(entries.begin(), entries.end(), [](const auto& entry) { return !entry->active || !entry->owner; }),
      entries.end());
}

// Whether the window manager holds the close button now, as last told.
bool& closePrevented() {
  static bool held = false;
  return held;
}

QCoro::Task<> tellWindowManager(bool prevent) {
  WindowManager windows;
  co_await windows.setPreventClose(prevent);
}

QCoro::Task<> closeMainWindow() {
  WindowManager windows;
  co_await windows.close();
}

// The window manager holds the close button exactly while some hold is active.
void syncCloseHold() {
  pruneCloseHolds();
  const bool wanted = !closeHolds().empty();
  if (wanted == closePrevented()) return;
  closePrevented() = wanted;
  startDetached(tellWindowManager(wanted), QCoreApplication::instance(),
                wanted ? QStringLiteral("holding the window's close") : QStringLiteral("letting the window close"));
}

// The close button pressed while held: the newest hold that still stands is asked.
void onWindowCloseRequested() {
  pruneCloseHolds();
  if (closeHolds().empty()) {
    // Nobody holds it any more (the page went meanwhile): the student's close stands.
    WindowCloseRequests::closeWindow();
    return;
  }
  std::shared_ptr<WindowCloseHold::Entry> newest = closeHolds().back();
  // On a later turn: the report arrives while the window handles its close.
  QMetaObject::invokeMethod(
      newest->owner.data(),
      [newest] {
        if (newest->active && newest->owner && newest->asked) newest->asked();
      },
      Qt::QueuedConnection);
}

// Listens for the window manager's reports on the messenger of the moment.
void listenForClose() {
  static Messenger* listeningOn = nullptr;
  Messenger* messenger = platformMessenger();
  // A messenger set anew (even at the same address) has none of our handlers yet.
  if (!messenger || (messenger == listeningOn && messenger->hasHandler(channels::windowManagerEvents))) return;
  listeningOn = messenger;
  messenger->setMethodHandler(channels::windowManagerEvents, [](MethodCall call) -> QCoro::Task<MethodResult> {
    if (call.method == QLatin1String("close")) onWindowCloseRequested();
    co_return QVariant();
  });
}

}  // namespace

WindowCloseHold& WindowCloseHold::operator=(WindowCloseHold&& other) noexcept {
  if (this != &other) {
    release();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

WindowCloseHold::~WindowCloseHold() { release(); }

void WindowCloseHold::release() {
  if (!entry_) return;
  entry_->active = false;
  entry_.reset();
  syncCloseHold();
}

bool WindowCloseHold::isActive() const { return entry_ && entry_->active && entry_->owner; }

WindowCloseHold WindowCloseRequests::hold(QObject* owner, std::function<void()> asked) {
  listenForClose();
  auto entry = std::make_shared<WindowCloseHold::Entry>();
  entry->owner = owner;
  entry->asked = std::move(asked);
  closeHolds().push_back(entry);
  syncCloseHold();
  return WindowCloseHold(std::move(entry));
}

void WindowCloseRequests::closeWindow() {
  for (const auto& entry : closeHolds()) entry->active = false;
  syncCloseHold();
  startDetached(closeMainWindow(), QCoreApplication::instance(), QStringLiteral("closing the window"));
}

int WindowCloseRequests::holdCount() {
  pruneCloseHolds();
  return static_cast<int>(closeHolds().size());
}
