/*
 * Gives each Qt widget a window handle and each screen a monitor handle, then uses those handles
 * to deliver window messages. A handle leads to a WindowRecord, which holds the procedure to call
 * and the size, state and DPI last reported. Size and DPI changes are compared with that record,
 * written to it and then sent, so an unchanged value sends nothing. Monitor DPIs live in a
 * separate map, and setting one passes the change on to the top-level windows on that monitor. The
 * tables have no lock.
 */
#include "window_table.h"

#include <QGuiApplication>
#include <QScreen>

#include "qt_bridge.h"

namespace {

// Monitor handles name screens by position in this list, which only grows.
std::vector<QPointer<QScreen>>& monitorScreens() {
  // QPointer turns null when Qt deletes a screen, but the slot stays, so later positions and the
  // handles made from them don't shift.
  static std::vector<QPointer<QScreen>> screens;
  return screens;
}

std::map<HMONITOR, UINT>& monitorDpis() {
  static std::map<HMONITOR, UINT> dpis;
  return dpis;
}

}  // namespace

WindowTable& WindowTable::instance() {
  static WindowTable table;
  return table;
}

HWND WindowTable::add(QWidget* widget, bool owned) {
  // Handles run 0x1000, 0x1004, 0x1008 and aren't reused, so a handle kept after its window is
  // gone finds no record instead of another window.
  const HWND handle = reinterpret_cast<HWND>(nextHandle_);
  nextHandle_ += 4;
  WindowRecord& record = records_[handle];
  record.widget = widget;
  record.owned = owned;
  // The starting DPI is stored without a message; WM_DPICHANGED is for later changes.
  if (QScreen* screen = widget->screen()) record.dpi = Win32MonitorDpi(StandinMonitorForScreen(screen));
  handlesByWidget_[widget] = handle;
  // A widget deleted behind our back takes its handle with it.
  QObject::connect(widget, &QObject::destroyed, widget, [this, handle, widget]() {
    // Qt clears QPointers before it emits destroyed, so a null widget here confirms the record
    // belonged to the dying one. The captured pointer serves only as a map key and must not be
    // dereferenced.
    auto found = records_.find(handle);
    if (found != records_.end() && found->second.widget.isNull()) remove(handle);
    handlesByWidget_.erase(widget);
  });
  return handle;
}

// The pointer stays valid while other windows come and go, because std::map doesn't move its
// nodes, but it dangles once this handle is removed. Look the handle up again after sending a
// message.
WindowRecord* WindowTable::find(HWND handle) {
  if (handle == nullptr) return nullptr;
  auto found = records_.find(handle);
  return found == records_.end() ? nullptr : &found->second;
}

HWND WindowTable::handleFor(const QWidget* widget) const {
  auto found = handlesByWidget_.find(widget);
  return found == handlesByWidget_.end() ? nullptr : found->second;
}

// Forgets the handle but doesn't delete the widget. An unknown handle is ignored, so a second call
// does no harm.
void WindowTable::remove(HWND handle) {
  auto found = records_.find(handle);
  if (found == records_.end()) return;
  for (auto it = handlesByWidget_.begin(); it != handlesByWidget_.end();) {
    it = it->second == handle ? handlesByWidget_.erase(it) : std::next(it);
  }
  records_.erase(found);
}

// Returns a copy, so a caller can loop over it while message handlers add or remove windows.
std::vector<HWND> WindowTable::handles() const {
  std::vector<HWND> result;
  for (const auto& entry : records_) result.push_back(entry.first);
  return result;
}

LRESULT WindowTable::send(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
  const WindowRecord* record = instance().find(handle);
  if (record == nullptr) return 0;
  // Copied out first, since the procedure may remove its own record while it runs.
  const WNDPROC procedure = record->procedure;
  return procedure != nullptr ? procedure(handle, message, wparam, lparam)
                              : DefWindowProcW(handle, message, wparam, lparam);
}

void WindowTable::notifySize(HWND handle) {
  WindowRecord* record = find(handle);
  if (record == nullptr || record->widget.isNull() || record->destroying) return;
  const QWidget* widget = record->widget;
  const QSize size = widget->size();
  // Minimized is tested first because a Qt window can carry the minimized and maximized states
  // together.
  const WPARAM kind = widget->isMinimized() ? SIZE_MINIMIZED : widget->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
  if (size == record->lastSize && kind == record->lastSizeKind) return;
  // Stored before sending, so a handler that leads back here with the same size stops at the
  // comparison above. The initial lastSize of -1 by -1 lets the first report through.
  record->lastSize = size;
  record->lastSizeKind = kind;
  send(handle, WM_SIZE, kind, MAKELPARAM(size.width(), size.height()));
}

