#pragma once

#include <QWidget>
#include <optional>

#include "core/utils/enums.h"

class QLabel;
class QPushButton;
class QTimer;

// The one floating message bar every page reports through, shown by the window's OverlayHost
// above its sheets: bottom centre, 400 wide (the window's width less 24 below 600), coloured by
// type, with a "Dismiss" action; it hides itself after its duration or when swiped sideways.
// It rises above controls that stay put (a page's bottom action bar), or goes to the top when
// they fill the lower half, so it never hides the button it reports on.
// At most one bar is visible in the application: a new one replaces it, or waits (queue mode).
class SnackBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBottomMargin = 20;
  static constexpr int kWideWidth = 400;
  static constexpr int kNarrowWindow = 600;
  static constexpr int kNarrowInset = 24;

  // Shows a new bar on the context's window at once, replacing the one on screen; returns it
  // (owned by that window).
  static SnackBar* open(QWidget* context, const QString& message, MessageType type = MessageType::success,
                        int durationSeconds = 4);
  // The bar on screen, if any.
  static SnackBar* current();

  // The bar's width on a window of that width.
  static int widthFor(int windowWidth);
  // The bar's colour for a message type, in the light or the dark look.
  static QColor colorFor(MessageType type, bool dark = false);

  QString message() const;
  MessageType type() const { return type_; }

  // Hides the bar and lets it go.
  void dismiss();

 signals:
  void dismissed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  friend class OverlayHost;
  // Hides the bar on screen and puts a new one on the window.
  static SnackBar* present(QWidget* window, const QString& message, MessageType type, int durationSeconds);
  SnackBar(QWidget* host, const QString& message, MessageType type, int durationSeconds);
  // Sizes and places the bar over the host's bottom edge, above any control that stays put there,
  // `offset` pixels aside while swiped.
  void place(int offset = 0);

  MessageType type_;
  QLabel* label_ = nullptr;
  QPushButton* action_ = nullptr;
  QTimer* timer_ = nullptr;
  std::optional<int> dragStartX_;
  int dragOffset_ = 0;
  bool dismissed_ = false;
};

// Hides the bar on screen, then shows `message` as a new bar for `durationSeconds` (the
// replacing mode of the context window's OverlayHost).
void showSnackBar(QWidget* context, const QString& message, MessageType type = MessageType::success,
                  int durationSeconds = 4);
