// Roads a new student takes through the whole program against the demo service, clicked where the
// texts show on screen: buying a material with one tap, signing out from the account column,
// signing up from the home page, the cart after a profile save and downloading a bought material.
// The screens are saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/settings_routes.h"
#include "fake_service/store_routes.h"
#include "program_once.h"
#include "runner.h"
#include "student_clicks.h"
#include "student_road_service.h"

namespace student_roads_e2e_test {

using namespace e2e;
using namespace student_clicks;

void shotBoth(QWidget* window, const QString& name) {
  atDesignSize(window);
  // The page's replies in, and with them its pictures.
  ASSERT_TRUE(settled(window));
  screenshot(window, name + QStringLiteral(".png"));
  setLook(window, ThemeMode::dark);
  atDesignSize(window);
  screenshot(window, name + QStringLiteral("-dark.png"));
  setLook(window, ThemeMode::light);
}

// The store by its sidebar entry, which lies in the sidebar's folded "More" section.
void openStoreFromMore(QWidget* window) {
  ASSERT_TRUE(clickText(shown(window, QStringLiteral("sidebarMenu")), QStringLiteral("More")));
  ASSERT_TRUE(clickPlace(shownSidebarEntry(window, QStringLiteral("Kelvora Store"))));
}

// The demo service as the program meets it when it is run, with its store, settings and comments.
class StudentRoad : public StudentRoadService {
 protected:
  StoreRoutes store_{service_};
  SettingsRoutes settings_{service_};
  CommentRoutes comments_{service_};
};

// "Buy Now" on a material's card in the store orders that material at its price: the payment page
// and the bank transfer ask for what the card showed.
TEST_F(StudentRoad, BuyNowOnAStoreCardOrdersTheMaterialAtItsPrice) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter*) {
    openStoreFromMore(window);
    if (HasFatalFailure()) return;
    QWidget* card = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          QWidget* strip = shown(window, QStringLiteral("storeMaterials"));
          card = strip ? shown(strip, QStringLiteral("materialCard")) : nullptr;
          QWidget* buy = card ? textShown(card, QStringLiteral("Buy Now")) : nullptr;
          // The materials lie below the fold: the student scrolls down to them.
          if (buy) scrollToSee(buy);
          return onScreen(buy);
        },
        kWait));
    atDesignSize(window);
    const QString price = shown(card, QStringLiteral("materialCardPrice"))->property("text").toString();
    ASSERT_TRUE(price.startsWith(QString::fromUtf8("\u20A6"))) << price.toStdString();
    ASSERT_NE(price, QString::fromUtf8("\u20A60.00"));
    ASSERT_TRUE(clickText(card, QStringLiteral("Buy Now")));

    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == QStringLiteral("store-payment"); }, kWait));
    ASSERT_EQ(store_.checkouts().size(), 1u);
    const Json sent = Json::parse(store_.checkouts().front());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0]["title"].get<std::string>().empty());
    EXPECT_GT(sent[0]["price"].get<double>(), 0.0);

    // The order on the payment page is the material at its price, and so is the transfer.
    QWidget* page = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (page = shown(window, QStringLiteral("paymentSummary"))) != nullptr; }, kWait));
    const QString title = QString::fromStdString(sent[0]["title"].get<std::string>());
    EXPECT_TRUE(waitForText(page, title));
    EXPECT_TRUE(waitForText(page, price));
    EXPECT_FALSE(hasLabel(page, QString::fromUtf8("\u20A60.00")));
    shotBoth(window, QStringLiteral("student-road-buy-now-payment"));
    ASSERT_TRUE(clickText(window, QStringLiteral("Bank Transfer")));
    ASSERT_TRUE(clickText(window, QStringLiteral("Complete Checkout")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("BankTransferPage")) != nullptr; }, kWait));
    QWidget* transfer = shown(window, QStringLiteral("BankTransferPage"));
    ASSERT_TRUE(waitForText(transfer, QStringLiteral("Amount To Pay")));
    EXPECT_TRUE(waitForText(transfer, price));
    shotBoth(window, QStringLiteral("student-road-buy-now-transfer"));
  });
}

// The account panel opened from the avatar, as the student does.
void openAccountPanel(QWidget* window) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen(shown(window, QStringLiteral("appBarAvatar"))); }, kWait));
  ASSERT_TRUE(clickPlace(shown(window, QStringLiteral("appBarAvatar"))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("accountPanel")) != nullptr; }, kWait));
}

// The member's orders from the account panel's "My Orders".
void openOrdersFromPanel(QWidget* window) {
  openAccountPanel(window);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(clickText(shown(window, QStringLiteral("accountPanel")), QStringLiteral("My Orders")));
}

