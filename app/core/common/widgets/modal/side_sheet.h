#pragma once

// Opens secondary pages in the desktop layout's right-hand panel.

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "core/common/widgets/overlay/overlay_host.h"

// The right-hand side sheet: `child` in a panel `width` wide and the window's height, filled with
// `surfaceColour`, with square corners, sliding in from the right over a dimmed window; a tap
// outside closes it. The window's overlay host lays the panel out and animates it.
class SideSheet {
 public:
  static constexpr int kWidth = OverlayHost::kSideSheetWidth;
  static constexpr int kBorderRadius = 0;

  // An invalid `surfaceColour` paints the panel in the palette's window colour.
  explicit SideSheet(QWidget* child, QColor surfaceColour = {}) : child_(child), surfaceColour_(surfaceColour) {}

  QWidget* child() const { return child_; }
  int width() const { return kWidth; }
  QColor surfaceColour() const { return surfaceColour_; }
  int borderRadius() const { return kBorderRadius; }

  // Shows the sheet over the window of `context` and completes with the value it is closed with
  // (null after a tap outside, or when it goes with its window). Without a window the child is
  // deleted and the result is null at once.
  QCoro::Task<QVariant> show(QWidget* context) const;

 private:
  QPointer<QWidget> child_;
  QColor surfaceColour_;
};

// SideSheet(content, surfaceColour).show(context): the way pages open their side sheets.
QCoro::Task<QVariant> showSideSheet(QWidget* context, QWidget* content, QColor surfaceColour = {});
