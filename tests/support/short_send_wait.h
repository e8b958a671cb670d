#pragma once

// Shortens how long a request may wait to go out, for one test, and puts it back afterwards, so that
// a request held back for good fails within the test's time instead of after minutes.

#include <chrono>

#include "core/network/http_client.h"

class ShortSendWait {
 public:
  explicit ShortSendWait(std::chrono::milliseconds wait) : saved_(HttpClient::sendWait()) {
    HttpClient::setSendWait(wait);
  }
  ~ShortSendWait() { HttpClient::setSendWait(saved_); }
  ShortSendWait(const ShortSendWait&) = delete;
  ShortSendWait& operator=(const ShortSendWait&) = delete;

 private:
  std::chrono::milliseconds saved_;
};