// "Download PDF" of a bought material says where the file went, and why when there is none.
TEST_F(StudentRoad, DownloadPdfOfABoughtMaterialSaysWhereOrWhyNot) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  const QString saved =
      QDir::cleanPath(QDir(downloads).absoluteFilePath(QStringLiteral("material-jamb-physics-notes.pdf")));
  QFile::remove(saved);
  runAsMember([&](QWidget* window, AppRouter*) {
    openOrdersFromPanel(window);
    if (HasFatalFailure()) return;
    // The paid booklet's order, then its materials.
    if (!QTest::qWaitFor([&] { return onScreen(textShown(window, QStringLiteral("JAMB Mathematics booklet"))); },
                         kWait))
      screenshot(window, QStringLiteral("student-road-debug-orders.png"));
    ASSERT_TRUE(clickText(window, QStringLiteral("JAMB Mathematics booklet")));
    ASSERT_TRUE(clickText(window, QStringLiteral("Go to Materials")));
    QWidget* page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          page = shown(window, QStringLiteral("MemberMaterialsPage"));
          return page && onScreen(textShown(page, QStringLiteral("JAMB Physics notes")));
        },
        kWait));
    auto cardOf = [&](const QString& title) -> QWidget* {
      for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("materialDownloadCard")))
        if (card->isVisible() && textShown(card, title)) return card;
      return nullptr;
    };
    auto snackText = [&]() -> QString {
      QWidget* bar = shown(window, QStringLiteral("snackBar"));
      QLabel* text = bar ? labelWith(bar, [](const QString& t) { return !t.isEmpty(); }) : nullptr;
      return text ? text->text() : QString();
    };

    ASSERT_TRUE(clickText(cardOf(QStringLiteral("JAMB Physics notes")), QStringLiteral("Download PDF")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snackText().contains(QLatin1String("Downloaded")); }, kWait))
        << snackText().toStdString();
    EXPECT_TRUE(snackText().contains(QDir::toNativeSeparators(saved))) << snackText().toStdString();
    EXPECT_TRUE(QFile::exists(saved));
    shotBoth(window, QStringLiteral("student-road-download-saved"));

    // The second file is gone from the service: the student reads why nothing was saved.
    ASSERT_TRUE(clickText(cardOf(QStringLiteral("WAEC English summary")), QStringLiteral("Download PDF")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return snackText().startsWith(QLatin1String("The file could not be downloaded")); }, kWait))
        << snackText().toStdString();
    EXPECT_FALSE(QFile::exists(QDir(downloads).absoluteFilePath(QStringLiteral("material-waec-english-summary.pdf"))));
    shotBoth(window, QStringLiteral("student-road-download-failed"));
  });
  QFile::remove(saved);
}

// The sign-out from the account column of a shared computer: the account pages give way to the
// login page, as after the account menu's or the top bar's "Logout", and nothing of the member's
// own stays on screen.
TEST_F(StudentRoad, SignOutFromTheAccountColumnLeavesForTheLoginPage) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter*) {
    openOrdersFromPanel(window);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("MorePageDesktop")) != nullptr; }, kWait));
    QWidget* column = shown(shown(window, QStringLiteral("MorePageDesktop")), QStringLiteral("moreSidebar"));
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(waitForText(window, QStringLiteral("My Orders ")));
    ASSERT_TRUE(clickText(column, QStringLiteral("Logout")));

    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == QStringLiteral("login"); }, kWait))
        << router->currentLocation().toStdString();
    EXPECT_EQ(router->depth(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("moreSidebar")) == nullptr; }, kWait));
    EXPECT_EQ(shown(window, QStringLiteral("MorePageDesktop")), nullptr);
    EXPECT_EQ(shown(window, QStringLiteral("appBarAvatar")), nullptr);
    EXPECT_EQ(textShown(window, QStringLiteral("My Orders ")), nullptr);
    EXPECT_EQ(
        textShown(window, QString::fromUtf8("You\u2019re currently offline, please check your internet and try again")),
        nullptr);
    QWidget* bell = shown(window, QStringLiteral("appBarBell"));
    EXPECT_TRUE(!bell || !shown(bell, QStringLiteral("appBarBadge")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginUsernameField")) != nullptr; }, kWait));
    // The sign-in pages keep the look they were built in (a look switched over them is not
    // followed), so the login page is shot in the look it came up in.
    atDesignSize(window);
    ASSERT_TRUE(settled(window));
    screenshot(window, QStringLiteral("student-road-signed-out.png"));
  });
}

// Types the digits into the code entry on show.
void typeDigits(QWidget* window, const QString& digits) {
  QWidget* code = shown(window, QStringLiteral("otpCodeEntry"));
  ASSERT_NE(code, nullptr);
  auto* input = code->findChild<QLineEdit*>();
  ASSERT_NE(input, nullptr);
  QTest::keyClicks(input, digits);
}

