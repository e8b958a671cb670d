#pragma once

// The three ways a repository operation turns a data source's call into a Result:
//  - passThrough: a ServerException becomes a Failure with its message; other errors propagate;
//  - onlineGated: offline gives "No internet connection" without calling the data source;
//  - cacheFirst: offline with a non-empty local copy serves the copy; else fetch, store, return.
// The calls are passed as functions, not tasks, because tasks start as soon as they are made.

#include <QCoroTask>
#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/error/failure.h"
#include "core/error/server_exception.h"
#include "core/network/connection_checker.h"

inline const QString kNoInternetConnection = QStringLiteral("No internet connection");

namespace repository_detail {
template <class F>
using TaskValue = typename std::invoke_result_t<F>::value_type;

// Whether a local copy holds anything: containers by size, optionals by presence.
template <class T>
bool isEmptyCopy(const T& copy) {
  if constexpr (requires { copy.empty(); }) {
    return copy.empty();
  } else if constexpr (requires { copy.isEmpty(); }) {
    return copy.isEmpty();
  } else if constexpr (requires { copy.has_value(); }) {
    return !copy.has_value();
  } else {
    static_assert(sizeof(T) == 0, "cacheFirst needs an emptiness test for this type");
  }
}
}  // namespace repository_detail

// passThrough for a task already started (a local store's call, which needs no connection).
template <class T>
QCoro::Task<Result<T>> passThroughTask(QCoro::Task<T> task) {
  std::optional<Failure> failure;
  try {
    T value = co_await std::move(task);
    co_return value;
  } catch (const ServerException& error) {
    failure = Failure{error.message};
  }
  co_return std::unexpected(std::move(*failure));
}

template <class Call>
auto passThrough(Call call) -> QCoro::Task<Result<repository_detail::TaskValue<Call>>> {
  using T = repository_detail::TaskValue<Call>;
  std::optional<Failure> failure;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await call();
      co_return Result<T>();
    } else {
      co_return Result<T>(co_await call());
    }
  } catch (const ServerException& e) {
    failure = Failure{e.message};
  }
  co_return std::unexpected(std::move(*failure));
}

template <class Call>
auto onlineGated(std::shared_ptr<ConnectionChecker> checker, Call call)
    -> QCoro::Task<Result<repository_detail::TaskValue<Call>>> {
  // g++ 12 mis-handles co_await inside conditions: await into a variable first.
  const bool connected = co_await checker->isConnected();
  if (!connected) co_return std::unexpected(Failure{kNoInternetConnection});
  co_return co_await passThrough(std::move(call));
}

template <class ReadLocal, class Fetch, class Store>
auto cacheFirst(std::shared_ptr<ConnectionChecker> checker, ReadLocal readLocal, Fetch fetch, Store store)
    -> QCoro::Task<Result<repository_detail::TaskValue<Fetch>>> {
  using T = repository_detail::TaskValue<Fetch>;
  T local = co_await readLocal();
  if (!repository_detail::isEmptyCopy(local)) {
    const bool connected = co_await checker->isConnected();
    if (!connected) co_return Result<T>(std::move(local));
  }
  // Written out rather than through passThrough with a capturing lambda: g++ 12 destroys a
  // lambda built inside a co_await expression twice.
  std::optional<Failure> failure;
  try {
    T fresh = co_await fetch();
    co_await store(fresh);
    co_return Result<T>(std::move(fresh));
  } catch (const ServerException& e) {
    failure = Failure{e.message};
  }
  co_return std::unexpected(std::move(*failure));
}
