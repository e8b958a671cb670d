// The profile editing page against the demo service: the tab it opens on, the values each tab
// reads from the member's own profile, what each save checks and sends, and what it shows after.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "account_area_rig.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/choice/dial_code_box.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/choice/searchable_choice_sheet.h"
#include "core/common/widgets/fields/date_field.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/theme/app_theme.h"
#include "core/utils/countries.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/my_account/presentation/pages/profile_edit_page.h"
#include "support/app_palette_guard.h"
#include "support/settle.h"
#include "support/temp_dir.h"

namespace profile_edit_page_test {

// Opens the profile editing page on its route, edits fields as a member would, and compares the
// requests the service recorded with what the page shows. The usual course is to sign in, open a
// tab, wait until the profile has filled the fields, then change something and tap save. A save
// that must not happen is proved by letting the program settle and finding no request. The helpers
// here type over a field's old value, read a request's fields and open the page.
void type(AuthField* field, const QString& text) {
  field->input()->clear();
  QTest::keyClicks(field->input(), text);
}

// The multipart or form fields of a request, by name.
std::map<std::string, std::string> fieldsOf(const RecordedRequest& request) {
  std::map<std::string, std::string> values;
  // A name that occurs twice keeps its last value.
  for (const RecordedPart& part : request.parts) values[part.name] = part.content;
  // A request without parts is read as a form instead, and only the keys listed here are looked
  // up. A test that checks another form field has to add its key, or the field will seem not to
  // have been sent.
  if (values.empty()) {
    for (const char* key : {"phone", "phone_ext", "email", "dept", "institution_id", "schooling_status_id"})
      if (auto value = auth_routes::formValue(request.body, key)) values[key] = *value;
  }
  return values;
}

// The page on its route, with the member signed in and the own profile loaded.
ProfileEditPage* openEdit(AccountRig& rig, const QString& tab) {
  // The caller has to sign in first, as nothing here does. Whichever tab is named, the wait is for
  // the personal tab to be filled, because that marks the arrival of the profile.
  rig.router.go(QStringLiteral("/account/profile-edit/") + tab);
  auto* page = rig.find<ProfileEditPage>();
  EXPECT_NE(page, nullptr);
  // The EXPECT above does not stop the function, so the condition tests `page` again before using
  // it.
  EXPECT_TRUE(eventually([&] { return page && page->personal()->filled(); }));
  return page;
}

TEST(ProfileEditPage, TheTabTextChoosesTheFirstTab) {
  struct Case {
    std::optional<QString> tab;
    int index;
  };
  // Only 0, 1 and 2 name a tab. A number outside them, such as 7 or -1, a text that is no number
  // and a missing text all fall back to the first tab.
  const Case cases[] = {{QStringLiteral("2"), 2}, {QStringLiteral("1"), 1},  {QStringLiteral("0"), 0},
                        {QStringLiteral("7"), 0}, {QStringLiteral("-1"), 0}, {QStringLiteral("x"), 0},
                        {std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab.value_or(QStringLiteral("none")).toStdString());
    EXPECT_EQ(ProfileEditPage::tabIndex(c.tab), c.index);
  }
  // Nobody signs in here: the tab follows from the route alone, before any profile is there. That
  // is also why openEdit(), which waits for the profile, is not used.
  AccountRig rig;
  rig.router.go(QStringLiteral("/account/profile-edit/2"));
  auto* page = rig.find<ProfileEditPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentTab(), 2);
  EXPECT_EQ(page->tabBar()->tabText(page->tabBar()->currentIndex()), QStringLiteral("Schooling Info"));
  EXPECT_TRUE(page->school()->isVisible());
}