// A new student signs up from the home page: the code page speaks of the sign-up, and the right
// code leads on through the sign-in to the account set-up.
TEST_F(StudentRoad, ASignUpCodeLeadsOnToTheAccountSetUp) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  probes_.setFallback(
      [](const RecordedRequest&) { return std::optional<FakeReply>(FakeReply::text(200, "", "text/plain")); });
  bool done = false;
  runProgram([&](QWidget* window) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawerItem(window, QStringLiteral("JAMB CBT Simulator")) != nullptr; },
                                kLongWait));
    atDesignSize(window);
    ASSERT_TRUE(clickText(window, QStringLiteral("Create Account")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("signUpPage")) != nullptr; }, kWait));
    typeInto(window, "firstNameField", QStringLiteral("Bola"));
    typeInto(window, "lastNameField", QStringLiteral("Ade"));
    typeInto(window, "signUpEmailField", QStringLiteral("bola@example.com"));
    typeInto(window, "signUpPasswordField", QStringLiteral("secret12"));
    ASSERT_TRUE(clickText(window, QStringLiteral("Create an Account")));

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return shown(window, QStringLiteral("forgotPasswordRecoveryPage")) != nullptr; }, kWait));
    QWidget* codePage = shown(window, QStringLiteral("forgotPasswordRecoveryPage"));
    EXPECT_TRUE(waitForText(codePage, QStringLiteral("Enter OTP code ")));
    EXPECT_TRUE(waitForText(codePage, QStringLiteral("Enter the OTP code sent to bola@example.com")));
    EXPECT_EQ(textShown(codePage, QStringLiteral("Get Recovery Code")), nullptr);
    EXPECT_NE(textShown(codePage, QStringLiteral("Verify OTP code")), nullptr);
    EXPECT_EQ(textShown(codePage, QStringLiteral("Enter Recovery Code ")), nullptr);
    atDesignSize(window);
    screenshot(window, QStringLiteral("student-road-signup-code.png"));
    typeDigits(window, QStringLiteral("123456"));

    // The address is verified: the student signs in, and the set-up's first step follows.
    AppRouter* router = programRouter(window);
    ASSERT_NE(router, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == QStringLiteral("login"); }, kWait))
        << router->currentLocation().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("loginUsernameField")) != nullptr; }, kWait));
    EXPECT_EQ(shown(window, QStringLiteral("resetPasswordPage")), nullptr);
    EXPECT_EQ(shown(window, QStringLiteral("signUpPage")), nullptr);
    atDesignSize(window);
    screenshot(window, QStringLiteral("student-road-signup-verified.png"));
    typeInto(window, "loginUsernameField", QStringLiteral("bola@example.com"));
    typeInto(window, "loginPasswordField", QStringLiteral("secret12"));
    ASSERT_TRUE(clickPlace(shown(window, QStringLiteral("loginButton"))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return router->currentRouteName() == QStringLiteral("set-username"); }, kWait))
        << router->currentLocation().toStdString();
    done = true;
  });
  EXPECT_TRUE(done);
}

// After a save of the profile the member is still signed in: the cart shows the member's contact
// details, never the guest's notice.
TEST_F(StudentRoad, AfterAProfileSaveTheCartKnowsTheSignedInMember) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter*) {
    // The WhatsApp group into the cart, from its details.
    openStoreFromMore(window);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen(shown(window, QStringLiteral("storeBoxCard"))); }, kWait));
    atDesignSize(window);
    ASSERT_TRUE(
        clickText(shown(window, QStringLiteral("storeBoxCard")), QStringLiteral("Join the JAMB \nWhatsapp Group")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ProductDetailsPage")) != nullptr; }, kWait));
    atDesignSize(window);
    ASSERT_TRUE(clickText(shown(window, QStringLiteral("ProductDetailsPage")), QStringLiteral("Add to Cart")));
    ASSERT_TRUE(waitForText(window, QStringLiteral("Item Added")));
    QTest::keyClick(shown(window, QStringLiteral("ProductDetailsPage")), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ProductDetailsPage")) == nullptr; }, kWait));

    // The member saves the contact details; the member stays signed in.
    openAccountPanel(window);
    ASSERT_TRUE(clickText(shown(window, QStringLiteral("accountPanel")), QStringLiteral("Profile Settings")));
    QWidget* contact = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (QWidget* header : window->findChildren<QWidget*>(QStringLiteral("SectionHeader")))
            if (header->isVisible() && hasLabel(header, QStringLiteral("Contact Information"))) contact = header;
          return contact != nullptr;
        },
        kWait));
    ASSERT_TRUE(clickPlace(shown(contact, QStringLiteral("sectionEditButton"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ContactSettings")) != nullptr; }, kWait));
    ASSERT_TRUE(clickText(shown(window, QStringLiteral("ContactSettings")), QStringLiteral("Proceed")));
    ASSERT_TRUE(
        waitForLabel(window, [](const QString& text) { return text.endsWith(QLatin1String("information updated")); }));
    QTest::keyClick(shown(window, QStringLiteral("ContactSettings")), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ContactSettings")) == nullptr; }, kWait));

    // The cart from the top bar.
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen(shown(window, QStringLiteral("appBarCart"))); }, kWait));
    ASSERT_TRUE(clickPlace(shown(window, QStringLiteral("appBarCart"))));
    QWidget* cart = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (cart = shown(window, QStringLiteral("CartPage"))) != nullptr; }, kWait));
    EXPECT_TRUE(waitForText(cart, QStringLiteral("Confirm Account Information")));
    EXPECT_TRUE(
        waitForLabel(cart, [](const QString& text) { return text.contains(QLatin1String("ada@example.com")); }));
    EXPECT_EQ(textShown(cart, QStringLiteral("You are not logged in")), nullptr);
    atDesignSize(window);
    screenshot(window, QStringLiteral("student-road-cart-member.png"));
  });
}

