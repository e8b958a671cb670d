#include "core/common/widgets/furniture/focus_mark.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/lists/lazy_column.h"

namespace {

// Drawn over the control, inside its edge: a ring outside would be cut by the parent's edge and by
// scroll areas, and would cover the neighbours.
class FocusRing : public QWidget {
 public:
  FocusRing() {
    setObjectName(QStringLiteral("focusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QWidget* control = parentWidget();
    if (!control) return;
    const ThemeData& theme = kitTheme(control);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QVariant asked = control->property("focusRadius");
    const qreal radius = asked.isValid() ? asked.toReal() : 8.0;
    // Two tones, the page's ink outside and its opposite inside: one of them stands out on any
    // fill, a brand-red button as well as a white card.
    const auto ring = [&](qreal inset, const QColor& colour) {
      const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
      const qreal r = std::clamp(radius - inset, 0.0, std::min(box.width(), box.height()) / 2);
      p.setPen(QPen(colour, 2));
      p.drawRoundedRect(box, r, r);
    };
    ring(1, theme.roles.titleInk);
    ring(3, theme.roles.titleInkInverse);
  }
};

// A scrolling area holds the keyboard for its arrows and shows it by scrolling; a ring round a whole
// list or page would frame the window, not a control.
bool scrollsWithKeys(const QWidget* widget) { return qobject_cast<const QAbstractScrollArea*>(widget) != nullptr; }

bool isEnter(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat() &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A push or tool button that holds the keyboard: Qt presses it with Space only (Enter only in a
// dialog), while a student expects Enter to press what the ring marks. Check boxes and radio
// buttons keep Enter for the form around them.
QAbstractButton* focusedButton(QObject* receiver) {
  auto* button = qobject_cast<QAbstractButton*>(receiver);
  if (!button || button != QApplication::focusWidget() || !button->isEnabled()) return nullptr;
  return qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button) ? button : nullptr;
}

bool showsCaret(const QWidget* widget) {
  if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
      qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
    return true;
  const auto* combo = qobject_cast<const QComboBox*>(widget);
  return combo && combo->isEditable();
}

// Tab reaching a scrolling area whose content has controls goes on to them (the first, or the last
// going back), or on past the area when it came from inside: the area itself would hold the
// keyboard unseen. True when the keyboard was handed on.
bool passThroughArea(QWidget* widget, Qt::FocusReason reason, const QWidget* previous) {
  auto* area = qobject_cast<QScrollArea*>(widget);
  if (!area || !area->widget()) return false;
  QList<QWidget*> stops = keyboardStops(area->widget());
  stops.removeIf([](QWidget* stop) { return !stop->isVisible() || !stop->isEnabled(); });
  if (stops.isEmpty()) return false;
  const bool forward = reason == Qt::TabFocusReason;
  const bool fromInside = previous && area->isAncestorOf(previous);
  if (!forward && !fromInside) {
    stops.last()->setFocus(reason);
    return true;
  }
  // Along the chain from the area: forward into its content, back out of it.
  return area->focusNextPrevChild(forward);
}

// Tab reaching a list's row where the rows stand in the chain, from outside the list, goes on past
// them (see LazyColumn::passOverRows). True when the keyboard was handed on.
bool passOverRows(QWidget* widget, Qt::FocusReason reason, const QWidget* previous) {
  for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
    if (auto* list = qobject_cast<LazyColumn*>(up))
      return list->passOverRows(widget, reason == Qt::TabFocusReason, previous);
  return false;
}

// The control comes whole into view, in every scrolling area it lies in.
void bringIntoView(QWidget* widget) {
  for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget() && area->widget()->isAncestorOf(widget))
      area->ensureWidgetVisible(widget, 8, 8);
}

class Follower : public QObject {
 public:
  explicit Follower(QObject* parent) : QObject(parent) {}

  bool shown() const { return ring_ && ring_->isVisible(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (const int key = static_cast<QKeyEvent*>(event)->key(); key == Qt::Key_Tab || key == Qt::Key_Backtab) {
          // The focus that moves while this key is delivered moves by Tab; the flag ends with the
          // key's release, or with the turn of the event loop at the latest.
          tabbing_ = true;
          QTimer::singleShot(0, this, [this] { tabbing_ = false; });
        }
        if (!keyboard_ || !target_) {
          keyboard_ = true;
          follow(QApplication::focusWidget());
        }
        if (QAbstractButton* button = focusedButton(watched); button && isEnter(static_cast<QKeyEvent*>(event))) {
          // Taken here, before a control around the button hears it (a card that taps on Enter).
          button->click();
          return true;
        }
        break;
      case QEvent::KeyRelease: tabbing_ = false; break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::TouchBegin:
        if (keyboard_) {
          keyboard_ = false;
          follow(nullptr);
        }
        break;
      case QEvent::FocusIn: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget != QApplication::focusWidget()) break;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
            (passThroughArea(widget, reason, previous_) || (tabbing_ && passOverRows(widget, reason, previous_)))) {
          break;
        }
        previous_ = widget;
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
          keyboard_ = true;
        else if (reason == Qt::MouseFocusReason)
          keyboard_ = false;
        // A window coming to the front picks a control on its own: it is marked once the student
        // uses the keys there.
        follow(reason == Qt::ActiveWindowFocusReason ? nullptr : widget);
        break;
      }
      case QEvent::FocusOut:
        if (watched == target_) follow(QApplication::focusWidget());
        break;
      case QEvent::Resize:
        if (watched == target_ && ring_) {
          ring_->setGeometry(target_->rect());
        } else if (target_ && ring_ && ring_->isVisible() && qobject_cast<QScrollArea*>(watched) &&
                   static_cast<QWidget*>(watched)->isAncestorOf(target_)) {
          // A smaller window leaves the marked control where it was, maybe past the area's edge:
          // it comes whole into view again once the area is laid out at its new size.
          QMetaObject::invokeMethod(
              this,
              [this] {
                if (target_) bringIntoView(target_);
              },
              Qt::QueuedConnection);
        }
        break;
      case QEvent::ChildAdded:
        // A view added to the control later would cover the ring.
        if (watched == target_ && ring_) ring_->raise();
        break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void follow(QWidget* widget) {
    const QVariant wanted = widget ? widget->property("focusMark") : QVariant();
    // A widget that Tab does not stop at holds the keyboard only for its keys (a page given it
    // back after a sheet): it gets no ring.
    if (!keyboard_ || !widget || !(widget->focusPolicy() & Qt::TabFocus) || showsCaret(widget) ||
        scrollsWithKeys(widget) || (wanted.isValid() && !wanted.toBool())) {
      target_ = nullptr;
      if (ring_) ring_->hide();
      return;
    }
    // The control the keyboard went to comes into view, in every scrolling area it lies in.
    bringIntoView(widget);
    if (!ring_) ring_ = new FocusRing;
    target_ = widget;
    if (ring_->parentWidget() != widget) ring_->setParent(widget);
    ring_->setGeometry(widget->rect());
    ring_->raise();
    ring_->show();
  }

  bool keyboard_ = false;
  // A Tab key is being delivered: a list's rows are passed over only on the way of a real Tab, not
  // when a control is given the keyboard in Tab's name.
  bool tabbing_ = false;
  QPointer<QWidget> target_;
  // What held the keyboard last, to tell which way Tab came into a scrolling area.
  QPointer<QWidget> previous_;
  // Lives in the control it marks, and goes with it.
  QPointer<FocusRing> ring_;
};

QPointer<Follower>& follower() {
  static QPointer<Follower> instance;
  return instance;
}

class KeyTaps : public QObject {
 public:
  KeyTaps(QWidget* control, std::function<void()> tap) : QObject(control), tap_(std::move(tap)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool taps = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!taps || key->isAutoRepeat() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return QObject::eventFilter(watched, event);
    // A key that a control inside this one let pass (its own button, a field) is not a tap on this one.
    auto* control = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (control && focus && focus != control && control->isAncestorOf(focus))
      return QObject::eventFilter(watched, event);
    // What the tap runs may take the control away.
    auto tap = tap_;
    if (tap) tap();
    return true;
  }