TEST(ProfileEditPage, TheTabsReadTheMembersOwnProfile) {
  AccountRig rig;
  rig.signIn();
  ProfileEditPage* page = openEdit(rig, QStringLiteral("0"));
  // The page asked for the profile itself: none was loaded.
  EXPECT_EQ(rig.sent("GET", "/api/members/v2/profile").size(), 1u);
  EXPECT_EQ(page->personal()->firstNameField()->text(), QStringLiteral("Ada"));
  EXPECT_EQ(page->personal()->usernameField()->text(), QStringLiteral("ada"));
  EXPECT_EQ(page->personal()->dateOfBirthField()->text(), QStringLiteral("01-01-2000"));
  // The choices are compared by key, the value behind the label, so a change of wording does not
  // break the test.
  EXPECT_EQ(page->personal()->genderField()->dropdown()->currentKey(), QStringLiteral("female"));
  EXPECT_EQ(page->personal()->relationshipField()->dropdown()->currentKey(), QStringLiteral("single"));
  EXPECT_EQ(page->personal()->interestedInField()->dropdown()->currentKey(), QStringLiteral("1"));
  EXPECT_TRUE(page->personal()->saveButton()->isVisible());
  // The contact and school tabs are behind the personal one here, yet they are filled as well: one
  // profile feeds all three, whether or not a tab has been opened.
  EXPECT_EQ(page->contact()->emailField()->text(), QStringLiteral("ada@example.com"));
  // The number is held without its leading zero and the country's code sits in a box of its own.
  EXPECT_EQ(page->contact()->phoneField()->text(), QStringLiteral("8012345678"));
  EXPECT_EQ(page->contact()->dialCodeBox()->text(), QStringLiteral("+ 234"));
  EXPECT_EQ(page->school()->departmentField()->text(), QStringLiteral("Physics"));
}

// The picture box shows the member's picture from the service until another is chosen; a
// member without one sees the camera, and nothing is asked for.
TEST(ProfileEditPage, ThePictureBoxShowsTheCurrentPictureUntilAnotherIsChosen) {
  struct Row {
    const char* name;
    const char* image;
    bool shown;
  };
  for (const Row& row : {Row{"a member with a picture", "ada.png", true}, Row{"a member without one", "", false}}) {
    SCOPED_TRACE(row.name);
    AccountRig rig;
    std::string user = kServiceUser;
    const std::string stored = R"("image":"ada.png")";
    // Swaps only the picture's name in the demo user, so that `"image":"ada.png"` becomes
    // `"image":""` in the second row. The stored text must occur exactly like this in the demo
    // user; if it does not, replace() throws.
    user.replace(user.find(stored), stored.size(), std::string(R"("image":")") + row.image + "\"");
    // Takes the place of rig.signIn(), so that the session holds the changed user. The bloc only
    // learns of it through the load event that follows, hence the wait.
    awaitTask(rig.f.session->storeUserData(UserModel::fromJson(Json::parse(user)), QStringLiteral("demo-token-ada")));
    rig.authBloc->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([&] { return rig.authBloc->isSignedIn(); }));
    ProfileEditPage* page = openEdit(rig, QStringLiteral("0"));
    ASSERT_NE(page, nullptr);
    NetworkImage* current = page->personal()->currentPhoto();
    ASSERT_NE(current, nullptr);
    if (row.shown) {
      ASSERT_TRUE(eventually([&] { return current->isVisible(); }));
      EXPECT_EQ(current->status(), NetworkImage::Status::loaded);
      EXPECT_EQ(current->url().path().toStdString(), "/storage/members/ada.png");
    } else {
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_FALSE(current->isVisible());
      // rfind() with position 0 matches only at the very start, so npos means that the path does
      // not begin with the members' folder.
      for (const RecordedRequest& request : rig.f.service.requests())
        EXPECT_EQ(request.path.rfind("/storage/members", 0), std::string::npos) << request.path;
    }
    // A picture chosen takes the box.
    TestDir files;
    const QString chosen = files.filePath(QStringLiteral("new.png"));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // The picture has to exist as a readable file, so it is written to the test's own folder
    // before its path is handed over.
    ASSERT_TRUE(picture.save(chosen));
    page->personal()->setPhoto(chosen);
    // The change shows at once, with nothing saved or sent.
    EXPECT_FALSE(current->isVisible());
    EXPECT_EQ(page->personal()->photo(), std::optional<QString>(chosen));
  }
}

