/*
 * Builds the service's addresses from one host string, read afresh on each call, so an override
 * affects addresses built after it and not those already made. host() feeds the other builders and
 * the URL check. Each Override puts back the value it found, so overrides must end in reverse
 * order of creation.
 */
#include "core/apis/service_address.h"

#include <QUrlQuery>

#include "core/apis/build_addresses.h"

std::optional<QString>& ServiceAddress::overridden() {
  static std::optional<QString> host;
  return host;
}

QString ServiceAddress::host() {
  QString host = overridden() ? *overridden() : buildAddresses::serviceHost();
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host;
}

QString ServiceAddress::base() { return host() + QStringLiteral("/api"); }

QString ServiceAddress::classroomBase() { return host() + QStringLiteral("/api/classroom"); }

bool ServiceAddress::isServiceUrl(const QUrl& url) {
  const QUrl service(host());
  auto defaultPort = [](const QUrl& u) { return u.scheme() == QLatin1String("https") ? 443 : 80; };
  // An address carrying a user name or password does not match, even on the right host.
  return url.isValid() && url.scheme() == service.scheme() &&
         url.host().compare(service.host(), Qt::CaseInsensitive) == 0 &&
         url.port(defaultPort(url)) == service.port(defaultPort(service)) && url.userInfo().isEmpty();
}

QString ServiceAddress::segment(const QString& piece) { return QString::fromLatin1(QUrl::toPercentEncoding(piece)); }

QString ServiceAddress::segment(qint64 number) { return QString::number(number); }

QUrl ServiceAddress::api(const QString& path, const QList<std::pair<QString, QString>>& query) {
  return withQuery(QUrl(base() + path), query);
}

ServiceAddress::Override::Override(QString host) : previous_(overridden()) { overridden() = std::move(host); }

ServiceAddress::Override::~Override() { overridden() = previous_; }

QUrl withQuery(QUrl url, const QList<std::pair<QString, QString>>& fields) {
  if (fields.isEmpty()) return url;
  // Starts from the address's own query, so new fields follow those already there, repeated names
  // included.
  QUrlQuery query(url);
  // Handed over encoded, so QUrlQuery keeps "+", "&" and "=" inside a value as they are meant.
  // An empty value keeps its "=": a field sent empty is not a field without a value.
  for (const auto& [name, value] : fields) {
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(value));
    if (encoded.isNull()) encoded = QLatin1String("");
    query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(name)), encoded);
  }
  url.setQuery(query);
  return url;
}
