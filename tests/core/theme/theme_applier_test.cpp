// Putting the active look on the root widget and following the theme holder.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

#include "core/storage/memory_preference_store.h"
#include "core/theme/app_theme.h"
#include "core/theme/app_theme_cubit.h"
#include "core/theme/system_theme.h"
#include "core/theme/theme_applier.h"
#include "support/await.h"

namespace theme_applier_test {

constexpr QRgb kLightWindow = 0xFFFFFFFF;
constexpr QRgb kDarkWindow = 0xFF141419;

QRgb windowOf(const QWidget& widget) { return widget.palette().color(QPalette::Window).rgba(); }

class ThemeApplierTest : public ::testing::Test {
 protected:
  // The 200 ms animation's length, then until the look the applier heads to is wholly in place
  // (palette and sheet): on a loaded machine the animation's last frame can come late.
  void settle(const ThemeApplier& applier) {
    QTest::qWait(ThemeApplier::kDurationMs + 150);
    QTest::qWaitFor(
        [&] {
          return root_.styleSheet() == applier.theme().styleSheet &&
                 windowOf(root_) == applier.theme().palette.color(QPalette::Window).rgba();
        },
        5000);
  }

  std::shared_ptr<MemoryPreferenceStore> store_ = std::make_shared<MemoryPreferenceStore>();
  QWidget root_;
};

TEST_F(ThemeApplierTest, AppliesLightAtOnceThenAnimatesToAChoice) {
  const auto cubit = std::make_shared<AppThemeCubit>(store_);
  ThemeApplier applier(cubit, &root_);
  EXPECT_EQ(windowOf(root_), kLightWindow);
  EXPECT_EQ(root_.styleSheet(), AppTheme::lightTheme().styleSheet);
  EXPECT_EQ(root_.font().pixelSize(), 14);

  awaitTask(cubit->setTheme(ThemeMode::dark));
  EXPECT_TRUE(applier.isDark());
  settle(applier);

  EXPECT_EQ(windowOf(root_), kDarkWindow);
  EXPECT_EQ(root_.palette().color(QPalette::Text).rgba(), 0xFFFAFAFAu);
  EXPECT_EQ(root_.styleSheet(), AppTheme::darkTheme().styleSheet);
}

TEST_F(ThemeApplierTest, TheLaterOfTwoQuickChoicesWins) {
  const auto cubit = std::make_shared<AppThemeCubit>(store_);
  ThemeApplier applier(cubit, &root_);
  awaitTask(cubit->setTheme(ThemeMode::dark));
  QTest::qWait(ThemeApplier::kDurationMs / 4);  // interrupt the animation part way
  awaitTask(cubit->setTheme(ThemeMode::light));
  settle(applier);

  EXPECT_FALSE(applier.isDark());
  EXPECT_EQ(windowOf(root_), kLightWindow);
  EXPECT_EQ(root_.styleSheet(), AppTheme::lightTheme().styleSheet);
}

TEST_F(ThemeApplierTest, AStoredDarkModeArrivesAfterALightFirstFrame) {
  store_->setString(QStringLiteral("theme"), QStringLiteral("ThemeMode.dark"));
  ThemeApplier applier(makeAppThemeCubit(store_), &root_);
  EXPECT_EQ(windowOf(root_), kLightWindow);

  QSignalSpy applied(&applier, &ThemeApplier::applied);
  ASSERT_TRUE(applied.wait(5000));
  EXPECT_EQ(applied.last().at(0).toBool(), true);
  EXPECT_EQ(windowOf(root_), kDarkWindow);
}

TEST_F(ThemeApplierTest, SystemModeFollowsTheDesktopsAnswer) {
  const auto cubit = std::make_shared<AppThemeCubit>(store_);
  ThemeApplier applier(cubit, &root_);
  awaitTask(cubit->setTheme(ThemeMode::dark));
  settle(applier);
  awaitTask(cubit->setTheme(ThemeMode::system));
  settle(applier);

  const bool dark = awaitTask(querySystemPrefersDark());
  EXPECT_EQ(applier.isDark(), dark);
  EXPECT_EQ(windowOf(root_), dark ? kDarkWindow : kLightWindow);
  EXPECT_EQ(effectiveDark(ThemeMode::system), dark);
  EXPECT_TRUE(effectiveDark(ThemeMode::dark));
  EXPECT_FALSE(effectiveDark(ThemeMode::light));
}

}  // namespace theme_applier_test