TEST(ProfileEditPage, AMemberWithoutABirthdayStartsIn1970) {
  AccountRig rig;
  rig.signIn();
  // Only the id and the e-mail are set here; the birthday is left out on purpose, since its
  // absence is what is tested.
  Profile profile;
  profile.user.userId = 70;
  profile.user.email = QStringLiteral("ada@example.com");
  // Published as a loaded profile without "dob".
  auto repo = std::make_shared<FixedProfileRepository>(profile);
  // This holder lives on the stack. The page wants a shared_ptr, so it gets one whose deleter does
  // nothing, and the holder must therefore outlive the page.
  AppDataCubit fixed(std::make_shared<AppDataUsecase>(repo), std::make_shared<UserProfileUsecase>(repo));
  awaitTask(fixed.getProfile(70));
  auto* page =
      new ProfileEditPage(QStringLiteral("0"), nullptr,
                          {rig.authBloc, std::shared_ptr<AppDataCubit>(&fixed, [](AppDataCubit*) {}), rig.filter});
  // Declared after `fixed` and so destroyed before it, which keeps the page from outliving the
  // holder it points to.
  std::unique_ptr<ProfileEditPage> owner(page);
  ASSERT_TRUE(page->personal()->filled());
  // fromSecsSinceEpoch() gives local time, so west of Greenwich the day can be 31-12-1969. The
  // expected text is worked out the same way instead of being written down.
  const QString epoch = QDateTime::fromSecsSinceEpoch(0).toString(QStringLiteral("dd-MM-yyyy"));
  EXPECT_EQ(page->personal()->dateOfBirthField()->text(), epoch);
  EXPECT_EQ(page->personal()->dateOfBirthField()->initialDate(), QDateTime::fromSecsSinceEpoch(0));
}

TEST(ProfileEditPage, APersonalSaveWithoutAGenderSendsNothing) {
  AccountRig rig;
  rig.signIn();
  ProfileEditPage* page = openEdit(rig, QStringLiteral("0"));
  page->personal()->genderField()->dropdown()->clear();
  // A button that is still loading would not take the click, and the test would then wait in vain
  // for the error.
  ASSERT_TRUE(eventually([&] { return !page->personal()->saveButton()->isLoading(); }));
  clickOn(page->personal()->saveButton());
  EXPECT_TRUE(eventually(
      [&] { return page->personal()->genderField()->shownError() == QStringLiteral("Gender is missing!"); }));
  // A request sent by mistake could arrive a little after the error shows, so the program comes to
  // rest before the absence is checked.
  ASSERT_TRUE(settled());
  EXPECT_TRUE(rig.sent("POST", "/api/members/v2/set-personal-profile").empty());
}

