#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/common/widgets/modal/photo_modal.h"
#include "core/router/back_requests.h"

class AuthBloc;
class Button;
class QPropertyAnimation;

// Step 3 of the account set-up: the member picks a profile picture through the photo sheet and
// uploads it with "Add picture".
class SignUpPhotoPageDesktop : public QWidget {
  Q_OBJECT
  Q_PROPERTY(qreal dimming READ dimming WRITE setDimming)

 public:
  static constexpr int kFadeMs = 1000;
  static constexpr int kSlideMs = 400;

  // `bloc` null means the app-wide one.
  explicit SignUpPhotoPageDesktop(QWidget* parent = nullptr, std::shared_ptr<AuthBloc> bloc = nullptr);
  ~SignUpPhotoPageDesktop() override;

  QWidget* pictureBox() const { return pictureBox_; }
  Button* addPictureButton() const { return add_; }
  // The scrim over the whole window while the sheet is open. It and the sheet are children of the
  // window (which deletes them when it goes first); the page hides them and lets them go with it.
  QWidget* dimmingLayer() const { return dim_; }
  PhotoModal* photoModal() const { return modal_; }

  bool isSheetOpen() const { return sheetOpen_; }
  void setSheetOpen(bool open);
  const std::optional<QString>& chosenPicture() const { return picture_; }
  // What the photo sheet reports: a file replaces the choice, none (a cancel) keeps it; the sheet
  // closes.
  void takePicked(std::optional<QString> file);
  // The picture as shown in the box; null while none is chosen.
  const QPixmap& shownPicture() const { return pixmap_; }
  // Sends the chosen picture (what "Add picture" does).
  void submit();

  qreal dimming() const { return dimming_; }
  void setDimming(qreal value);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onState();
  void placeLayers();
  int modalY(bool open) const;
  // Where the page's top left corner lies on the window that holds the layers.
  QPoint layerOrigin() const;

  std::shared_ptr<AuthBloc> bloc_;
  QWidget* content_ = nullptr;
  QWidget* pictureBox_ = nullptr;
  Button* add_ = nullptr;
  QPointer<QWidget> dim_;
  QPointer<PhotoModal> modal_;
  QPropertyAnimation* fade_ = nullptr;
  QPropertyAnimation* slide_ = nullptr;
  bool sheetOpen_ = false;
  // The control the sheet took the keyboard from, which has it back when the sheet closes.
  QPointer<QWidget> sheetOpener_;
  // Escape (or the mouse's back button) closes the open sheet before it leaves the page.
  BackInterception backGuard_;
  std::optional<QString> picture_;
  QPixmap pixmap_;
  qreal dimming_ = 0;
};
