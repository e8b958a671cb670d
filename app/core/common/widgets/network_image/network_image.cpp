#include "core/common/widgets/network_image/network_image.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>
#include <atomic>
#include <memory>

#include "core/apis/service_address.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/network/http_client.h"
#include "core/state/start_detached.h"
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

namespace {

// Loads from request() to finish(), counted on the UI thread; disk jobs from being asked to their end.
int loadsUnderway = 0;
std::atomic<int> diskJobsUnderway{0};

bool isNoStore(const QList<QNetworkReply::RawHeaderPair>& headers) {
  return std::any_of(headers.cbegin(), headers.cend(), [](const QNetworkReply::RawHeaderPair& header) {
    return header.first.compare("Cache-Control", Qt::CaseInsensitive) == 0 && header.second.contains("no-store");
  });
}

// Decodes off the UI thread: a large picture takes a while.
QCoro::Task<QImage> decoded(QByteArray data) {
  QFuture<QImage> decoding = QtConcurrent::run([data = std::move(data)] { return QImage::fromData(data); });
  QImage image = co_await decoding;
  co_return image;
}

}  // namespace

// The disk cache, used on the disk's thread only.
struct NetworkImageCache::Disk {
  std::unique_ptr<QNetworkDiskCache> cache;

  void open(const QString& path) {
    // The pictures a student looked at are the student's alone: the folder, the parents made for it,
    // and the folders Qt's disk cache keeps its files in ("data8" and its sixteen), each made so.
    makePrivateFolder(path);
    const QString data = QDir(path).filePath(QStringLiteral("data8"));
    makePrivateFolder(data);
    for (int i = 0; i < 16; ++i) makePrivateFolder(data + QLatin1Char('/') + QString::number(i, 16));
    auto next = std::make_unique<QNetworkDiskCache>();
    // Used from whichever thread runs the disk's jobs, and deleted from any: it belongs to none.
    next->moveToThread(nullptr);
    next->setCacheDirectory(path);
    next->setMaximumCacheSize(kDefaultDiskBytes);
    cache = std::move(next);
  }

  // The stored reply; empty when there is none (one that cannot be read is removed by the cache).
  QByteArray read(const QUrl& url) {
    if (!cache) return {};
    const std::unique_ptr<QIODevice> stored(cache->data(url));
    return stored ? stored->readAll() : QByteArray();
  }

  void write(const QUrl& url, const QByteArray& data) {
    if (!cache) return;
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    if (QIODevice* out = cache->prepare(meta)) {
      out->write(data);
      cache->insert(out);
    }
  }

  void remove(const QUrl& url) {
    if (cache) cache->remove(url);
  }
};

NetworkImageCache& NetworkImageCache::instance() {
  static QPointer<NetworkImageCache> cache;
  if (!cache) cache = new NetworkImageCache(QCoreApplication::instance());
  return *cache;
}

NetworkImageCache::NetworkImageCache(QObject* parent) : QObject(parent), disk_(std::make_shared<Disk>()) {
  memory_.setMaxCost(kMemoryKiloBytes);
  diskThread_.setMaxThreadCount(1);
  diskThread_.setExpiryTimeout(-1);
  networkThread_.setObjectName(QStringLiteral("kelvora pictures"));
  networkContext_ = new QObject;
  networkContext_->moveToThread(&networkThread_);
  networkThread_.start();
  setDiskCacheDirectory(defaultDiskDirectory());
}

NetworkImageCache::~NetworkImageCache() {
  networkThread_.quit();
  networkThread_.wait();
  // The thread's client and its replies went with the thread; its context goes now. A deleteLater
  // at the thread's end was never run there, and the context stayed to the process's end.
  delete networkContext_;
  // Writes not yet begun are dropped (a picture not kept is asked again); the one under way ends.
  diskThread_.clear();
  diskThread_.waitForDone();
}

int NetworkImageCache::workInHand() { return loadsUnderway + diskJobsUnderway.load(); }

void NetworkImageCache::onDisk(std::function<void(Disk&)> job) {
  ++diskJobsUnderway;
  diskThread_.start([disk = disk_, job = std::move(job)] {
    job(*disk);
    --diskJobsUnderway;
  });
}

