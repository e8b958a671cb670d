// The shared button, the authentication field, the code entry, the headers and the wizard's
// frame, driven as a user would drive them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/theme/app_theme.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/auth_header.h"
#include "features/auth/presentation/widgets/code_entry.h"
#include "features/auth/presentation/widgets/desktop_auth_layout_page.h"
#include "features/auth/presentation/widgets/terms_and_condition.h"
#include "features/auth/presentation/widgets/title_header.h"
#include "support/settle.h"

namespace signin_widgets_test {

// Builds each sign-in widget by itself, without a bloc or a service, gives it mouse and key events
// or setter calls, and reads back its state, its recorded callbacks or its pixels. Widgets that
// are clicked, focused or laid out stand in a shown window; others are examined without being
// shown. Tables of named rows feed the parameterized tests, and the PrintTo overloads make a
// failure name its row. This helper uses the widget it is given without a check, so callers pass
// one that exists.
void press(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

struct ButtonCase {
  const char* name;
  bool loading;
  bool disabled;
  // Calls expected from a single press. The test presses twice and compares with the double, so
  // "idle" expects 2 and the other rows 0.
  int expectedTaps;
};

void PrintTo(const ButtonCase& row, std::ostream* out) { *out << row.name; }

class ButtonTaps : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonTaps, RunsOnPressedOnlyWhenNeitherLoadingNorDisabled) {
  const ButtonCase row = GetParam();
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  int taps = 0;
  auto* button = new Button(
      QStringLiteral("Login"), [&] { ++taps; }, &window);
  column->addWidget(button);
  button->setIsLoading(row.loading);
  button->setIsDisabled(row.disabled);
  window.resize(300, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  press(button);
  // A second press shows that the first one neither used the button up nor left it blocked.
  press(button);
  EXPECT_EQ(taps, row.expectedTaps * 2);
  // The spinner stands in for the label while loading.
  EXPECT_EQ(button->spinner()->isVisible(), row.loading);
  EXPECT_EQ(button->label()->isVisible(), !row.loading);
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonTaps,
                         ::testing::Values(ButtonCase{"idle", false, false, 1}, ButtonCase{"loading", true, false, 0},
                                           ButtonCase{"disabled", false, true, 0}, ButtonCase{"both", true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Button, TapsCountAgainOnceLoadingEnds) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  int taps = 0;
  auto* button = new Button(
      QStringLiteral("Login"), [&] { ++taps; }, &window);
  column->addWidget(button);
  window.resize(300, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  button->setIsLoading(true);
  press(button);
  button->setIsLoading(false);
  press(button);
  // One and not two: the press made while loading is dropped, not kept and delivered once loading
  // ends.
  EXPECT_EQ(taps, 1);
}

TEST(Button, WidthZeroFillsTheParentAndHeightDefaultsTo44) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  // Without margins the column is as wide as the window, so the unsized button must measure
  // exactly the window's 500.
  column->setContentsMargins(0, 0, 0, 0);
  auto* wide = new Button(
      QStringLiteral("Wide"), [] {}, &window);
  auto* narrow = new Button(
      QStringLiteral("Narrow"), [] {}, &window);
  narrow->setButtonWidth(169);
  narrow->setButtonHeight(56);
  column->addWidget(wide);
  column->addWidget(narrow, 0, Qt::AlignLeft);
  window.resize(500, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(wide->width(), 500);
  EXPECT_EQ(wide->height(), 44);
  EXPECT_EQ(narrow->size(), QSize(169, 56));
}

// Pixels of the grab close to `colour` (each channel within 48), inside `area`.
int pixelsNear(const QImage& image, const QRect& area, const QColor& colour) {
  int count = 0;
  // The area is cut to the image, so a rectangle reaching past an edge is safe to pass and one
  // wholly outside counts 0.
  for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
    for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // A difference of exactly 48 no longer counts: against white (255) a channel of 208 passes
      // and one of 207 does not. All three channels must pass.
      if (std::abs(pixel.red() - colour.red()) < 48 && std::abs(pixel.green() - colour.green()) < 48 &&
          std::abs(pixel.blue() - colour.blue()) < 48)
        ++count;
    }
  return count;
}

// Filled buttons as the pages build them (red with a white label, near-black with a white label,
// light with a red one), inside a window that carries the app's style sheet and palette, and
// again after the look has switched: the label keeps the button's own colour throughout.
TEST(Button, AFilledButtonPaintsItsLabelInItsOwnColourUnderTheAppStyleSheet) {
  struct Row {
    const char* name;
    QColor fill, text;
  };
  const Row rows[] = {
      {"red Login", QColor(0xB7, 0x0C, 0x01), Qt::white},
      {"near-black Edit", QColor(0x14, 0x14, 0x19), Qt::white},
      {"light key", QColor(0xF2, 0xF4, 0xF7), QColor(0xB7, 0x0C, 0x01)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget window;
    const ThemeData light = AppTheme::lightTheme(&window);
    window.setStyleSheet(light.styleSheet);
    window.setPalette(light.palette);
    auto* column = new QVBoxLayout(&window);
    // Broad letters give the label plenty of pixels in its full colour, beside the blended ones at
    // the edges of the strokes.
    auto* button = new Button(
        QStringLiteral("WWWWWWWW"), [] {}, &window);
    button->setButtonWidth(220);
    column->addWidget(button);
    window.resize(300, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Colours given once the button is on show, as pages do when their state changes.
    button->setColor(row.fill);
    button->setTextColor(row.text);
    // The first pass sets the light look again and the second switches to dark, so the colours
    // must survive both a repeated and a changed style sheet.
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(dark ? "dark" : "light");
      const ThemeData theme = AppTheme::theme(dark, &window);
      window.setStyleSheet(theme.styleSheet);
      window.setPalette(theme.palette);
      // The look's restyle runs on a later turn; the button's own colours must outlast it.
      ASSERT_TRUE(settled(&window));
      const QImage drawn = button->grab().toImage();
      // The label's geometry is relative to its parent, so the parent's position is added to get
      // the button's coordinates, those of the grabbed picture.
      const QRect label = button->label()->geometry().translated(button->label()->parentWidget()->pos());
      // A count and not an exact picture, because smoothed edges blend the label into the fill and
      // differ between fonts. A label in a wrong colour would leave few or no matching pixels.
      EXPECT_GT(pixelsNear(drawn, label, row.text), 20);
    }
  }
}

struct FieldCase {
  const char* name;
  const char* type;
  const char* hint;
  bool required;
  const char* text;
  // Without a value the text is accepted; the test then expects validate() to answer true and no
  // error to show.
  std::optional<QString> message;
};

void PrintTo(const FieldCase& row, std::ostream* out) { *out << row.name; }

class FieldValidation : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldValidation, ReportsTheExpectedMessage) {
  const FieldCase row = GetParam();
  // By position: hint, label, kind, hidden like a password, required, enabled. No label is given
  // here.
  AuthField field({QString::fromUtf8(row.hint), std::nullopt, QString::fromUtf8(row.type), false, row.required, true});
  field.setText(QString::fromUtf8(row.text));
  EXPECT_EQ(field.validationMessage(), row.message);
  // validate() answers and also puts the message on show, so shownError() is only read after it;
  // validationMessage() above has already given the text.
  EXPECT_EQ(field.validate(), !row.message.has_value());
  EXPECT_EQ(field.shownError(), row.message.value_or(QString()));
}

// The message is built from the hint with its outer spaces cut: "Username or Email " gives
// "Username or Email is missing!". For an empty email the required flag picks the wording, and
// only text that is there gets the format check, which "ada@" fails for want of a domain.
INSTANTIATE_TEST_SUITE_P(
    Rows, FieldValidation,
    ::testing::Values(FieldCase{"requiredText", "text", "Username", true, "", QStringLiteral("Username is missing!")},
                      FieldCase{"requiredUser", "user", "Username or Email ", true, "",
                                QStringLiteral("Username or Email is missing!")},
                      FieldCase{"userTakesAnything", "user", "Username or Email ", true, "not an email", std::nullopt},
                      FieldCase{"requiredPhoneEmpty", "phone", "Phone", true, "", std::nullopt},
                      FieldCase{"optionalEmailEmpty", "email", "Email", false, "",
                                QStringLiteral("Please enter an email")},
                      FieldCase{"requiredEmailEmpty", "email", "Email", true, "", QStringLiteral("Email is missing!")},
                      FieldCase{"badEmail", "email", "Email", true, "ada@", QStringLiteral("Enter a valid email")},
                      FieldCase{"goodEmail", "email", "Email", true, "ada@example.com", std::nullopt},
                      FieldCase{"optionalTextEmpty", "text", "Bio", false, "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The kinds "user" and "email" carry a person and an envelope, drawn in the app's own line style
// (the platform's folder icons stood there before).
TEST(AuthField, UserAndEmailKindsShowThePersonAndTheEnvelope) {
  const std::pair<const char*, KitGlyph> rows[] = {{"user", KitGlyph::person}, {"email", KitGlyph::envelope}};
  for (const auto& [type, glyph] : rows) {
    SCOPED_TRACE(type);
    AuthField field({QStringLiteral("Hint"), std::nullopt, QString::fromLatin1(type), false, true, true});
    const QList<QAction*> actions = field.input()->actions();
    // The kind's icon is the input's only action, which is why the first one can be taken below.
    ASSERT_EQ(actions.size(), 1);
    // Asked for at a pixel ratio of 2, which makes the 20 by 20 icon up to 40 by 40 real pixels.
    const QImage shown = actions.first()->icon().pixmap(QSize(20, 20), 2.0).toImage();
    const QImage expected = kitGlyphPixmap(glyph, 20, QColor(0x80, 0x80, 0x80)).toImage();
    // QImage's equality also looks at the storage format, so both sides are brought to one format
    // and only the pixels decide.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
  }
}

TEST(AuthField, ThePasswordEyeFlipsBetweenHiddenAndShown) {
  AuthField field({QStringLiteral("Enter Password"), std::nullopt, QStringLiteral("password"), true, true, true});
  ASSERT_NE(field.eye(), nullptr);
  EXPECT_EQ(field.input()->echoMode(), QLineEdit::Password);
  // The eye is crossed while the text is readable and plain while it is hidden, so the property
  // has to flip together with the echo mode.
  EXPECT_FALSE(field.eye()->property("crossed").toBool());
  field.eye()->trigger();
  EXPECT_EQ(field.input()->echoMode(), QLineEdit::Normal);
  EXPECT_TRUE(field.eye()->property("crossed").toBool());
  field.eye()->trigger();
  EXPECT_EQ(field.input()->echoMode(), QLineEdit::Password);
}

TEST(AuthField, APasswordKindWithoutIsPasswordShowsTheEyeButNeverHides) {
  // The kind brings the eye, while the fourth argument, false here, decides whether the text may
  // be hidden at all. Pressing the eye must therefore leave the text readable.
  AuthField field({QStringLiteral("Password"), std::nullopt, QStringLiteral("password"), false, true, true});
  ASSERT_NE(field.eye(), nullptr);
  EXPECT_EQ(field.input()->echoMode(), QLineEdit::Normal);
  field.eye()->trigger();
  field.eye()->trigger();
  EXPECT_EQ(field.input()->echoMode(), QLineEdit::Normal);
}

TEST(AuthField, ADisabledFieldIsReadOnlyAndALabelShowsAbove) {
  AuthField field(
      {QStringLiteral("Email"), QStringLiteral("Email address"), QStringLiteral("email"), false, true, false});
  // The last constructor argument is false, which keeps the text visible but bars typing.
  EXPECT_TRUE(field.input()->isReadOnly());
  auto* label = field.findChild<QLabel*>(QStringLiteral("authFieldLabel"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("Email address"));
}

// The code entry on screen with its callbacks recorded.
struct CodeEntryRig {
  // Declared before the entry, whose initializer takes it as parent. The window owns the entry, so
  // nothing deletes it by hand.
  QWidget window;
  CodeEntry* entry = new CodeEntry(&window);
  std::vector<QString> changes;
  std::vector<QString> completions;

  CodeEntryRig() {
    // The callbacks keep a pointer to the rig, so it must stay where it was built and not be
    // copied or moved.
    entry->setOnChanged([this](const QString& text) { changes.push_back(text); });
    entry->setOnCompleted([this](const QString& text) { completions.push_back(text); });
    window.resize(400, 80);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    // Asked for once the window is up. Starting with the focus lets a test see the entry give it
    // away on completion.
    entry->input()->setFocus();
  }
  void type(const QString& keys) { QTest::keyClicks(entry->input(), keys); }
};

TEST(CodeEntry, LettersAreDroppedAndDigitsKept) {
  CodeEntryRig rig;
  rig.type(QStringLiteral("1a2-b3"));
  EXPECT_EQ(rig.entry->text(), QStringLiteral("123"));
  // Six keys go in but only three changes are reported: a dropped character must not call back
  // with an unchanged text.
  EXPECT_EQ(rig.changes, (std::vector<QString>{"1", "12", "123"}));
  EXPECT_TRUE(rig.completions.empty());
}

TEST(CodeEntry, APastedMixDropsAllButTheDigits) {
  CodeEntryRig rig;
  // insert() hands over the whole text in one go, as a paste does, so the filter has to work on a
  // mixed string and not just on single keys. Five digits remain, one short of completing.
  rig.entry->input()->insert(QStringLiteral("12 34x5"));
  EXPECT_EQ(rig.entry->text(), QStringLiteral("12345"));
  EXPECT_EQ(rig.changes.back(), QStringLiteral("12345"));
}

TEST(CodeEntry, TheSixthDigitCompletesOnceAndASeventhIsRefused) {
  CodeEntryRig rig;
  rig.type(QStringLiteral("123456"));
  ASSERT_EQ(rig.completions, (std::vector<QString>{"123456"}));
  EXPECT_EQ(rig.changes.back(), QStringLiteral("123456"));
  // Completing gives up the focus, which is why the tests set it again before typing more.
  EXPECT_FALSE(rig.entry->input()->hasFocus());
  rig.entry->input()->setFocus();
  rig.type(QStringLiteral("7"));
  EXPECT_EQ(rig.entry->text(), QStringLiteral("123456"));
  // The refused seventh digit leaves the text at six digits and must not report the same code a
  // second time.
  EXPECT_EQ(rig.completions.size(), 1u);
}

TEST(CodeEntry, DeletingAndRetypingCompletesAgain) {
  CodeEntryRig rig;
  rig.type(QStringLiteral("123456"));
  rig.entry->input()->setFocus();
  QTest::keyClick(rig.entry->input(), Qt::Key_Backspace);
  EXPECT_EQ(rig.entry->text(), QStringLiteral("12345"));
  rig.type(QStringLiteral("9"));
  // Going back to five digits makes completion possible again: with the last digit replaced by 9,
  // the next full code is "123459".
  EXPECT_EQ(rig.completions, (std::vector<QString>{"123456", "123459"}));
}

TEST(CodeEntry, NeverShowsTheDigitsThemselves) {
  CodeEntryRig rig;
  rig.type(QStringLiteral("42"));
  const QImage image = rig.entry->grab().toImage();
  EXPECT_FALSE(image.isNull());
  // The input holding the digits shows nothing readable: its text is transparent.
  EXPECT_TRUE(rig.entry->input()->styleSheet().contains(QStringLiteral("color:transparent")));
}

TEST(TermsAndCondition, ReadsAsOneSentenceEndingInTheTwoLinks) {
  TermsAndCondition terms(QStringLiteral("creating an account"));
  EXPECT_EQ(terms.plainText(),
            QStringLiteral("By creating an account, you agree to our Privacy Policies and Terms of Service"));
  // The targets are looked for in the label's markup, as the plain text does not carry them.
  EXPECT_TRUE(terms.label()->text().contains(QStringLiteral("href=\"privacy-policy\"")));
  EXPECT_TRUE(terms.label()->text().contains(QStringLiteral("href=\"terms-of-use\"")));
}

TEST(TitleHeader, ShowsTheSubtitleOnlyWhenGiven) {
  TitleHeader plain(QStringLiteral("Welcome Back"));
  EXPECT_EQ(plain.titleLabel()->text(), QStringLiteral("Welcome Back"));
  // Without a subtitle no label is made at all, so callers must expect null here and not an empty
  // label.
  EXPECT_EQ(plain.subtitleLabel(), nullptr);
  TitleHeader full(QStringLiteral("Verify"), QStringLiteral("Enter the code"));
  ASSERT_NE(full.subtitleLabel(), nullptr);
  EXPECT_EQ(full.subtitleLabel()->text(), QStringLiteral("Enter the code"));
}

// The mean lightness of the opaque pixels in the right half of a picture: the name beside the mark.
int nameLightness(const QPixmap& pixmap) {
  // Converted so that each pixel's alpha and colour can be read alike, whatever format the pixmap
  // came in.
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  qint64 sum = 0, count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = image.width() / 2; x < image.width(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      // Skips the transparent ground and the half-transparent edges of the letters, whose colour
      // would blur the mean.
      if (colour.alpha() < 250) continue;
      sum += colour.lightness();
      ++count;
    }
  }
  // -1 stands for "no opaque pixel found" and keeps that case apart from 0, which is pure black.
  return count ? int(sum / count) : -1;
}

TEST(AuthHeader, ShowsTheLogoOfTheLookAndFollowsASwitch) {
  QWidget host;
  // The look is set before the header exists, so its first picture is already chosen from the
  // host's palette.
  host.setPalette(AppTheme::lightTheme().palette);
  auto* header = new AuthHeader(&host);
  auto* logo = header->findChild<QLabel*>(QStringLiteral("authHeaderLogo"));
  ASSERT_NE(logo, nullptr);
  struct Row {
    bool dark;
    const char* path;
  };
  // Light, dark and light again: the third row shows that the header also finds its way back.
  for (const Row& row : {Row{false, "assets/images/logo-light.png"}, Row{true, "assets/images/logo-dark.png"},
                         Row{false, "assets/images/logo-light.png"}}) {
    SCOPED_TRACE(row.path);
    host.setPalette(AppTheme::theme(row.dark).palette);
    // Read straight after the palette is set, with no wait, so the header must change its picture
    // while handling that change.
    EXPECT_EQ(header->logoPath(), QString::fromLatin1(row.path));
    const QPixmap shown = logo->pixmap();
    ASSERT_FALSE(shown.isNull());  // the picture ships with the program
    EXPECT_EQ(shown.height(), 48);
    EXPECT_GT(shown.width(), shown.height() * 3);  // a wordmark, not a square
    // Dark ink on the light look, light ink on the dark one.
    const int lightness = nameLightness(shown);
    // Lightness runs from 0 to 255. The wide gap between the limits, below 60 and above 200, keeps
    // one look's logo from passing for the other's.
    if (row.dark) {
      EXPECT_GT(lightness, 200);
    } else {
      // Turns away the -1 of a picture without opaque pixels, which would otherwise pass the upper
      // limit below.
      EXPECT_GE(lightness, 0);
      EXPECT_LT(lightness, 60);
    }
  }
}

TEST(DesktopAuthLayoutPage, StepOneOffersNoSkipAndMarksTheRestLater) {
  DesktopAuthLayoutPage page(new QWidget, QStringLiteral("1"));
  using Kind = DesktopAuthLayoutPage::StepKind;
  EXPECT_EQ(page.skipButton(), nullptr);
  // stepKind compares a step's number with the page's own step, given as text: an equal one is
  // current and a higher one is later.
  EXPECT_EQ(DesktopAuthLayoutPage::stepKind(1, QStringLiteral("1")), Kind::current);
  EXPECT_EQ(DesktopAuthLayoutPage::stepKind(2, QStringLiteral("1")), Kind::later);
  EXPECT_EQ(DesktopAuthLayoutPage::stepKind(3, QStringLiteral("1")), Kind::later);
}

TEST(DesktopAuthLayoutPage, StepThreeMarksTheFirstTwoDoneAndOffersSkip) {
  DesktopAuthLayoutPage page(new QWidget, QStringLiteral("3"));
  using Kind = DesktopAuthLayoutPage::StepKind;
  ASSERT_NE(page.skipButton(), nullptr);
  EXPECT_EQ(page.skipButton()->text(), QStringLiteral("Skip Account Setup"));
  for (int step = 1; step <= 3; ++step) {
    auto* line = page.findChild<QWidget*>(QStringLiteral("desktopAuthLayoutStep%1").arg(step));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->property("stepKind").toInt(), static_cast<int>(step < 3 ? Kind::done : Kind::current));
  }
}

}  // namespace signin_widgets_test
