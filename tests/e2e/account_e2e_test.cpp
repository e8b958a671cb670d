// The account area in the whole application against the demo service, as the demo member: the
// account menu, "View Profile", "Edit" on the contact section with the country picker, a personal
// save that the service receives, and "Logout", which ends on the login page.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "core/common/widgets/choice/dial_code_box.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/info/section_header.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "features/auth/presentation/widgets/button.h"
#include "features/my_account/presentation/pages/account_page.h"
#include "features/my_account/presentation/pages/profile_edit_page.h"
#include "features/my_account/presentation/pages/profile_page.h"
#include "program_once.h"
#include "runner.h"

namespace {

using namespace e2e;

class AccountArea : public DemoServiceTest {};

template <class T>
T* shownOf(QWidget* window) {
  for (T* widget : window->findChildren<T*>())
    if (widget->isVisible()) return widget;
  return nullptr;
}

std::size_t requestsTo(const FakeService& service, const std::string& method, const std::string& path) {
  std::size_t count = 0;
  for (const RecordedRequest& request : service.requests())
    if (request.method == method && request.path == path) ++count;
  return count;
}

TEST_F(AccountArea, TheDemoMemberViewsEditsAndLeaves) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  storeDemoMemberSession();
  bool done = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(memberFrameShown(window));
    atDesignSize(window);
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);

    router->pushNamed(QStringLiteral("account"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownOf<AccountPage>(window) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("account-e2e-menu.png"));

    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("accountMenuRow"), QStringLiteral("View Profile")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          auto* page = shownOf<ProfilePage>(window);
          return page && page->shows() == ProfilePage::Shows::profile;
        },
        kWait));
    EXPECT_EQ(shownOf<ProfilePage>(window)->names(), QStringLiteral("Ada Obi"));
    atDesignSize(window);
    screenshot(window, QStringLiteral("account-e2e-profile.png"));

    SectionHeader* contact = nullptr;
    for (SectionHeader* header : window->findChildren<SectionHeader*>())
      if (header->isVisible() && header->title() == QStringLiteral("Contact Information")) contact = header;
    ASSERT_NE(contact, nullptr);
    QWidget* edit = contact->findChild<QWidget*>(QStringLiteral("sectionEditButton"));
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          auto* page = shownOf<ProfileEditPage>(window);
          return page && page->currentTab() == 1 && page->contact()->filled();
        },
        kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("account-e2e-edit-contact.png"));
    ProfileEditPage* editor = shownOf<ProfileEditPage>(window);
    ASSERT_NE(editor->contact()->dialCodeBox()->openCountries(), nullptr);
    atDesignSize(window);
    screenshot(window, QStringLiteral("account-e2e-country-picker.png"));
    OverlayHost::of(window)->closeTop();
    QTest::qWait(400);

    // A personal save reaches the service and is answered.
    editor->tabBar()->setCurrentIndex(0);
    QWidget* save = editor->personal()->saveButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return save->isVisible(); }, kWait));
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return requestsTo(service_, "POST", "/api/members/v2/set-personal-profile") == 1; }, kWait));

    // "Logout" from the menu ends on the login page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->personal()->saveButton()->isLoading(); }, kWait));
    OverlayHost::of(window)->closeTop();
    QTest::qWait(400);
    router->go(QStringLiteral("/main/0"));
    router->pushNamed(QStringLiteral("account"));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("accountMenuRow"), QStringLiteral("Logout")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == std::optional<QString>("login"); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(service_, "POST", "/api/members/v2/logout") == 1; }, kWait));
    done = true;
  });
  EXPECT_TRUE(done);
}

}  // namespace
