#include "core/common/widgets/furniture/html_data.h"

#include <QImage>
#include <QPointer>

#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/utils/app_links.h"

namespace {
QCoro::Task<> launch(QPointer<HtmlData> view, QString link) {
  QString address = link;
  // Route names stay off: text from the service or from members never navigates the app.
  const bool opened = co_await openLink(std::move(address), {}, true);
  if (opened || !view) co_return;
  if (OverlayHost* host = OverlayHost::of(view))
    host->showSnackBar(QStringLiteral("Could not launch ") + link, MessageType::error);
}

// Stands in for a picture that is loading, failed or was refused.
QImage blankPicture() {
  QImage image(1, 1, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

int portOf(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}
}  // namespace

HtmlData::HtmlData(std::optional<QString> html, QWidget* parent, QString styleRules) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("HtmlData"));
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameShape(QFrame::NoFrame);
  // Headings in the near-black of the light look; on the dark look's card that colour
  // cannot be read, so there they take the dark look's text colour.
  QString rules = QStringLiteral("h1 { color: %1; font-size: 18px; }").arg(kitTheme(this).onSurface().name());
  if (!styleRules.isEmpty()) rules += QLatin1Char(' ') + styleRules;
  document()->setDefaultStyleSheet(rules);
  // QTextDocument runs no script and hides a script element's text.
  if (html)
    setHtml(*html);
  else
    setPlainText(QStringLiteral("--"));
  connect(this, &QTextBrowser::anchorClicked, this, &HtmlData::activate);
}

void HtmlData::setLinkHook(LinkHook hook) { hook_ = std::move(hook); }

void HtmlData::activate(const QUrl& link) {
  if (hook_ && hook_(link)) return;
  launch(QPointer<HtmlData>(this), link.toString());
}

std::optional<QUrl> HtmlData::pictureAddress(const QUrl& source) {
  if (!source.isValid() || source.isEmpty()) return std::nullopt;
  const QUrl service(ServiceAddress::host());
  const QUrl address = source.isRelative() && source.host().isEmpty() ? service.resolved(source) : source;
  const QString scheme = address.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
  if (scheme != service.scheme().toLower()) return std::nullopt;
  if (address.host().isEmpty() || address.host().compare(service.host(), Qt::CaseInsensitive) != 0) return std::nullopt;
  if (portOf(address) != portOf(service) || !address.userInfo().isEmpty()) return std::nullopt;
  return address;
}

QVariant HtmlData::loadResource(int type, const QUrl& name) {
  // Never an empty answer: on one the document falls back to reading local files itself
  // (a relative source counts as a file).
  if (type != QTextDocument::ImageResource) return QString();
  const std::optional<QUrl> address = pictureAddress(name);
  if (!address) return blankPicture();  // a foreign or local picture is never fetched
  NetworkImageCache& cache = NetworkImageCache::instance();
  if (std::optional<QImage> image = cache.cached(*address)) return *image;
  if (!loading_.contains(name)) {
    loading_.insert(name);
    if (!requested_.contains(*address)) requested_.append(*address);
    ImageRequest* request = cache.request(*address);
    const QUrl source = name;
    const QUrl url = *address;
    connect(request, &ImageRequest::finished, this,
            [this, source, url](const QImage& image) { pictureArrived(source, url, image); });
  }
  return blankPicture();
}

void HtmlData::pictureArrived(const QUrl& source, const QUrl& address, const QImage& image) {
  // A picture that failed keeps its blank stand-in.
  if (image.isNull()) return;
  document()->addResource(QTextDocument::ImageResource, source, image);
  // The picture's size changes the layout: lay everything out again.
  document()->markContentsDirty(0, document()->characterCount());
  viewport()->update();
  emit pictureLoaded(address);
}
