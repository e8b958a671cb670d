// The welcome slides and the account set-up steps over the real state holders, the session store
// in a temporary folder and the demo service's member routes on loopback: what each page sends,
// where each answer leads, and what stays on the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "auth_pages_rig.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/choice/dial_code_box.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/choice/searchable_choice_sheet.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/platform/platform_channels.h"
#include "core/router/app_router.h"
#include "core/utils/camera_capture.h"
#include "core/utils/countries.h"
#include "core/utils/picture_limit.h"
#include "fake_service/auth_routes.h"
#include "features/auth/presentation/pages/on_board.h"
#include "features/auth/presentation/pages/sign_up_completed_page_desktop.h"
#include "features/auth/presentation/pages/sign_up_photo_page_desktop.h"
#include "features/auth/presentation/pages/sign_up_profile_page_desktop.h"
#include "features/auth/presentation/pages/sign_up_username_page_desktop.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/desktop_auth_layout_page.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/auth/presentation/widgets/terms_and_condition.h"
#include "shell/app/root_redirect.h"
#include "support/app_palette_guard.h"
#include "support/fake_file_selector.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace account_setup_pages_test {

const std::string kSetUsername = "/api/members/v2/set-username";
const std::string kSetProfile = "/api/members/v2/set-personal-profile";
const std::string kSetImage = "/api/members/v2/set-profile-image";

// A profile repository whose answer the test decides: the demo service's profile bundle, or a
// failure as when the service cannot be reached.
class SwitchableProfileRepository : public AppDataRepository {
 public:
  bool fails = false;
  QCoro::Task<Result<QList<AppData>>> getAppData() override { co_return QList<AppData>(); }
  QCoro::Task<Result<Profile>> getProfile(qint64, std::optional<qint64>) override {
    if (fails) co_return std::unexpected(Failure{QStringLiteral("No internet connection")});
    QFile file(QString::fromStdString(std::string(sourceFolder()) +
                                      "/tools/fake_service/data/GET/api/members/v2/profile.json"));
    file.open(QIODevice::ReadOnly);
    co_return Profile::fromJson(Json::parse(file.readAll().toStdString())["data"]);
  }
};

// The pages' window with the app-wide holders, the sign-in views (and with them the set-up pages)
// registered, the demo member routes, and a member signed in as `token`.
struct SetupRig : AuthPagesRig {
  std::shared_ptr<SwitchableProfileRepository> profiles = std::make_shared<SwitchableProfileRepository>();
  std::shared_ptr<AppDataCubit> appData = std::make_shared<AppDataCubit>(
      std::make_shared<AppDataUsecase>(profiles), std::make_shared<UserProfileUsecase>(profiles));
  std::shared_ptr<AuthBloc> bloc = f.bloc(appData);

  explicit SetupRig(std::optional<QString> token = QStringLiteral("demo-token-ada")) {
    if (token) {
      f.storeSignedIn(*token);
      bloc->add(AuthLoadInitial{});
      EXPECT_TRUE(eventually([&] { return std::holds_alternative<AuthSuccess>(bloc->state()); }));
    }
    show({Provider::of<AuthBloc>([b = bloc] { return b; }), Provider::of<AppDataCubit>([c = appData] { return c; }),
          Provider::of<AuthUserDataLocalSource>([s = f.session] { return s; })});
  }

  bool settled() {
    return eventually([&] { return !std::holds_alternative<AuthLoading>(bloc->state()); });
  }
  // Opens a set-up step as the wizard does: in place of the whole stack.
  template <class Page>
  Page* open(const char* name) {
    router.goNamed(name);
    Page* page = top<Page>();
    EXPECT_NE(page, nullptr);
    return page;
  }
};

// Chooses the row of `key` as a tap in the drop-down's menu does.
void choose(SearchableChoiceDropdown* dropdown, const QString& key) {
  for (const ChoiceItem& item : dropdown->list()->visibleRows()) {
    if (item.key == key) {
      emit dropdown->list()->chosen(item);
      return;
    }
  }
  ADD_FAILURE() << "no row " << key.toStdString();
}

void type(AuthField* field, const QString& text) {
  field->input()->clear();
  QTest::keyClicks(field->input(), text);
}

// ---- The frame ----

// The visible lines of the window that tell the terms a member agrees to.
int termsLines(QWidget* window) {
  int lines = 0;
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->isVisible() && label->text().contains(QLatin1String("you agree to our"))) ++lines;
  return lines;
}

// Every step tells the terms once: beside a form that has its own line with the links, the
// frame's panel leaves its line out.
TEST(AccountSetupFrame, EveryStepTellsTheTermsOnce) {
  struct Row {
    const char* route;
    std::function<QWidget*(SetupRig&)> open;
    bool linked;
  };
  const Row rows[] = {
      {"set-username", [](SetupRig& rig) -> QWidget* { return rig.open<SignUpUsernamePageDesktop>("set-username"); },
       false},
      {"setup.profile", [](SetupRig& rig) -> QWidget* { return rig.open<SignUpProfilePageDesktop>("setup.profile"); },
       true},
      {"photo-upload-view",
       [](SetupRig& rig) -> QWidget* { return rig.open<SignUpPhotoPageDesktop>("photo-upload-view"); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.route);
    SetupRig rig;
    QWidget* page = row.open(rig);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settled(rig.window.get()));
    EXPECT_EQ(termsLines(rig.window.get()), 1);
    auto* linked = rig.window->findChild<TermsAndCondition*>();
    EXPECT_EQ(linked && linked->isVisible(), row.linked);
  }
}