// A save that succeeds reloads the profile once and tells it once, from the tab that saved.
TEST(ProfileEditPage, APersonalSaveIsSentAndAnsweredOnce) {
  AccountRig rig;
  rig.signIn();
  ProfileEditPage* page = openEdit(rig, QStringLiteral("0"));
  // The spaces around the text are there to be removed: the request must carry "Chess, football".
  type(page->personal()->hobbiesField(), QStringLiteral("  Chess, football "));
  // Opening the page has already loaded the profile, so the one reload is counted from here.
  const std::size_t loads = rig.sent("GET", "/api/members/v2/profile").size();
  int snacks = 0;
  QString lastSnack;
  QObject watcher;
  QTimer poll;
  // Looks at the snack bar on every tick and counts each change to a new text. A change to an
  // empty text is remembered but not counted, so a message that goes away adds nothing.
  QObject::connect(&poll, &QTimer::timeout, &watcher, [&] {
    if (rig.snack() != lastSnack) {
      lastSnack = rig.snack();
      if (!lastSnack.isEmpty()) ++snacks;
    }
  });
  poll.start(5);
  clickOn(page->personal()->saveButton());
  ASSERT_TRUE(eventually([&] { return !rig.sent("POST", "/api/members/v2/set-personal-profile").empty(); }));
  ASSERT_TRUE(eventually([&] { return rig.sent("GET", "/api/members/v2/profile").size() == loads + 1; }));
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<AppUserProfile>(rig.appData->state()); }));
  ASSERT_TRUE(settled());
  // The member stays signed in: no new sign-in is asked for.
  EXPECT_EQ(rig.snack(), QStringLiteral("Profile information updated"));
  EXPECT_TRUE(eventually([&] { return std::holds_alternative<AuthSuccess>(rig.authBloc->state()); }));
  EXPECT_EQ(snacks, 1);
  // Checked a second time after everything has settled: the wait above ends at the first reload
  // and would miss another one that came later.
  EXPECT_EQ(rig.sent("GET", "/api/members/v2/profile").size(), loads + 1);
  const auto values = fieldsOf(rig.sent("POST", "/api/members/v2/set-personal-profile")[0]);
  EXPECT_EQ(values.at("hobbies"), "Chess, football");
  // The e-mail belongs to the contact tab, yet a personal save sends it along, taken from the
  // loaded profile.
  EXPECT_EQ(values.at("email"), "ada@example.com");
}

TEST(ProfileEditPage, AContactSaveSendsThePhoneWithoutItsZeroAndNoEmail) {
  AccountRig rig;
  rig.signIn();
  ProfileEditPage* page = openEdit(rig, QStringLiteral("1"));
  // The spaces and the leading zero go, so "0803 123 4567" is sent as "8031234567", with the
  // country's 234 in a field of its own.
  type(page->contact()->phoneField(), QStringLiteral("0803 123 4567"));
  type(page->contact()->emailField(), QStringLiteral("new@example.com"));
  clickOn(page->contact()->saveButton());
  ASSERT_TRUE(eventually([&] { return !rig.sent("POST", "/api/members/v2/set-contact-profile").empty(); }));
  const auto values = fieldsOf(rig.sent("POST", "/api/members/v2/set-contact-profile")[0]);
  EXPECT_EQ(values.at("phone"), "8031234567");
  EXPECT_EQ(values.at("phone_ext"), "234");
  // The new address typed above must not reach the service: this save leaves the field out
  // altogether.
  EXPECT_EQ(values.count("email"), 0u);
  ASSERT_TRUE(eventually([&] { return rig.snack() == QStringLiteral("   information updated"); }));
}

TEST(ProfileEditPage, GhanaInThePickerGivesItsCodeAndFlag) {
  AccountRig rig;
  rig.signIn();
  ProfileEditPage* page = openEdit(rig, QStringLiteral("1"));
  DialCodeBox* box = page->contact()->dialCodeBox();
  SearchableChoiceSheet* sheet = box->openCountries();
  ASSERT_NE(sheet, nullptr);
  const QList<ChoiceItem> shown = sheet->list()->visibleRows();
  ASSERT_GE(shown.size(), 2);
  // The picker puts these two countries first, and the rest of the test relies on the second row
  // being the one it chooses.
  EXPECT_EQ(shown[0].key, QStringLiteral("NG"));
  EXPECT_EQ(shown[1].key, QStringLiteral("GH"));
  // Sends the signal that a choice in the list gives, so the row needs no click on the screen.
  emit sheet->list()->chosen(shown[1]);
  EXPECT_EQ(box->text(), QStringLiteral("+ 233"));
  EXPECT_EQ(box->flag(), flagEmoji(QStringLiteral("GH")));
  // Reads the label itself, since the box could hold the right flag and still show the old one.
  EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("dialCodeFlag"))->text(), flagEmoji(QStringLiteral("GH")));
}

