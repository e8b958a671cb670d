/*
 * Builds addresses on the service host and carries out small actions such as sharing, calling,
 * picking a picture and opening links. Platform actions are coroutines: they pack their arguments
 * into a QVariantMap, await invokePlatform on a channel and reduce the MethodResult to a flag or
 * an optional. They take their strings by value, since the coroutine frame must own them across
 * the suspension. Phone calls and links share launcherSays, whose answer makePhoneCall can turn
 * into a LaunchException.
 */
#include "core/utils/app_links.h"

#include "core/apis/service_address.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>

#include "core/common/widgets/snack_bar.h"
#include "core/platform/platform_channels.h"
#include "core/router/navigation.h"

namespace {

QString serviceAddress() { return ServiceAddress::host(); }

// The url_launcher's answer as a flag; a failed call counts as "no".
QCoro::Task<bool> launcherSays(QString method, QString url) {
  // Every argument is a named local moved in: g++ 12 destroys temporaries made inside a
  // co_await expression twice.
  QVariant arguments = QVariantMap{{QStringLiteral("url"), std::move(url)}};
  QString channel = channels::urlLauncher;
  const MethodResult result = co_await invokePlatform(std::move(channel), std::move(method), std::move(arguments));
  co_return result.has_value() && result->toBool();
}

}  // namespace

QString getVersion() { return QStringLiteral("5.1.0 v"); }

QString getUserImage(const std::optional<QString>& image) {
  if (image && !image->isEmpty()) return *image;
  return serviceAddress() + QStringLiteral("/storage/members/cache/40_0_no_image_placeholder.png");
}

// toPercentEncoding escapes the slash as well, so "a/b 1.pdf" becomes "a%2Fb%201.pdf" and cannot
// add a path level. Its output is plain ASCII, which is why fromLatin1 loses nothing.
QString getMaterialUrl(const QString& fileName) {
  return serviceAddress() + QStringLiteral("/download/materials/") +
         QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QCoro::Task<bool> shareNews(QString title, QString slug) {
  const QString text = QStringLiteral(" Check out this news: ") + title + QStringLiteral("!. Read more:\n") +
                       serviceAddress() + QStringLiteral("/news/") + QString::fromLatin1(QUrl::toPercentEncoding(slug));
  QVariant arguments = QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("subject"), title}};
  QString channel = channels::share;
  QString method = QStringLiteral("share");
  const MethodResult result = co_await invokePlatform(std::move(channel), std::move(method), std::move(arguments));
  if (!result) qWarning("shareNews: %s", qPrintable(result.error().message));
  co_return bool(result);
}

QCoro::Task<> makePhoneCall(QString phoneNumber) {
  QUrl url;
  url.setScheme(QStringLiteral("tel"));
  url.setPath(phoneNumber);
  QString canMethod = QStringLiteral("canLaunch");
  QString address = url.toString();
  // The address is copied here because the launch call below needs it again; for "123" it reads
  // "tel:123".
  const bool can = co_await launcherSays(std::move(canMethod), address);
  if (!can) throw LaunchException(QStringLiteral("Could not launch ") + phoneNumber);
  QString launchMethod = QStringLiteral("launch");
  co_await launcherSays(std::move(launchMethod), std::move(address));
}

void copyToClipboard(QWidget* context, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  showSnackBar(context, QStringLiteral("Copied to clipboard"));
}

QString pictureFilter(const QString& name) {
  QStringList patterns;
  for (const QString& suffix : kPictureSuffixes) patterns << QStringLiteral("*.") + suffix;
  return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QCoro::Task<std::optional<QString>> pickImage(ImageSource source, QString filterName) {
  if (source == ImageSource::camera) co_return std::nullopt;
  // Pictures are looked for where the system keeps them, not in the program's own folder.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  // The empty test must come first: QDir treats an empty path as the current directory, which
  // exists, so the home fallback would be missed.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  QVariant arguments = QVariantMap{{QStringLiteral("title"), QStringLiteral("Select image")},
                                   {QStringLiteral("filters"), QStringList{pictureFilter(filterName)}},
                                   {QStringLiteral("initialDirectory"), folder}};
  QString channel = channels::fileSelector;
  QString method = QStringLiteral("openFile");
  const MethodResult result = co_await invokePlatform(std::move(channel), std::move(method), std::move(arguments));
  if (!result) co_return std::nullopt;
  const QString path = result->toString();
  // An answer without a file ends up here, since toString() of a null QVariant is empty too.
  if (path.isEmpty()) co_return std::nullopt;
  co_return path;
}

QCoro::Task<bool> openLink(QString link, std::function<bool(const QString&)> openRoute, bool allowMailAndTel) {
  const QString trimmed = link.trimmed();
  const QUrl url(trimmed, QUrl::StrictMode);
  // An address that fails strict parsing gets an empty scheme, so it can only continue to the
  // route check below.
  const QString scheme = url.isValid() ? url.scheme().toLower() : QString();
  // The host test turns away addresses like "https:news", which have a web scheme but name no
  // server.
  const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
  const bool mailOrTel = allowMailAndTel && (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"));
  if (web || mailOrTel) {
    QString address = url.toString(QUrl::FullyEncoded);
    QString method = QStringLiteral("launch");
    const bool opened = co_await launcherSays(std::move(method), std::move(address));
    co_return opened;
  }
  // Not an address we hand to the system: only a route the router lets links open, so that data
  // cannot reach the maintenance or exam pages, nor a path of its own making.
  if (!scheme.isEmpty() || !openRoute || !routeOpensFromLink(trimmed)) co_return false;
  co_return openRoute(trimmed);
}
