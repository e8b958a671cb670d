#include "core/common/widgets/network_image/network_image.h"

#include <QCoreApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QtConcurrent>
#include <memory>

#include "core/apis/service_address.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/network/http_client.h"
#include "core/storage/private_files.h"
#include "core/utils/app_links.h"

namespace {

QString keyOf(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

QString defaultDiskDirectory() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("images"));
}

// A circle with an exclamation mark in the palette's mid-dark colour.
class ErrorIcon : public QWidget {
 public:
  static constexpr int kSize = 24;

  explicit ErrorIcon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("networkImageErrorIcon"));
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = palette().color(QPalette::Dark);
    painter.setPen(QPen(color, 2));
    painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    painter.drawLine(QPointF(kSize / 2.0, 7), QPointF(kSize / 2.0, 14));
    painter.setBrush(color);
    painter.drawEllipse(QPointF(kSize / 2.0, 17.5), 1.2, 1.2);
  }
};

}  // namespace

// ---- NetworkImageCache ----

NetworkImageCache& NetworkImageCache::instance() {
  static QPointer<NetworkImageCache> cache;
  if (!cache) cache = new NetworkImageCache(QCoreApplication::instance());
  return *cache;
}

NetworkImageCache::NetworkImageCache(QObject* parent) : QObject(parent) {
  memory_.setMaxCost(kMemoryKiloBytes);
  setDiskCacheDirectory(defaultDiskDirectory());
}

void NetworkImageCache::setDiskCacheDirectory(const QString& path) {
  // The pictures a student looked at are the student's alone: the folder, and the parents made for
  // it, before the disk cache makes its own folders inside.
  makePrivateFolder(path);
  auto* disk = new QNetworkDiskCache(this);
  disk->setCacheDirectory(path);
  disk->setMaximumCacheSize(kDefaultDiskBytes);
  delete disk_;
  disk_ = disk;
}

QString NetworkImageCache::diskCacheDirectory() const { return disk_->cacheDirectory(); }

std::optional<QImage> NetworkImageCache::cached(const QUrl& url) const {
  if (const QImage* image = memory_.object(keyOf(url))) return *image;
  return std::nullopt;
}

void NetworkImageCache::clearMemory() { memory_.clear(); }

ImageRequest* NetworkImageCache::request(const QUrl& url) {
  const QString key = keyOf(url);
  if (auto it = pending_.constFind(key); it != pending_.constEnd() && *it) return *it;
  auto* request = new ImageRequest(this);
  pending_.insert(key, request);
  // A reply on disk is used as it is, however old: images at one address do not change.
  download(key, url, request, disk_->metaData(url).isValid());
  return request;
}

void NetworkImageCache::download(const QString& key, const QUrl& url, ImageRequest* request, bool fromDisk) {
  if (fromDisk) {
    const std::unique_ptr<QIODevice> stored(disk_->data(url));
    if (stored) {
      decode(key, url, request, stored->readAll());
      return;
    }
    // A disk entry that cannot be read gives way to the network at once.
    disk_->remove(url);
  }
  // Through the shared client, so that a picture has the bounds of every download: its size, a
  // silence and a deadline; over the connections for pictures and files, so that a page of
  // pictures never holds up the student's calls.
  HttpRequest get = HttpRequest::get(url);
  get.download = true;
  get.pool = ConnectionPool::files;
  QNetworkReply* reply = HttpClient::shared().start(std::move(get));
  connect(reply, &QNetworkReply::downloadProgress, request, &ImageRequest::progress);
  connect(reply, &QNetworkReply::finished, this, [this, key, reply, request] { onReplyFinished(key, reply, request); });
}

void NetworkImageCache::onReplyFinished(const QString& key, QNetworkReply* reply, ImageRequest* request) {
  reply->deleteLater();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const bool ok = reply->error() == QNetworkReply::NoError &&
                  (!status.isValid() || (status.toInt() >= 200 && status.toInt() < 300));
  if (!ok) {
    // A failure is never kept: the next view asks again.
    disk_->remove(reply->request().url());
    finish(key, request, {});
    return;
  }
  const QByteArray data = reply->readAll();
  const QUrl url = reply->request().url();
  // Kept on disk unless the service forbids it; a picture that does not decode is removed again.
  if (!reply->rawHeader("Cache-Control").contains("no-store")) {
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    if (QIODevice* out = disk_->prepare(meta)) {
      out->write(data);
      disk_->insert(out);
    }
  }
  decode(key, url, request, data);
}

void NetworkImageCache::decode(const QString& key, const QUrl& url, ImageRequest* request, QByteArray data) {
  // Decoding a large picture takes a while: it happens off the UI thread.
  auto* watcher = new QFutureWatcher<QImage>(this);
  connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, key, request, watcher, url] {
    const QImage image = watcher->result();
    watcher->deleteLater();
    if (image.isNull()) disk_->remove(url);
    finish(key, request, image);
  });
  watcher->setFuture(QtConcurrent::run([data = std::move(data)] { return QImage::fromData(data); }));
}

void NetworkImageCache::finish(const QString& key, ImageRequest* request, const QImage& image) {
  if (pending_.value(key) == request) pending_.remove(key);
  if (!image.isNull()) memory_.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
  emit request->finished(image);
  request->deleteLater();
}

// ---- NetworkImage ----

