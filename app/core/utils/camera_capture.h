#pragma once

// Taking a picture with the computer's camera, behind one seam: the program uses Qt Multimedia's
// camera with its preview in a small dialog; tests put in a computer without a camera, or one
// whose camera gives a chosen image.

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

class CameraCapture {
 public:
  virtual ~CameraCapture() = default;
  // Whether the computer has a camera now.
  virtual bool hasCamera() = 0;
  // Shows the camera's preview over `parent`'s window and gives the picture taken, or none when
  // the member cancels or the camera fails.
  virtual QCoro::Task<std::optional<QImage>> capture(QWidget* parent) = 0;
};

// The camera of this process: Qt Multimedia's unless a test put another in.
CameraCapture& cameraCapture();
// Puts `camera` in for the rest of the process (tests); null brings back Qt Multimedia's. A build
// made for the tests exports it from the shared application, so that a test driving the whole
// program can reach it there.
void setCameraCapture(std::shared_ptr<CameraCapture> camera);

// Said when the member asks for the camera and the computer has none.
inline const QString kNoCameraFound = QStringLiteral("No camera found");

// The folder the camera's pictures are written to: one of the user's own, beside the program's
// other data (not the shared temporary folder), so that no other account of the computer sees them.
QString cameraPictureFolder();

// Takes a picture and writes it to a file of its own in the camera's folder, so that it is handed
// on like a picked file: the file's path, or none when nothing was taken. The file belongs to the
// page that sends or drops it (`keeper`, or the page holding it), not to the page's view: a view
// built again for the same page finds it (PageState::holdFile), and it is removed when the page goes
// (at once when `keeper` went during the capture).
QCoro::Task<std::optional<QString>> takePicture(QWidget* parent, QObject* keeper);

// Removes every picture in the camera's folder: at start what a run that did not end (a crash)
// left, at the end what pages still held. Only the program's one copy for the user calls it.
void removeCameraPictures();
