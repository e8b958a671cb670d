// The system-users page and its sheets over the real store: creating users, signing in from a
// row, and what the table shows afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>

#include "core/common/widgets/button.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/utils/member_text.h"
#include "e2e/student_clicks.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/system_user/presentation/pages/system_users_page.h"
#include "features/system_user/presentation/widgets/create_system_user_modal.h"
#include "features/system_user/presentation/widgets/edit_system_user_modal.h"
#include "features/system_user/presentation/widgets/login_to_system_user_modal.h"
#include "features/system_user/presentation/widgets/system_user_password_modal.h"
#include "support/planted_text.h"
#include "support/settle.h"
#include "system_user_fixture.h"

namespace system_users_page_test {

bool eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }

class SystemUsersPageTest : public SystemUserStoreTest {
 protected:
  void SetUp() override {
    repository();
    const std::shared_ptr<SystemUserRepository> repo = repository_;
    bloc_ = std::make_shared<SystemUserBloc>(
        std::make_shared<CreateSystemUser>(repo), std::make_shared<GetActiveSystemUser>(repo),
        std::make_shared<GetSystemUsers>(repo), std::make_shared<LoginSystemUser>(repo),
        std::make_shared<RemoveSystemUser>(repo), std::make_shared<UpdateSystemUser>(repo),
        std::make_shared<SystemUserCubit>(), std::make_shared<CheckSystemUserPassword>(repo));
    window_ = std::make_unique<QWidget>();
    window_->resize(1100, 800);
    page_ = new SystemUsersPage(window_.get(), SystemUserViews{bloc_, nullptr});
    page_->resize(window_->size());
    window_->show();
  }
  void TearDown() override { window_.reset(); }

  template <class Sheet>
  Sheet* topSheet() {
    OverlaySheet* top = OverlayHost::of(window_.get())->top();
    return top && !top->isClosed() ? qobject_cast<Sheet*>(top->content()) : nullptr;
  }
  static void fill(QWidget* sheet, const char* field, const QString& text) {
    sheet->findChild<AuthField*>(QLatin1String(field))->setText(text);
  }
  static void press(QWidget* sheet, const char* button) {
    QTest::mouseClick(sheet->findChild<Button*>(QLatin1String(button)), Qt::LeftButton);
  }

  void createOnPage(const QString& username, const QString& password) {
    page_->floatingButton()->click();
    auto* sheet = topSheet<CreateSystemUserModal>();
    ASSERT_NE(sheet, nullptr);
    fill(sheet, "firstNameField", QStringLiteral("First ") + username);
    fill(sheet, "lastNameField", QStringLiteral("Last"));
    fill(sheet, "usernameField", username);
    fill(sheet, "passwordField", password);
    fill(sheet, "confirmPasswordField", QStringLiteral("  ") + password);  // compared trimmed
    press(sheet, "createUserButton");
    // A create closes its sheet and opens the empty sign-in sheet.
    ASSERT_TRUE(eventually([&] { return topSheet<LoginToSystemUserModal>() != nullptr; }))
        << sheet->errorText().toStdString() << " rows " << rows().size() << " sheets "
        << OverlayHost::of(window_.get())->sheets().size();
    auto* login = topSheet<LoginToSystemUserModal>();
    EXPECT_TRUE(login->findChild<AuthField*>(QStringLiteral("usernameField"))->text().isEmpty());
    OverlayHost::of(window_.get())->closeTop();
  }

  // Row of the user in the table, -1 when not shown.
  int rowOf(const QString& username) {
    QTableWidget* table = page_->table();
    if (!table) return -1;
    for (int row = 0; row < table->rowCount(); ++row)
      if (table->item(row, 2) && table->item(row, 2)->text() == username) return row;
    return -1;
  }
  QString statusOf(const QString& username) {
    const int row = rowOf(username);
    return row < 0 ? QString() : qobject_cast<QLabel*>(page_->table()->cellWidget(row, 3))->text();
  }
  QToolButton* actionOf(const QString& username, const char* name) {
    const int row = rowOf(username);
    return row < 0 ? nullptr : page_->table()->cellWidget(row, 4)->findChild<QToolButton*>(QLatin1String(name));
  }

