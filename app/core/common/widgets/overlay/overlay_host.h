#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <vector>

#include "core/common/widgets/furniture/focus_mark.h"
#include "core/utils/enums.h"

class Navigation;
class SnackBar;
class QVariantAnimation;

// One open sheet, side sheet, dialog or full-window view: a full-window layer with a scrim (none
// under a full-window view, which covers it) and the content.
// Closing it (from the host, the scrim, Escape or the content) emits `closed` with the result.
class OverlaySheet : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { bottomSheet, sideSheet, dialog, fullWindow };

  Kind kind() const { return kind_; }
  QWidget* content() const { return content_; }
  bool isDismissible() const { return dismissible_; }
  // True once closed; the layer then goes away on its own.
  bool isClosed() const { return closed_; }
  // Where the content's panel sits in the layer (its final place once the slide has ended).
  QRect panelGeometry() const;
  // True while a page pushed over the page beneath this layer stands above it (the layer is hidden
  // until that page is popped).
  bool isCovered() const { return covered_; }

  // Closes this layer with `result`; does nothing when already closed.
  void close(const QVariant& result = {});

 signals:
  void closed(const QVariant& result);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  // Tab and Shift+Tab go round the layer's own controls: the page under the scrim takes no keys.
  bool focusNextPrevChild(bool next) override;

 private:
  friend class OverlayHost;
  OverlaySheet(QWidget* window, Kind kind, QWidget* content, bool dismissible, QColor surface);
  ~OverlaySheet() override;
  // Fits the layer to the window and the panel to its place, `slide_` of the way in (0..1).
  void place();
  // Slides the side sheet's panel towards `target` (1: in, 0: out) over the slide time.
  void slideTo(qreal target);

  Kind kind_;
  QPointer<QWidget> content_;
  QWidget* panel_ = nullptr;
  bool dismissible_;
  bool closed_ = false;
  qreal slide_ = 1.0;
  QVariantAnimation* animation_ = nullptr;
  QPointer<QWidget> previousFocus_;
  // Where that control stood, for the keyboard to come back to once a choice made in the layer
  // built its page (or the layer beneath) afresh.
  FocusPlace previousPlace_;
  // The router's page this layer was opened over; null when the window shows no router page.
  QPointer<QWidget> basePage_;
  bool covered_ = false;
};

// The overlays of one top-level window: sheets, side sheets, dialogs, full-window views, the
// page-wide loading overlay and the snack bar (replacing or queued). Every layer is reported to
// the router's observers as a popup.
class OverlayHost : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSideSheetWidth = 476;
  static constexpr int kSideSheetSlideMs = 300;
  static constexpr int kDefaultSnackSeconds = 4;

  // The host of the context's window, created on first use; null for a null context.
  static OverlayHost* of(QWidget* context);

  QWidget* window() const;

  // The router told of sheets and dialogs: this one when set, else the router of a RouterView
  // inside the window, else the application's (navigationOf(nullptr)).
  void setRouter(Navigation* router);

  // A sheet along the bottom edge, as wide as the window, as high as the content asks (at most
  // the window); content of a fixed, narrower width is centred on the window instead. The layer is
  // transparent: content paints its own surface (SheetSurface). A non-dismissible one ignores
  // the scrim and Escape; only closeTop/close ends it.
  OverlaySheet* showBottomSheet(QWidget* content, bool dismissible = true);
  // A 476-wide panel sliding in from the right over a scrim; the scrim and Escape close it.
  // `surface` paints the panel (invalid: the palette's window colour).
  OverlaySheet* showSideSheet(QWidget* content, QColor surface = {});
  // A panel centred over a scrim.
  OverlaySheet* showDialog(QWidget* content, bool dismissible = true);
  // The content over the whole window, above the pages and the layers open now (a photo pager);
  // Escape and a back request close it.
  OverlaySheet* showFullWindow(QWidget* content);

  // Closes the top sheet or dialog with `result`; false when none is open.
  bool closeTop(const QVariant& result = {});
  // Closes the layer that holds `content` (or one of its ancestors); false when none does.
  bool close(QWidget* content, const QVariant& result = {});
  // The open layers, bottom first.
  std::vector<OverlaySheet*> sheets() const;
  OverlaySheet* top() const;

  // The page-wide loading overlay (a scrim with a progress ring) over everything but the snack bar.
  void showLoading();
  void hideLoading();
  bool isLoading() const;

  // Replacing mode: hides the bar on screen and shows this one at once (queued bars wait behind it).
  SnackBar* showSnackBar(const QString& message, MessageType type = MessageType::success,
                         int durationSeconds = kDefaultSnackSeconds);
  // Queue mode: shows the bar once every bar before it (in the whole application) has gone.
  void queueSnackBar(const QString& message, MessageType type = MessageType::success,
                     int durationSeconds = kDefaultSnackSeconds);
  // Hides the bar on screen, if any; the next queued bar follows.
  void hideCurrentSnackBar();
  // The bar on screen in the application (one at most), and the bars of this host still waiting.
  SnackBar* currentSnackBar() const;
  int queuedSnackBars() const;

 signals:
  void sheetOpened(OverlaySheet* sheet);
  void sheetClosed(OverlaySheet* sheet);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit OverlayHost(QWidget* window);
  OverlaySheet* open(OverlaySheet::Kind kind, QWidget* content, bool dismissible, QColor surface);
  void onSheetClosed(OverlaySheet* sheet);
  Navigation* router() const;
  // Ties a new layer to the router's current page: a page pushed over that page covers the layer,
  // popping back to it shows the layer again, and a navigation that drops it closes the layer.
  void followPages(OverlaySheet* sheet);
  void onPagesChanged();
  SnackBar* present(const QString& message, MessageType type, int durationSeconds);
  // Keeps the loading overlay and the snack bar above the sheets.
  void restack();
  // Shows the next waiting bar of the application when none is on screen.
  static void showNextQueued();

  QPointer<QWidget> window_;
  QPointer<Navigation> router_;
  std::vector<QPointer<OverlaySheet>> sheets_;
  QPointer<QWidget> loading_;
};