// ---- Step 1: the user name ----

TEST(SetupUsernamePage, WhatIsTypedDecidesWhatIsSentAndWhereItLeads) {
  struct Row {
    const char* typed;
    std::optional<std::string> sent;  // the form's username, none for no request
    const char* error;                // under the field
    const char* snack;                // the service's refusal
    const char* route;                // where the page ends
  };
  const Row rows[] = {
      {"", std::nullopt, "Username is missing!", "", "set-username"},
      {"   ", "", "", auth_routes::kUsernameRequired, "set-username"},
      {"tunde", "tunde", "", auth_routes::kUsernameTaken, "set-username"},
      {"  bola  ", "bola", "", "", "setup.profile"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    SetupRig rig;
    auto* page = rig.open<SignUpUsernamePageDesktop>("set-username");
    type(page->usernameField(), QString::fromUtf8(row.typed));
    click(page->proceedButton());
    ASSERT_TRUE(rig.settled());
    if (row.snack[0]) {
      ASSERT_TRUE(eventually([&] { return snackText() == QString::fromUtf8(row.snack); })) << snackText().toStdString();
    }
    ASSERT_TRUE(eventually([&] { return rig.on(row.route); }));
    const auto requests = rig.sent(kSetUsername);
    ASSERT_EQ(requests.size(), row.sent ? 1u : 0u);
    if (row.sent) {
      EXPECT_EQ(auth_routes::formValue(requests[0].body, "username").value_or("?"), *row.sent);
    }
    if (rig.on("set-username")) {
      EXPECT_EQ(page->usernameField()->shownError(), QString::fromUtf8(row.error));
      // A refusal keeps the text as typed.
      EXPECT_EQ(page->usernameField()->text(), QString::fromUtf8(row.typed));
    } else {
      // Step 1 replaced itself: there is no way back to it.
      EXPECT_EQ(rig.router.depth(), 1);
    }
  }
}

TEST(SetupUsernamePage, ASecondPressWhileLoadingSendsNothing) {
  SetupRig rig;
  auto* page = rig.open<SignUpUsernamePageDesktop>("set-username");
  type(page->usernameField(), QStringLiteral("bola"));
  click(page->proceedButton());
  ASSERT_TRUE(page->proceedButton()->isLoading());
  click(page->proceedButton());
  ASSERT_TRUE(eventually([&] { return rig.on("setup.profile"); }));
  EXPECT_EQ(rig.sent(kSetUsername).size(), 1u);
}

// The sign-in that opened the page stands when it is built and moves nothing; a sign-in that
// comes later, from anywhere, leads on.
TEST(SetupUsernamePage, OnlyASignInPublishedWhileShownLeadsOn) {
  SetupRig rig;
  rig.open<SignUpUsernamePageDesktop>("set-username");
  ASSERT_TRUE(std::holds_alternative<AuthSuccess>(rig.bloc->state()));
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.on("set-username"));
  rig.bloc->add(AuthLoadInitial{});
  ASSERT_TRUE(eventually([&] { return rig.on("setup.profile"); }));
  EXPECT_FALSE(rig.router.canPop());
}

// ---- Step 2: the personal profile ----

