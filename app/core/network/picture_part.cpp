#include "core/network/picture_part.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <utility>

QCoro::Task<MultipartPart> picturePart(QString name, QString path, QString tooLarge) {
  QString fileName = QFileInfo(path).fileName();
  QByteArray bytes = co_await readPicture(std::move(path), std::move(tooLarge));
  // The type from the name and the bytes in hand: the file is not opened again on the UI thread.
  QByteArray type = QMimeDatabase().mimeTypeForFileNameAndData(fileName, bytes).name().toUtf8();
  co_return MultipartPart{std::move(name), std::move(bytes), std::move(fileName), std::move(type)};
}
