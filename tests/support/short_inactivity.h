#pragma once

// Shortens the remote calls' inactivity timeout for one test and puts it back afterwards, so that
// a stalled reply fails within the test's time instead of after the real 30 s.

#include <chrono>

#include "core/network/http_client.h"

class ShortInactivity {
 public:
  explicit ShortInactivity(std::chrono::milliseconds timeout = std::chrono::milliseconds(300))
      : saved_(HttpClient::inactivityTimeout()) {
    HttpClient::setInactivityTimeout(timeout);
  }
  ~ShortInactivity() { HttpClient::setInactivityTimeout(saved_); }
  ShortInactivity(const ShortInactivity&) = delete;
  ShortInactivity& operator=(const ShortInactivity&) = delete;

 private:
  std::chrono::milliseconds saved_;
};
