#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <expected>
#include <functional>

class QWidget;

// The one size limit for every picture a student sends (a chat, group or comment picture, a
// profile photo, a payment receipt), measured on the opened file, never by reading past it.
inline constexpr qint64 kMaxPictureBytes = 10 * 1024 * 1024;
// Said when a picked picture is over the limit; the receipt says it in its own words.
inline const QString kPictureTooLarge = QStringLiteral("This file is too large: the picture's max size is 10mb");
// The most pixels a picture may have: decoded whole it stays within what the image reader
// allocates by default, so every member's copy of the program can show it.
inline constexpr qint64 kMaxPicturePixels = 32'000'000;
inline const QString kPictureTooManyPixels =
    QStringLiteral("This picture is too large: the picture's max size is 32 megapixels");
// Said for a file that is no picture: a device, a pipe, a folder, or bytes no reader decodes.
inline const QString kNotAPicture = QStringLiteral("This file is not a picture");
// Said for a file that is there but cannot be opened.
inline const QString kPictureUnreadable = QStringLiteral("This picture could not be read");

// A chosen picture that passed every check, decoded at the size it is shown.
struct CheckedPicture {
  QString path;
  QImage shown;
};
// The checked picture, or what the student is told instead.
using PictureCheck = std::expected<CheckedPicture, QString>;

// Checks a chosen file as every place that takes a picture does, off the UI thread: a regular
// file only (a link is followed to its target; a device, pipe or socket is never opened), at most
// kMaxPictureBytes by the opened file and by what is read, of a kind the gallery offers by its
// bytes, at most kMaxPicturePixels by its header, and decoded by the image reader, scaled while it
// decodes to cover `box` (device pixels; an empty box keeps a small size). A file over the byte
// limit is refused with `tooLarge`.
QCoro::Task<PictureCheck> checkPicture(QString path, QSize box, QString tooLarge = kPictureTooLarge);

// The same check, on the calling thread: for the worker and for tests.
PictureCheck checkPictureHere(const QString& path, QSize box, const QString& tooLarge = kPictureTooLarge);

// Shows a chosen picture: checks and decodes it off the UI thread to cover `box` (logical pixels)
// at the owner's pixel ratio, then hands the image to `shown` on the UI thread while `owner`
// lives; a file that no longer passes the checks gives a null image. A later load for the same
// owner wins over one still decoding, which then shows nothing; an empty path only does that.
void loadChosenPicture(QWidget* owner, QString path, QSize box, std::function<void(QImage)> shown);

// How many chosen pictures are being checked or read off the UI thread: work that has yet to come
// back, for the waits that let the program come to rest.
int picturesInHand();

// The bytes of a picture to send, read off the UI thread under the same checks as a chosen
// picture, decoding included: the file may have changed since it was picked. A file over the
// limit throws ServerException(`tooLarge`, 400) and one that is no regular file
// ServerException(kNotAPicture, 400), before a byte of either is read; bytes that are no picture
// throw ServerException(kNotAPicture, 400), too many pixels ServerException(kPictureTooManyPixels,
// 400); one that cannot be opened throws std::runtime_error.
QCoro::Task<QByteArray> readPicture(QString path, QString tooLarge = kPictureTooLarge);
