#include "core/utils/picture_limit.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>
#include <stdexcept>

#include "core/error/server_exception.h"
#include "core/state/start_detached.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The box a check decodes into when the caller shows nothing: small, so that a large photo costs
// little more than proving it decodes.
constexpr QSize kCheckBox(64, 64);

// The image reader's names of the kinds the gallery offers (kPictureSuffixes).
const QList<QByteArray> kPictureKinds = {"png", "jpeg", "jpg", "gif", "webp", "bmp"};

enum class FileRefusal { notRegular, unreadable, tooLarge };

// Counted on the UI thread only: from the start of a check or read until its result is back there.
int picturesUnderway = 0;

// Counts one check or read while it lives.
struct PictureUnderway {
  PictureUnderway() { ++picturesUnderway; }
  ~PictureUnderway() { --picturesUnderway; }
  PictureUnderway(const PictureUnderway&) = delete;
  PictureUnderway& operator=(const PictureUnderway&) = delete;
};

// Opens the chosen file for reading, only when it is a regular file. The link is followed to its
// target before anything is opened; the opened file is looked at again, since the name may point
// elsewhere by then. On POSIX the file opens without waiting, so that a pipe put in its place never
// holds the reader.
std::expected<qint64, FileRefusal> openRegular(const QString& path, QFile& file) {
  const QFileInfo info(path);
  if (!info.exists()) return std::unexpected(FileRefusal::unreadable);
  // Follows links: true for a regular file or a link to one, false for a device, pipe or socket.
  if (!info.isFile()) return std::unexpected(FileRefusal::notRegular);
#ifdef Q_OS_UNIX
  const int handle = ::open(QFile::encodeName(info.absoluteFilePath()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return std::unexpected(FileRefusal::unreadable);
  if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(handle);
    return std::unexpected(FileRefusal::unreadable);
  }
#else
  file.setFileName(info.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly)) return std::unexpected(FileRefusal::unreadable);
#endif
  // What was opened is a device or a pipe after all: nothing of it is read.
  if (file.isSequential()) return std::unexpected(FileRefusal::notRegular);
  const qint64 size = file.size();
  if (size > kMaxPictureBytes) return std::unexpected(FileRefusal::tooLarge);
  return size;
}

// The whole file, at most kMaxPictureBytes: a file that grew past the limit since it was measured
// is refused by what was read.
std::expected<QByteArray, FileRefusal> readBounded(const QString& path) {
  QFile file;
  const std::expected<qint64, FileRefusal> size = openRegular(path, file);
  if (!size) return std::unexpected(size.error());
  // One byte past the measured size tells a file that grew; then it is read on to the limit.
  QByteArray bytes = file.read(*size + 1);
  if (bytes.size() > *size) bytes += file.read(kMaxPictureBytes + 1 - bytes.size());
  if (file.error() != QFileDevice::NoError) return std::unexpected(FileRefusal::unreadable);
  if (bytes.size() > kMaxPictureBytes) return std::unexpected(FileRefusal::tooLarge);
  return bytes;
}

QString refusalText(FileRefusal refusal, const QString& tooLarge) {
  switch (refusal) {
    case FileRefusal::notRegular: return kNotAPicture;
    case FileRefusal::tooLarge: return tooLarge;
    case FileRefusal::unreadable: break;
  }
  return kPictureUnreadable;
}

// The picture in the bytes, decoded to cover `box` (device pixels; an empty box keeps a small
// size), or what the student is told: bytes of no kind the gallery offers, a header that claims
// too many pixels, or pixels that do not decode.
std::expected<QImage, QString> decodeChecked(QByteArray& bytes, QSize box) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  // Only the kinds the gallery offers, told by the bytes: a reader that claims anything else (a
  // drawing, a loosely detected kind) is not asked to decode it.
  if (!reader.canRead() || !kPictureKinds.contains(reader.format())) return std::unexpected(kNotAPicture);
  const QSize full = reader.size();
  if (!full.isValid() || full.isEmpty()) return std::unexpected(kNotAPicture);
  // Told by the header, before a pixel is decoded: a small file may still claim a vast picture.
  if (qint64(full.width()) * full.height() > kMaxPicturePixels) return std::unexpected(kPictureTooManyPixels);
  // The reader scales before it turns the picture upright: a turned picture covers the box turned.
  QSize target = box.isEmpty() ? kCheckBox : box;
  if (reader.transformation() & QImageIOHandler::TransformationRotate90) target.transpose();
  const QSize scaled = full.scaled(target, Qt::KeepAspectRatioByExpanding);
  if (scaled.width() < full.width() && scaled.height() < full.height()) reader.setScaledSize(scaled);
  QImage shown = reader.read();
  if (shown.isNull()) return std::unexpected(kNotAPicture);
  return shown;
}

}  // namespace

