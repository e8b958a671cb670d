#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The one size limit for every picture a student sends (a chat, group or comment picture, a
// profile photo, a payment receipt), measured on disk so that nothing is read to learn it.
inline constexpr qint64 kMaxPictureBytes = 10 * 1024 * 1024;
// Said when a picked picture is over the limit; the receipt says it in its own words.
inline const QString kPictureTooLarge = QStringLiteral("This file is too large: the picture's max size is 10mb");

// Whether the file is over kMaxPictureBytes, by its size on disk alone.
bool pictureTooLarge(const QString& path);

// The bytes of a picture to send. A file over the limit throws ServerException(`tooLarge`, 400)
// before a byte of it is read, one that cannot be opened std::runtime_error.
QByteArray pictureBytes(const QString& path, const QString& tooLarge = kPictureTooLarge);
