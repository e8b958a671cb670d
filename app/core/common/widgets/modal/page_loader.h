#pragma once

#include <QPointer>

class OverlayHost;
class QWidget;

// The one page-wide loading overlay of the application. `show` puts it up unless it is up;
// `dismiss` takes it down. The overlay is up as soon as `show` returns, so a `dismiss` that
// follows at once (before anything was painted) still takes it down.
class PageLoader {
 public:
  PageLoader() = delete;

  static void show(QWidget* context);
  static void dismiss();
  static bool isShowing();

 private:
  static inline bool isShowing_ = false;
  static inline QPointer<OverlayHost> host_;
};
