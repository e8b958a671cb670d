#pragma once

// The tests' patient wait: turns the event loop until `done` holds, for up to 20 s.

#include <QTest>
#include <functional>

inline bool eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }
