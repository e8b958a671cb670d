/*
 * Remembers in shared static state which host shows the loading overlay, so dismiss needs no
 * widget and reaches that same host.
 */
#include "core/common/widgets/modal/page_loader.h"

#include "core/common/widgets/overlay/overlay_host.h"

void PageLoader::show(QWidget* context) {
  if (isShowing_) return;
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return;
  isShowing_ = true;
  host_ = host;
  host->showLoading();
}

void PageLoader::dismiss() {
  if (!isShowing_) return;
  // The host may have been destroyed meanwhile; the flag is still cleared below, or show would
  // refuse from then on.
  if (host_) host_->hideLoading();
  host_ = nullptr;
  isShowing_ = false;
}

bool PageLoader::isShowing() { return isShowing_; }
