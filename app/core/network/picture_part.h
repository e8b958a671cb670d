#pragma once

#include <QCoroTask>
#include <QString>

#include "core/network/http_client.h"
#include "core/utils/picture_limit.h"

// A chosen picture as the file part `name` of a multipart body: its bytes read off the UI thread
// under the picture checks (readPicture, which throws what it refuses with), under the last
// component of its path, with the type its name (or else its bytes) says.
QCoro::Task<MultipartPart> picturePart(QString name, QString path, QString tooLarge = kPictureTooLarge);
