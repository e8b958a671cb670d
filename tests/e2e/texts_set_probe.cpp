/*
 * Measures the texts and tooltips that widgets receive and keeps a record of those longer than a
 * bound. The setters defined here pass each text to noteText(), which looks up the one registered
 * probe, while tooltips reach that probe through its application-wide event filter. Both paths end
 * in note(), and found() turns its records into lines later. With no probe registered the setters
 * only forward, and a probe needs the QApplication to exist first.
 */
#include "texts_set_probe.h"

#include <dlfcn.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "support/planted_text.h"

namespace {

TextsSetProbe* active = nullptr;

template <typename F>
F next(const char* name) {
  // RTLD_NEXT starts the search after the object holding this code; an ordinary lookup could
  // return the definition below and recurse without end.
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

QString placeOf(const QWidget* widget) {
  QStringList path;
  for (const QObject* at = widget; at; at = at->parent())
    if (!at->objectName().isEmpty()) path.prepend(at->objectName());
  return path.join(QLatin1Char('/'));
}

}  // namespace

// Qt's own, after the text is noted. The constructors do as Qt's do: the plain one, then setText
// (which is then the one below).
void QLabel::setText(const QString& text) {
  // Looked up once, on the first call; the member function is called as a free one, with the
  // object as first argument.
  static const auto real = next<void (*)(QLabel*, const QString&)>("_ZN6QLabel7setTextERK7QString");
  TextsSetProbe::noteText(this, text);
  real(this, text);
}

void QAbstractButton::setText(const QString& text) {
  static const auto real = next<void (*)(QAbstractButton*, const QString&)>("_ZN15QAbstractButton7setTextERK7QString");
  TextsSetProbe::noteText(this, text);
  real(this, text);
}

QLabel::QLabel(const QString& text, QWidget* parent, Qt::WindowFlags f) : QLabel(parent, f) { setText(text); }
QPushButton::QPushButton(const QString& text, QWidget* parent) : QPushButton(parent) { setText(text); }
QCheckBox::QCheckBox(const QString& text, QWidget* parent) : QCheckBox(parent) { setText(text); }
QRadioButton::QRadioButton(const QString& text, QWidget* parent) : QRadioButton(parent) { setText(text); }

TextsSetProbe::TextsSetProbe(qsizetype bound) : bound_(bound) {
  active = this;
  qApp->installEventFilter(this);
}

TextsSetProbe::~TextsSetProbe() {
  // A newer probe may have registered itself meanwhile and must stay registered.
  if (active == this) active = nullptr;
}

QStringList TextsSetProbe::found() const {
  QStringList lines;
  for (const Given& given : found_)
    lines << QStringLiteral("%1 at %2 was given a %3 of %4 characters")
                 .arg(given.widget ? QString::fromLatin1(given.widget->metaObject()->className()) : given.className,
                      given.widget ? placeOf(given.widget) : QStringLiteral("(gone)"), given.kind)
                 .arg(given.size);
  return lines;
}

void TextsSetProbe::clear() { found_.clear(); }

void TextsSetProbe::noteText(QWidget* widget, const QString& text) {
  // With bound 10, a 12-character label text passes here, but note() drops it if only 5 characters
  // are shown.
  if (!active || text.size() <= active->bound_) return;
  qsizetype size = text.size();
  // A label's markup is not shown; its format is the one it has when the text comes.
  if (auto* label = qobject_cast<QLabel*>(widget)) size = planted::shown(text, label->textFormat()).size();
  active->note(widget, QStringLiteral("text"), size);
}

bool TextsSetProbe::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ToolTipChange && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->toolTip().size() > bound_)
      note(widget, QStringLiteral("tooltip"), planted::shownToolTip(widget->toolTip()).size());
  }
  return false;
}

void TextsSetProbe::note(QWidget* widget, const QString& kind, qsizetype size) {
  if (size <= bound_) return;
  // The class name is copied because the guarded pointer turns null once the widget is destroyed.
  found_ << Given{widget, QString::fromLatin1(widget->metaObject()->className()), kind, size};
}
