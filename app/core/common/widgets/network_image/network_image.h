#pragma once

#include <QCache>
#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/network/http_client.h"

class ProgressRing;

// One download of an image, shared by every widget that asks for the same address meanwhile.
class ImageRequest : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 signals:
  void progress(qint64 received, qint64 total);
  // A null image when the address could not be loaded or decoded.
  void finished(const QImage& image);
};

// The process-wide image cache: decoded images in memory, the service's replies on disk
// (QNetworkDiskCache), so an image is asked of the network once. Downloads go through the shared
// HTTP client; the disk is read and written on a thread of its own, in the order asked, and
// pictures are decoded off the UI thread, so that large pictures never hold the window up.
class NetworkImageCache : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kDefaultDiskBytes = 200LL * 1024 * 1024;
  static constexpr int kMemoryKiloBytes = 100 * 1024;

  // Built at first use, owned by the application object.
  static NetworkImageCache& instance();

  ~NetworkImageCache() override;

  // Where replies are kept on disk; by default "images" in the user's cache location. The folders
  // are made (the user's alone) on the disk's thread, before anything else is read or written there.
  void setDiskCacheDirectory(const QString& path);
  QString diskCacheDirectory() const;

  // The decoded image, if memory holds it.
  std::optional<QImage> cached(const QUrl& url) const;
  // The download of the address: the one under way, or a new one (from the disk cache when it
  // holds the reply). It reports finished() once, later, and then goes away.
  ImageRequest* request(const QUrl& url);
  // Forgets the decoded images; the disk keeps its replies.
  void clearMemory();

  // Pictures being loaded and disk work not yet done: for the waits that let the program come to rest.
  static int workInHand();

 private:
  struct Disk;

  explicit NetworkImageCache(QObject* parent);
  QCoro::Task<> load(QString key, QUrl url, QPointer<ImageRequest> request);
  QCoro::Task<QImage> loadFromNetwork(QUrl url, QPointer<ImageRequest> request);
  // Downloads on the network's thread; the future holds the reply.
  QFuture<HttpReply> fetch(QUrl url, QPointer<ImageRequest> request);
  // Runs `job` with the disk cache on the disk's thread, after everything asked before it.
  void onDisk(std::function<void(Disk&)> job);
  void finish(const QString& key, ImageRequest* request, const QImage& image);

  QString diskDirectory_;
  // Held by the disk's jobs as well, so that one still queued finds it.
  std::shared_ptr<Disk> disk_;
  // One thread: the disk cache is used from no other, and its jobs run in the order asked.
  QThreadPool diskThread_;
  // The downloads' thread: a reply's body is taken out there, never on the UI thread, where
  // copying megabytes of pictures held the window up.
  QThread networkThread_;
  QObject* networkContext_ = nullptr;
  QCache<QString, QImage> memory_;
  QHash<QString, QPointer<ImageRequest>> pending_;
};

// An image from the network or the service's storage: a 16 x 16 progress ring while it loads
// (the received fraction when known), the image fitted into the widget once it has it, and an
// error icon (or the widget given for failures) when it cannot be had.
class NetworkImage : public QWidget {
  Q_OBJECT

 public:
  enum class Status { empty, loading, loaded, failed };
  // contain: the whole image inside the box; cover: the box filled, the image cut to it.
  enum class Fit { contain, cover };

  explicit NetworkImage(QWidget* parent = nullptr);

  // The address of a file in one of the service's storage folders ("members/cache"): the folder
  // as given, the file name percent-encoded as one segment. Without a file name there is no
  // picture to ask for: a member folder gives the service's placeholder, any other no address.
  static QUrl storageUrl(const QString& folder, const QString& fileName);

  // Loads an address; an empty or invalid one fails at once. An address with no picture in it (empty,
  // or a storage folder without a file name) is a missing picture: it fails at once too, but shows
  // only a widget given with setErrorWidget, never the default error icon.
  void setUrl(const QUrl& url);
  // Loads a file of the service's storage (storageUrl).
  void setStoragePath(const QString& folder, const QString& fileName);
  QUrl url() const { return url_; }

  void setFit(Fit fit);
  void setCornerRadius(int radius);
  // The colour of the loading ring; invalid: the palette's highlight.
  void setRingColor(QColor color);
  // Shown in place of the error icon on failure; the image takes ownership.
  void setErrorWidget(QWidget* widget);

  Status status() const { return status_; }
  QImage image() const { return image_; }
  // The received fraction while loading, none while unknown.
  std::optional<qreal> progress() const;
  ProgressRing* ring() const { return ring_; }
  // The widget shown on failure (the default error icon or the one given).
  QWidget* errorWidget() const { return error_; }

  QSize sizeHint() const override;

 signals:
  void loaded();
  void failed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setStatus(Status status);
  void onProgress(qint64 received, qint64 total);
  void onFinished(const QImage& image);
  void layoutChildren();
  bool showsErrorWidget() const;

  QUrl url_;
  bool missing_ = false;
  Status status_ = Status::empty;
  Fit fit_ = Fit::contain;
  int radius_ = 0;
  QImage image_;
  ProgressRing* ring_ = nullptr;
  QWidget* error_ = nullptr;
  QPointer<ImageRequest> request_;
};
