#pragma once

#include <QString>
#include <expected>

// The failure side of every repository and use-case result; its message is shown as is.
// Compared by identity in the system's design, so it deliberately has no operator==.
struct Failure {
  QString message;
};

// Either the value or the failure: what every repository operation and use case returns.
template <class T>
using Result = std::expected<T, Failure>;

// Folds a result with one function per side.
template <class T, class OnFailure, class OnValue>
auto fold(const Result<T>& result, OnFailure onFailure, OnValue onValue) {
  return result ? onValue(*result) : onFailure(result.error());
}
