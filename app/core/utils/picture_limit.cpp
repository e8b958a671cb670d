#include "core/utils/picture_limit.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "core/error/server_exception.h"

bool pictureTooLarge(const QString& path) { return QFileInfo(path).size() > kMaxPictureBytes; }

QByteArray pictureBytes(const QString& path, const QString& tooLarge) {
  // The file may have grown since it was picked: measured again right before it is read whole.
  if (pictureTooLarge(path)) throw ServerException(tooLarge, 400);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read the picture " + QFileInfo(path).fileName().toStdString());
  return file.readAll();
}
