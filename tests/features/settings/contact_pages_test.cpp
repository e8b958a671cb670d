// The contact page, its e-mail form and the about page over real parts: what a customisation
// replaces, the hotlines read from the app data (also after a profile took the shared holder's
// place), and the form's confirmation and sending against the demo service.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/info/info_list.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/settings/presentation/pages/about.h"
#include "features/settings/presentation/pages/contact.h"
#include "features/settings/presentation/pages/contact_form.h"
#include "features/system_user/presentation/widgets/confirm_message_modal.h"
#include "settings_rig.h"

namespace contact_pages_test {

// The numbers the demo service's own app data holds, in the order the pages must show them.
const QStringList kDemoHotlines{"+2348012345678", "+2349087654321"};
const std::string kAppData = "/api/app/app_data";
const std::string kContact = "/api/members/contact";

// The demo's app data with the hotline entry (position 5) replaced by `hotlines`.
FakeReply appDataWithHotlines(const std::string& hotlines) {
  // The list is joined by hand from seven entries. The value of the hotline entry is itself a
  // text: dump() escapes it, so {"a":1} arrives as a string that the app has to parse a second
  // time.
  std::string entries;
  for (int id = 1; id <= 7; ++id) {
    // Id 6 sits at position 5 because ids start at 1. Id 7 holds the support address, and the rest
    // get fillers from "v1" to "v5".
    const std::string value = id == 6 ? hotlines : id == 7 ? "help@example.com" : "v" + std::to_string(id);
    entries += (id > 1 ? "," : "") + nlohmann::json{{"id", id}, {"value", value}, {"field_type", "text"}}.dump();
  }
  return FakeReply::json(200, R"({"status":1,"message":"ok","data":[)" + entries + "]}");
}

// Two addresses but one phone number, so that the joining of several values in one row can be
// seen.
AppCustomization customization() {
  AppCustomization custom;
  custom.appName = QStringLiteral("Demo Prep");
  custom.about = QStringLiteral("Demo Prep helps you pass.");
  custom.emails = {QStringLiteral("a@example.com"), QStringLiteral("b@example.com")};
  custom.phones = {QStringLiteral("+234 1")};
  return custom;
}

Contact* openContact(SettingsRig& rig) {
  rig->router.go(QStringLiteral("/contact"));
  return rig->find<Contact>();
}

TEST(ContactPage, ACustomisationShowsOnlyItsContactInformation) {
  SettingsRig rig;
  // Awaited before the page opens, so the page finds the customisation in place when it is built.
  awaitTask(rig->customization->setCustomization(customization()));
  Contact* page = openContact(rig);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->card("Send a DM"), nullptr);
  EXPECT_EQ(page->card("Send an email"), nullptr);
  EXPECT_TRUE(page->shownHotlines().isEmpty());
  QStringList values;
  // Hidden rows are skipped, because the test is about what the user sees.
  for (InfoList* row : page->findChildren<InfoList*>())
    if (row->isVisible()) values << row->label() + QStringLiteral(": ") + row->value();
  // Both addresses share one row, parted by a line break. The parentheses keep the commas inside
  // the braces from splitting the macro's arguments.
  EXPECT_EQ(values, (QStringList{"Email: a@example.com\nb@example.com", "Mobile Phone: +234 1"}));
  // The page does not ask for app data it does not show.
  EXPECT_EQ(rig.sentTo(kAppData), 0u);
}

TEST(ContactPage, HotlinesComeFromTheAppDataEvenAfterAProfileLoad) {
  SettingsRig rig;
  rig->signIn();
  // Loaded before the page opens, so the page cannot count on finding the app data in the shared
  // holder.
  rig->loadProfile(70);
  Contact* page = openContact(rig);
  ASSERT_NE(page, nullptr);
  // The hotlines arrive over HTTP after the page is open, hence the wait; the count below then
  // shows that one request was enough.
  ASSERT_TRUE(eventually([&] { return page->shownHotlines() == kDemoHotlines; }));
  EXPECT_EQ(rig.sentTo(kAppData), 1u);
  rig->shoot(QStringLiteral("settings-contact-built-in"), false);
}

TEST(ContactPage, AHotlineEntryThatIsNotAnArrayOfTextsShowsNoRows) {
  // Three ways to miss the expected shape: text that is not JSON, an array of numbers, and an
  // object.
  for (const char* hotlines : {"0801 234 5678", "[1, 2]", "{\"a\":1}"}) {
    SCOPED_TRACE(hotlines);
    SettingsRig rig;
    rig->f.service.on("GET", kAppData, appDataWithHotlines(hotlines));
    // Awaited so that the data has arrived before the page is looked at; otherwise the list of
    // hotlines would be empty simply because nothing had been read yet.
    awaitTask(rig->appData->getData());
    Contact* page = openContact(rig);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->card("Send an email"), nullptr);
    EXPECT_TRUE(page->shownHotlines().isEmpty());
    rig->router.go(QStringLiteral("/about"));
    auto* about = rig->find<About>();
    // The address comes from the entry after the hotlines, so seeing it proves that the reply was
    // read and that the bad entry spoiled nothing but itself.
    ASSERT_TRUE(eventually([&] { return about->infoValue("Email") == QStringLiteral("help@example.com"); }));
    EXPECT_EQ(about->infoValue("Mobile Phone"), QStringLiteral("-"));
  }
}

