#pragma once

class QWidget;

// Width breakpoints, in logical pixels, that pages use to choose a layout.
class Responsive {
 public:
  static constexpr double kDesktopMin = 1100;
  static constexpr double kTabletMin = 850;

  // 1100 and wider. A width that is not a number is neither desktop nor tablet.
  static bool isDesktop(double width);
  // From 850 up to below 1100.
  static bool isTablet(double width);

  // The same for a widget's current width; no widget is neither.
  static bool isDesktop(const QWidget* widget);
  static bool isTablet(const QWidget* widget);
};
