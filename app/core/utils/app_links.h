#pragma once

// Addresses of a few service pages and the small platform actions views start: share, call,
// clipboard, image picking, and opening a link that came from data.

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

class QWidget;

// The application's version label, "5.1.0 v".
QString getVersion();

// The address when present and not empty, else the service's placeholder picture.
QString getUserImage(const std::optional<QString>& image);

// The service's address of a study-material file; the name is percent-encoded as one segment.
QString getMaterialUrl(const QString& fileName);

// Opens the share sheet with the news item's title and address. True when the desktop took it:
// there the text lands on the clipboard, which the caller tells the student.
QCoro::Task<bool> shareNews(QString title, QString slug);

// An action the platform could not carry out; its message is shown as is.
class LaunchException : public std::runtime_error {
 public:
  explicit LaunchException(const QString& message) : std::runtime_error(message.toStdString()), message(message) {}
  QString message;
};

// Asks the platform to call the number; throws LaunchException "Could not launch <number>" when
// nothing on the system handles "tel" addresses.
QCoro::Task<> makePhoneCall(QString phoneNumber);

// Puts the text on the clipboard and shows "Copied to clipboard".
void copyToClipboard(QWidget* context, const QString& text);

// Where a picked image comes from.
enum class ImageSource { camera, gallery };

// The picture kinds the gallery offers, as file suffixes: what a page says it accepts is said from
// these.
inline const QStringList kPictureSuffixes = {QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                             QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")};
// The file dialog's filter for pictures under `name`: "Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)".
QString pictureFilter(const QString& name);

// The path of one image picked from the gallery, or none when the member cancels or the picker
// fails. `camera` gives none here: a picture is taken through camera_capture.h's takePicture. The
// file dialog names its filter `filterName`.
QCoro::Task<std::optional<QString>> pickImage(ImageSource source, QString filterName = QStringLiteral("Images"));

// Opens a link that came from data (adverts, pages, comments); the one rule for such links.
// http(s) with a host goes to the system's browser, mailto and tel only when the caller allows
// them; a bare route name only when the router lets links open it (AppRouter::opensFromLink),
// and then through `openRoute`, which returns whether it opened the route. A caller without
// `openRoute` switches route names off. Anything else (javascript:, file:, relative paths, other
// schemes) does nothing. Returns whether something was opened.
QCoro::Task<bool> openLink(QString link, std::function<bool(const QString&)> openRoute = {},
                           bool allowMailAndTel = false);
