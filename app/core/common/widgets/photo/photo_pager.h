#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "core/common/widgets/photo/zoomable_photo_view.h"

class BackWidget;
class QVariantAnimation;

// A full-window pager over pictures: one zoomable photo a page, starting on a given one. Pages
// snap into place; a drag past the first or the last page gives way a little and bounces back
// (no wrap). A drag, the Left and Right keys and a sideways wheel turn the pages; a back arrow 24
// in from the top-left corner closes it, as Escape and a back request do. A page is loaded when it
// or a neighbour is shown, and goes back to its first scale once it is left.
class PhotoPager : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBackInset = 24;
  static constexpr int kSettleMs = 250;

  // The zoom of the page at `index` (counted from 0).
  using ZoomFor = std::function<PhotoZoom(int index)>;

  // `start` is clamped to the pictures; without `zoomFor` every page zooms as PhotoZoom{} says.
  PhotoPager(QList<QUrl> pictures, int start, ZoomFor zoomFor = {}, QWidget* parent = nullptr);

  // Opens a pager as a full-window layer of the overlay host of `context`'s window.
  static PhotoPager* open(QWidget* context, QList<QUrl> pictures, int start, ZoomFor zoomFor = {});
  // The group gallery's pages, the same at every position: down to half the contained scale, up
  // to the covered scale times 4.1, starting contained.
  static PhotoZoom galleryZoom(int index);

  int count() const { return static_cast<int>(pages_.size()); }
  int currentIndex() const { return current_; }
  ZoomablePhotoView* page(int index) const;
  ZoomablePhotoView* currentPage() const { return page(current_); }
  BackWidget* backButton() const { return back_; }
  // Where the strip stands, in pages (2.0: the third page fills the view); between two pages
  // while dragged or settling, below 0 or past the last while pulled at an end.
  qreal position() const { return position_; }
  bool isSettling() const;

  // Turns to the page, clamped to the first and last (no wrap); animated unless told otherwise.
  void goTo(int index, bool animated = true);
  void next() { goTo(current_ + 1); }
  void previous() { goTo(current_ - 1); }

 signals:
  void currentIndexChanged(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setPosition(qreal position);
  void settleTo(int index, bool animated);
  void loadAround(int index);
  void placePages();

  QList<QUrl> pictures_;
  QList<ZoomablePhotoView*> pages_;
  int current_ = 0;
  qreal position_ = 0;
  // The drag under way: where it started (x) and the strip's position then.
  std::optional<qreal> dragFromX_;
  qreal dragFromPosition_ = 0;
  int wheelAcross_ = 0;
  QVariantAnimation* settle_ = nullptr;
  BackWidget* back_ = nullptr;
};