TEST(SetupProfilePage, TheAnswersDecideWhatIsSent) {
  struct Row {
    const char* name;
    const char* gender;   // "" for none chosen
    const char* country;  // "" for none chosen
    const char* phone;
    bool sent;
    const char* phoneExt;  // what the request carries
    const char* boxText;   // what the dialling-code box reads
  };
  const Row rows[] = {
      {"minimal", "male", "", "", true, "234", "+ 234"},
      {"noGender", "", "", "", false, "", "+ 234"},
      {"ghana", "female", "GH", " 241234567 ", true, "233", "+ 233"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetupRig rig;
    auto* page = rig.open<SignUpProfilePageDesktop>("setup.profile");
    ASSERT_TRUE(eventually([&] { return page->relationshipInterestRow()->isVisible(); }));
    page->aboutMeField()->setText(QStringLiteral(" I like maths "));
    type(page->hobbiesField(), QStringLiteral("Chess"));
    if (row.gender[0]) choose(page->genderDropdown(), QString::fromUtf8(row.gender));
    choose(page->relationshipInterestDropdown(), QStringLiteral("2"));
    if (row.country[0]) {
      SearchableChoiceSheet* sheet = page->openCountries();
      ASSERT_NE(sheet, nullptr);
      // Nigeria and Ghana lead the list.
      const QList<ChoiceItem> shown = sheet->list()->visibleRows();
      ASSERT_GE(shown.size(), 2);
      EXPECT_EQ(shown[0].key, QStringLiteral("NG"));
      EXPECT_EQ(shown[1].key, QStringLiteral("GH"));
      emit sheet->list()->chosen(shown[1]);
      EXPECT_EQ(page->flag(), flagEmoji(QString::fromUtf8(row.country)));
    }
    EXPECT_EQ(page->dialCodeBox()->findChild<QLabel*>(QStringLiteral("dialCodeText"))->text(),
              QString::fromUtf8(row.boxText));
    type(page->phoneField(), QString::fromUtf8(row.phone));
    click(page->proceedButton());
    if (!row.sent) {
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_TRUE(rig.sent(kSetProfile).empty());
      EXPECT_TRUE(rig.on("setup.profile"));
      continue;
    }
    ASSERT_TRUE(eventually([&] { return rig.on("photo-upload-view"); })) << snackText().toStdString();
    const auto requests = rig.sent(kSetProfile);
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& body = requests[0];
    EXPECT_EQ(auth_routes::partValue(body, "about_me"), "I like maths");
    EXPECT_EQ(auth_routes::partValue(body, "phone_ext"), row.phoneExt);
    EXPECT_EQ(auth_routes::partValue(body, "dob"), "");
    EXPECT_EQ(auth_routes::partValue(body, "relationship_status"), "");
    EXPECT_EQ(auth_routes::partValue(body, "relationship_interest_id"), "2");
    EXPECT_EQ(auth_routes::partValue(body, "gender"), row.gender);
    EXPECT_EQ(auth_routes::partValue(body, "hobbies"), "Chess");
    EXPECT_EQ(rig.router.depth(), 1);
  }
}

TEST(SetupProfilePage, ClearingTheHobbiesShowsTheMessageAtOnce) {
  SetupRig rig;
  auto* page = rig.open<SignUpProfilePageDesktop>("setup.profile");
  QTest::keyClicks(page->hobbiesField()->input(), QStringLiteral("C"));
  QTest::keyClick(page->hobbiesField()->input(), Qt::Key_Backspace);
  EXPECT_EQ(page->hobbiesField()->shownError(), QStringLiteral("Enter your hobbies is missing!"));
}

// The rows of a set-up page's form that got less height than they ask for at their width.
QStringList squeezedRows(QWidget* page) {
  auto asked = [](QWidget* widget) {
    return widget->hasHeightForWidth() ? widget->heightForWidth(widget->width()) : widget->sizeHint().height();
  };
  QStringList squeezed;
  auto* column = page->findChild<QWidget*>(QStringLiteral("wizardColumn"));
  if (!column) return {QStringLiteral("no form")};
  if (column->height() < asked(column)) squeezed << QStringLiteral("the form");
  for (QWidget* row : column->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (row->isVisible() && row->height() < asked(row)) squeezed << row->objectName();
  return squeezed;
}

// While the profile bundle fails the relationship choices are absent and nothing can be sent;
// they come back with the bundle, and choices made stay through both.
TEST(SetupProfilePage, TheRelationshipChoicesFollowTheProfileBundle) {
  SetupRig rig;
  rig.profiles->fails = true;
  auto* page = rig.open<SignUpProfilePageDesktop>("setup.profile");
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<AppDataFailure>(rig.appData->state()); }));
  EXPECT_FALSE(page->relationshipStatusRow()->isVisible());
  EXPECT_FALSE(page->relationshipInterestRow()->isVisible());
  page->aboutMeField()->setText(QStringLiteral("Hi"));
  type(page->hobbiesField(), QStringLiteral("Chess"));
  choose(page->genderDropdown(), QStringLiteral("female"));
  click(page->proceedButton());
  ASSERT_TRUE(settled(rig.window.get()));
  EXPECT_TRUE(rig.sent(kSetProfile).empty());

  rig.profiles->fails = false;
  rig.bloc->add(AuthLoadInitial{});
  ASSERT_TRUE(eventually([&] { return page->relationshipInterestRow()->isVisible(); }));
  EXPECT_TRUE(page->relationshipStatusRow()->isVisible());
  // The form makes room for them at once: the page scrolls rather than squeeze the fields.
  EXPECT_EQ(squeezedRows(page).join(QStringLiteral(", ")).toStdString(), "");
  EXPECT_EQ(page->relationshipStatusDropdown()->list()->visibleKeys().size(), 3);
  choose(page->relationshipStatusDropdown(), QStringLiteral("married"));
  choose(page->relationshipInterestDropdown(), QStringLiteral("1"));

  rig.profiles->fails = true;
  rig.bloc->add(AuthLoadInitial{});
  ASSERT_TRUE(eventually([&] { return !page->relationshipInterestRow()->isVisible(); }));
  rig.profiles->fails = false;
  rig.bloc->add(AuthLoadInitial{});
  ASSERT_TRUE(eventually([&] { return page->relationshipInterestRow()->isVisible(); }));
  EXPECT_EQ(page->relationshipStatusDropdown()->currentKey(), QStringLiteral("married"));
  EXPECT_EQ(page->relationshipInterestDropdown()->currentKey(), QStringLiteral("1"));
  EXPECT_EQ(page->aboutMeField()->text(), QStringLiteral("Hi"));
  click(page->proceedButton());
  ASSERT_TRUE(eventually([&] { return rig.on("photo-upload-view"); }));
  const RecordedRequest body = rig.sent(kSetProfile).at(0);
  EXPECT_EQ(auth_routes::partValue(body, "relationship_status"), "married");
  EXPECT_EQ(auth_routes::partValue(body, "gender"), "female");
}

// ---- Step 3: the photo, and the welcome page ----

void pickFromGallery(SignUpPhotoPageDesktop* page) {
  click(page->pictureBox());
  ASSERT_TRUE(page->isSheetOpen());
  ASSERT_TRUE(eventually([&] { return page->photoModal()->isVisible(); }));
  click(page->photoModal()->findChild<QWidget*>(QStringLiteral("galleryRow")));
  ASSERT_TRUE(eventually([&] { return !page->isSheetOpen(); }));
}

