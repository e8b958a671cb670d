#pragma once

// Shortens the deadlines of calls and downloads for one test and puts them back afterwards, so that
// a reply that trickles in fails within the test's time instead of after minutes.

#include <chrono>

#include "core/network/http_client.h"

class ShortDeadline {
 public:
  explicit ShortDeadline(std::chrono::milliseconds call, std::chrono::milliseconds download)
      : savedCall_(HttpClient::callDeadline()), savedDownload_(HttpClient::downloadDeadline()) {
    HttpClient::setDeadlines(call, download);
  }
  explicit ShortDeadline(std::chrono::milliseconds both) : ShortDeadline(both, both) {}
  ~ShortDeadline() { HttpClient::setDeadlines(savedCall_, savedDownload_); }
  ShortDeadline(const ShortDeadline&) = delete;
  ShortDeadline& operator=(const ShortDeadline&) = delete;

 private:
  std::chrono::milliseconds savedCall_;
  std::chrono::milliseconds savedDownload_;
};
