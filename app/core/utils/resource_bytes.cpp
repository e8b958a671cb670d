/*
 * Wraps an uncompressed built-in file in place through fromRawData, which neither copies nor owns
 * the bytes, and otherwise reads the path through QFile.
 */
#include "core/utils/resource_bytes.h"

#include <QFile>
#include <QResource>

QByteArray resourceBytes(const QString& path) {
  const QResource resource(path);
  if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}
