// The study materials in the whole application against the demo service, as the demo member: the
// store's "View All" to the project materials, the filter sheet and a course, a card's details in
// the side sheet and "Buy Now" reaching the payment route; then the booklets and their school
// sheet. Each screen is saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/store_routes.h"
#include "program_once.h"
#include "runner.h"

namespace materials_e2e_test {

using namespace e2e;

bool tap(QWidget* target, std::optional<QPoint> at = std::nullopt) {
  if (!target) return false;
  QTest::mouseClick(target, Qt::LeftButton, {}, at.value_or(target->rect().center()));
  return true;
}

bool tapWhenShown(QWidget* root, const QString& name, std::optional<QPoint> at = std::nullopt) {
  if (!QTest::qWaitFor([&] { return shown(root, name) != nullptr; }, kWait)) return false;
  return tap(shown(root, name), at);
}

void shot(QWidget* window, const QString& name) {
  atDesignSize(window);
  // The page's replies in, and with them its pictures.
  ASSERT_TRUE(settled(window));
  screenshot(window, name);
}

// Taps the row of a choice list on show, as a student does.
bool tapChoice(QWidget* root, const QString& listName, int row) {
  if (!QTest::qWaitFor([&] { return shown(root, listName) != nullptr; }, kWait)) return false;
  auto* view = shown(root, listName)->findChild<QListView*>();
  if (!view || !QTest::qWaitFor([&] { return view->model()->rowCount() > row; }, kWait)) return false;
  const QRect rect = view->visualRect(view->model()->index(row, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
  return true;
}

// The visible "View All" of the section leading to `route`: the booklets come first, then the
// project materials.
QWidget* viewAll(QWidget* window, int index) {
  QList<QWidget*> found;
  for (QWidget* widget : window->findChildren<QWidget*>(QStringLiteral("storeViewAll")))
    if (widget->isVisible()) found.append(widget);
  return index < found.size() ? found.at(index) : nullptr;
}

class Materials : public DemoServiceTest {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    home_feed_routes::install(service_);
  }
  StoreRoutes store_{service_};

  // Whether the service was asked for `path` with `key` = `value` in the query.
  bool askedWith(const std::string& path, const std::string& key, const std::string& value) const {
    for (const RecordedRequest& request : service_.requests())
      if (request.path == path && request.queryValue(key) == value) return true;
    return false;
  }

  // From the member's frame: the store by its sidebar entry, then its strip's "View All" to the page
  // of that name, once it shows its cards.
  bool openViewAll(QWidget* window, int strip, const QString& pageName) {
    if (!tap(drawerItem(window, QStringLiteral("Kelvora Store")))) return false;
    if (!QTest::qWaitFor([&] { return viewAll(window, 1) != nullptr; }, kWait)) return false;
    if (!tap(viewAll(window, strip))) return false;
    return QTest::qWaitFor(
        [&] {
          QWidget* page = shown(window, pageName);
          return page && shown(page, QStringLiteral("materialCard"));
        },
        kWait);
  }
};

TEST_F(Materials, AMemberFiltersTheProjectMaterialsAndBuysOne) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter* router) {
    ASSERT_TRUE(openViewAll(window, 1, QStringLiteral("MaterialsPage")));
    shot(window, QStringLiteral("materials-e2e-list.png"));

    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("materialsFilterButton")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("materialFilterModal")) != nullptr; }, kWait));
    shot(window, QStringLiteral("materials-e2e-filter.png"));
    QWidget* filter = shown(window, QStringLiteral("materialFilterModal"));
    ASSERT_TRUE(tapWhenShown(filter, QStringLiteral("filterCourses")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("materialDynamicModal")) != nullptr; }, kWait));
    shot(window, QStringLiteral("materials-e2e-courses.png"));
    ASSERT_TRUE(tapChoice(shown(window, QStringLiteral("materialDynamicModal")), QStringLiteral("materialOptions"), 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hasLabel(filter, QStringLiteral("Accounting")); }, kWait));
    ASSERT_TRUE(tapWhenShown(filter, QStringLiteral("applyFilter")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return askedWith(StoreRoutes::kMaterialsPath, "course", "13"); }, kWait));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("materialFilterModal")) == nullptr; }, kWait));
    QWidget* page = shown(window, QStringLiteral("MaterialsPage"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(page, QStringLiteral("materialCard")) != nullptr; }, kWait));
    shot(window, QStringLiteral("materials-e2e-filtered.png"));

    ASSERT_TRUE(tap(shown(page, QStringLiteral("materialCard")), QPoint(24, 24)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("MaterialProductDetails")) != nullptr; }, kWait));
    shot(window, QStringLiteral("materials-e2e-details.png"));

    QWidget* details = shown(window, QStringLiteral("MaterialProductDetails"));
    ASSERT_TRUE(tapWhenShown(details, QStringLiteral("buyNowButton")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == QStringLiteral("store-payment"); }, kWait));
    const std::vector<std::string> sent = store_.checkouts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Json::parse(sent.front())[0]["type"], "materials");
    shot(window, QStringLiteral("materials-e2e-payment.png"));
  });
}

TEST_F(Materials, AMemberNarrowsTheBookletsToASchool) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter*) {
    ASSERT_TRUE(openViewAll(window, 0, QStringLiteral("StorePastQuestionPage")));
    shot(window, QStringLiteral("booklets-e2e-list.png"));

    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("materialsFilterButton")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("storeInstitutionsModal")) != nullptr; }, kWait));
    QWidget* sheet = shown(window, QStringLiteral("storeInstitutionsModal"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hasLabel(sheet, QStringLiteral("Filter by school")); }, kWait));
    shot(window, QStringLiteral("booklets-e2e-schools.png"));
    ASSERT_TRUE(tapChoice(sheet, QStringLiteral("schoolOptions"), 1));  // University of Lagos
    ASSERT_TRUE(QTest::qWaitFor([&] { return askedWith(StoreRoutes::kBookletsPath, "school", "5"); }, kWait));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("storeInstitutionsModal")) == nullptr; }, kWait));
    QWidget* page = shown(window, QStringLiteral("StorePastQuestionPage"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(page, QStringLiteral("materialCard")) != nullptr; }, kWait));
    shot(window, QStringLiteral("booklets-e2e-filtered.png"));
  });
}

}  // namespace materials_e2e_test