  // Taps an action of the user's row once the row is on show (a sign-in redraws the table).
  void tap(const QString& username, const char* name) {
    ASSERT_TRUE(eventually([&] { return actionOf(username, name) != nullptr; })) << name;
    actionOf(username, name)->click();
  }

  void signInFromRow(const QString& username, const QString& password) {
    QToolButton* action = actionOf(username, "loginUserAction");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(planted::readToolTip(action->toolTip()), QStringLiteral("Login as ") + username);
    action->click();
    auto* sheet = topSheet<LoginToSystemUserModal>();
    ASSERT_NE(sheet, nullptr);
    auto* name = sheet->findChild<AuthField*>(QStringLiteral("usernameField"));
    EXPECT_EQ(name->text(), username);
    EXPECT_TRUE(name->input()->isReadOnly());
    fill(sheet, "passwordField", password);
    press(sheet, "loginButton");
    ASSERT_TRUE(eventually([&] { return topSheet<LoginToSystemUserModal>() == nullptr; }));
  }

  std::shared_ptr<SystemUserBloc> bloc_;
  std::unique_ptr<QWidget> window_;
  SystemUsersPage* page_ = nullptr;
};

TEST_F(SystemUsersPageTest, TheActiveMarkAndTheMissingDeleteActionFollowTheSignIn) {
  ASSERT_TRUE(eventually([&] { return page_->findChild<QLabel*>(QStringLiteral("noUsersText")) != nullptr; }));
  createOnPage(QStringLiteral("ada"), QStringLiteral("pw-ada"));
  createOnPage(QStringLiteral("bob"), QStringLiteral("pw-bob"));
  ASSERT_TRUE(eventually([&] { return rowOf(QStringLiteral("bob")) >= 0; }));
  EXPECT_EQ(statusOf(QStringLiteral("ada")), QStringLiteral("Inactive"));
  EXPECT_NE(actionOf(QStringLiteral("ada"), "deleteUserAction"), nullptr);

  signInFromRow(QStringLiteral("ada"), QStringLiteral("pw-ada"));
  ASSERT_TRUE(eventually([&] { return statusOf(QStringLiteral("ada")) == QStringLiteral("Active"); }));
  EXPECT_EQ(statusOf(QStringLiteral("bob")), QStringLiteral("Inactive"));
  EXPECT_EQ(actionOf(QStringLiteral("ada"), "deleteUserAction"), nullptr);
  EXPECT_NE(actionOf(QStringLiteral("bob"), "deleteUserAction"), nullptr);

  signInFromRow(QStringLiteral("bob"), QStringLiteral("pw-bob"));
  ASSERT_TRUE(eventually([&] { return statusOf(QStringLiteral("bob")) == QStringLiteral("Active"); }));
  EXPECT_EQ(statusOf(QStringLiteral("ada")), QStringLiteral("Inactive"));
  EXPECT_NE(actionOf(QStringLiteral("ada"), "deleteUserAction"), nullptr);
  EXPECT_EQ(actionOf(QStringLiteral("bob"), "deleteUserAction"), nullptr);
}

TEST_F(SystemUsersPageTest, TheCreateSheetRefusesEmptyFieldsAndDifferentPasswords) {
  page_->floatingButton()->click();
  auto* sheet = topSheet<CreateSystemUserModal>();
  ASSERT_NE(sheet, nullptr);
  press(sheet, "createUserButton");
  EXPECT_EQ(sheet->findChild<AuthField*>(QStringLiteral("firstNameField"))->shownError(),
            QStringLiteral("First name is missing!"));
  fill(sheet, "firstNameField", QStringLiteral("A"));
  fill(sheet, "lastNameField", QStringLiteral("B"));
  fill(sheet, "usernameField", QStringLiteral("ab"));
  fill(sheet, "passwordField", QStringLiteral("one"));
  fill(sheet, "confirmPasswordField", QStringLiteral("two"));
  press(sheet, "createUserButton");
  EXPECT_EQ(sheet->errorText(), QStringLiteral("Password do not match"));
  EXPECT_TRUE(rows().empty());
}

}  // namespace system_users_page_test

