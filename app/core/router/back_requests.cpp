#include "core/router/back_requests.h"

#include <QApplication>
#include <QInputEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/navigation.h"

struct BackInterception::Entry {
  QPointer<QWidget> page;
  BackRequests::Interceptor interceptor;
  bool active = true;
};

namespace {

std::vector<std::shared_ptr<BackInterception::Entry>>& registry() {
  static std::vector<std::shared_ptr<BackInterception::Entry>> entries;
  return entries;
}

bool isEscape(const QEvent* event) {
  return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

// Whether the window shows a layer over its page or has a page to go back to: Escape leaves
// alone a window that has neither (no page's own back handling is asked for it).
bool hasWayBack(QWidget* context) {
  QWidget* window = context->window();
  if (auto* host = window->findChild<OverlayHost*>(QString(), Qt::FindDirectChildrenOnly))
    if (host->isLoading() || host->top()) return true;
  Navigation* pages = navigationInside(window);
  return pages && pages->canPop();
}

bool isBackInput(const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A quick second press of the back button arrives as a double click.
      return static_cast<const QMouseEvent*>(event)->button() == Qt::BackButton;
    case QEvent::KeyPress: {
      const auto* key = static_cast<const QKeyEvent*>(event);
      const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
      if (key->key() == Qt::Key_Left && modifiers == Qt::AltModifier) return true;
      // Escape alone; a held key does not run back through the whole stack.
      return key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && !key->isAutoRepeat();
    }
    default: return false;
  }
}

// Watches the application's input for back presses.
class BackInputFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!isBackInput(event)) return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (isEscape(event) && !hasWayBack(widget)) return false;
    // An input nobody took travels up to the parents and passes here again: one request each.
    // (A new input may reuse the address and the stamp of the last, as made-up ones do: only one
    // that arrives at a parent of the last receiver is the same input travelling up.)
    const auto stamp = static_cast<const QInputEvent*>(event)->timestamp();
    if (event == last_ && stamp == lastStamp_ && lastReceiver_ && widget->isAncestorOf(lastReceiver_)) return false;
    last_ = event;
    lastStamp_ = stamp;
    lastReceiver_ = widget;
    return BackRequests::request(widget) != BackOutcome::none;
  }

 private:
  const QEvent* last_ = nullptr;
  quint64 lastStamp_ = 0;
  QPointer<QWidget> lastReceiver_;
};

}  // namespace

BackInterception& BackInterception::operator=(BackInterception&& other) noexcept {
  if (this != &other) {
    release();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

BackInterception::~BackInterception() { release(); }

void BackInterception::release() {
  if (!entry_) return;
  entry_->active = false;
  std::erase(registry(), entry_);
  entry_.reset();
}

bool BackInterception::isActive() const { return entry_ && entry_->active; }

BackInterception BackRequests::intercept(QWidget* page, Interceptor interceptor) {
  if (!page || !interceptor) return {};
  listen();
  auto entry = std::make_shared<BackInterception::Entry>();
  entry->page = page;
  entry->interceptor = std::move(interceptor);
  registry().push_back(entry);
  return BackInterception(std::move(entry));
}

BackOutcome BackRequests::request(QWidget* context) {
  QWidget* window = context ? context->window() : nullptr;
  if (!window) return BackOutcome::none;

  if (auto* host = window->findChild<OverlayHost*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (host->isLoading()) return BackOutcome::heldByLayer;
    if (OverlaySheet* top = host->top()) {
      // The page under a sheet that must be answered stays where it is.
      if (!top->isDismissible()) return BackOutcome::heldByLayer;
      top->close();
      return BackOutcome::closedLayer;
    }
  }

  // A copy: an interceptor may close its page (and so unregister) or register another.
  const auto entries = registry();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const auto& entry = *it;
    if (!entry->active || !entry->page) continue;
    QWidget* page = entry->page;
    if (page->window() != window || !page->isVisibleTo(window)) continue;
    if (entry->interceptor()) return BackOutcome::intercepted;
  }

  if (Navigation* router = navigationInside(window)) {
    if (router->canPop()) {
      router->pop();
      return BackOutcome::popped;
    }
  }
  return BackOutcome::none;
}

void BackRequests::listen() {
  static QPointer<BackInputFilter> filter;
  if (filter || !qApp) return;
  filter = new BackInputFilter(qApp);
  qApp->installEventFilter(filter);
}

int BackRequests::interceptorCount() { return static_cast<int>(registry().size()); }