TEST(ContactPage, AGuestsDirectMessageOpensTheSignInSheetAndAMembersTheAdminChat) {
  SettingsRig rig;
  Contact* page = openContact(rig);
  // A guest stays on the contact page, with the sign-in sheet laid over it.
  clickOn(page->card("Send a DM"));
  EXPECT_TRUE(rig.sheetShown("LoginModal"));
  EXPECT_TRUE(rig->on("contact"));
  // The sheet is closed before signing in, so that it does not lie over the card clicked next.
  OverlayHost::of(rig->window.get())->closeTop();

  rig->signIn();
  // Looked up again after signing in, so the test does not depend on the earlier page object still
  // being there.
  page = rig->find<Contact>();
  // The router has no chat page here: where the tap leads is what counts.
  clickOn(page->card("Send a DM"));
  EXPECT_TRUE(rig->on("chats"));
  EXPECT_EQ(rig->router.currentLocation(), QStringLiteral("/chats/1"));
}

TEST(AboutPage, WithoutACustomisationTheBuiltInTextAndTheAppDataShow) {
  SettingsRig rig;
  rig->router.go(QStringLiteral("/about"));
  auto* about = rig->find<About>();
  ASSERT_NE(about, nullptr);
  // Waits for the loaded numbers, joined by a line break in a single row; the checks that follow
  // rely on the app data being there.
  ASSERT_TRUE(eventually([&] { return about->infoValue("Mobile Phone") == kDemoHotlines.join(QLatin1Char('\n')); }));
  EXPECT_EQ(about->titleText(), QStringLiteral("About "));
  EXPECT_EQ(about->infoValue("Email"), QStringLiteral("support@kelvora.example.com"));
  EXPECT_EQ(about->socialButtons(), 5);

  // Unloaded app data leaves dashes.
  rig->f.service.on("GET", kAppData, FakeReply::json(500, "{}"));
  // Leaving and coming back makes the app data be asked for again, this time answered with 500.
  // The About page is then looked up anew, as the earlier pointer belongs to the page that was
  // left.
  rig->router.go(QStringLiteral("/contact"));
  rig->router.go(QStringLiteral("/about"));
  about = rig->find<About>();
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<AppDataFailure>(rig->appData->state()); }));
  // The two rows differ without data: the address shows two dashes, the phone number one.
  EXPECT_TRUE(eventually([&] { return about->infoValue("Email") == QStringLiteral("--"); }));
  EXPECT_EQ(about->infoValue("Mobile Phone"), QStringLiteral("-"));
}

// The form in a side sheet of the contact page, as the "Send an email" card opens it.
ContactForm* openForm(SettingsRig& rig) {
  Contact* page = openContact(rig);
  clickOn(page->card("Send an email"));
  ContactForm* form = nullptr;
  // The lambda stores the form as soon as it is found, since the sheet may take a few turns of the
  // event loop to open. EXPECT is used because ASSERT cannot return from a function with a result;
  // on a timeout the caller gets null.
  EXPECT_TRUE(eventually([&] { return (form = rig->find<ContactForm>()) != nullptr; }));
  return form;
}

// Leaves the address alone, because whether it is the member's own decides if a confirmation is
// asked for, and each test sets that itself.
void fill(ContactForm* form, const QString& subject) {
  form->nameField()->setText(QStringLiteral("Ada Obi"));
  form->subjectField()->setText(subject);
  form->messageField()->setText(QStringLiteral("My exam will not start."));
}

TEST(ContactFormPage, AnEmptyNameIsToldUnderTheFieldAndNothingIsSent) {
  SettingsRig rig;
  ContactForm* form = openForm(rig);
  form->emailField()->setText(QStringLiteral("ada@example.com"));
  // Typing a letter and erasing it leaves the field empty but edited, through real key events. The
  // error must appear then, before the send button is pressed.
  QTest::keyClicks(form->nameField()->input(), QStringLiteral("x"));
  QTest::keyClick(form->nameField()->input(), Qt::Key_Backspace);
  EXPECT_EQ(form->nameField()->shownError(), QStringLiteral("Full name is missing!"));
  clickOn(form->sendButton());
  EXPECT_FALSE(rig.sheetShown("ConfirmMessageModal"));
  EXPECT_EQ(rig.sentTo(kContact), 0u);
}