 private:
  std::function<void()> tap_;
};

}  // namespace

void FocusMarks::listen() {
  if (follower() || !qApp) return;
  follower() = new Follower(qApp);
  qApp->installEventFilter(follower());
}

bool FocusMarks::shown() { return follower() && follower()->shown(); }

void tapsOnKeys(QWidget* control, std::function<void()> tap) {
  if (!control) return;
  control->setFocusPolicy(Qt::StrongFocus);
  control->installEventFilter(new KeyTaps(control, std::move(tap)));
}

QList<QWidget*> keyboardStops(const QWidget* root) {
  QList<QWidget*> stops;
  if (!root) return stops;
  for (QWidget* child : root->findChildren<QWidget*>())
    if (child->focusPolicy() & Qt::TabFocus) stops.append(child);
  return stops;
}

namespace {

// The stops that can take the keyboard now: shown and enabled.
QList<QWidget*> liveStops(const QWidget* root) {
  QList<QWidget*> stops = keyboardStops(root);
  stops.removeIf([](QWidget* stop) { return !stop->isVisible() || !stop->isEnabled(); });
  return stops;
}

}  // namespace

FocusPlace::FocusPlace(QWidget* root, QWidget* control) : root_(root), control_(control) {
  if (!root || !control || !root->isAncestorOf(control)) return;
  name_ = control->objectName();
  const QList<QWidget*> stops = liveStops(root);
  rank_ = stops.indexOf(control);
  qsizetype sameName = 0;
  for (QWidget* stop : stops) {
    if (stop == control) {
      nameRank_ = sameName;
      break;
    }
    if (!name_.isEmpty() && stop->objectName() == name_) ++sameName;
  }
}

QWidget* FocusPlace::control() const {
  if (control_ && root_ && root_->isAncestorOf(control_) && control_->isVisible() && control_->isEnabled() &&
      (control_->focusPolicy() & Qt::TabFocus))
    return control_;
  if (!root_ || rank_ < 0) return nullptr;
  const QList<QWidget*> stops = liveStops(root_);
  QList<QWidget*> named;
  if (!name_.isEmpty() && nameRank_ >= 0)
    for (QWidget* stop : stops)
      if (stop->objectName() == name_) named.append(stop);
  if (!named.isEmpty()) return named.value(nameRank_, named.last());
  if (stops.isEmpty()) return nullptr;
  return stops.value(rank_, stops.last());
}
