// The home pages in the whole application against the demo service: the splash leads a guest to
// the desktop home page; signing in from its card brings the promotions, the material strips and
// the suggested groups; the quick-links sheet unticks one link, ticks another and drags it to the
// front, the grid follows at once and a fresh quick-link holder over the same preference file reads
// the same order; and "/home" shows the narrow page. Screenshots go to the build folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QWidget>

#include "core/storage/settings_preference_store.h"
#include "core/theme/app_theme_cubit.h"
#include "e2e_support.h"
#include "fake_service/demo_group_routes.h"
#include "fake_service/demo_routes.h"
#include "fake_service/event_routes.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/news_routes.h"
#include "fake_service/store_routes.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"
#include "program_once.h"
#include "runner.h"

namespace home_e2e_test {

using namespace e2e;

// The shown widgets of a class of the program, by class name.
QList<QWidget*> shownOfClass(QWidget* root, const char* className) {
  QList<QWidget*> found;
  for (QWidget* widget : root->findChildren<QWidget*>())
    if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), className) == 0) found << widget;
  return found;
}

// The names of the quick-link tiles on show, in their order on the screen.
QStringList tileNames(QWidget* window) {
  QList<QWidget*> tiles;
  for (QWidget* tile : window->findChildren<QWidget*>(QStringLiteral("quickLinkTile")))
    if (tile->isVisible()) tiles << tile;
  std::sort(tiles.begin(), tiles.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
  QStringList names;
  for (QWidget* tile : tiles) names << tile->accessibleName();
  return names;
}

// The row that takes a tap inside an entry of the quick-links sheet (the entry may be the gate
// that wraps it).
QWidget* tapTarget(QWidget* entry) {
  if (entry->objectName() == QStringLiteral("quickLinkRow")) return entry;
  QWidget* row = entry->findChild<QWidget*>(QStringLiteral("quickLinkRow"));
  return row ? row : entry;
}

// The action of the section header titled `title`.
QWidget* headerAction(QWidget* window, const QString& title) {
  QWidget* header = shownWith(window, QStringLiteral("homeSectionHeader"), title);
  return header ? header->findChild<QWidget*>(QStringLiteral("homeSectionAction")) : nullptr;
}

// What the quick-links sheet's counter says ("3 of 4").
QString counterText(QWidget* sheet) {
  auto* counter = sheet->findChild<QLabel*>(QStringLiteral("quickLinksCounter"));
  return counter ? counter->text() : QString();
}

// The demo service as the program meets it: the home page's news, events, feed and store too.
class Home : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    home_feed_routes::install(service_);
  }
  NewsRoutes news_{service_};
  EventRoutes events_{service_};
  StoreRoutes store_{service_};
  DemoGroupRoutes groups_{service_};
};

