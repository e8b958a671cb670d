#pragma once

// The web pages one plug-in opened on the program's shared web page host, and the reports of
// them on the plug-in's events channel.

#include <QSet>
#include <QString>
#include <memory>

#include "common/web_page_host.h"
#include "engine/messenger.h"

class OpenPages : public std::enable_shared_from_this<OpenPages> {
 public:
  // `reportClosing`: whether the closing of a page is reported too ("closed" {id}), besides each
  // top-level address it asks for ("urlRequested" {id, url}).
  OpenPages(Messenger* messenger, QString channel, bool reportClosing)
      : messenger_(messenger), channel_(std::move(channel)), reportClosing_(reportClosing) {}

  // The host is looked at only when a page is asked for, so the web page process starts with the
  // first page and not before.
  WebPageHost& host();

  // Opens a page the caller has checked; 0 when the host refused it. Pages the host shows in a
  // window of ours are remembered for the reports.
  int open(const WebPageHost::Request& request);
  bool contains(int id) const { return open_.contains(id); }

  // The answer a caller gets for a refused address.
  static MethodResult refused();

 private:
  Messenger* messenger_ = nullptr;
  QString channel_;
  bool reportClosing_ = false;
  QSet<int> open_;
  bool listening_ = false;
};