PictureCheck checkPictureHere(const QString& path, QSize box, const QString& tooLarge) {
  std::expected<QByteArray, FileRefusal> bytes = readBounded(path);
  if (!bytes) return std::unexpected(refusalText(bytes.error(), tooLarge));
  std::expected<QImage, QString> shown = decodeChecked(*bytes, box);
  if (!shown) return std::unexpected(shown.error());
  return CheckedPicture{path, std::move(*shown)};
}

int picturesInHand() { return picturesUnderway; }

QCoro::Task<PictureCheck> checkPicture(QString path, QSize box, QString tooLarge) {
  const PictureUnderway counted;
  QFuture<PictureCheck> checking =
      QtConcurrent::run([path, box, tooLarge] { return checkPictureHere(path, box, tooLarge); });
  PictureCheck checked = co_await checking;
  co_return checked;
}

namespace {
// The number of the owner's latest load, kept on the owner: a load that is no longer the latest
// shows nothing.
constexpr const char* kLatestLoad = "kelvoraChosenPictureLoad";

QCoro::Task<> showWhenDecoded(QPointer<QWidget> owner, qulonglong load, QString path, QSize box,
                              std::function<void(QImage)> shown) {
  QString tooLarge = kPictureTooLarge;
  PictureCheck checked = co_await checkPicture(std::move(path), box, std::move(tooLarge));
  if (!owner || owner->property(kLatestLoad).toULongLong() != load) co_return;
  shown(checked ? std::move(checked->shown) : QImage());
}
}  // namespace

void loadChosenPicture(QWidget* owner, QString path, QSize box, std::function<void(QImage)> shown) {
  const qulonglong load = owner->property(kLatestLoad).toULongLong() + 1;
  owner->setProperty(kLatestLoad, load);
  if (path.isEmpty()) return;
  const QSize pixels = (QSizeF(box) * owner->devicePixelRatioF()).toSize();
  startDetached(showWhenDecoded(QPointer<QWidget>(owner), load, std::move(path), pixels, std::move(shown)), owner,
                QStringLiteral("showing a chosen picture"));
}

namespace {
// The bytes read for sending, or the refusal: the file's, or the check's text.
struct ReadForSending {
  QByteArray bytes;
  std::optional<FileRefusal> refused;
  QString notAPicture;
};
}  // namespace

QCoro::Task<QByteArray> readPicture(QString path, QString tooLarge) {
  const PictureUnderway counted;
  // The bytes sent are the bytes checked: the file may have been swapped since it was picked, so
  // they must still decode as a picture, at a small size, before they go.
  QFuture<ReadForSending> reading = QtConcurrent::run([path] {
    std::expected<QByteArray, FileRefusal> bytes = readBounded(path);
    if (!bytes) return ReadForSending{{}, bytes.error(), {}};
    const std::expected<QImage, QString> decoded = decodeChecked(*bytes, QSize());
    if (!decoded) return ReadForSending{{}, std::nullopt, decoded.error()};
    return ReadForSending{std::move(*bytes), std::nullopt, {}};
  });
  ReadForSending read = co_await reading;
  if (!read.notAPicture.isEmpty()) throw ServerException(read.notAPicture, 400);
  if (!read.refused) co_return std::move(read.bytes);
  if (*read.refused == FileRefusal::unreadable)
    throw std::runtime_error("cannot read the picture " + QFileInfo(path).fileName().toStdString());
  throw ServerException(refusalText(*read.refused, tooLarge), 400);
}
