#pragma once

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <QFuture>
#include <QFutureWatcher>

#include "core/utils/awaited_work.h"

// Awaits work run on another thread and moves its result out. Awaiting the QFuture itself hands
// back a copy of the result, and the first change to that copy copies it again, on the awaiting
// thread: for a page of a thousand questions, a turn the window feels. The wait resumes through
// the awaiting thread's event loop (the watcher's signal, never at once), so results awaited one
// after another are taken in their order.
template <typename T>
QCoro::Task<T> takeWhenFinished(QFuture<T> future) {
  const AwaitedWork awaited;
  QFutureWatcher<T> watcher;
  watcher.setFuture(std::move(future));
  co_await qCoro(&watcher, &QFutureWatcherBase::finished);
  co_return watcher.future().takeResult();
}
