// Window classes, windows and the message queue, on Qt widgets and Qt's event loop.
#include <windows.h>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <cwctype>
#include <deque>

#include "qt_bridge.h"
#include "standin_text.h"
#include "standin_window.h"
#include "window_table.h"

namespace {

// Class names compare without regard to case, as on Windows.
std::wstring classKey(LPCWSTR name) {
  std::wstring key = name == nullptr ? std::wstring() : std::wstring(name);
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return key;
}

// The stored definition points into the entry's own name, so an entry must not be copied or moved
// once filled; map nodes stay where they are.
struct WindowClass {
  WNDCLASSW definition;
  std::wstring name;
  ATOM atom;
};

std::map<std::wstring, WindowClass>& windowClasses() {
  static std::map<std::wstring, WindowClass> classes;
  return classes;
}

// The thread's posted messages and its pending quit, as the system keeps them per thread.
struct MessageQueue {
  std::deque<MSG> posted;
  bool quitPending = false;
  int quitCode = 0;
};

MessageQueue& messageQueue() {
  static MessageQueue queue;
  return queue;
}

// GetMessageW may be asleep inside Qt's event processing; waking the dispatcher makes it return
// and look at the queue again. Without a dispatcher there is nothing to wake.
void wakeEventLoop() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

// Removes the first message that fits and leaves the others in order. A null window matches every
// message, and a filter of 0 to 0 accepts every number; otherwise both bounds are included.
bool takePosted(MSG* out, HWND window, UINT filterMin, UINT filterMax) {
  auto& posted = messageQueue().posted;
  const bool anyMessage = filterMin == 0 && filterMax == 0;
  auto found = std::find_if(posted.begin(), posted.end(), [&](const MSG& message) {
    return (window == nullptr || message.hwnd == window) &&
           (anyMessage || (message.message >= filterMin && message.message <= filterMax));
  });
  if (found == posted.end()) return false;
  *out = *found;
  posted.erase(found);
  return true;
}

// A record can outlive its widget, since Qt may delete the widget on its own; the guarded pointer
// is then null and the handle counts as invalid.
WindowRecord* validWindow(HWND window) {
  WindowRecord* record = WindowTable::instance().find(window);
  if (record == nullptr || record->widget.isNull()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return record;
}

}  // namespace

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& classes = windowClasses();
  // Lookup uses the lowered key, while the spelling given here is kept for the records and for
  // CREATESTRUCTW.
  const std::wstring key = classKey(windowClass->lpszClassName);
  if (classes.count(key) != 0) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  static ATOM nextAtom = 0xC000;
  WindowClass& stored = classes[key];
  stored.definition = *windowClass;
  stored.name = windowClass->lpszClassName;
  // The caller's strings may be gone after this call, so the class name is redirected to the
  // stored copy and the menu name is dropped.
  stored.definition.lpszClassName = stored.name.c_str();
  stored.definition.lpszMenuName = nullptr;
  stored.atom = nextAtom++;
  return stored.atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  auto& classes = windowClasses();
  const std::wstring key = classKey(className);
  auto found = classes.find(key);
  if (found == classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  WindowTable& table = WindowTable::instance();
  // A class stays registered while a window made from it is still in the table.
  for (const HWND handle : table.handles()) {
    if (classKey(table.find(handle)->className.c_str()) == key) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  }
  classes.erase(found);
  return TRUE;
}

// Icons and cursors are drawn by Qt; a non-null handle is all a caller needs.
HICON LoadIconW(HINSTANCE, LPCWSTR) { return reinterpret_cast<HICON>(std::uintptr_t{1}); }
HCURSOR LoadCursorW(HINSTANCE, LPCWSTR) { return reinterpret_cast<HCURSOR>(std::uintptr_t{1}); }

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  // Qt cannot construct a widget before its application object exists, so this fails cleanly
  // instead of aborting.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto& classes = windowClasses();
  auto found = classes.find(classKey(className));
  if (found == classes.end()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  QWidget* parentWidget = nullptr;
  if (parent != nullptr && (parentWidget = Win32WidgetForHandle(parent)) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if ((style & WS_CHILD) != 0 && parentWidget == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A default x makes y meaningless, and a default width does the same to height, so each pair is
  // replaced together.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = 640;
    height = 480;
  }

  // An owner that is not a parent does not make the window a child.
  auto* widget = new StandinWindow((style & WS_CHILD) != 0 ? parentWidget : nullptr);
  widget->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
  WindowTable& table = WindowTable::instance();
  const HWND handle = table.add(widget, true);
  WindowRecord* record = table.find(handle);
  // The procedure has to be in the record before the first message below, because WM_NCCREATE is
  // already meant for it.
  record->procedure = found->second.definition.lpfnWndProc;
  record->className = found->second.name;

  // The fields follow the Win32 order, with height before width and y before x. The structure
  // lives on this stack frame, so a procedure may use its address only while handling the two
  // creation messages.
  CREATESTRUCTW create{param,
                       instance,
                       menu,
                       parent,
                       height,
                       width,
                       y,
                       x,
                       static_cast<LONG>(style),
                       windowName,
                       found->second.name.c_str(),
                       0};
  // A refusal here ends with WM_NCDESTROY alone, as the window never got as far as WM_CREATE and
  // so gets no WM_DESTROY.
  if (WindowTable::send(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == FALSE) {
    WindowTable::send(handle, WM_NCDESTROY, 0, 0);
    table.remove(handle);
    widget->deleteLater();
    return nullptr;
  }
  // By now the window counts as created, so a refusal goes through the whole destruction sequence.
  if (WindowTable::send(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // The procedure may have destroyed its own window during WM_CREATE without returning -1.
  if (!IsWindow(handle)) return nullptr;
  table.notifySize(handle);
  if ((style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOW);
  return handle;
}

// Order matters: hide, WM_DESTROY, the children, WM_NCDESTROY, and only then the table entry and
// the widget. The handle therefore stays known to the procedure up to its last message.
BOOL DestroyWindow(HWND window) {
  WindowTable& table = WindowTable::instance();
  WindowRecord* record = table.find(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A handler may call this again for the same window while it is being destroyed; the second call
  // succeeds without sending the messages twice.
  if (record->destroying) return TRUE;
  record->destroying = true;
  // Copied now because the handlers called below can change the table, and the record is gone
  // after the removal.
  const QPointer<QWidget> widget = record->widget;
  const bool owned = record->owned;
  if (widget) widget->hide();

  WindowTable::send(window, WM_DESTROY, 0, 0);
  // Then its children, as the system does after the parent's WM_DESTROY.
  for (const HWND child : table.handles()) {
    // Destroying one child can take further windows out of the table, so each handle is looked up
    // again. Only direct children are matched; theirs follow in the nested call.
    const WindowRecord* childRecord = table.find(child);
    if (childRecord != nullptr && widget && childRecord->widget && childRecord->widget->parentWidget() == widget) {
      DestroyWindow(child);
    }
  }
  WindowTable::send(window, WM_NCDESTROY, 0, 0);
  table.remove(window);
  if (widget) {
    if (owned) {
      // Deletion is deferred because this call may come from the widget's own event handler, as
      // when closeEvent sends WM_CLOSE. GetMessageW carries it out later.
      widget->deleteLater();
    } else {
      // A widget made elsewhere belongs to its maker: let go of it instead of deleting it.
      widget->setParent(nullptr);
    }
  }
  return TRUE;
}

BOOL IsWindow(HWND window) {
  const WindowRecord* record = WindowTable::instance().find(window);
  return record != nullptr && record->widget ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  const WindowRecord* record = WindowTable::instance().find(window);
  return record != nullptr && record->widget && record->widget->isVisible() ? TRUE : FALSE;
}

// The result is the earlier visibility, not success: FALSE can mean that the window was hidden
// before or that the handle is invalid.
BOOL ShowWindow(HWND window, int command) {
  WindowRecord* record = validWindow(window);
  if (record == nullptr) return FALSE;
  QWidget* widget = record->widget;
  const bool wasVisible = !widget->isHidden();
  switch (command) {
    case SW_HIDE: widget->hide(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      // Restoring a window state makes sense only for a top-level widget; a child is simply shown.
      if (widget->isWindow()) {
        widget->showNormal();
      } else {
        widget->show();
      }
      break;
    case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: widget->showMinimized(); break;
    default: widget->show(); break;
  }
  WindowTable::instance().notifySize(window);
  return wasVisible ? TRUE : FALSE;
}

// The stacking argument is ignored. Starting from the current geometry lets either half be kept:
// with SWP_NOMOVE, a window at 10,10 resized to 800 by 600 stays at 10,10.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  WindowRecord* record = validWindow(window);
  if (record == nullptr) return FALSE;
  QWidget* widget = record->widget;
  QRect frame = widget->geometry();
  if ((flags & SWP_NOMOVE) == 0) frame.moveTo(x, y);
  if ((flags & SWP_NOSIZE) == 0) frame.setSize(QSize(std::max(width, 0), std::max(height, 0)));
  widget->setGeometry(frame);
  if ((flags & SWP_SHOWWINDOW) != 0) widget->show();
  if ((flags & SWP_HIDEWINDOW) != 0) widget->hide();
  WindowTable::instance().notifySize(window);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  WindowRecord* record = validWindow(window);
  if (record == nullptr) return FALSE;
  record->widget->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
  if (repaint) record->widget->update();
  WindowTable::instance().notifySize(window);
  return TRUE;
}

// The origin is always 0,0, so right and bottom equal the width and height: a widget of 1280 by
// 720 gives 0, 0, 1280, 720.
BOOL GetClientRect(HWND window, RECT* rect) {
  WindowRecord* record = validWindow(window);
  if (record == nullptr || rect == nullptr) return FALSE;
  *rect = RECT{0, 0, record->widget->width(), record->widget->height()};
  return TRUE;
}

HWND SetParent(HWND child, HWND newParent) {
  WindowRecord* childRecord = validWindow(child);
  if (childRecord == nullptr) return nullptr;
  QWidget* parentWidget = nullptr;
  if (newParent != nullptr) {
    const WindowRecord* parentRecord = validWindow(newParent);
    if (parentRecord == nullptr) return nullptr;
    parentWidget = parentRecord->widget;
  }
  QWidget* widget = childRecord->widget;
  // The old parent has to be read before setParent replaces it.
  const HWND previous = WindowTable::instance().handleFor(widget->parentWidget());
  // Qt hides a widget when its parent changes, so without the show below, attached content would
  // stay invisible.
  widget->setParent(parentWidget);
  // A child window shows with its parent, as a child made visible does on Windows.
  if (parentWidget != nullptr) widget->show();
  return previous;
}

HWND SetFocus(HWND window) {
  const HWND previous = WindowTable::instance().handleFor(QApplication::focusWidget());
  // A null window takes the keyboard focus away from whichever widget holds it.
  if (window == nullptr) {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    return previous;
  }
  WindowRecord* record = validWindow(window);
  if (record == nullptr) return nullptr;
  // Windows gives the keyboard to the window, and the toolkit inside it to the control it last had
  // there: the runner's SetFocus at each activation must not take it from that control.
  QWidget* inner = record->widget->focusWidget();
  QWidget* target = record->widget;
  (inner && target->isAncestorOf(inner) ? inner : target)->setFocus(Qt::OtherFocusReason);
  return previous;
}

LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  WindowRecord* record = validWindow(window);
  if (record == nullptr) return 0;
  if (index == GWLP_USERDATA) return record->userData;
  if (index == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(record->procedure);
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

// The return value is the previous one, so 0 is also what a first store of user data returns. A
// new procedure takes effect from the next message sent.
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  WindowRecord* record = validWindow(window);
  if (record == nullptr) return 0;
  LONG_PTR previous = 0;
  if (index == GWLP_USERDATA) {
    previous = record->userData;
    record->userData = value;
  } else if (index == GWLP_WNDPROC) {
    previous = reinterpret_cast<LONG_PTR>(record->procedure);
    record->procedure = reinterpret_cast<WNDPROC>(value);
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
  }
  return previous;
}

// Handles just the two messages that need a default action here; the others are answered with 0.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM, LPARAM lparam) {
  switch (message) {
    case WM_NCCREATE: {
      // The default handling gives the window its title.
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      if (QWidget* widget = Win32WidgetForHandle(window); widget != nullptr && create != nullptr) {
        widget->setWindowTitle(StandinToQString(create->lpszName));
      }
      // CreateWindowExW gives up on the window if this message is answered with FALSE.
      return TRUE;
    }
    case WM_CLOSE:
      if (window != nullptr) DestroyWindow(window);
      return 0;
    default: return 0;
  }
}

// Each turn looks at posted messages first, then at a pending quit, and only then lets Qt run.
// Returns TRUE with a message, FALSE for the quit and -1 on failure.
BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  if (message == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  MessageQueue& queue = messageQueue();
  for (;;) {
    if (takePosted(message, window, filterMin, filterMax)) return TRUE;
    if (queue.quitPending) {
      // The quit is used up once it is reported, so a later message loop on this queue does not
      // end at once.
      queue.quitPending = false;
      *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, 0, POINT{0, 0}};
      return FALSE;
    }
    if (QCoreApplication::instance() == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return -1;
    }
    // Objects released with deleteLater go now, as they would between two of Qt's loop turns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The deletions may have run code that posted a message or asked to quit, so the queue is
    // checked again before waiting.
    if (!queue.posted.empty() || queue.quitPending) continue;
    // Sleeps until Qt has something to do. Window events handled in here reach the procedures
    // directly and do not make this function return; only a posted message or a quit does.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

// Qt handles the keyboard input, so no character messages are made from key messages.
BOOL TranslateMessage(const MSG*) { return FALSE; }

// A message posted without a window has no procedure to go to and is dropped here.
LRESULT DispatchMessageW(const MSG* message) {
  if (message == nullptr || message->hwnd == nullptr) return 0;
  return WindowTable::send(message->hwnd, message->message, message->wParam, message->lParam);
}

// A null window is allowed and queues a message for the loop itself; any other handle must be in
// the table. Delivery waits until GetMessageW takes the message out.
BOOL PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (window != nullptr && WindowTable::instance().find(window) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  messageQueue().posted.push_back(MSG{window, message, wparam, lparam, 0, POINT{0, 0}});
  wakeEventLoop();
  return TRUE;
}

// Goes straight to the window without queueing, so the result comes back before this returns.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return WindowTable::send(window, message, wparam, lparam);
}

// The quit is a flag and not a queued message, so matching posted messages are still delivered
// before it. A second call before the loop ends replaces the exit code.
void PostQuitMessage(int exitCode) {
  MessageQueue& queue = messageQueue();
  queue.quitPending = true;
  queue.quitCode = exitCode;
  wakeEventLoop();
}
