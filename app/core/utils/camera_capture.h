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
// Puts `camera` in for the rest of the process (tests); null brings back Qt Multimedia's.
void setCameraCapture(std::shared_ptr<CameraCapture> camera);

// Said when the member asks for the camera and the computer has none.
inline const QString kNoCameraFound = QStringLiteral("No camera found");

// Takes a picture and writes it to a file of its own in the system's temporary folder, so that it
// is handed on like a picked file: the file's path, or none when nothing was taken. The file lasts
// as long as `keeper`, the page that sends or drops the picture, and is removed when it goes (at
// once when it went during the capture): a student's photo does not stay in the temporary folder.
QCoro::Task<std::optional<QString>> takePicture(QWidget* parent, QObject* keeper);