TEST(ContactFormPage, TheMembersOwnAddressSendsAtOnceAndClosesTheForm) {
  SettingsRig rig;
  rig->signIn();
  ContactForm* form = openForm(rig);
  // The form opens with the signed-in member's address already filled in.
  EXPECT_EQ(form->emailField()->text(), QStringLiteral("ada@example.com"));
  rig->shoot(QStringLiteral("settings-contact-form-sheet"), false);
  // Spaces around the member's own address must not make it count as another one: no confirmation
  // appears, and the request below carries the address trimmed.
  form->emailField()->setText(QStringLiteral(" ada@example.com "));
  fill(form, QStringLiteral("Exam"));
  clickOn(form->sendButton());
  EXPECT_FALSE(rig.sheetShown("ConfirmMessageModal"));
  ASSERT_TRUE(eventually([&] { return rig->snack() == QStringLiteral("Email sent successfully!"); }));
  // The form's sheet has closed, and the contact page beneath it is what remains.
  EXPECT_FALSE(rig.sheetShown("ContactForm"));
  EXPECT_TRUE(rig->on("contact"));
  const std::vector<RecordedRequest> sent = rig->sent("POST", kContact);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(demo_routes::formValue(sent[0].body, "email"), "ada@example.com");
  EXPECT_EQ(demo_routes::formValue(sent[0].body, "full_name"), "Ada Obi");
  EXPECT_EQ(demo_routes::formValue(sent[0].body, "subject"), "Exam");
}

TEST(ContactFormPage, AnotherAddressIsConfirmedFirstAndADoubleContinueSendsOnce) {
  SettingsRig rig;
  rig->signIn();
  // The reply is built by a lambda called on the spot, to set its delay. The 300 ms keep the first
  // sending under way while the second click arrives.
  rig->f.service.on("POST", kContact, [] {
    FakeReply reply = FakeReply::json(200, R"({"status":1,"message":"sent"})");
    reply.delay = std::chrono::milliseconds(300);
    return reply;
  }());
  ContactForm* form = openForm(rig);
  form->emailField()->setText(QStringLiteral("other@example.com"));
  fill(form, QStringLiteral("Exam"));
  clickOn(form->sendButton());
  ASSERT_TRUE(rig.sheetShown("ConfirmMessageModal"));
  // Nothing may leave before the user has confirmed the address.
  EXPECT_EQ(rig.sentTo(kContact), 0u);
  auto* confirm = rig->find<ConfirmMessageModal>();
  auto* continueButton = confirm->findChild<QWidget*>(QStringLiteral("confirmMessageContinue"));
  ASSERT_NE(continueButton, nullptr);
  clickOn(continueButton);
  clickOn(continueButton);
  ASSERT_TRUE(eventually([&] { return rig->snack() == QStringLiteral("Email sent successfully!"); }));
  // The count is taken after the window has come to rest, so that a second request from the double
  // click would have had time to show up.
  ASSERT_TRUE(settled(rig->window.get()));
  EXPECT_EQ(rig.sentTo(kContact), 1u);
  // Only the confirmation closed: the form stays with its texts.
  EXPECT_FALSE(rig.sheetShown("ConfirmMessageModal"));
  EXPECT_TRUE(rig.sheetShown("ContactForm"));
  EXPECT_EQ(form->emailField()->text(), QStringLiteral("other@example.com"));
}

TEST(ContactFormPage, ServiceFailuresAreToldInTheirWordsAndKeepTheForm) {
  // The subject selects how the demo service answers; shown is the text the snack bar must then
  // hold.
  struct Case {
    const char* subject;
    QString shown;
  };
  // A refusal is passed on in the service's own words, while a garbled reply gets a text of the
  // app's.
  const Case cases[] = {{SettingsRoutes::kRefusedSubject, QString::fromLatin1(SettingsRoutes::kRefusal)},
                        {SettingsRoutes::kGarbledSubject, QStringLiteral("Invalid token")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    // A fresh rig for each case, so that a snack bar or sheet from the one before cannot satisfy
    // the checks.
    SettingsRig rig;
    ContactForm* form = openForm(rig);
    form->emailField()->setText(QStringLiteral("guest@example.com"));
    fill(form, QString::fromLatin1(c.subject));
    clickOn(form->sendButton());
    // A guest always confirms the address.
    auto* confirm = rig->find<ConfirmMessageModal>();
    ASSERT_NE(confirm, nullptr);
    clickOn(confirm->findChild<QWidget*>(QStringLiteral("confirmMessageContinue")));
    ASSERT_TRUE(eventually([&] { return rig->snack() == c.shown; }));
    // Unlike a success, a failure leaves the confirmation open, and the form is no longer busy
    // once the message shows.
    EXPECT_TRUE(rig.sheetShown("ConfirmMessageModal"));
    EXPECT_FALSE(form->isBusy());
  }
}

}  // namespace contact_pages_test