NetworkImage::NetworkImage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("networkImage"));
  ring_ = new ProgressRing(this);
  ring_->hide();
  error_ = new ErrorIcon(this);
  error_->hide();
}

QUrl NetworkImage::storageUrl(const QString& folder, const QString& fileName) {
  const QStringList pieces = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (fileName.trimmed().isEmpty()) {
    // A member without a photo: the service's own placeholder, never the bare folder.
    if (!pieces.isEmpty() && pieces.first() == QLatin1String("members"))
      return QUrl(getUserImage(std::nullopt), QUrl::StrictMode);
    return {};
  }
  QString path = ServiceAddress::host() + QStringLiteral("/storage/");
  for (const QString& piece : pieces) path += ServiceAddress::segment(piece) + QLatin1Char('/');
  return QUrl(path + ServiceAddress::segment(fileName), QUrl::StrictMode);
}

void NetworkImage::setStoragePath(const QString& folder, const QString& fileName) {
  setUrl(storageUrl(folder, fileName));
}

void NetworkImage::setUrl(const QUrl& given) {
  if (request_) request_->disconnect(this);
  request_ = nullptr;
  // An address that names a storage folder but no file is a picture the service does not have
  // (a member without a photo): the member placeholder stands for it, anything else is missing.
  QUrl url = given;
  const QString path = given.path();
  if (!given.isRelative() && path.startsWith(QLatin1String("/storage/")) && path.endsWith(QLatin1Char('/')))
    url = storageUrl(path.mid(int(qstrlen("/storage/"))), QString());
  url_ = url;
  image_ = QImage();
  missing_ = url.isEmpty();
  if (url.isEmpty() || !url.isValid() || url.isRelative()) {
    setStatus(Status::failed);
    emit failed();
    return;
  }
  if (auto image = NetworkImageCache::instance().cached(url)) {
    image_ = *image;
    setStatus(Status::loaded);
    emit loaded();
    return;
  }
  ring_->setValue(std::nullopt);
  setStatus(Status::loading);
  request_ = NetworkImageCache::instance().request(url);
  connect(request_, &ImageRequest::progress, this, &NetworkImage::onProgress);
  connect(request_, &ImageRequest::finished, this, &NetworkImage::onFinished);
}

void NetworkImage::onProgress(qint64 received, qint64 total) {
  // Unknown while the total is missing or smaller than what already arrived.
  if (total > 0 && total >= received)
    ring_->setValue(static_cast<qreal>(received) / static_cast<qreal>(total));
  else
    ring_->setValue(std::nullopt);
}

void NetworkImage::onFinished(const QImage& image) {
  request_ = nullptr;
  missing_ = false;
  image_ = image;
  setStatus(image.isNull() ? Status::failed : Status::loaded);
  if (image.isNull())
    emit failed();
  else
    emit loaded();
}

std::optional<qreal> NetworkImage::progress() const {
  return status_ == Status::loading ? ring_->value() : std::nullopt;
}

void NetworkImage::setFit(Fit fit) {
  fit_ = fit;
  update();
}

void NetworkImage::setCornerRadius(int radius) {
  radius_ = radius;
  update();
}

void NetworkImage::setRingColor(QColor color) { ring_->setColor(color); }

void NetworkImage::setErrorWidget(QWidget* widget) {
  if (!widget) return;
  delete error_;
  error_ = widget;
  error_->setParent(this);
  error_->setVisible(showsErrorWidget());
  layoutChildren();
}

bool NetworkImage::showsErrorWidget() const {
  // The default failure icon says a picture could not be had; for one there is none of, it would
  // say something went wrong where nothing did, so only a widget the view gave stands in then.
  if (status_ != Status::failed) return false;
  return !missing_ || error_->objectName() != QLatin1String("networkImageErrorIcon");
}

void NetworkImage::setStatus(Status status) {
  status_ = status;
  ring_->setVisible(status == Status::loading);
  error_->setVisible(showsErrorWidget());
  layoutChildren();
  updateGeometry();
  update();
}

QSize NetworkImage::sizeHint() const {
  if (status_ == Status::loaded) return image_.deviceIndependentSize().toSize();
  if (status_ == Status::failed) return error_->sizeHint().expandedTo(error_->size());
  return {ProgressRing::kSize, ProgressRing::kSize};
}

void NetworkImage::layoutChildren() {
  ring_->move((width() - ring_->width()) / 2, (height() - ring_->height()) / 2);
  // A fixed-size error widget sits in the middle; any other fills the box.
  const QSize fixed = error_->minimumSize() == error_->maximumSize() ? error_->minimumSize() : size();
  error_->setGeometry((width() - fixed.width()) / 2, (height() - fixed.height()) / 2, fixed.width(), fixed.height());
}

void NetworkImage::resizeEvent(QResizeEvent* event) {
  layoutChildren();
  QWidget::resizeEvent(event);
}

void NetworkImage::paintEvent(QPaintEvent*) {
  if (status_ != Status::loaded || image_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QSizeF box = size();
  QSizeF drawn =
      QSizeF(image_.size()).scaled(box, fit_ == Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
  QRectF target(QPointF(), drawn);
  target.moveCenter(QRectF(rect()).center());
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()).intersected(target), radius_, radius_);
  painter.setClipPath(clip);
  painter.drawImage(target, image_);
}
