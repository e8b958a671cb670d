#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <chrono>

// Waits `span`, or less: the wait ends at once when `holder` goes. A holder's job that pauses
// between steps (a download between pages) then ends with the holder, at the program's end too,
// instead of waiting for good on a timer whose event loop has stopped.
QCoro::Task<> pauseWhileHeld(std::chrono::milliseconds span, QPointer<QObject> holder);
