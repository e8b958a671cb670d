#include "core/theme/responsive.h"

#include <QWidget>

// Comparisons with NaN are false, which gives "neither" for a width that is not a number.
bool Responsive::isDesktop(double width) { return width >= kDesktopMin; }

bool Responsive::isTablet(double width) { return width >= kTabletMin && width < kDesktopMin; }

bool Responsive::isDesktop(const QWidget* widget) { return widget && isDesktop(double(widget->width())); }

bool Responsive::isTablet(const QWidget* widget) { return widget && isTablet(double(widget->width())); }