// The line edit on show under `root` that invites `placeholder`.
QLineEdit* inputInviting(QWidget* root, const QString& placeholder) {
  for (QLineEdit* input : root->findChildren<QLineEdit*>())
    if (input->isVisible() && input->placeholderText() == placeholder) return input;
  return nullptr;
}

// The member edits the profile: an emptied first name is refused where the member sees it, and
// after the save the profile shows the new words about the member, the member still signed in.
TEST_F(StudentRoad, AProfileEditShowsItsErrorInViewAndThenTheSavedAboutText) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  runAsMember([&](QWidget* window, AppRouter* router) {
    openAccountPanel(window);
    ASSERT_TRUE(clickText(shown(window, QStringLiteral("accountPanel")), QStringLiteral("Profile Settings")));
    ASSERT_TRUE(waitForText(window, QStringLiteral("I like physics and chess.")));
    ASSERT_TRUE(clickText(window, QStringLiteral("Edit Profile")));
    QWidget* personal = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (personal = shown(window, QStringLiteral("PersonalSettings"))) != nullptr; }, kWait));
    QLineEdit* firstName = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          firstName = inputInviting(personal, QStringLiteral("Your First name"));
          return firstName && !firstName->text().isEmpty();
        },
        kWait));
    waitForRest(personal);

    // The first name emptied as a student does it, then a new line about the member.
    ASSERT_TRUE(clickPlace(firstName));
    QTest::keyClick(firstName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(firstName, Qt::Key_Backspace);
    // The "About me" box (the program's own copy of the field class, so found by Qt's class).
    QPlainTextEdit* about = nullptr;
    for (QPlainTextEdit* box : personal->findChildren<QPlainTextEdit*>())
      if (box->isVisible()) about = box;
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(clickPlace(about));
    QTest::keyClick(about, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(about, QStringLiteral("Chemistry is my favourite subject."));
    ASSERT_TRUE(clickText(personal, QStringLiteral("Save Changes")));
    QWidget* error = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (error = textShown(personal, QStringLiteral("Your First name is missing!"))) != nullptr; },
        kWait));
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(error) && !error->visibleRegion().isEmpty(); }, kWait))
        << "the first name's error is out of view";
    atDesignSize(window);
    screenshot(window, QStringLiteral("student-road-profile-error.png"));

    ASSERT_TRUE(clickPlace(firstName));
    QTest::keyClicks(firstName, QStringLiteral("Ada"));
    ASSERT_TRUE(clickText(personal, QStringLiteral("Save Changes")));
    ASSERT_TRUE(
        waitForLabel(window, [](const QString& text) { return text == QLatin1String("Profile information updated"); }));
    QTest::keyClick(shown(window, QStringLiteral("ProfileEditPage")), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("ProfileEditPage")) == nullptr; }, kWait));
    EXPECT_TRUE(waitForText(window, QStringLiteral("Chemistry is my favourite subject.")));
    EXPECT_EQ(textShown(window, QStringLiteral("I like physics and chess.")), nullptr);
    EXPECT_EQ(shown(window, QStringLiteral("loginModal")), nullptr) << "asked to sign in again";
    EXPECT_FALSE(router->currentLocation().contains(QStringLiteral("login"))) << "sent to the sign-in";
    screenshot(window, QStringLiteral("student-road-profile-saved.png"));
  });
}

}  // namespace student_roads_e2e_test
