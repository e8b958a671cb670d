// The one reader every place that sends a chosen picture goes through (chat, group posts, comments
// and answers, the profile photo, the payment receipt): what it reads must still be a picture when
// it is sent, whatever happened to the file since it was picked.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include "core/error/server_exception.h"
#include "core/network/picture_part.h"
#include "support/await.h"
#include "support/temp_dir.h"

namespace picture_part_test {

QByteArray encoded(const char* format, QSize size = {320, 240}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(40, 120, 90));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

bool write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// What the reader gives: the part's bytes, or the refusal's text.
struct Read {
  QByteArray bytes;
  QString refusal;
};

Read readPart(const QString& path) {
  try {
    const MultipartPart part = awaitTask(picturePart(QStringLiteral("image"), path));
    return {part.content, {}};
  } catch (const ServerException& error) {
    EXPECT_EQ(error.statusCode, 400);
    return {{}, error.message};
  }
}

struct Swap {
  const char* name;
  QByteArray bytes;  // what the picked picture's file holds by the time it is sent
  QString told;      // empty: sent as it is
};

TEST(PicturePart, WhatIsSentMustStillBeAPictureWhenItIsSent) {
  TestDir dir;
  const QString path = dir.filePath(QStringLiteral("photo.png"));
  const QByteArray png = encoded("PNG");
  QByteArray noise(4096, Qt::Uninitialized);
  QRandomGenerator generator(7);
  for (char& c : noise) c = char(generator.bounded(256));
  const Swap rows[] = {
      {"the picture itself", png, {}},
      {"another picture", encoded("JPG"), {}},
      {"a text", "The working for question 4 is on page 3.\n", kNotAPicture},
      {"random bytes", noise, kNotAPicture},
      {"a cut-off picture", png.left(png.size() / 2), kNotAPicture},
      {"an empty file", QByteArray(), kNotAPicture},
      {"a drawing", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)", kNotAPicture},
  };
  for (const Swap& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(write(path, png));  // as it was picked
    ASSERT_TRUE(write(path, row.bytes));
    const Read read = readPart(path);
    EXPECT_EQ(read.refusal, row.told);
    if (row.told.isEmpty()) {
      EXPECT_EQ(read.bytes, row.bytes) << "a picture goes whole";
    }
  }
}

}  // namespace picture_part_test
