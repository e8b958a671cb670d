// The settings menu, the password, appearance and notification pages over real parts: which menu
// rows show for a guest, a member and after a profile step; what the password form sends; the
// stored look; and the notification switches against the demo service.
#include <gtest/gtest.h>

#include <QApplication>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/custom_radio_button.h"
#include "core/common/widgets/modal/rating_modal.h"
#include "core/utils/date_utils.h"
#include "features/auth/presentation/pages/login_modal.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/my_account/presentation/pages/account_page.h"
#include "features/settings/presentation/pages/appearance_settings.h"
#include "features/settings/presentation/pages/notification_app_settings.h"
#include "features/settings/presentation/pages/password_settings.h"
#include "features/settings/presentation/pages/settings_page.h"
#include "settings_rig.h"

namespace settings_menu_pages_test {

// Both lists are compared whole with shownRows(), so order counts as much as presence: a row
// moved, missing or extra fails the test. The member's list is the guest's with "Updates" put in
// front.
const QStringList kGuestRows{"Appearance", "Notifications", "Rate App", "Contact Us", "About App"};
const QStringList kMemberRows{"Updates", "Appearance", "Notifications", "Rate App", "Contact Us", "About App"};

// One page lives through all the steps and each step starts from the state the last one left:
// guest, signed in, profile saved, then two features switched off.
TEST(SettingsMenu, RowsFollowTheSignInAndTheCustomisation) {
  SettingsRig rig;
  rig->router.go(QStringLiteral("/account/settings"));
  auto* menu = rig->find<SettingsPage>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->shownRows(), kGuestRows);

  // A sign-in shows "Updates" first on the page already open.
  rig->signIn();
  EXPECT_EQ(menu->shownRows(), kMemberRows);
  // The same pointer as before the sign-in shows that the open page changed its own rows and was
  // not replaced. The later steps rely on this, as they go on using `menu`.
  EXPECT_EQ(rig->find<SettingsPage>(), menu);

  // A profile step replaces the success state; the member is still signed in.
  rig->f.service.on("POST", "/api/members/v2/set-contact-profile", FakeReply::json(200, userReply()));
  // The reply is registered before the event is added, so the request finds it. The wait for
  // AuthProfileSuccess matters too: without it the row check could pass on the earlier sign-in
  // state.
  rig->authBloc->add(AuthSetContent{QStringLiteral("0801"), QStringLiteral("234")});
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<AuthProfileSuccess>(rig->authBloc->state()); }));
  EXPECT_EQ(menu->shownRows(), kMemberRows);

  // Contact and about switched off by the service leave the menu, with no gap.
  const int notificationsTop = menu->row("Notifications")->mapTo(menu, QPoint()).y();
  // The top of "Notifications" is taken before the switch-off, in the menu's own coordinates. Both
  // rows that go lie below it, so its place must not move.
  rig->disable({value(MobileAppFeatured::contact), value(MobileAppFeatured::aboutApp)});
  ASSERT_TRUE(eventually([&] {
    return menu->shownRows() == QStringList{"Updates", "Appearance", "Notifications", "Rate App"};
  }));
  // Hidden rows change the geometry only once the layouts have run. Read earlier, the position
  // could still be the old one and the check would prove nothing.
  settleLayouts();
  EXPECT_EQ(menu->row("Notifications")->mapTo(menu, QPoint()).y(), notificationsTop);
}

// "Rate App" is the row without a route: its sheet opens while the current route stays
// "account-settings". "Appearance" does change the route, and its page must exist as well as its
// route name.
TEST(SettingsMenu, ARowPushesItsRouteAndRateAppOpensTheRatingSheetOnly) {
  SettingsRig rig;
  rig->router.go(QStringLiteral("/account/settings"));
  auto* menu = rig->find<SettingsPage>();
  ASSERT_NE(menu, nullptr);
  clickOn(menu->row("Rate App"));
  EXPECT_TRUE(rig.sheetShown("RatingModal"));
  EXPECT_TRUE(rig->on("account-settings"));
  // The sheet lies over the menu, so it is closed before the next row is clicked.
  OverlayHost::of(rig->window.get())->closeTop();

  clickOn(menu->row("Appearance"));
  EXPECT_TRUE(rig->on("account-settings-appearance"));
  EXPECT_NE(rig->find<AppearanceSettings>(), nullptr);
}

