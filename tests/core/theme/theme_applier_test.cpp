// Putting the active look on the root widget and following the theme holder.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/storage/memory_preference_store.h"
#include "core/theme/app_theme.h"
#include "core/theme/app_theme_cubit.h"
#include "core/theme/system_theme.h"
#include "core/theme/theme_applier.h"
#include "support/await.h"
#include "support/eventually.h"

namespace theme_applier_test {

constexpr QRgb kLightWindow = 0xFFFFFFFF;
constexpr QRgb kDarkWindow = 0xFF141419;

QRgb windowOf(const QWidget& widget) { return widget.palette().color(QPalette::Window).rgba(); }

class ThemeApplierTest : public ::testing::Test {
 protected:
  // Until the look the applier heads to is wholly in place (animation run, palette and sheet).
  void settle(const ThemeApplier& applier) {
    ASSERT_TRUE(eventually([&] { return applier.isSettled(); })) << "the switch did not end";
    EXPECT_EQ(root_.styleSheet(), applier.theme().styleSheet);
    EXPECT_EQ(windowOf(root_), applier.theme().palette.color(QPalette::Window).rgba());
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
  ASSERT_TRUE(applied.wait(20000));
  EXPECT_EQ(applied.last().at(0).toBool(), true);
  EXPECT_EQ(windowOf(root_), kDarkWindow);
}

TEST_F(ThemeApplierTest, SystemModeFollowsTheDesktopsAnswer) {
  const auto cubit = std::make_shared<AppThemeCubit>(store_);
  ThemeApplier applier(cubit, &root_);
  awaitTask(cubit->setTheme(ThemeMode::dark));
  settle(applier);
  const bool dark = awaitTask(querySystemPrefersDark());
  awaitTask(cubit->setTheme(ThemeMode::system));
  // The applier asks the desktop itself and turns once it answers.
  ASSERT_TRUE(eventually([&] { return applier.isDark() == dark && applier.isSettled(); }));
  settle(applier);
  EXPECT_EQ(windowOf(root_), dark ? kDarkWindow : kLightWindow);
  EXPECT_EQ(effectiveDark(ThemeMode::system), dark);
  EXPECT_TRUE(effectiveDark(ThemeMode::dark));
  EXPECT_FALSE(effectiveDark(ThemeMode::light));
}

// A view that keeps a colour of its own (a title's ink in its palette) inside a section that paints
// its own surface has the new ink as soon as the switch ends, in the same turn of the event loop:
// a slow machine reaches later turns only after the window has been drawn.
TEST_F(ThemeApplierTest, ViewsThatKeepTheirOwnInkHaveTheNewOneWhenTheSwitchEnds) {
  const auto cubit = std::make_shared<AppThemeCubit>(store_);
  ThemeApplier applier(cubit, &root_);
  auto* section = new QWidget(&root_);
  section->setObjectName(QStringLiteral("section"));
  kitFollowLook(section, [section] {
    section->setStyleSheet(QStringLiteral("QWidget#section{background:%1;}")
                               .arg(kitCss(kitTheme(section).palette.color(QPalette::Window))));
  });
  auto* header = new QWidget(section);
  auto* title = new QLabel(QStringLiteral("News"), header);
  kitFollowLook(header, [header, title] {
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, kitTheme(header).roles.titleInk);
    title->setPalette(palette);
  });
  root_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&root_));

  std::vector<QColor> inkAtEnd;
  QObject::connect(&applier, &ThemeApplier::applied, &applier,
                   [&] { inkAtEnd.push_back(title->palette().color(QPalette::WindowText)); });
  for (const ThemeMode mode : {ThemeMode::dark, ThemeMode::light}) {
    awaitTask(cubit->setTheme(mode));
    settle(applier);
  }
  ASSERT_EQ(inkAtEnd.size(), 2u);
  EXPECT_EQ(inkAtEnd[0].name(), AppTheme::roles(true).titleInk.name());
  EXPECT_EQ(inkAtEnd[1].name(), AppTheme::roles(false).titleInk.name());
}

}  // namespace theme_applier_test
