// The looks of one menu entry and the active-entry holder the menus share.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/sidebars/account_drawer_item.h"
#include "core/theme/app_theme.h"
#include "frame_fixture.h"
#include "support/app_palette_guard.h"
#include "support/settle.h"

namespace drawer_item_test {

// Both events go through sendEvent, which delivers them before it returns, so a caller can check
// the look on the very next line. The real cursor is not involved, and the widget stays hovered
// until a call with inside false sends the leave.
void hover(QWidget* widget, bool inside) {
  if (inside) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
  }
}

// One row per look: the item's fields, whether the mouse is over it, and what it shows.
struct LookCase {
  const char* name;
  bool active;
  bool hovered;
  bool requiresSignIn;
  int badgeCount;
  // From here down the fields are expectations; those above are what the item is given.
  bool highlighted;
  bool padlock;
  // Empty means that the badge label must be hidden, not that it is shown without text.
  QString badge;
};

// Rows print by name.
void PrintTo(const LookCase& row, std::ostream* out) { *out << row.name; }

class DrawerItemLook : public ::testing::TestWithParam<LookCase> {};

// Each look is checked twice, through the item's own answer and through the child widget found by
// its object name, so the two cannot drift apart. isVisibleTo asks about the child relative to the
// item and does not depend on the window really being on screen.
TEST_P(DrawerItemLook, ShowsHighlightPadlockAndBadge) {
  const LookCase& row = GetParam();
  DrawerItem item({"", "", "Chat", {}, row.active, row.requiresSignIn, row.badgeCount});
  item.show();
  hover(&item, row.hovered);
  EXPECT_EQ(item.isHighlighted(), row.highlighted);
  EXPECT_EQ(item.showsPadlock(), row.padlock);
  EXPECT_EQ(item.findChild<QWidget*>("padlock")->isVisibleTo(&item), row.padlock);
  EXPECT_EQ(item.badgeText(), row.badge);
  auto* badge = item.findChild<QLabel*>("badge");
  EXPECT_EQ(badge->isVisibleTo(&item), !row.badge.isEmpty());
  // A hidden badge may hold any text; only a visible one has to match.
  if (!row.badge.isEmpty()) {
    EXPECT_EQ(badge->text(), row.badge);
  }
}

// Lock and highlight are independent, as lockedActive shows, but a lock wins over the badge: a
// count of 12 gives "12" on an open item and nothing on a locked one. Row names become part of the
// test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Rows, DrawerItemLook,
                         ::testing::Values(LookCase{"plain", false, false, false, 0, false, false, ""},
                                           LookCase{"active", true, false, false, 0, true, false, ""},
                                           LookCase{"hovered", false, true, false, 0, true, false, ""},
                                           LookCase{"badge12", false, false, false, 12, false, false, "12"},
                                           LookCase{"lockedHidesBadge", false, false, true, 12, false, true, ""},
                                           LookCase{"lockedActive", true, false, true, 0, true, true, ""}),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST(DrawerItem, HoverHighlightsUntilTheMouseLeaves) {
  DrawerItem item({"", "", "Novels", {}, false, false, 0});
  item.show();
  hover(&item, true);
  EXPECT_TRUE(item.isHighlighted());
  hover(&item, false);
  EXPECT_FALSE(item.isHighlighted());
}

TEST(DrawerItem, ALockedItemAsksForSignInInsteadOfRunningItsAction) {
  std::vector<QWidget*> asked;
  // The opener is shared by the whole process and this one refers to a local vector, so it has to
  // be replaced before the test ends.
  setSignInSheetOpener([&asked](QWidget* context) { asked.push_back(context); });
  int ran = 0;
  DrawerItem locked({"", "", "Chat", [&ran] { ++ran; }, false, true, 3});
  DrawerItem open({"", "", "News", [&ran] { ++ran; }, false, false, 0});
  tap(&locked);
  EXPECT_EQ(ran, 0);
  // The opener receives the tapped item itself as its context.
  EXPECT_EQ(asked, (std::vector<QWidget*>{&locked}));
  tap(&open);
  EXPECT_EQ(ran, 1);
  // Still the one request from the locked item: tapping the open one ran its action and asked for
  // nothing.
  EXPECT_EQ(asked.size(), 1u);
  setSignInSheetOpener({});
}

TEST(AccountDrawerItem, HighlightColoursTheTitleBrandRed) {
  AccountDrawerItem item("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\"/>", "Groups", {}, false);
  item.show();
  EXPECT_FALSE(item.isHighlighted());
  EXPECT_NE(item.titleColor(), QColor::fromRgba(0xFFB70C01));
  item.setActive(true);
  EXPECT_EQ(item.titleColor(), QColor::fromRgba(0xFFB70C01));
  // The highlighted row paints its background and the red bar at its right edge.
  item.resize(300, 48);
  const QImage shot = item.grab().toImage();
  // On the 300 by 48 row this samples x 298, y 24: two pixels in from the right edge, halfway
  // down.
  EXPECT_EQ(shot.pixelColor(item.width() - 2, 24), QColor::fromRgba(0xFFB70C01));
  EXPECT_EQ(shot.pixelColor(item.width() / 2, 2), QColor::fromRgba(0xFFFCF4F3));
}

TEST(DesktopActiveRouteCubit, StartsAtHomeAndPublishesOnlyANewEntry) {
  DesktopActiveRouteCubit cubit;
  EXPECT_EQ(cubit.state(), DesktopActiveRouteState(DesktopActiveRouteInitial{"home", "Home"}));
  int changes = 0;
  QObject::connect(&cubit, &StateNotifier::changed, [&changes] { ++changes; });
  awaitTask(cubit.updateRoute("groups", "Groups"));
  EXPECT_EQ(cubit.state(), DesktopActiveRouteState(DesktopActiveRouteInitial{"groups", "Groups"}));
  // The same entry again must publish nothing, so the count stays at 1.
  awaitTask(cubit.updateRoute("groups", "Groups"));
  EXPECT_EQ(changes, 1);
  // Without waiting: the new state is there when the call returns.
  [[maybe_unused]] auto task = cubit.updateRoute("events", "Events");
  EXPECT_EQ(cubit.activeName(), QStringLiteral("events"));
  EXPECT_EQ(changes, 2);
}

// The chosen row of the account menu in the dark look, and after a switch of look while it shows:
// the look's own deep brand fill under a title that reads on it, never the light look's pale fill.
TEST(AccountDrawerItem, TheChosenRowFollowsTheLook) {
  // Declared first and so destroyed last, after the widgets below; the palette set in this test
  // belongs to the whole application.
  const AppPaletteGuard restore;
  // The row is built under the light palette, so even the first dark pass is a switch on a living
  // widget.
  QApplication::setPalette(AppTheme::theme(false).palette);
  QWidget holder;
  auto* item = new AccountDrawerItem("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\"/>",
                                     "Exam History", {}, true, &holder);
  holder.resize(300, 48);
  item->resize(300, 48);
  holder.show();
  // Light to dark, back to light and to dark again, so a colour kept from an earlier look would
  // show.
  for (const bool dark : {true, false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    // The palette change has to work its way through before the grab, or the picture could still
    // show the previous look.
    ASSERT_TRUE(settled(&holder));
    const QImage shot = item->grab().toImage();
    // The expected fill comes from the theme of this pass, and name() compares it as #rrggbb,
    // leaving alpha out.
    EXPECT_EQ(shot.pixelColor(item->width() / 2, 2).name(), theme.roles.activeRowFill.name());
    EXPECT_GE(kitContrast(item->titleColor(), theme.roles.activeRowFill), 4.5);
  }
}

}  // namespace drawer_item_test