// Clears first, so a second call on the same field replaces the text and does not add to it. The
// text then arrives as key presses, spaces included, as from a keyboard.
void type(AuthField* field, const QString& text) {
  field->input()->clear();
  QTest::keyClicks(field->input(), text);
}

// Three saves on one page: empty, mismatched, then matching. The first two must leave the request
// count at 0, so the single request found at the end belongs to the third.
TEST(PasswordSettingsPage, TheNewEntriesMustMatchAsTypedAndGoTrimmed) {
  SettingsRig rig;
  rig->signIn();
  rig->f.service.on("POST", "/api/members/update_password",
                    FakeReply::json(200, R"({"status":1,"message":"Password updated"})"));
  rig->router.go(QStringLiteral("/account/settings/password"));
  auto* page = rig->find<PasswordSettings>();
  ASSERT_NE(page, nullptr);

  // An empty form fails on every field with its hint.
  clickOn(page->saveButton());
  EXPECT_EQ(page->currentField()->shownError(), QStringLiteral("Enter your current Password is missing!"));
  EXPECT_EQ(rig.sentTo("/api/members/update_password"), 0u);

  type(page->currentField(), QStringLiteral(" old-pass "));
  type(page->newField(), QStringLiteral("new-pass"));
  // Differs from the new password only by the space at its end. The entries are compared as typed,
  // so this is a mismatch; a comparison after trimming would let it through.
  type(page->confirmField(), QStringLiteral("new-pass "));
  clickOn(page->saveButton());
  EXPECT_EQ(rig->snack(), QStringLiteral("Passwords do not match"));
  EXPECT_EQ(rig.sentTo("/api/members/update_password"), 0u);

  // Now both entries carry the same spaces and match. Trimming comes after the comparison: "
  // new-pass " has 10 characters as typed and goes out as the 8 of "new-pass". The current field
  // still holds " old-pass " from the refused save and is sent as "old-pass".
  type(page->newField(), QStringLiteral(" new-pass "));
  type(page->confirmField(), QStringLiteral(" new-pass "));
  clickOn(page->saveButton());
  ASSERT_TRUE(eventually([&] { return rig->snack() == QStringLiteral("Password updated"); }));
  const std::vector<RecordedRequest> sent = rig->sent("POST", "/api/members/update_password");
  // Fatal on a mismatch, because the lines below read sent[0].
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(demo_routes::formValue(sent[0].body, "password"), "new-pass");
  EXPECT_EQ(demo_routes::formValue(sent[0].body, "password_confirmation"), "new-pass");
  EXPECT_EQ(demo_routes::formValue(sent[0].body, "old_password"), "old-pass");
  // Read straight after the message appears, with no wait of its own: the fields must be empty by
  // the time the success is shown.
  for (AuthField* field : {page->currentField(), page->newField(), page->confirmField()})
    EXPECT_TRUE(field->text().isEmpty());
}

// Enter in a field saves, as the button does: a student who types the last password presses Enter.
TEST(PasswordSettingsPage, EnterInAFieldSavesAsTheButtonDoes) {
  SettingsRig rig;
  rig->signIn();
  rig->f.service.on("POST", "/api/members/update_password",
                    FakeReply::json(200, R"({"status":1,"message":"Password updated"})"));
  rig->router.go(QStringLiteral("/account/settings/password"));
  auto* page = rig->find<PasswordSettings>();
  ASSERT_NE(page, nullptr);
  // Qt reports a focus widget only for an active window, so the focus wait below depends on this
  // call.
  rig->window->activateWindow();
  type(page->currentField(), QStringLiteral("old-pass"));
  type(page->newField(), QStringLiteral("new-pass"));
  type(page->confirmField(), QStringLiteral("new-pass"));
  page->confirmField()->input()->setFocus();
  ASSERT_TRUE(eventually([&] { return QApplication::focusWidget() == page->confirmField()->input(); }));
  QTest::keyClick(page->confirmField()->input(), Qt::Key_Return);
  ASSERT_TRUE(eventually([&] { return rig->snack() == QStringLiteral("Password updated"); }))
      << rig->snack().toStdString();
  // One press of Enter must send one request, not one from the field and another from the button.
  EXPECT_EQ(rig.sentTo("/api/members/update_password"), 1u);
}

