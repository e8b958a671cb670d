#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>
#include <utility>

// Where the web service lives: the build setting's host, or, while an Override exists (tests
// against a fake service), another one. Every address of the shared client and the URL
// builders comes from here, and so does the check that keeps the member's token at home.
class ServiceAddress {
 public:
  // Scheme, host and port, without a trailing slash.
  static QString host();
  // host() + "/api".
  static QString base();
  // host() + "/api/classroom".
  static QString classroomBase();

  // Whether the address points at the service (same scheme, host and port).
  static bool isServiceUrl(const QUrl& url);

  // A path segment from data, percent-encoded so that it stays one segment.
  static QString segment(const QString& piece);
  static QString segment(qint64 number);

  // An address under base(): `path` is joined as given (already encoded), then the query
  // fields, each encoded in full.
  static QUrl api(const QString& path, const QList<std::pair<QString, QString>>& query = {});

  // Points the service address at `host` until destroyed; overrides nest.
  class Override {
   public:
    explicit Override(QString host);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

   private:
    std::optional<QString> previous_;
  };

 private:
  static std::optional<QString>& overridden();
};

// Adds query fields to an address, each name and value percent-encoded in full (a "+" or "&"
// in a value stays part of it).
QUrl withQuery(QUrl url, const QList<std::pair<QString, QString>>& fields);