TEST(ProfileEditPage, ASchoolingSaveWithoutASchoolSendsNothing) {
  AccountRig rig;
  rig.signIn();
  ProfileEditPage* page = openEdit(rig, QStringLiteral("2"));
  // The member's school shows once the schools are in; only then is there one to clear.
  ASSERT_TRUE(eventually([&] {
    return page->school()->schoolField()->isVisible() &&
           !page->school()->schoolField()->dropdown()->currentKey().isEmpty();
  }));
  page->school()->schoolField()->dropdown()->clear();
  // A busy button ignores taps: the student taps once it takes them.
  ASSERT_TRUE(eventually([&] { return !page->school()->saveButton()->isLoading(); }));
  clickOn(page->school()->saveButton());
  EXPECT_TRUE(
      eventually([&] { return page->school()->schoolField()->shownError() == QStringLiteral("School is missing!"); }));
  ASSERT_TRUE(settled());
  EXPECT_TRUE(rig.sent("POST", "/api/members/v2/set-schooling-profile").empty());
}

// Another member's profile in the shared holder (from a member's page) is never taken for the
// member's own: the page asks for the own one, and a save made meanwhile is refused.
TEST(ProfileEditPage, AnotherMembersProfileIsNeverUsed) {
  AccountRig rig;
  rig.signIn();
  // The signed-in member has id 70, so 72 is somebody else in the holder that the page reads from.
  rig.loadProfile(72);
  rig.router.go(QStringLiteral("/account/profile-edit/0"));
  auto* page = rig.find<ProfileEditPage>();
  ASSERT_NE(page, nullptr);
  // Tunde's profile is in the holder: nothing of it reaches the tabs.
  EXPECT_FALSE(page->personal()->filled());
  EXPECT_FALSE(page->contact()->filled());
  EXPECT_TRUE(page->contact()->emailField()->text().isEmpty());
  // isVisibleTo() asks whether the button would show if the page did, so the answer does not
  // depend on the window.
  EXPECT_FALSE(page->personal()->saveButton()->isVisibleTo(page));
  // The page asked for the member's own, and the tabs fill from it when it comes.
  ASSERT_TRUE(eventually([&] { return page->contact()->filled(); }));
  // The last request is the one to look at, as the other member's profile may have been asked for
  // before it.
  EXPECT_EQ(rig.sent("GET", "/api/members/v2/profile").back().queryValue("user_id"), std::optional<std::string>("70"));
  EXPECT_EQ(page->contact()->emailField()->text(), QStringLiteral("ada@example.com"));
  EXPECT_EQ(page->school()->departmentField()->text(), QStringLiteral("Physics"));
  // Tunde's profile loaded again (a member's page): a personal save now is refused, not
  // completed with his e-mail, school and department.
  rig.loadProfile(72);
  EXPECT_FALSE(page->personal()->saveButton()->isVisibleTo(page));
  // The button is hidden, so the event goes straight to the bloc. This shows that the refusal does
  // not rest on the page alone.
  rig.authBloc->add(AuthSetPersonalProfile{});
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<AuthFailure>(rig.authBloc->state()); }));
  EXPECT_TRUE(rig.sent("POST", "/api/members/v2/set-personal-profile").empty());
}

TEST(ProfileEditPage, LooksRightInBothLooks) {
  const AppPaletteGuard restorePalette;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData& theme = AppTheme::theme(dark);
    // Set before the rig exists, so the window and the page are built under this look.
    QApplication::setPalette(theme.palette);
    AccountRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.signIn();
    ProfileEditPage* page = openEdit(rig, QStringLiteral("1"));
    rig.shoot(QStringLiteral("profile-edit-contact"), dark);
    page->tabBar()->setCurrentIndex(0);
    rig.shoot(QStringLiteral("profile-edit-personal"), dark);
    // The dial code box is on the contact tab, so that tab has to be in front again before the
    // picker opens.
    page->tabBar()->setCurrentIndex(1);
    page->contact()->dialCodeBox()->openCountries();
    rig.shoot(QStringLiteral("profile-edit-country-picker"), dark);
  }
}

}  // namespace profile_edit_page_test