// The refusal comes with HTTP 200, so the "status" of 0 in the body has to decide, not the HTTP
// code.
TEST(PasswordSettingsPage, ARefusalKeepsTheFormAndShowsTheMessage) {
  SettingsRig rig;
  rig->signIn();
  rig->f.service.on("POST", "/api/members/update_password",
                    FakeReply::json(200, R"({"status":0,"message":"Old password is not correct"})"));
  rig->router.go(QStringLiteral("/account/settings/password"));
  auto* page = rig->find<PasswordSettings>();
  type(page->currentField(), QStringLiteral("wrong"));
  type(page->newField(), QStringLiteral("n1"));
  type(page->confirmField(), QStringLiteral("n1"));
  clickOn(page->saveButton());
  ASSERT_TRUE(eventually([&] { return rig->snack() == QStringLiteral("Old password is not correct"); }));
  EXPECT_EQ(page->newField()->text(), QStringLiteral("n1"));
}

// Only a success is a success: a refusal without "status" in the body is no password change.
TEST(PasswordSettingsPage, AnHttpRefusalWithoutStatusKeepsTheFormAndShowsWhy) {
  // The first reply brings its own message, which is shown as it is. The second has an empty body,
  // so the text shown has to come from somewhere other than the reply's message.
  const struct {
    const char* what;
    FakeReply reply;
    const char* shown;
  } cases[] = {{"ended session", FakeReply::json(401, R"({"message":"Unauthenticated."})"), "Unauthenticated."},
               {"outage without a message", FakeReply::json(500, "{}"), "Internal server error"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    // A new rig for each case: the message, the fields and the request count start afresh, which
    // lets the count of 1 below hold for both.
    SettingsRig rig;
    rig->signIn();
    rig->f.service.on("POST", "/api/members/update_password", row.reply);
    rig->router.go(QStringLiteral("/account/settings/password"));
    auto* page = rig->find<PasswordSettings>();
    ASSERT_NE(page, nullptr);
    type(page->currentField(), QStringLiteral("old-pass"));
    type(page->newField(), QStringLiteral("n1"));
    type(page->confirmField(), QStringLiteral("n1"));
    clickOn(page->saveButton());
    ASSERT_TRUE(eventually([&] { return rig->snack() == QString::fromUtf8(row.shown); }));
    EXPECT_EQ(rig.sentTo("/api/members/update_password"), 1u);
    EXPECT_EQ(page->currentField()->text(), QStringLiteral("old-pass"));
    EXPECT_EQ(page->newField()->text(), QStringLiteral("n1"));
    EXPECT_EQ(page->confirmField()->text(), QStringLiteral("n1"));
  }
}

// Starts with an empty preference store, where "Light" is the selected card. The same theme holder
// lives on in the rig while the page is left and opened again.
TEST(AppearanceSettingsPage, AChosenLookIsStoredAndSelectedOnReopening) {
  SettingsRig rig;
  rig->router.go(QStringLiteral("/account/settings/appearance"));
  auto* page = rig->find<AppearanceSettings>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->card("Light")->selected());
  clickOn(page->card("Dark"));
  ASSERT_TRUE(eventually([&] { return rig.themeStore->getString(AppThemeCubit::kKey).has_value(); }));
  EXPECT_EQ(rig.themeStore->getString(AppThemeCubit::kKey), themeModeName(ThemeMode::dark));
  // Comparing the two truths checks both sides at once: "Dark" must be selected and every other
  // card must not be.
  for (AppearanceCard* card : page->cards()) EXPECT_EQ(card->selected(), card->label() == QStringLiteral("Dark"));

  rig->router.go(QStringLiteral("/account/settings"));
  rig->router.push(QStringLiteral("/account/settings/appearance"));
  // Looked up again, since the page found before may have gone when the route changed.
  page = rig->find<AppearanceSettings>();
  for (AppearanceCard* card : page->cards()) EXPECT_EQ(card->selected(), card->label() == QStringLiteral("Dark"));
  // The radio mark chooses as the row does.
  clickOn(page->card("System")->radio());
  // Checked without a wait, so the mode has to change within the click itself.
  EXPECT_EQ(rig.theme->mode(), ThemeMode::system);
}