void NetworkImageCache::setDiskCacheDirectory(const QString& path) {
  diskDirectory_ = path;
  onDisk([path](Disk& disk) { disk.open(path); });
}

QString NetworkImageCache::diskCacheDirectory() const { return diskDirectory_; }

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
  ++loadsUnderway;
  // Started on the next turn: the asker connects to the request first, however fast the disk is.
  QTimer::singleShot(0, this, [this, key, url, guarded = QPointer<ImageRequest>(request)] {
    startDetached(load(key, url, guarded), this, QStringLiteral("loading a picture"));
  });
  return request;
}

QCoro::Task<> NetworkImageCache::load(QString key, QUrl url, QPointer<ImageRequest> request) {
  QImage image;
  try {
    // A reply on disk is used as it is, however old: images at one address do not change.
    QFuture<QByteArray> reading = QtConcurrent::run(&diskThread_, [disk = disk_, url] { return disk->read(url); });
    QByteArray stored = co_await reading;
    if (!stored.isEmpty()) {
      image = co_await decoded(std::move(stored));
      // What no longer decodes is not kept.
      if (image.isNull()) onDisk([url](Disk& disk) { disk.remove(url); });
    } else {
      image = co_await loadFromNetwork(url, request);
    }
  } catch (const std::exception& error) {
    qWarning("A picture could not be loaded: %s", error.what());
    image = QImage();
  }
  finish(key, request, image);
}

QCoro::Task<QImage> NetworkImageCache::loadFromNetwork(QUrl url, QPointer<ImageRequest> request) {
  QFuture<HttpReply> fetching = fetch(url, request);
  QFuture<void> fetched(fetching);
  co_await fetched;
  // None when the program ends while it is under way.
  if (fetching.resultCount() == 0) co_return QImage();
  HttpReply reply = fetching.result();
  const bool ok = reply.error == QNetworkReply::NoError && !reply.tooLarge &&
                  (!reply.hasStatus() || (reply.status >= 200 && reply.status < 300));
  // A failure is never kept: the next view asks again.
  if (!ok) co_return QImage();
  QByteArray body = std::move(reply.body);
  QImage image = co_await decoded(body);
  // Kept on disk unless the service forbids it, and only a picture that decodes; written on the
  // disk's thread before any later look for it there.
  if (!image.isNull() && !isNoStore(reply.headers))
    onDisk([url, body = std::move(body)](Disk& disk) { disk.write(url, body); });
  co_return image;
}

namespace {
QCoro::Task<> fetchHere(HttpRequest get, std::shared_ptr<QPromise<HttpReply>> promise) {
  HttpReply reply = co_await HttpClient::shared().send(std::move(get));
  promise->addResult(std::move(reply));
  promise->finish();
}
}  // namespace

QFuture<HttpReply> NetworkImageCache::fetch(QUrl url, QPointer<ImageRequest> request) {
  // Through the client of the downloads' thread, so that a picture has the bounds of every
  // download: its size, a silence and a deadline; over the connections for pictures and files, so
  // that a page of pictures never holds up the student's calls. A picture is asked for as it is,
  // never compressed.
  HttpRequest get = HttpRequest::get(url);
  get.download = true;
  get.pool = ConnectionPool::files;
  get.headers.append({QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity")});
  // Told on the network's thread, shown on the UI thread.
  get.progress = [this, request](qint64 received, qint64 total) {
    QMetaObject::invokeMethod(
        this,
        [request, received, total] {
          if (request) emit request->progress(received, total);
        },
        Qt::QueuedConnection);
  };
  auto promise = std::make_shared<QPromise<HttpReply>>();
  QFuture<HttpReply> reply = promise->future();
  promise->start();
  QObject* context = networkContext_;
  QMetaObject::invokeMethod(
      context,
      [context, get = std::move(get), promise]() mutable {
        startDetached(fetchHere(std::move(get), std::move(promise)), context, QStringLiteral("downloading a picture"));
      },
      Qt::QueuedConnection);
  return reply;
}

void NetworkImageCache::finish(const QString& key, ImageRequest* request, const QImage& image) {
  --loadsUnderway;
  if (pending_.value(key) == request) pending_.remove(key);
  if (!image.isNull()) memory_.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
  if (!request) return;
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
