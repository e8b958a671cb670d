#pragma once

#include <QString>
#include <QUrl>
#include <memory>

// Shows a web page for the application. This build has no embedded browser engine, so pages
// open in the system's browser; only http(s) addresses are handed over.
class WebPageHost {
 public:
  virtual ~WebPageHost() = default;
  // Returns where the page was shown ("browser"), or an empty text when it was refused.
  virtual QString open(const QUrl& url, const QString& title) = 0;

  static std::unique_ptr<WebPageHost> create();
};
