#include "core/utils/camera_capture.h"

#include <QCamera>
#include <QCoroSignal>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/router/page_state.h"
#include "core/storage/private_files.h"
#include "kelvora/build_settings.h"

namespace camera_capture {

// Qt Multimedia's camera: the default video input, its live preview and "Take Picture".
class QtCameraCapture : public CameraCapture {
 public:
  bool hasCamera() override { return !QMediaDevices::videoInputs().isEmpty(); }

  QCoro::Task<std::optional<QImage>> capture(QWidget* parent) override {
    QPointer<QDialog> dialog = new QDialog(parent ? parent->window() : nullptr);
    dialog->setObjectName(QStringLiteral("cameraDialog"));
    dialog->setWindowTitle(QStringLiteral("Take a picture"));
    dialog->setModal(true);
    dialog->resize(480, 420);
    auto* column = new QVBoxLayout(dialog);
    auto* preview = new QVideoWidget(dialog);
    preview->setMinimumSize(320, 240);
    column->addWidget(preview, 1);
    auto* problem = new QLabel(dialog);
    problem->setObjectName(QStringLiteral("cameraProblem"));
    problem->setWordWrap(true);
    problem->hide();
    column->addWidget(problem);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    auto* take = new QPushButton(QStringLiteral("Take Picture"), dialog);
    take->setEnabled(false);
    take->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(take);
    column->addLayout(buttons);

    auto* camera = new QCamera(QMediaDevices::defaultVideoInput(), dialog);
    auto* session = new QMediaCaptureSession(dialog);
    auto* still = new QImageCapture(dialog);
    session->setCamera(camera);
    session->setImageCapture(still);
    session->setVideoOutput(preview);

    auto taken = std::make_shared<std::optional<QImage>>();
    QDialog* raw = dialog.data();
    QObject::connect(cancel, &QPushButton::clicked, raw, &QDialog::reject);
    QObject::connect(take, &QPushButton::clicked, still, [still, take] {
      take->setEnabled(false);
      still->capture();
    });
    QObject::connect(still, &QImageCapture::readyForCaptureChanged, take, &QPushButton::setEnabled);
    QObject::connect(still, &QImageCapture::imageCaptured, raw, [raw, taken](int, const QImage& image) {
      *taken = image;
      raw->accept();
    });
    auto tell = [problem, take](const QString& text) {
      problem->setText(text);
      problem->show();
      take->setEnabled(false);
    };
    QObject::connect(camera, &QCamera::errorOccurred, problem, [tell](QCamera::Error, const QString& text) {
      tell(QStringLiteral("The camera failed: ") + text);
    });
    QObject::connect(still, &QImageCapture::errorOccurred, problem,
                     [tell](int, QImageCapture::Error, const QString& text) {
                       tell(QStringLiteral("The picture could not be taken: ") + text);
                     });
    camera->start();
    dialog->open();
    co_await qCoro(raw, &QDialog::finished);
    if (dialog) {
      camera->stop();
      dialog->deleteLater();
    }
    std::optional<QImage> result = *taken;
    co_return result;
  }
};

std::shared_ptr<CameraCapture>& installed() {
  static std::shared_ptr<CameraCapture> camera;
  return camera;
}

}  // namespace camera_capture

CameraCapture& cameraCapture() {
  std::shared_ptr<CameraCapture>& camera = camera_capture::installed();
  if (!camera) camera = std::make_shared<camera_capture::QtCameraCapture>();
  return *camera;
}

#if KELVORA_EXPORTS_TEST_SEAMS
__attribute__((visibility("default")))
#endif
void setCameraCapture(std::shared_ptr<CameraCapture> camera) {
  camera_capture::installed() = std::move(camera);
}

namespace {
// The camera's folder among the user's own, when the user has a data folder.
std::optional<QString> ownCameraFolder() {
  const std::optional<QString> support = applicationSupportFolder();
  if (!support) return std::nullopt;
  return QDir(*support).filePath(QStringLiteral("camera"));
}
}  // namespace

QString cameraPictureFolder() {
  // Without a folder of the user's own: the temporary folder, in files only the user can read.
  return ownCameraFolder().value_or(QDir::tempPath());
}

QCoro::Task<std::optional<QString>> takePicture(QWidget* parent, QObject* keeper) {
  QPointer<QObject> guardedKeeper(keeper);
  std::optional<QImage> image = co_await cameraCapture().capture(parent);
  // Nobody is left to use a picture taken for a page that has gone.
  if (!image || image->isNull() || !guardedKeeper) co_return std::nullopt;
  // Only a folder of the user's own is made private; the shared temporary folder stays as it is.
  if (const std::optional<QString> own = ownCameraFolder(); own && !makePrivateFolder(*own)) co_return std::nullopt;
  const QString folder = cameraPictureFolder();
  // Removed here only when the picture could not be written; otherwise it outlives this call, for
  // the page uploads it later, and goes with the page. Made readable by the user alone.
  QTemporaryFile file(QDir(folder).filePath(QStringLiteral("kelvora-camera-XXXXXX.jpg")));
  if (!file.open() || !image->save(&file, "JPG", 90)) co_return std::nullopt;
  file.setAutoRemove(false);
  const QString written = file.fileName();
  file.close();
  PageState::holdFile(guardedKeeper.data(), written);
  std::optional<QString> path = written;
  co_return path;
}

void removeCameraPictures() {
  const std::optional<QString> own = ownCameraFolder();
  // The temporary folder is not ours to empty.
  if (!own) return;
  QDir folder(*own);
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (!folder.remove(name)) qWarning("Cannot remove the camera's picture %s", qPrintable(folder.filePath(name)));
}
