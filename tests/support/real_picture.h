#pragma once

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

// A small picture that decodes, saved at `path` in the format its name ends with: what a call sends
// must still be a picture when it is sent. Its bytes, or empty when it could not be saved.
inline QByteArray saveRealPicture(const QString& path, QColor colour = Qt::darkGreen) {
  QImage image(QSize(4, 3), QImage::Format_RGB32);
  image.fill(colour);
  if (!image.save(path)) return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
