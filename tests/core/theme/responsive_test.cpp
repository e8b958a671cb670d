// Width breakpoints that choose a page layout.
#include <gtest/gtest.h>

#include <QWidget>
#include <limits>
#include <vector>

#include "core/theme/responsive.h"

namespace responsive_test {

// Checks the two width limits of Responsive, first on plain numbers and then on a widget's current
// width.
TEST(ResponsiveTest, BreakpointsSplitDesktopTabletAndNeither) {
  struct Row {
    double width;
    bool desktop;
    bool tablet;
  };
  // Lower limits are inclusive: 1100 is desktop and 1099.9 tablet, 850 is tablet and 849.9
  // neither. NaN fails every comparison, so it is neither, and infinity is desktop.
  const std::vector<Row> rows{{1920, true, false},
                              {1100, true, false},
                              {1099.9, false, true},
                              {850, false, true},
                              {849.9, false, false},
                              {0, false, false},
                              {std::numeric_limits<double>::quiet_NaN(), false, false},
                              {std::numeric_limits<double>::infinity(), true, false}};
  for (const Row& row : rows) {
    EXPECT_EQ(Responsive::isDesktop(row.width), row.desktop) << row.width;
    EXPECT_EQ(Responsive::isTablet(row.width), row.tablet) << row.width;
  }
}

TEST(ResponsiveTest, ReadsAWidgetsWidth) {
  QWidget widget;
  widget.resize(1100, 700);
  EXPECT_TRUE(Responsive::isDesktop(&widget));
  // The answer follows the resize at once, without the widget being shown.
  widget.resize(900, 700);
  EXPECT_TRUE(Responsive::isTablet(&widget));
  EXPECT_FALSE(Responsive::isDesktop(&widget));
  // A null widget counts as neither layout and must not be dereferenced.
  EXPECT_FALSE(Responsive::isDesktop(static_cast<const QWidget*>(nullptr)));
  EXPECT_FALSE(Responsive::isTablet(static_cast<const QWidget*>(nullptr)));
}

}  // namespace responsive_test