namespace system_users_page_test {

// A student tries to sign in, is refused, creates the account from the sheet's link and signs in
// from the sign-in sheet that follows: no sheet is left over, least of all the refused one.
TEST_F(SystemUsersPageTest, ASignInSheetClosesWhenAUserCreatedFromItSignsIn) {
  ASSERT_TRUE(eventually([&] { return page_->findChild<QLabel*>(QStringLiteral("noUsersText")) != nullptr; }));
  openLoginToSystemUserModal(window_.get(), SystemUserViews{bloc_, nullptr});
  auto* first = topSheet<LoginToSystemUserModal>();
  ASSERT_NE(first, nullptr);
  fill(first, "usernameField", QStringLiteral("tola"));
  fill(first, "passwordField", QStringLiteral("exam-hall-7"));
  press(first, "loginButton");
  ASSERT_TRUE(eventually([&] { return first->errorText() == QStringLiteral("Invalid username or password"); }));

  auto* link = first->findChild<QLabel*>(QStringLiteral("createAccountLink"));
  ASSERT_NE(link, nullptr);
  emit link->linkActivated(QStringLiteral("#"));
  auto* create = topSheet<CreateSystemUserModal>();
  ASSERT_NE(create, nullptr);
  fill(create, "firstNameField", QStringLiteral("Tola"));
  fill(create, "lastNameField", QStringLiteral("Adeyemi"));
  fill(create, "usernameField", QStringLiteral("tola"));
  fill(create, "passwordField", QStringLiteral("exam-hall-7"));
  fill(create, "confirmPasswordField", QStringLiteral("exam-hall-7"));
  press(create, "createUserButton");
  ASSERT_TRUE(eventually([&] {
    auto* top = topSheet<LoginToSystemUserModal>();
    return top && top != first;
  }));
  auto* second = topSheet<LoginToSystemUserModal>();
  fill(second, "usernameField", QStringLiteral("tola"));
  fill(second, "passwordField", QStringLiteral("exam-hall-7"));
  press(second, "loginButton");
  EXPECT_TRUE(eventually([&] { return OverlayHost::of(window_.get())->sheets().empty(); }));
}

// On a shared computer a student's results and name are theirs: opening another system user's
// history or saved questions, or renaming them, first asks for that user's password in a sheet that
// says whose and what for (the result views themselves are walked by the whole-program roads). The
// password is only checked: Ada, at the computer, stays signed in, so Bob's name asks again.
TEST_F(SystemUsersPageTest, AnotherStudentsResultsAndNameAskForTheirPasswordFirst) {
  ASSERT_TRUE(eventually([&] { return page_->findChild<QLabel*>(QStringLiteral("noUsersText")) != nullptr; }));
  createOnPage(QStringLiteral("ada"), QStringLiteral("pw-ada"));
  createOnPage(QStringLiteral("bob"), QStringLiteral("pw-bob"));
  ASSERT_TRUE(eventually([&] { return rowOf(QStringLiteral("bob")) >= 0; }));
  signInFromRow(QStringLiteral("ada"), QStringLiteral("pw-ada"));
  ASSERT_TRUE(eventually([&] { return statusOf(QStringLiteral("ada")) == QStringLiteral("Active"); }));
  OverlayHost* host = OverlayHost::of(window_.get());

  // Someone else is signed in: each of Bob's own actions asks for Bob's password first.
  struct Row {
    const char* action;
    const char* what;
  };
  for (const Row row : {Row{"examHistoryAction", "to see this account's exam history"},
                        Row{"savedQuestionsAction", "to see this account's saved questions"},
                        Row{"editUserAction", "to edit this account"}}) {
    SCOPED_TRACE(row.action);
    tap(QStringLiteral("bob"), row.action);
    auto* sheet = topSheet<SystemUserPasswordModal>();
    ASSERT_NE(sheet, nullptr);
    const QString title = QStringLiteral("Enter %1's password %2")
                              .arg(isolatedName(QStringLiteral("First bob")), QString::fromUtf8(row.what));
    EXPECT_NE(student_clicks::textShown(sheet, title), nullptr) << "the sheet does not say what it asks for";
    fill(sheet, "passwordField", QStringLiteral("pw-ada"));
    press(sheet, "confirmPasswordButton");
    ASSERT_TRUE(eventually([&] { return sheet->errorText() == QStringLiteral("Invalid username or password"); }));
    ASSERT_TRUE(settled(window_.get()));
    EXPECT_EQ(host->sheets().size(), 1u) << "something of Bob's opened without his password";
    host->closeTop();
    ASSERT_TRUE(eventually([&] { return host->sheets().empty(); }));
  }
  // His password opens what was asked for, and signs nobody in: Ada stays.
  tap(QStringLiteral("bob"), "editUserAction");
  auto* sheet = topSheet<SystemUserPasswordModal>();
  ASSERT_NE(sheet, nullptr);
  fill(sheet, "passwordField", QStringLiteral("pw-bob"));
  press(sheet, "confirmPasswordButton");
  ASSERT_TRUE(eventually([&] { return topSheet<EditSystemUserModal>() != nullptr; }));
  ASSERT_NE(bloc_->signedIn(), nullptr);
  EXPECT_EQ(bloc_->signedIn()->username, QStringLiteral("ada"));
  host->closeTop();
  ASSERT_TRUE(eventually([&] { return host->sheets().empty(); }));
  ASSERT_TRUE(settled(window_.get()));
  EXPECT_EQ(statusOf(QStringLiteral("ada")), QStringLiteral("Active"));
  EXPECT_EQ(statusOf(QStringLiteral("bob")), QStringLiteral("Inactive"));
  // Ada's own name opens for editing at once; Bob's asks for his password again.
  tap(QStringLiteral("ada"), "editUserAction");
  EXPECT_NE(topSheet<EditSystemUserModal>(), nullptr);
  host->closeTop();
  ASSERT_TRUE(eventually([&] { return host->sheets().empty(); }));
  tap(QStringLiteral("bob"), "editUserAction");
  EXPECT_NE(topSheet<SystemUserPasswordModal>(), nullptr);
}

// The icon of the user's row that shows `tooltip` on hover, as the student finds it; null when the
// row is not on show or has no such icon.
QToolButton* rowIcon(SystemUsersPage* page, int row, const QString& tooltip) {
  if (row < 0 || !page->table()) return nullptr;
  for (auto* icon : page->table()->cellWidget(row, 4)->findChildren<QToolButton*>())
    if (icon->isVisible() && icon->toolTip() == tooltip) return icon;
  return nullptr;
}

class PasswordSheets : public SystemUsersPageTest {
 protected:
  // Clicks the icon of `username`'s row with that tooltip where it shows, once it shows.
  void clickIcon(const QString& username, const QString& tooltip) {
    ASSERT_TRUE(eventually([&] { return rowIcon(page_, rowOf(username), tooltip) != nullptr; }))
        << tooltip.toStdString() << " of " << username.toStdString();
    ASSERT_TRUE(student_clicks::clickPlace(rowIcon(page_, rowOf(username), tooltip)));
  }
  // Types the password into the password sheet on top and clicks "Continue".
  void passwordOnTop(const QString& password) {
    auto* sheet = topSheet<SystemUserPasswordModal>();
    ASSERT_NE(sheet, nullptr) << "no password was asked for";
    fill(sheet, "passwordField", password);
    ASSERT_TRUE(student_clicks::clickText(sheet, QStringLiteral("Continue")));
  }
  OverlayHost* host() { return OverlayHost::of(window_.get()); }
};

// A student asked for another student's name behind that student's password, then let the
// password sheet go: closed with its cross, with Escape, or after a wrong password. What was asked
// for went with the sheet: when that student later signs in from the row, nothing of it opens.
TEST_F(PasswordSheets, WhatASheetAskedForGoesWithTheSheet) {
  ASSERT_TRUE(eventually([&] { return page_->findChild<QLabel*>(QStringLiteral("noUsersText")) != nullptr; }));
  createOnPage(QStringLiteral("ada"), QStringLiteral("pw-ada"));
  createOnPage(QStringLiteral("bob"), QStringLiteral("pw-bob"));
  enum class Ending { cross, escape, wrongPasswordThenCross };
  for (const Ending ending : {Ending::cross, Ending::escape, Ending::wrongPasswordThenCross}) {
    SCOPED_TRACE(static_cast<int>(ending));
    // Ada is at the computer.
    ASSERT_TRUE(eventually([&] { return actionOf(QStringLiteral("ada"), "loginUserAction") != nullptr; }));
    signInFromRow(QStringLiteral("ada"), QStringLiteral("pw-ada"));
    ASSERT_TRUE(eventually([&] { return statusOf(QStringLiteral("ada")) == QStringLiteral("Active"); }));
    ASSERT_TRUE(settled(window_.get()));

    clickIcon(QStringLiteral("bob"), QStringLiteral("Edit User"));
    auto* prompt = topSheet<SystemUserPasswordModal>();
    ASSERT_NE(prompt, nullptr);
    if (ending == Ending::wrongPasswordThenCross) {
      passwordOnTop(QStringLiteral("pw-ada"));
      ASSERT_TRUE(eventually([&] { return prompt->errorText() == QStringLiteral("Invalid username or password"); }));
    }
    ASSERT_TRUE(atRest(window_.get()));
    if (ending == Ending::escape) {
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : prompt, Qt::Key_Escape);
    } else {
      ASSERT_TRUE(student_clicks::clickPlace(prompt->findChild<QWidget*>(QStringLiteral("systemUserSheetClose"))));
    }
    ASSERT_TRUE(eventually([&] { return host()->sheets().empty(); }));

    // Later Bob signs in from his own row: only the sign-in happens.
    ASSERT_TRUE(settled(window_.get()));
    ASSERT_TRUE(eventually([&] { return actionOf(QStringLiteral("bob"), "loginUserAction") != nullptr; }));
    signInFromRow(QStringLiteral("bob"), QStringLiteral("pw-bob"));
    ASSERT_TRUE(eventually([&] { return statusOf(QStringLiteral("bob")) == QStringLiteral("Active"); }));
    ASSERT_TRUE(settled(window_.get()));
    EXPECT_TRUE(host()->sheets().empty()) << "Bob's name opened for editing, asked by nobody";
    while (host()->closeTop()) {
    }
  }
}