TEST(SetupPhotoPage, APictureIsChosenKeptOrClearedAndOnlyAddPictureUploadsIt) {
  TestDir dir;
  const QString picture = dir.filePath(QStringLiteral("me.png"));
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(0x3366CC);
  ASSERT_TRUE(image.save(picture));
  FakeFileSelector selector;
  SetupRig rig;
  auto* page = rig.open<SignUpPhotoPageDesktop>("photo-upload-view");
  EXPECT_TRUE(page->addPictureButton()->isDisabled());
  click(page->addPictureButton());

  selector.file = picture;
  pickFromGallery(page);
  EXPECT_EQ(page->chosenPicture(), std::optional<QString>(picture));
  // Decoded off the window's thread, it shows once in.
  EXPECT_TRUE(eventually([&] { return !page->shownPicture().isNull(); }));
  EXPECT_FALSE(page->addPictureButton()->isDisabled());

  // The dimmed area closes the sheet and keeps the picture.
  click(page->pictureBox());
  ASSERT_TRUE(page->isSheetOpen());
  QTest::mouseClick(page->dimmingLayer(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(page->isSheetOpen());
  EXPECT_EQ(page->chosenPicture(), std::optional<QString>(picture));

  // A cancelled picker keeps the choice.
  selector.file.clear();
  pickFromGallery(page);
  EXPECT_EQ(page->chosenPicture(), std::optional<QString>(picture));
  EXPECT_FALSE(page->addPictureButton()->isDisabled());
  EXPECT_TRUE(rig.sent(kSetImage).empty());

  selector.file = picture;
  pickFromGallery(page);
  EXPECT_TRUE(rig.sent(kSetImage).empty());
  click(page->addPictureButton());
  ASSERT_TRUE(eventually([&] { return rig.on("setup.completed"); })) << snackText().toStdString();
  EXPECT_EQ(rig.sent(kSetImage).size(), 1u);
  EXPECT_EQ(snackText(), QStringLiteral("Profile photo Added"));
  auto* done = rig.top<SignUpCompletedPageDesktop>();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->greeting()->text(), QStringLiteral("Welcome, you’re now steps \ncloser to excellence!"));
  click(done->getStartedButton());
  EXPECT_EQ(rig.router.currentLocation(), QStringLiteral("/main/0"));
  EXPECT_FALSE(rig.router.canPop());
}

// The photo step by keys alone: Tab reaches the picture box, Space opens the sheet with the
// keyboard in it, Enter on its gallery row picks the picture, and the keyboard comes back to the
// box; Escape closes the sheet again, the keyboard back on the box, the picture kept.
TEST(SetupPhotoPage, APictureIsChosenWithTheKeysAndTheKeyboardComesBackToTheBox) {
  TestDir dir;
  const QString picture = dir.filePath(QStringLiteral("me.png"));
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(0x3366CC);
  ASSERT_TRUE(image.save(picture));
  FakeFileSelector selector;
  selector.file = picture;
  SetupRig rig;
  auto* page = rig.open<SignUpPhotoPageDesktop>("photo-upload-view");
  rig.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(rig.window.get()));
  const auto key = [&](Qt::Key pressed) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : rig.window.get(), pressed);
  };
  const auto tabTo = [&](QWidget* wanted) {
    for (int i = 0; i < 30 && QApplication::focusWidget() != wanted; ++i) key(Qt::Key_Tab);
    return QApplication::focusWidget() == wanted;
  };
  const auto holdsKeyboard = [](QWidget* widget) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
  };
  ASSERT_TRUE(tabTo(page->pictureBox())) << "Tab never reached the picture box";
  key(Qt::Key_Space);
  ASSERT_TRUE(page->isSheetOpen());
  ASSERT_TRUE(eventually([&] { return page->photoModal()->isVisible() && holdsKeyboard(page->photoModal()); }))
      << "the sheet opened without the keyboard";
  auto* gallery = page->photoModal()->findChild<QWidget*>(QStringLiteral("galleryRow"));
  ASSERT_NE(gallery, nullptr);
  ASSERT_TRUE(tabTo(gallery)) << "Tab never reached the gallery row";
  key(Qt::Key_Return);
  ASSERT_TRUE(eventually([&] { return page->chosenPicture() == std::optional<QString>(picture); }));
  ASSERT_TRUE(eventually([&] { return !page->isSheetOpen(); }));
  EXPECT_TRUE(eventually([&] { return QApplication::focusWidget() == page->pictureBox(); }));

  key(Qt::Key_Space);
  ASSERT_TRUE(page->isSheetOpen());
  ASSERT_TRUE(eventually([&] { return holdsKeyboard(page->photoModal()); }));
  key(Qt::Key_Escape);
  EXPECT_FALSE(page->isSheetOpen());
  EXPECT_EQ(QApplication::focusWidget(), page->pictureBox());
  EXPECT_EQ(page->chosenPicture(), std::optional<QString>(picture));
}

// The photo step opens with the keyboard on its picture box, the step's own control: the first Space
// opens the picture sheet, with the keyboard in it, rather than pressing "Skip Account Setup" beside
// the step, which would leave the set-up.
TEST(SetupPhotoPage, TheStepOpensWithTheKeyboardOnThePictureBox) {
  SetupRig rig;
  rig.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(rig.window.get()));
  auto* page = rig.open<SignUpPhotoPageDesktop>("photo-upload-view");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(eventually([&] { return QApplication::focusWidget() == page->pictureBox(); }))
      << "the keyboard is at "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(page->isSheetOpen());
  EXPECT_TRUE(eventually([&] {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == page->photoModal() || page->photoModal()->isAncestorOf(focus));
  })) << "the sheet opened without the keyboard";
}