// Returns once the page has finished its first read, so callers see switches that reflect the
// service's answer. A refused read counts as well, as the guest's test needs. EXPECT is used
// because gtest's ASSERT macros cannot stand in a function that returns a value.
NotificationAppSettings* openNotifications(SettingsRig& rig) {
  rig->router.go(QStringLiteral("/account/settings/notification"));
  auto* page = rig->find<NotificationAppSettings>();
  EXPECT_TRUE(eventually([&] { return page->readsDone() >= 1; }));
  return page;
}

TEST(NotificationSettingsPage, AGuestsSwitchSendsNothingAndOpensTheSignInSheet) {
  SettingsRig rig;
  NotificationAppSettings* page = openNotifications(rig);
  // The guest's read is refused: both switches stay off and the expiry line hidden.
  EXPECT_FALSE(page->emailSwitch()->isOn());
  EXPECT_FALSE(page->expiryLine()->isVisible());
  // Opening the page already sent a read. Forgetting it here lets the count of 0 at the end speak
  // for the clicks alone.
  rig->f.service.clearRequests();
  // The sheet is closed after each click; left open, the first switch's sheet would satisfy the
  // check for the second.
  for (NotificationSwitch* toggle : {page->emailSwitch(), page->smsSwitch()}) {
    clickOn(toggle);
    EXPECT_TRUE(rig.sheetShown("LoginModal"));
    OverlayHost::of(rig->window.get())->closeTop();
  }
  // Gives any request a click might have started time to show before the count is taken.
  ASSERT_TRUE(settled(rig->window.get()));
  EXPECT_EQ(rig->f.service.requestCount(), 0u);
}

// readsDone() serves as the clock: 1 after opening, 2 after the email change, 3 after the SMS
// change. Each accepted change is followed by a new read, and the switches are checked only after
// it.
TEST(NotificationSettingsPage, AMembersSwitchesChangeTheRecordAndAnSmsRefusalIsShown) {
  SettingsRig rig;
  rig->signIn();
  NotificationAppSettings* page = openNotifications(rig);
  EXPECT_TRUE(page->emailSwitch()->isOn());
  EXPECT_TRUE(page->smsSwitch()->isOn());
  EXPECT_EQ(page->expiryLine()->text(),
            QStringLiteral("SMS Subscription Expires: ") + formatDate(SettingsRoutes::kSmsEnd) + QStringLiteral(" "));

  clickOn(page->emailSwitch());
  ASSERT_TRUE(eventually([&] { return page->readsDone() == 2; }));
  EXPECT_FALSE(page->emailSwitch()->isOn());
  EXPECT_EQ(rig.sentTo("/api/members/v2/unsubscribe-phplist"), 1u);

  clickOn(page->smsSwitch());
  ASSERT_TRUE(eventually([&] { return page->readsDone() == 3; }));
  EXPECT_FALSE(page->smsSwitch()->isOn());
  // Moved again, the switch still asks to end the subscription, which the service refuses.
  clickOn(page->smsSwitch());
  ASSERT_TRUE(eventually([&] { return rig->snack() == QString::fromLatin1(SettingsRoutes::kNoSms); }));
  // Two sends, one accepted and one refused. The refusal brings no new read, so the count below
  // stays at 3.
  EXPECT_EQ(rig.sentTo("/api/members/v2/unsubscribe-sms"), 2u);
  EXPECT_EQ(page->readsDone(), 3);
}

TEST(NotificationSettingsPage, AnAbsentSmsEndDateShowsTheDateOfZero) {
  SettingsRig rig;
  rig->signIn();
  // Replaces the rig's usual answer and must come before the page opens, because the page reads on
  // opening. The null end date is shown as formatDate(0), and the line stays visible.
  rig->f.service.on("GET", "/api/members/v2/notification-subscription",
                    FakeReply::json(200, R"({"status":1,"message":"ok","data":{"sms_sub":true,"email_sub":false,)"
                                         R"("sms_sub_end_date":null,"sms_sub_enabled":false}})"));
  NotificationAppSettings* page = openNotifications(rig);
  EXPECT_TRUE(page->expiryLine()->isVisible());
  EXPECT_EQ(page->expiryLine()->text(),
            QStringLiteral("SMS Subscription Expires: ") + formatDate(0) + QStringLiteral(" "));
}

}  // namespace settings_menu_pages_test