void WindowTable::changeDpi(HWND handle, UINT newDpi) {
  WindowRecord* record = find(handle);
  if (record == nullptr || record->widget.isNull() || record->destroying || !record->widget->isWindow()) return;
  // The old DPI is the divisor below, so zero has to stop here.
  if (record->dpi == newDpi || record->dpi == 0) return;
  const UINT oldDpi = record->dpi;
  record->dpi = newDpi;
  // Like the system, suggest the same origin with the size scaled to the new DPI.
  const QRect frame = record->widget->geometry();
  // Going from 96 to 144 DPI, a width of 800 becomes 800 * 144 / 96 = 1200. The product is taken
  // in 64 bits so that it can't overflow before the division.
  RECT suggested{frame.x(), frame.y(),
                 frame.x() + static_cast<LONG>(static_cast<long long>(frame.width()) * newDpi / oldDpi),
                 frame.y() + static_cast<LONG>(static_cast<long long>(frame.height()) * newDpi / oldDpi)};
  // The rectangle lives on this stack frame, so the receiver must use it during the message and
  // not keep the pointer.
  send(handle, WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi), reinterpret_cast<LPARAM>(&suggested));
}

void WindowTable::followScreen(HWND handle) {
  WindowRecord* record = find(handle);
  if (record == nullptr || record->widget.isNull()) return;
  if (QScreen* screen = record->widget->screen()) changeDpi(handle, Win32MonitorDpi(StandinMonitorForScreen(screen)));
}

HMONITOR StandinMonitorForScreen(QScreen* screen) {
  if (screen == nullptr) return nullptr;
  auto& screens = monitorScreens();
  // The first screen gets 0x10, the third 0x30. Slots of deleted screens hold null and can't
  // match, as screen isn't null here.
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (screens[i] == screen) return reinterpret_cast<HMONITOR>((i + 1) * 0x10);
  }
  screens.emplace_back(screen);
  return reinterpret_cast<HMONITOR>(screens.size() * 0x10);
}

QScreen* StandinScreenForMonitor(HMONITOR monitor) {
  const auto index = reinterpret_cast<std::uintptr_t>(monitor) / 0x10;
  const auto& screens = monitorScreens();
  // Rejects values that StandinMonitorForScreen can't have produced: 0x25 divides to 2 but leaves
  // 5, so it names nothing. A valid handle whose screen was deleted also yields null.
  if (index == 0 || index > screens.size() || reinterpret_cast<std::uintptr_t>(monitor) % 0x10 != 0) return nullptr;
  return screens[index - 1];
}

// Adopts a widget on first use, recording it as not owned; later calls return the same handle
// while the record lasts.
HWND Win32HandleForWidget(QWidget* widget) {
  if (widget == nullptr) return nullptr;
  WindowTable& table = WindowTable::instance();
  if (const HWND handle = table.handleFor(widget)) return handle;
  return table.add(widget, false);
}

QWidget* Win32WidgetForHandle(HWND window) {
  const WindowRecord* record = WindowTable::instance().find(window);
  return record == nullptr ? nullptr : record->widget.data();
}

UINT Win32MonitorDpi(HMONITOR monitor) {
  const auto& dpis = monitorDpis();
  auto found = dpis.find(monitor);
  return found == dpis.end() ? 96 : found->second;
}

void Win32SetMonitorDpi(HMONITOR monitor, UINT dpi) {
  monitorDpis()[monitor] = dpi;
  // Windows on that monitor learn of the change as they would from the system.
  WindowTable& table = WindowTable::instance();
  for (const HWND handle : table.handles()) {
    // Looked up afresh on each turn, because the handler of an earlier window may have removed
    // this one.
    const WindowRecord* record = table.find(handle);
    if (record == nullptr || record->widget.isNull() || !record->widget->isWindow()) continue;
    if (StandinMonitorForScreen(record->widget->screen()) == monitor) table.changeDpi(handle, dpi);
  }
}

HMONITOR Win32PrimaryMonitor() { return StandinMonitorForScreen(QGuiApplication::primaryScreen()); }

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return nullptr;
  const QPoint at(point.x, point.y);
  QScreen* nearest = nullptr;
  long long nearestDistance = 0;
  for (QScreen* screen : screens) {
    const QRect area = screen->geometry();
    if (area.contains(at)) return StandinMonitorForScreen(screen);
    // QRect::right() is the last column inside, so for a screen 1920 wide at 0, a point at x =
    // 2000 is 2000 - 1919 = 81 away. The zero covers an axis on which the point lies within the
    // screen.
    const long long dx = std::max({area.left() - at.x(), 0, at.x() - area.right()});
    const long long dy = std::max({area.top() - at.y(), 0, at.y() - area.bottom()});
    const long long distance = dx * dx + dy * dy;
    // Squared distances order the same as real ones. On a tie the earlier screen in Qt's list
    // wins.
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = screen;
      nearestDistance = distance;
    }
  }
  if (flags == MONITOR_DEFAULTTONEAREST) return StandinMonitorForScreen(nearest);
  if (flags == MONITOR_DEFAULTTOPRIMARY) return Win32PrimaryMonitor();
  return nullptr;
}
