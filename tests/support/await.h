#pragma once

// Runs a task to completion on the test's event loop. A throwing task would hang
// QCoro::waitFor, so the exception is caught inside and rethrown here.

#include <QCoroTask>
#include <exception>
#include <optional>
#include <type_traits>

template <class T>
T awaitTask(QCoro::Task<T> task) {
  std::exception_ptr error;
  if constexpr (std::is_void_v<T>) {
    QCoro::waitFor([](QCoro::Task<T> t, std::exception_ptr& e) -> QCoro::Task<> {
      try {
        co_await std::move(t);
      } catch (...) {
        e = std::current_exception();
      }
    }(std::move(task), error));
    if (error) std::rethrow_exception(error);
  } else {
    std::optional<T> value;
    QCoro::waitFor([](QCoro::Task<T> t, std::optional<T>& out, std::exception_ptr& e) -> QCoro::Task<> {
      try {
        out.emplace(co_await std::move(t));
      } catch (...) {
        e = std::current_exception();
      }
    }(std::move(task), value, error));
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
}