TEST_F(Home, AGuestSignsInCustomisesTheQuickLinksAndTheNarrowPageShows) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  QStringList orderShown;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("homePageDesktop")) != nullptr; }, kLongWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("authCard")) != nullptr; }, kWait));
    auto* greeting = qobject_cast<QLabel*>(shown(window, QStringLiteral("homeGreeting")));
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->text(), " Hello");
    atDesignSize(window);
    screenshot(window, QStringLiteral("home-e2e-guest-light.png"));

    // Signing in from the card.
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("authCardLogin")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginModal")) != nullptr; }, kWait));
    typeInto(window, "loginUsernameField", QString::fromStdString(demo_routes::kUsername));
    typeInto(window, "loginPasswordField", QString::fromStdString(demo_routes::kPassword));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("loginButton")));
    ASSERT_TRUE(memberFrameShown(window));
    // The slider, the material strips and the suggested groups, each named when missing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("AdsSlider")) != nullptr; }, kWait));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("materialCard")) != nullptr; }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownOfClass(window, "GroupCardDesktop").isEmpty(); }, kWait));
    EXPECT_EQ(shown(window, QStringLiteral("authCard")), nullptr);
    atDesignSize(window);
    // The page's replies in (the feed, the news, the store), and with them their pictures.
    ASSERT_TRUE(settled(window));
    screenshot(window, QStringLiteral("home-e2e-member-light.png"));
    // The same page in the dark look: the suggested groups' cards and the quick links' tiles.
    setLook(window, ThemeMode::dark);
    screenshot(window, QStringLiteral("home-e2e-member-dark.png"));
    // Down to the suggested groups: their names and counts on the dark cards.
    QWidget* groupStrip = shown(window, QStringLiteral("homeGroupStrip"));
    ASSERT_NE(groupStrip, nullptr);
    for (QWidget* a = groupStrip->parentWidget(); a; a = a->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(a);
          area && area->widget() && area->widget()->isAncestorOf(groupStrip)) {
        area->ensureWidgetVisible(groupStrip, 0, 0);
        break;
      }
    ASSERT_TRUE(settled(window));
    screenshot(window, QStringLiteral("home-e2e-groups-dark.png"));
    setLook(window, ThemeMode::light);
    EXPECT_EQ(tileNames(window), (QStringList{"Study Past Questions", "Kelvora Store", "Video Lessons", "Novels"}));

    // The quick-links sheet: untick the first, tick "Lesson Notes", drag it to the front.
    QWidget* edit = headerAction(window, QStringLiteral("Quick Links"));
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("quickLinksModal")) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("home-e2e-quick-links-light.png"));
    QWidget* sheet = shown(window, QStringLiteral("quickLinksModal"));
    QList<QWidget*> rows;
    for (QWidget* row : sheet->findChildren<QWidget*>(QStringLiteral("quickLinkEntry")))
      if (row->isVisible()) rows << row;
    std::sort(rows.begin(), rows.end(),
              [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    ASSERT_EQ(rows.size(), 9);
    QTest::mouseClick(tapTarget(rows[0]), Qt::LeftButton, {},
                      QPoint(40, rows[0]->height() / 2));  // Study Past Question off
    // The sheet builds its rows again for the change; they show on a later turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counterText(sheet) == QStringLiteral("3 of 4"); }, kWait));
    ASSERT_TRUE(settled(window));
    // "Lesson Notes" is the fifth row.
    rows.clear();
    for (QWidget* row : sheet->findChildren<QWidget*>(QStringLiteral("quickLinkEntry")))
      if (row->isVisible()) rows << row;
    std::sort(rows.begin(), rows.end(),
              [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    QTest::mouseClick(tapTarget(rows[4]), Qt::LeftButton, {}, QPoint(40, rows[4]->height() / 2));
    // The fourth link ticked: the limit note, closed with "OK".
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("alertOkButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("alertOkButton")); }, kWait));
    ASSERT_TRUE(settled(window));
    rows.clear();
    for (QWidget* row : sheet->findChildren<QWidget*>(QStringLiteral("quickLinkEntry")))
      if (row->isVisible()) rows << row;
    std::sort(rows.begin(), rows.end(),
              [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    QWidget* handle = rows[4]->findChild<QWidget*>(QStringLiteral("dragHandle"));
    ASSERT_NE(handle, nullptr);
    const QPoint start = handle->rect().center();
    const QPoint target = handle->mapFromGlobal(rows[0]->mapToGlobal(QPoint(0, 2)));
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, QPoint(start.x(), target.y()));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(start.x(), target.y()));
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(clickWhenShown(sheet, QStringLiteral("Close")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("quickLinksModal")) == nullptr; }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tileNames(window).value(0) == QStringLiteral("Lesson Notes"); }, kWait));
    orderShown = tileNames(window);
    EXPECT_EQ(orderShown, (QStringList{"Lesson Notes", "Kelvora Store", "Video Lessons", "Novels"}));

    // The narrow page by its location.
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    router->go(QStringLiteral("/home"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("homePage")) != nullptr; }, kWait));
    atDesignSize(window);
    ASSERT_TRUE(settled(window));
    screenshot(window, QStringLiteral("home-e2e-narrow-light.png"));
    EXPECT_EQ(tileNames(window), orderShown);
  });
  ASSERT_FALSE(orderShown.isEmpty());

  // A new holder over the same preference file reads the same choice.
  QuickLinkCubit again(std::make_shared<SettingsPreferenceStore>(
      QDir(*applicationSupportFolder()).filePath(QStringLiteral("preferences.ini"))));
  again.getLinks();
  QStringList stored;
  for (const QuickModel& link : again.cardItems()) stored << link.label;
  EXPECT_EQ(stored, (QStringList{"Lesson Notes", "Kelvora Store", "Video Lessons", "Novels"}));
}

}  // namespace home_e2e_test
