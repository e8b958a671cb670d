#pragma once

// Starting a coroutine nobody waits for. A dropped QCoro::Task keeps running, but an exception
// that escapes it vanishes; this wrapper logs it, naming the task and its owner, so a failed
// save or load leaves a trace instead of nothing.

#include <qcorotask.h>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>

namespace detached_detail {
QByteArray ownerName(const QObject* owner);
void reportEscaped(const QByteArray& owner, const QString& what, const char* error);

template <class T>
QCoro::Task<> watch(QCoro::Task<T> task, QPointer<QObject> owner, QByteArray ownerName, QString what) {
  try {
    co_await std::move(task);
  } catch (const std::exception& error) {
    reportEscaped(ownerName, what, error.what());
  } catch (...) {
    reportEscaped(ownerName, what, nullptr);
  }
  // Nothing here touches the owner: it may be gone by the time the task ends.
  Q_UNUSED(owner);
}
}  // namespace detached_detail

// Runs `task` to its end without waiting for it. `owner` is the object whose work it is (a page,
// a state holder); `what` says in a few words what the task does ("saving the question").
// The task itself must guard any resumption inside `owner` (a QPointer or a guarded holder).
template <class T>
void startDetached(QCoro::Task<T> task, const QObject* owner, QString what) {
  QByteArray name = detached_detail::ownerName(owner);
  QPointer<QObject> guard(const_cast<QObject*>(owner));
  detached_detail::watch(std::move(task), std::move(guard), std::move(name), std::move(what));
}
