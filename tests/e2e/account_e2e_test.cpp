// The account area in the whole application against the demo service, as the demo member: the
// account menu, "View Profile", "Edit" on the contact section with the country picker, a personal
// save that the service receives, and "Logout", which ends on the login page.

#include <gtest/gtest.h>

#include <windows.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/common/widgets/button.h"
#include "core/common/widgets/choice/dial_code_box.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/info/section_header.h"
#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/demo_routes.h"
#include "features/my_account/presentation/pages/account_page.h"
#include "features/my_account/presentation/pages/profile_edit_page.h"
#include "features/my_account/presentation/pages/profile_page.h"
#include "program_once.h"
#include "runner.h"

namespace account_e2e_test {

using namespace e2e;

class AccountArea : public DemoServiceTest {};

// The program's own page of that class on show: the program is a copy of its own, so its classes
// are found by name.
template <class T>
T* shownOf(QWidget* window) {
  for (QWidget* widget : window->findChildren<QWidget*>())
    if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), T::staticMetaObject.className()) == 0)
      return static_cast<T*>(widget);
  return nullptr;
}

// Taps the pill tab that bears that label.
bool clickPillTab(QWidget* window, const QString& label) {
  for (auto* tab : window->findChildren<QAbstractButton*>(QStringLiteral("pillTab")))
    if (tab->isVisible() && tab->text() == label) {
      QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
      return true;
    }
  return false;
}

// Closes the sheet on top as a press of Escape does.
void closeTopSheet(QWidget* window) {
  QWidget* sheet = shown(window, QStringLiteral("overlaySheet"));
  if (!sheet) return;
  QTest::keyClick(sheet, Qt::Key_Escape);
  (void)QTest::qWaitFor([&] { return shown(window, QStringLiteral("overlaySheet")) != sheet; }, kWait);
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
  runAsMember([&](QWidget* window, AppRouter* router) {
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
    for (QWidget* widget : window->findChildren<QWidget*>(QStringLiteral("SectionHeader"))) {
      auto* header = static_cast<SectionHeader*>(widget);
      if (header->isVisible() && header->title() == QStringLiteral("Contact Information")) contact = header;
    }
    ASSERT_NE(contact, nullptr);
    QWidget* edit = contact->findChild<QWidget*>(QStringLiteral("sectionEditButton"));
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    // The contact tab opens with the member's number in it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* phone = shown(window, QStringLiteral("contactPhoneField"));
          QLineEdit* edit = phone ? phone->findChild<QLineEdit*>() : nullptr;
          return shown(window, QStringLiteral("ContactSettings")) && edit && !edit->text().isEmpty();
        },
        kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("account-e2e-edit-contact.png"));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("dialCodeBox")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("searchableChoiceSheet")) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("account-e2e-country-picker.png"));
    QTest::keyClick(shown(window, QStringLiteral("searchableChoiceSheet")), Qt::Key_Escape);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("searchableChoiceSheet")) == nullptr; }, kWait));

    // A personal save reaches the service and is answered with the snack bar.
    ASSERT_TRUE(clickPillTab(window, QStringLiteral("Personal Info")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* personal = shown(window, QStringLiteral("PersonalSettings"));
          return personal && shown(personal, QStringLiteral("profileSaveButton"));
        },
        kWait));
    QWidget* save = shown(shown(window, QStringLiteral("PersonalSettings")), QStringLiteral("profileSaveButton"));
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return requestsTo(service_, "POST", "/api/members/v2/set-personal-profile") == 1; }, kWait));
    // The reload that follows a success, before leaving.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(service_, "GET", "/api/members/v2/profile") >= 2; }, kWait));

    // "Logout" from the menu ends on the login page.
    closeTopSheet(window);
    router->go(QStringLiteral("/main/0"));
    router->pushNamed(QStringLiteral("account"));
    ASSERT_TRUE(tapWhenShown(window, QStringLiteral("accountMenuRow"), QStringLiteral("Logout")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == std::optional<QString>("login"); }, kWait));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(service_, "POST", "/api/members/v2/logout") == 1; }, kWait));
  });
}

}  // namespace account_e2e_test
