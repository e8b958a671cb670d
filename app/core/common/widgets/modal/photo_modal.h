#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class OverlaySheet;

// The "Add a picture" card: camera or gallery rows that ask the image picker and report the
// picked file (or none); it never closes itself.
class PhotoModal : public QWidget {
  Q_OBJECT

 public:
  PhotoModal(std::function<void()> onClose, std::function<void(std::optional<QString>)> onPicked,
             QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Opens the picture sheet over the context's window; a picked file reaches `onPicked` while the
// context lives, and the sheet closes after any answer. Null when the window has no overlay.
OverlaySheet* showPhotoSheet(QWidget* context, std::function<void(QString)> onPicked);
