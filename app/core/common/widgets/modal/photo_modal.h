#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/utils/picture_limit.h"

class OverlaySheet;

// The "Add a picture" card: a camera row that takes a picture with the computer's camera (or
// says "No camera found" and reports nothing) and a gallery row that asks the image picker; each
// reports the file (or none when the member cancelled). A file is reported only once it passed
// checkPicture (a regular file, within the limits, decoding as a picture); any other is refused
// with a message and not reported. It never closes itself.
class PhotoModal : public QWidget {
  Q_OBJECT

 public:
  PhotoModal(std::function<void()> onClose, std::function<void(std::optional<QString>)> onPicked,
             QWidget* parent = nullptr);

  // What the camera's picture lives as long as: the card itself unless set (a card that is the
  // page's own child); a sheet that closes at the answer names the page.
  void setPictureKeeper(QObject* keeper) { keeper_ = keeper; }
  QObject* pictureKeeper() const { return keeper_.data(); }
  // The name of the gallery's file filter, where a page says more than "Images" (its size limit).
  void setGalleryFilterName(QString name) { galleryFilterName_ = std::move(name); }
  QString galleryFilterName() const { return galleryFilterName_; }
  // What a picked picture over the sending limit is refused with, where a page words it its own way.
  void setTooLargeText(QString text) { tooLargeText_ = std::move(text); }
  QString tooLargeText() const { return tooLargeText_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QObject> keeper_{this};
  QString galleryFilterName_ = QStringLiteral("Images");
  QString tooLargeText_ = kPictureTooLarge;
};

// Which of the sheet's answers reach the caller: only a picked file, or every answer, a cancelled
// or failed pick (none) included, for pages where cancelling takes back an earlier pick.
enum class PhotoAnswers { picked, all };

// Opens the picture sheet over the context's window; the answers `answers` names reach `onAnswer`
// while the context lives, and the sheet closes after any answer. Null when the window has no overlay.
OverlaySheet* showPhotoSheet(QWidget* context, std::function<void(std::optional<QString>)> onAnswer,
                             PhotoAnswers answers);
// The same, handing only a picked file on.
OverlaySheet* showPhotoSheet(QWidget* context, std::function<void(QString)> onPicked);