// At a shared computer nobody (a guest, another student) removes a student's account, and with it the
// tie to that student's exam history, without that student's password; the confirmation follows the
// password as before. Removing the account that is signed in signs it out.
TEST_F(PasswordSheets, RemovingAnotherStudentTakesThatStudentsPassword) {
  ASSERT_TRUE(eventually([&] { return page_->findChild<QLabel*>(QStringLiteral("noUsersText")) != nullptr; }));
  createOnPage(QStringLiteral("ada"), QStringLiteral("pw-ada"));
  createOnPage(QStringLiteral("bisi"), QStringLiteral("pw-bisi"));
  ASSERT_TRUE(settled(window_.get()));

  // A guest at the computer: the bin asks for Bisi's password, not "Are you sure?".
  clickIcon(QStringLiteral("bisi"), QStringLiteral("Delete User"));
  auto* prompt = topSheet<SystemUserPasswordModal>();
  ASSERT_NE(prompt, nullptr) << "Bisi's account was offered for removal without her password";
  EXPECT_NE(
      student_clicks::textShown(
          prompt,
          QStringLiteral("Enter %1's password to delete this account").arg(isolatedName(QStringLiteral("First bisi")))),
      nullptr);
  ASSERT_TRUE(atRest(window_.get()));
  passwordOnTop(QStringLiteral("pw-ada"));
  ASSERT_TRUE(eventually([&] { return prompt->errorText() == QStringLiteral("Invalid username or password"); }));
  ASSERT_TRUE(settled(window_.get()));
  EXPECT_EQ(student_clicks::textShown(window_.get(), QStringLiteral("Are you sure?")), nullptr);
  EXPECT_EQ(host()->sheets().size(), 1u);

  // Her password, then the confirmation as it always read.
  passwordOnTop(QStringLiteral("pw-bisi"));
  ASSERT_TRUE(student_clicks::waitForText(window_.get(), QStringLiteral("Are you sure?")));
  EXPECT_TRUE(student_clicks::waitForText(
      window_.get(), QStringLiteral("Do you really want to delete this item? This action cannot be undone.")));
  ASSERT_TRUE(student_clicks::clickText(window_.get(), QStringLiteral("Delete")));
  ASSERT_TRUE(eventually([&] { return rowOf(QStringLiteral("ada")) >= 0 && rowOf(QStringLiteral("bisi")) < 0; }));
  ASSERT_TRUE(settled(window_.get()));
  EXPECT_EQ(rows().size(), 1u);
  EXPECT_EQ(bloc_->signedIn(), nullptr) << "the removed account is still signed in";
  EXPECT_TRUE(host()->sheets().empty());
}

}  // namespace system_users_page_test