// The computer's camera as the tests want it: none, or one whose picture is `image` (a null image:
// the member cancels the preview).
class FakeCamera : public CameraCapture {
 public:
  FakeCamera(bool present, QImage image) : present_(present), image_(std::move(image)) {}
  bool hasCamera() override { return present_; }
  QCoro::Task<std::optional<QImage>> capture(QWidget*) override {
    ++captures;
    std::optional<QImage> taken;
    if (!image_.isNull()) taken = image_;
    co_return taken;
  }
  int captures = 0;

 private:
  bool present_;
  QImage image_;
};

// Puts the fake camera in for one test and Qt Multimedia's back after it.
struct CameraInUse {
  explicit CameraInUse(std::shared_ptr<CameraCapture> camera) { setCameraCapture(std::move(camera)); }
  ~CameraInUse() { setCameraCapture(nullptr); }
};

TEST(SetupPhotoPage, TheCameraTakesThePictureOrSaysThereIsNoneAndKeepsTheChoice) {
  TestDir dir;
  const QString earlier = dir.filePath(QStringLiteral("earlier.png"));
  QImage chosen(8, 8, QImage::Format_RGB32);
  chosen.fill(0x3366CC);
  ASSERT_TRUE(chosen.save(earlier));
  QImage photo(64, 48, QImage::Format_RGB32);
  photo.fill(0xCC6633);
  struct Case {
    const char* name;
    bool present;
    QImage image;
    bool taken;      // the camera's picture becomes the choice
    bool sheetOpen;  // the sheet stays for the gallery
    QString told;
  };
  const Case cases[] = {
      {"no camera", false, QImage(), false, true, kNoCameraFound},
      {"a camera that gives a picture", true, photo, true, false, QString()},
      {"a camera whose preview is cancelled", true, QImage(), false, false, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto camera = std::make_shared<FakeCamera>(c.present, c.image);
    CameraInUse inUse(camera);
    FakeFileSelector selector;
    selector.file = earlier;
    SetupRig rig;
    auto* page = rig.open<SignUpPhotoPageDesktop>("photo-upload-view");
    pickFromGallery(page);
    ASSERT_EQ(page->chosenPicture(), std::optional<QString>(earlier));
    ASSERT_TRUE(eventually([&] { return page->shownPicture().size() == chosen.size(); }));

    click(page->pictureBox());
    ASSERT_TRUE(eventually([&] { return page->photoModal()->isVisible(); }));
    click(page->photoModal()->findChild<QWidget*>(QStringLiteral("cameraRow")));
    if (c.sheetOpen) {
      ASSERT_TRUE(eventually([&] { return snackText() == c.told; })) << snackText().toStdString();
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_TRUE(page->isSheetOpen());
      EXPECT_EQ(camera->captures, 0);
    } else {
      ASSERT_TRUE(eventually([&] { return !page->isSheetOpen(); }));
      EXPECT_EQ(camera->captures, 1);
    }
    ASSERT_TRUE(page->chosenPicture().has_value());
    EXPECT_FALSE(page->addPictureButton()->isDisabled());
    if (c.taken) {
      EXPECT_NE(*page->chosenPicture(), earlier);
      const QImage stored(*page->chosenPicture());
      EXPECT_EQ(stored.size(), photo.size());
      EXPECT_TRUE(eventually([&] { return page->shownPicture().size() == photo.size(); }));
      QFile::remove(*page->chosenPicture());
    } else {
      EXPECT_EQ(page->chosenPicture(), std::optional<QString>(earlier));
      EXPECT_EQ(page->shownPicture().size(), chosen.size());
    }
    EXPECT_TRUE(rig.sent(kSetImage).empty());
  }
}

// A picture over the sending limit, from the gallery or the camera, is refused at the sheet: said at
// once, the sheet stays for another pick, the earlier choice stays and nothing is uploaded. A file
// of exactly the limit is taken.
TEST(SetupPhotoPage, APictureOverTheSendingLimitIsRefusedAndTheChoiceKept) {
  TestDir dir;
  const QString earlier = dir.filePath(QStringLiteral("earlier.png"));
  QImage chosen(8, 8, QImage::Format_RGB32);
  chosen.fill(0x3366CC);
  ASSERT_TRUE(chosen.save(earlier));
  // Sparse: no room taken on the disk, and nothing in it is read.
  const QString over = dir.filePath(QStringLiteral("over.png"));
  const QString limit = dir.filePath(QStringLiteral("limit.png"));
  for (const auto& [path, size] : {std::pair{over, kMaxPictureBytes + 1}, std::pair{limit, kMaxPictureBytes}}) {
    ASSERT_TRUE(QFile::copy(earlier, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(size));
  }
  // Noise, which the camera's JPEG cannot squeeze under the limit.
  QImage noise(3600, 3600, QImage::Format_RGB32);
  quint32 seed = 12345;
  for (int y = 0; y < noise.height(); ++y) {
    auto* row = reinterpret_cast<quint32*>(noise.scanLine(y));
    for (int x = 0; x < noise.width(); ++x) row[x] = (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
  }
  struct Case {
    const char* name;
    QString file;  // the gallery's answer; none: the camera's picture
  };
  const Case cases[] = {{"from the gallery", over}, {"from the camera", QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto camera = std::make_shared<FakeCamera>(true, noise);
    CameraInUse inUse(camera);
    FakeFileSelector selector;
    selector.file = earlier;
    SetupRig rig;
    auto* page = rig.open<SignUpPhotoPageDesktop>("photo-upload-view");
    pickFromGallery(page);
    ASSERT_EQ(page->chosenPicture(), std::optional<QString>(earlier));
    ASSERT_TRUE(eventually([&] { return page->shownPicture().size() == chosen.size(); }));

    selector.file = c.file;
    click(page->pictureBox());
    ASSERT_TRUE(eventually([&] { return page->photoModal()->isVisible(); }));
    const QString row = c.file.isEmpty() ? QStringLiteral("cameraRow") : QStringLiteral("galleryRow");
    click(page->photoModal()->findChild<QWidget*>(row));
    ASSERT_TRUE(eventually([&] { return snackText() == kPictureTooLarge; })) << snackText().toStdString();
    ASSERT_TRUE(settled(rig.window.get()));
    EXPECT_TRUE(page->isSheetOpen());
    EXPECT_EQ(page->chosenPicture(), std::optional<QString>(earlier));
    EXPECT_EQ(page->shownPicture().size(), chosen.size());
    EXPECT_EQ(camera->captures, c.file.isEmpty() ? 1 : 0);

    // Exactly the limit goes on.
    selector.file = limit;
    click(page->photoModal()->findChild<QWidget*>(QStringLiteral("galleryRow")));
    ASSERT_TRUE(eventually([&] { return !page->isSheetOpen(); }));
    EXPECT_EQ(page->chosenPicture(), std::optional<QString>(limit));
    EXPECT_TRUE(rig.sent(kSetImage).empty());
  }
}

TEST(SetupPhotoPage, ARefusalKeepsThePicture) {
  TestDir dir;
  const QString picture = dir.filePath(QStringLiteral("me.png"));
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(0x3366CC);
  ASSERT_TRUE(image.save(picture));
  FakeFileSelector selector;
  selector.file = picture;
  // A session the service does not know: the upload is refused.
  SetupRig rig(QStringLiteral("tok-unknown"));
  auto* page = rig.open<SignUpPhotoPageDesktop>("photo-upload-view");
  pickFromGallery(page);
  click(page->addPictureButton());
  ASSERT_TRUE(rig.settled());
  ASSERT_TRUE(eventually([&] { return !snackText().isEmpty(); }));
  EXPECT_TRUE(rig.on("photo-upload-view"));
  EXPECT_EQ(page->chosenPicture(), std::optional<QString>(picture));
  EXPECT_FALSE(page->addPictureButton()->isDisabled());
}

TEST(SetupPhotoPage, SkippingLeavesForTheMainFrameWithoutAnUpload) {
  SetupRig rig;
  rig.open<SignUpPhotoPageDesktop>("photo-upload-view");
  auto* frame = rig.top<DesktopAuthLayoutPage>();
  ASSERT_NE(frame, nullptr);
  click(frame->skipButton());
  EXPECT_EQ(rig.router.currentLocation(), QStringLiteral("/main/0"));
  EXPECT_TRUE(rig.sent(kSetImage).empty());
}

// ---- The welcome slides ----

bool onboardFlag(AuthFixture& f) { return awaitTask(f.session->getOnboard()).value_or(false); }

TEST(OnBoardPage, AFreshStartShowsSlideOneAndADragMovesToSlideThree) {
  SetupRig rig(std::nullopt);
  rig.router.go(QStringLiteral("/onboard"));
  auto* page = rig.top<OnBoard>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(settled(rig.window.get()));
  ASSERT_EQ(rig.router.currentLocation(), QStringLiteral("/onboard"));
  const ThemeRoles& roles = kitTheme(page).roles;
  EXPECT_EQ(page->currentIndex(), 0);
  EXPECT_EQ(page->backgroundStart(), roles.welcomeSlide1Start);
  EXPECT_EQ(page->header()->dotWidth(0), 24);
  QWidget* slides = page->slides();
  for (int i = 0; i < 2; ++i) {
    const QPoint from(slides->width() * 3 / 4, slides->height() / 2);
    QTest::mousePress(slides, Qt::LeftButton, {}, from);
    QTest::mouseMove(slides, from - QPoint(slides->width() / 2, 0));
    QTest::mouseRelease(slides, Qt::LeftButton, {}, from - QPoint(slides->width() / 2, 0));
  }
  EXPECT_EQ(page->currentIndex(), 2);
  EXPECT_EQ(page->backgroundStart(), roles.welcomeSlide3Tint);
  ASSERT_TRUE(eventually([&] { return qFuzzyCompare(page->controller()->page(), 2.0); }));
  EXPECT_EQ(page->header()->dotWidth(2), 24);
  EXPECT_EQ(page->header()->dotWidth(0), 12);
  // The keys step back, and never past the first or last slide.
  QTest::keyClick(page, Qt::Key_Left);
  EXPECT_EQ(page->currentIndex(), 1);
  for (int i = 0; i < 5; ++i) QTest::keyClick(page, Qt::Key_Right);
  EXPECT_EQ(page->currentIndex(), 3);
}

TEST(OnBoardPage, EachWayOnRecordsTheFlagAndLeads) {
  struct Row {
    const char* name;
    const char* location;
    bool beneath;  // the welcome page stays under the new one
  };
  const Row rows[] = {{"onboardLoginButton", "/login", true},
                      {"onboardCreateAccountButton", "/signup", true},
                      {"onboardGuestButton", "/main/0", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetupRig rig(std::nullopt);
    rig.router.go(QStringLiteral("/onboard"));
    auto* page = rig.top<OnBoard>();
    ASSERT_NE(page, nullptr);
    click(page->findChild<Button*>(QString::fromUtf8(row.name)));
    EXPECT_EQ(rig.router.currentLocation(), QString::fromUtf8(row.location));
    ASSERT_TRUE(eventually([&] { return onboardFlag(rig.f); }));
    if (row.beneath) {
      // Back returns to the page, which stays although the flag is now set.
      rig.router.pop();
      ASSERT_TRUE(settled(rig.window.get()));
      EXPECT_EQ(rig.router.currentLocation(), QStringLiteral("/onboard"));
      EXPECT_EQ(rig.top<OnBoard>(), page);
    } else {
      EXPECT_FALSE(rig.router.canPop());
      // Opened again, the page leaves at once for "/".
      rig.router.go(QStringLiteral("/onboard"));
      ASSERT_TRUE(eventually([&] { return rig.router.currentLocation() != QStringLiteral("/onboard"); }));
      EXPECT_EQ(rig.router.currentLocation(), rig.router.rootRedirect(*rig.router.match(QStringLiteral("/"))));
    }
  }
}

TEST(OnBoardPage, SigningOutLeavesTheFlagSet) {
  SetupRig rig;
  awaitTask(rig.f.session->setOnboard());
  rig.bloc->add(AuthLoggedOut{});
  ASSERT_TRUE(eventually([&] { return std::holds_alternative<AuthInitial>(rig.bloc->state()); }));
  EXPECT_TRUE(onboardFlag(rig.f));
}

// ---- How the pages look ----

// Saves the window and checks that every text reads against what is behind it and that no
// control sits hidden under another (an open photo sheet covers the page by design).
void shoot(QWidget* window, const QString& name, bool dark, bool sheetOpen = false) {
  ASSERT_TRUE(settled(window)) << name.toStdString() << ": the page never came to rest";
  const QString folder = QString::fromUtf8(buildFolder()) + QStringLiteral("/screenshots/");
  QDir().mkpath(folder);
  window->grab().save(folder + QStringLiteral("account-setup-%1%2.png").arg(name, dark ? "-dark" : ""));
  std::vector<LookFinding> findings = lookCheck(window);
  std::erase_if(findings, [sheetOpen](const LookFinding& f) {
    return f.kind == LookFinding::Kind::emptyIconButton || (sheetOpen && f.kind == LookFinding::Kind::covered);
  });
  EXPECT_TRUE(findings.empty()) << name.toStdString() << "\n" << describe(findings).toStdString();
}

// The share of the area's painted pixels that are near white.
double nearWhiteShare(const QImage& shot, const QRect& area) {
  int white = 0;
  int all = 0;
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2) {
      ++all;
      white += QColor(shot.pixel(x, y)).lightness() > 235 ? 1 : 0;
    }
  return all == 0 ? 0 : double(white) / all;
}

// The welcome slides' pictures are those of the look: the dark look's are drawn for the dark page
// (deep paper, no white screens), the light look's keep their white screens.
TEST(AccountSetupLook, TheSlidesShowThePicturesOfTheLook) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    SetupRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    rig.window->resize(1280, 720);
    rig.router.go(QStringLiteral("/onboard"));
    auto* page = rig.top<OnBoard>();
    ASSERT_NE(page, nullptr);
    settleLayouts();
    QWidget* slides = page->slides();
    // The picture's room: the slides' upper part, above the title.
    const QRect picture(slides->mapTo(rig.window.get(), QPoint(0, 0)), QSize(slides->width(), slides->height() / 2));
    const QImage shot = rig.window->grab().toImage();
    const double share = nearWhiteShare(shot, picture);
    if (dark)
      EXPECT_LT(share, 0.02) << "the light look's picture on the dark page";
    else
      EXPECT_GT(share, 0.05);
    // The logo's wordmark (right of its badge) is drawn in light ink on the dark page.
    QWidget* logo = page->findChild<QWidget*>(QStringLiteral("onboardingLogo"));
    ASSERT_NE(logo, nullptr);
    const QRect mark(logo->mapTo(rig.window.get(), QPoint(logo->width() / 2, 0)),
                     QSize(logo->width() / 2, logo->height()));
    if (dark) {
      EXPECT_GT(nearWhiteShare(shot, mark), 0.03) << "the wordmark in dark ink on the dark page";
    }
  }
}

// The photo sheet's scrim lies over the whole window, the set-up frame around the page too, and the
// page stays visible under it.
TEST(SetupPhotoPage, TheSheetsScrimCoversTheWholeWindow) {
  for (const QSize size : {QSize(1280, 720), QSize(1024, 640)}) {
    SetupRig rig;
    rig.window->resize(size);
    auto* page = rig.open<SignUpPhotoPageDesktop>("photo-upload-view");
    settleLayouts();
    const QImage before = rig.window->grab().toImage();
    page->setSheetOpen(true);
    ASSERT_TRUE(eventually([&] { return qFuzzyCompare(page->dimming(), 1.0); }));
    QWidget* scrim = page->dimmingLayer();
    ASSERT_NE(scrim, nullptr);
    EXPECT_EQ(QRect(scrim->mapTo(rig.window.get(), QPoint(0, 0)), scrim->size()), rig.window->rect());
    const QImage after = rig.window->grab().toImage();
    // A corner outside the page (the frame's own side) is dimmed, not black.
    const QPoint corner(4, 4);
    const QColor was(before.pixel(corner));
    const QColor now(after.pixel(corner));
    EXPECT_LT(now.lightness(), was.lightness());
    EXPECT_GT(now.lightness() + 1, was.lightness() / 3);
    // The sheet stands over the scrim and stays in the window.
    EXPECT_TRUE(rig.window->rect().contains(QRect(page->photoModal()->pos(), page->photoModal()->size())));
    page->setSheetOpen(false);
    ASSERT_TRUE(eventually([&] { return !page->dimmingLayer()->isVisible(); }));
  }
}

// The scrim and the sheet stand on the window but belong to the page: whichever of the two goes
// first, they go once, and nothing of them is left behind. The window goes with the page in it
// (the sheet open, or opened and closed again), or the page goes first while the window stays.
TEST(SetupPhotoPage, TheScrimAndTheSheetGoOnceWithThePageOrTheWindow) {
  enum class Ends { windowWithSheetOpen, windowAfterSheetClosed, pageWithSheetOpen };
  const struct {
    const char* name;
    Ends ends;
  } cases[] = {{"the window, the sheet open", Ends::windowWithSheetOpen},
               {"the window, the sheet closed again", Ends::windowAfterSheetClosed},
               {"the page, the sheet open", Ends::pageWithSheetOpen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetupRig rig;
    auto* page = rig.open<SignUpPhotoPageDesktop>("photo-upload-view");
    ASSERT_NE(page, nullptr);
    page->setSheetOpen(true);
    ASSERT_TRUE(eventually([&] { return qFuzzyCompare(page->dimming(), 1.0) && page->photoModal()->isVisible(); }));
    if (c.ends == Ends::windowAfterSheetClosed) {
      page->setSheetOpen(false);
      ASSERT_TRUE(eventually([&] { return !page->dimmingLayer()->isVisible() && !page->photoModal()->isVisible(); }));
    }
    const QPointer<QWidget> pageLeft(page);
    const QPointer<QWidget> scrim(page->dimmingLayer());
    const QPointer<QWidget> sheet(page->photoModal());
    ASSERT_TRUE(scrim && sheet);
    // They stand on the window, over the page and its frame.
    EXPECT_EQ(scrim->window(), rig.window.get());
    EXPECT_FALSE(page->isAncestorOf(scrim));
    if (c.ends == Ends::pageWithSheetOpen) {
      rig.router.goNamed("setup.completed");
      ASSERT_TRUE(eventually([&] { return pageLeft.isNull(); }));
      // Out of sight at once, and gone by the next turn of the event loop.
      EXPECT_TRUE(scrim.isNull() || !scrim->isVisible()) << "the scrim stayed over the next step";
      EXPECT_TRUE(sheet.isNull() || !sheet->isVisible()) << "the sheet stayed over the next step";
      EXPECT_TRUE(eventually([&] { return scrim.isNull() && sheet.isNull(); })) << "the layers stayed on the window";
      // The window that stays shows the next step, with no layer of the photo page over it.
      EXPECT_EQ(rig.window->findChild<QWidget*>(QStringLiteral("dimmingLayer")), nullptr);
      EXPECT_EQ(rig.window->findChild<PhotoModal*>(), nullptr);
    }
    rig.window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pageLeft.isNull());
    EXPECT_TRUE(scrim.isNull());
    EXPECT_TRUE(sheet.isNull());
  }
}

TEST(AccountSetupLook, TheSlidesAndEveryStepReadInBothLooks) {
  const AppPaletteGuard restore;
  TestDir dir;
  const QString picture = dir.filePath(QStringLiteral("me.png"));
  QImage image(90, 60, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(40 + x * 2, 80 + y * 2, 160));
  ASSERT_TRUE(image.save(picture));
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    SetupRig rig;
    rig.window->setStyleSheet(theme.styleSheet);
    QWidget* window = rig.window.get();

    rig.router.go(QStringLiteral("/onboard"));
    shoot(window, QStringLiteral("onboard"), dark);
    rig.top<OnBoard>()->goToSlide(2);
    ASSERT_TRUE(eventually([&] { return qFuzzyCompare(rig.top<OnBoard>()->controller()->page(), 2.0); }));
    shoot(window, QStringLiteral("onboard-3"), dark);

    auto* username = rig.open<SignUpUsernamePageDesktop>("set-username");
    click(username->proceedButton());
    shoot(window, QStringLiteral("username"), dark);

    auto* profile = rig.open<SignUpProfilePageDesktop>("setup.profile");
    ASSERT_TRUE(eventually([&] { return profile->relationshipInterestRow()->isVisible(); }));
    shoot(window, QStringLiteral("profile"), dark);
    SearchableChoiceSheet* sheet = profile->openCountries();
    ASSERT_NE(sheet, nullptr);
    shoot(window, QStringLiteral("country-sheet"), dark);
    emit sheet->list()->chosen(sheet->list()->visibleRows().at(1));
    ASSERT_TRUE(atRest(window));

    auto* photo = rig.open<SignUpPhotoPageDesktop>("photo-upload-view");
    shoot(window, QStringLiteral("photo"), dark);
    photo->setSheetOpen(true);
    ASSERT_TRUE(eventually([&] { return qFuzzyCompare(photo->dimming(), 1.0); }));
    shoot(window, QStringLiteral("photo-sheet"), dark, true);
    photo->takePicked(picture);
    ASSERT_TRUE(eventually([&] { return qFuzzyCompare(photo->dimming() + 1, 1.0); }));
    shoot(window, QStringLiteral("photo-chosen"), dark);

    rig.open<SignUpCompletedPageDesktop>("setup.completed");
    shoot(window, QStringLiteral("completed"), dark);
  }
}

}  // namespace account_setup_pages_test
