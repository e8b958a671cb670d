#pragma once

#include <QWidget>
#include <functional>

#include "core/common/widgets/modal/sheet_surface.h"

class QTextBrowser;

// The keyboard guide of the exam page, in a sheet 90 % of the window high: a close control, the
// welcome heading and the scrolling guide to the keys A–E, N, P and S.
class KeyboardInfoModal : public SheetSurface {
  Q_OBJECT

 public:
  explicit KeyboardInfoModal(std::function<void()> onClose, QWidget* parent = nullptr);

  QTextBrowser* guide() const { return guide_; }
  QSize sizeHint() const override;
  // Its height is the 90 % above, whatever the width: the guide scrolls inside it.
  bool hasHeightForWidth() const override { return false; }

 private:
  std::function<void()> onClose_;
  QTextBrowser* guide_ = nullptr;
};
