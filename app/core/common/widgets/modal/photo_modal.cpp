/*
 * Runs the picture sheet from the tapped row to the caller's answer. A row starts the pick
 * coroutine, which fetches a file from the camera or the gallery, has it checked, and hands it to
 * the card's callback. showPhotoSheet wraps the card in an overlay sheet and supplies that
 * callback, which filters the answers and then closes the sheet. Card, page and host can each
 * vanish while a picker or check is pending, so they are held through QPointer and tested again
 * after each wait.
 */
#include "core/common/widgets/modal/photo_modal.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/kit_artwork.h"
#include "core/common/widgets/modal/list_icon.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/utils/app_links.h"
#include "core/utils/camera_capture.h"
#include "core/utils/picture_limit.h"

namespace {
// A chosen file that is no picture, or over a limit, is said at once and handed to no page, so
// nothing reads or sends it; the sheet stays for another pick. The check runs off the UI thread.
QCoro::Task<bool> passesTheChecks(QPointer<PhotoModal> modal, std::optional<QString> path) {
  // A cancelled pick has nothing to check and counts as passed, so that it still reaches the
  // callback, where the caller's choice of answers decides about it.
  if (!path || path->isEmpty()) co_return true;
  // Read before the wait, since the card may be gone afterwards; without a card the standard
  // wording is used.
  QString tooLarge = modal ? modal->tooLargeText() : kPictureTooLarge;
  QString chosen = *path;
  PictureCheck checked = co_await checkPicture(std::move(chosen), QSize(), std::move(tooLarge));
  if (checked) co_return true;
  // A refusal is shown only while the card still exists; the false returned below keeps the file
  // from the callback either way.
  if (modal) showSnackBar(modal, checked.error(), MessageType::error);
  co_return false;
}

// The guard and the callback are taken by value: the coroutine's frame then owns them across its
// waits, while a reference could outlive what it refers to.
QCoro::Task<> pick(QPointer<PhotoModal> modal, ImageSource source,
                   std::function<void(std::optional<QString>)> onPicked) {
  std::optional<QString> file;
  if (source == ImageSource::camera) {
    // Without a camera nothing is picked: the sheet stays for the gallery and the page keeps
    // its picture.
    if (!cameraCapture().hasCamera()) {
      if (modal) showSnackBar(modal, kNoCameraFound);
      co_return;
    }
    // The keeper is whatever the card names, which is the card itself by default and the asking
    // page when showPhotoSheet opened it.
    QObject* keeper = modal ? modal->pictureKeeper() : nullptr;
    file = co_await takePicture(modal, keeper);
  } else {
    QString filterName = modal ? modal->galleryFilterName() : QStringLiteral("Images");
    file = co_await pickImage(source, std::move(filterName));
  }
  // If the card went away while the picker was open, the file is dropped before any check is
  // started.
  if (!modal) co_return;
  const bool passes = co_await passesTheChecks(modal, file);
  // The check is a wait too, so the card is tested once more. A cancelled pick arrives here as no
  // path or an empty one.
  if (modal && onPicked && passes) onPicked(std::move(file));
}
}  // namespace

PhotoModal::PhotoModal(std::function<void()> onClose, std::function<void(std::optional<QString>)> onPicked,
                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("PhotoModal"));
  setFixedSize(450, 277);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 16);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(16, 0, 16, 0);
  header->addWidget(new Close(std::move(onClose), this));
  auto* title = new QLabel(QStringLiteral("Add a picture"), this);
  title->setObjectName(QStringLiteral("title"));
  QFont f = title->font();
  f.setPixelSize(16);
  f.setWeight(QFont::DemiBold);
  title->setFont(f);
  header->addSpacing(12);
  header->addWidget(title, 1);
  column->addLayout(header);
  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(kitCss(kitTheme(this).divider())));
  column->addWidget(divider);
  auto* rows = new QVBoxLayout;
  rows->setContentsMargins(16, 0, 16, 0);
  rows->setSpacing(12);
  // The row callbacks capture this guard instead of the bare pointer because pick carries on after
  // the click handler has returned.
  QPointer<PhotoModal> self(this);
  auto* camera = new ListIcon(
      QStringLiteral("Camera"), [self, onPicked] { pick(self, ImageSource::camera, onPicked); }, cameraSvg(), this);
  camera->setObjectName(QStringLiteral("cameraRow"));
  auto* gallery = new ListIcon(
      QStringLiteral("Upload from gallery"), [self, onPicked] { pick(self, ImageSource::gallery, onPicked); },
      gallerySvg(), this);
  gallery->setObjectName(QStringLiteral("galleryRow"));
  rows->addWidget(camera);
  rows->addWidget(gallery);
  column->addLayout(rows);
  column->addStretch(1);
}

void PhotoModal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kitTheme(this).card());
  p.drawRoundedRect(rect(), 12, 12);
}

OverlaySheet* showPhotoSheet(QWidget* context, std::function<void(std::optional<QString>)> onAnswer,
                             PhotoAnswers answers) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return nullptr;
  QPointer<QWidget> owner(context);
  QPointer<OverlayHost> guardedHost(host);
  // The card's constructor needs close before the card exists. This shared slot breaks the circle:
  // close captures it empty, and it is filled once the card has been made. Until then close does
  // nothing.
  auto sheet = std::make_shared<QPointer<PhotoModal>>();
  auto close = [guardedHost, sheet] {
    if (guardedHost && *sheet) guardedHost->close(*sheet);
  };
  auto* modal =
      new PhotoModal(close, [owner, close, answers, onAnswer = std::move(onAnswer)](std::optional<QString> path) {
        // An empty path is treated like no path. After a cancel, PhotoAnswers::picked calls
        // nothing and PhotoAnswers::all passes std::nullopt; the sheet closes in both cases. A
        // missing camera or a refused file never gets this far, so the sheet stays open.
        const bool picked = path && !path->isEmpty();
        if (owner && (picked || answers == PhotoAnswers::all)) onAnswer(picked ? path : std::nullopt);
        close();
      });
  // The sheet closes at the answer; the camera's picture stays while the page that asked for it does.
  modal->setPictureKeeper(context);
  *sheet = modal;
  return host->showBottomSheet(modal);
}

OverlaySheet* showPhotoSheet(QWidget* context, std::function<void(QString)> onPicked) {
  // A cancelled picker changes nothing; the sheet closes either way.
  return showPhotoSheet(
      context, [onPicked = std::move(onPicked)](std::optional<QString> path) { onPicked(*path); },
      PhotoAnswers::picked);
}
