// The light and dark looks: their colours, text styles, input look, and a style sheet Qt accepts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <set>
#include <vector>

#include "core/theme/app_theme.h"
#include "support/captured_messages.h"

namespace app_theme_test {

// Builds the light and dark looks through AppTheme and compares them with values written out here,
// first the plain data and then what Qt draws from it. The colour, text and input tests read
// fields of the ThemeData that lightTheme() and darkTheme() return. The style sheet test puts each
// look on real widgets and samples painted pixels, and the last two tests cover the font resources
// and the application font. Colours go through hex(), which turns a QRgb into upper-case AARRGGBB
// text, so a mismatch prints as FFB70C01 and not as a decimal number.
std::string hex(QRgb value) { return QString::number(value, 16).toUpper().toStdString(); }

// One row holds the expected colour of a role in both looks, so a changed colour is edited in one
// place here.
TEST(AppThemeTest, ColoursFollowThePaletteTable) {
  struct Row {
    const char* name;
    // A std::function lets methods, plain fields, nested style members and palette lookups share
    // one column.
    std::function<QColor(const ThemeData&)> read;
    // Both expected values are 0xAARRGGBB. The leading FF is part of the comparison, so a role
    // that turned translucent would fail.
    QRgb light;
    QRgb dark;
  };
  const std::vector<Row> rows{
      {"primary", [](const ThemeData& t) { return t.primary(); }, 0xFFB70C01, 0xFFB70C01},
      {"onPrimary", [](const ThemeData& t) { return t.onPrimary(); }, 0xFFFFFFFF, 0xFFFFFFFF},
      {"error", [](const ThemeData& t) { return t.error(); }, 0xFFCB1A14, 0xFFE8AEAA},
      {"onError", [](const ThemeData& t) { return t.onError(); }, 0xFFFFFFFF, 0xFFE8AEAA},
      {"surface", [](const ThemeData& t) { return t.surface(); }, 0xFFFFFFFF, 0xFF141419},
      {"onSurface", [](const ThemeData& t) { return t.onSurface(); }, 0xFF141419, 0xFFFAFAFA},
      {"textColor", [](const ThemeData& t) { return t.textColor; }, 0xFF141419, 0xFFFAFAFA},
      {"pageBackground", [](const ThemeData& t) { return t.pageBackground; }, 0xFFFFFFFF, 0xFF141419},
      {"appBarBackground", [](const ThemeData& t) { return t.appBarBackground; }, 0xFFFFFFFF, 0xFF141419},
      {"tertiaryContainer", [](const ThemeData& t) { return t.tertiaryContainer(); }, 0xFFFFFFFF, 0xFF32323E},
      {"dialogBackground", [](const ThemeData& t) { return t.dialogBackground; }, 0xFFFFFFFF, 0xFF32323E},
      {"card", [](const ThemeData& t) { return t.card(); }, 0xFFFFFFFF, 0xFF22222A},
      {"inputFill", [](const ThemeData& t) { return t.inputFill(); }, 0xFFFFFFFF, 0xFF22222A},
      {"divider", [](const ThemeData& t) { return t.divider(); }, 0xFFE9E9ED, 0xFF3D3D4C},
      {"shadow", [](const ThemeData& t) { return t.shadow(); }, 0xFFD0D5DD, 0xFFD0D5DD},
      {"hint", [](const ThemeData& t) { return t.hint(); }, 0xFFA1A1B2, 0xFFA1A1B2},
      {"hintStyle", [](const ThemeData& t) { return t.inputDecoration.hintStyle.color; }, 0xFFA1A1B2, 0xFFA1A1B2},
      {"enabledBorder", [](const ThemeData& t) { return t.inputDecoration.enabledBorder.color; }, 0xFFA09F9F,
       0xFF3D3D4C},
      {"focusedBorder", [](const ThemeData& t) { return t.inputDecoration.focusedBorder.color; }, 0xFFB70C01,
       0xFFB70C01},
      {"errorBorder", [](const ThemeData& t) { return t.inputDecoration.errorBorder.color; }, 0xFFCB1A14, 0xFFCB1A14},
      {"focusedErrorBorder", [](const ThemeData& t) { return t.inputDecoration.focusedErrorBorder.color; }, 0xFFB70C01,
       0xFFB70C01},
      {"palette window", [](const ThemeData& t) { return t.palette.color(QPalette::Window); }, 0xFFFFFFFF, 0xFF141419},
      {"palette text", [](const ThemeData& t) { return t.palette.color(QPalette::Text); }, 0xFF141419, 0xFFFAFAFA},
      {"palette highlight", [](const ThemeData& t) { return t.palette.color(QPalette::Highlight); }, 0xFFB70C01,
       0xFFB70C01},
  };
  const ThemeData light = AppTheme::lightTheme();
  const ThemeData dark = AppTheme::darkTheme();
  EXPECT_FALSE(light.dark);
  EXPECT_TRUE(dark.dark);
  // The dark flag is held twice, on the theme and on its colour scheme, and both must agree.
  EXPECT_TRUE(dark.colorScheme.dark);
  for (const Row& row : rows) {
    // EXPECT keeps going after a mismatch, so one run reports each wrong role, with its look and
    // name.
    EXPECT_EQ(hex(row.read(light).rgba()), hex(row.light)) << "light " << row.name;
    EXPECT_EQ(hex(row.read(dark).rgba()), hex(row.dark)) << "dark " << row.name;
  }
}

// Every named role is one row of the theme's table, set in both looks, and no row writes another's slot.
TEST(AppThemeTest, EveryRoleComesFromTheOneTable) {
  // Slots are compared by address below, so the same light object has to be used for the whole
  // loop.
  ThemeData light = AppTheme::lightTheme();
  ThemeData dark = AppTheme::darkTheme();
  // The colours read without building a theme are the same.
  ThemeData lightRoles = AppTheme::colours(false);
  ThemeData darkRoles = AppTheme::colours(true);
  // Holds the address of each row's target inside light. Two rows that write the same member give
  // the same address, and the second insert then reports false.
  std::set<const QColor*> seenSlots;
  std::set<std::string> names;
  int roleRows = 0;
  // Start of the roles block inside light, against which each slot's byte offset is measured.
  const auto* rolesBegin = reinterpret_cast<const char*>(&light.roles);
  for (const ThemeColourRow& row : AppTheme::colourTable()) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    const QColor* slot = &row.slot(light);
    EXPECT_TRUE(seenSlots.insert(slot).second) << row.name;
    const auto offset = reinterpret_cast<const char*>(slot) - rolesBegin;
    // Counts only slots that lie inside ThemeRoles. The third QColor of the block has offset 2 *
    // sizeof(QColor) and counts, while a slot elsewhere in ThemeData falls below 0 or past the end
    // and does not.
    if (offset >= 0 && offset < std::ptrdiff_t(sizeof(ThemeRoles))) ++roleRows;
    // colours() has to give the same values as a fully built theme, or code that reads colours the
    // short way would drift from the styled widgets.
    EXPECT_EQ(row.slot(lightRoles), row.slot(light)) << row.name;
    EXPECT_EQ(row.slot(darkRoles), row.slot(dark)) << row.name;
    EXPECT_EQ(hex(row.slot(light).rgba()), hex(row.light)) << "light " << row.name;
    EXPECT_EQ(hex(row.slot(dark).rgba()), hex(row.dark)) << "dark " << row.name;
  }
  // The division gives the number of members only while ThemeRoles holds nothing but QColor.
  // Together with the unique addresses it means a new role without a table row fails here.
  EXPECT_EQ(roleRows, int(sizeof(ThemeRoles) / sizeof(QColor)));
  EXPECT_EQ(light.roles.brandTint.rgba(), 0xFFFCF4F3u);
  EXPECT_EQ(dark.roles.mutedText.rgba(), dark.hint().rgba());
}

// Compares the two schemes role by role. These roles keep one value in both looks, unlike surface
// or card, which change.
TEST(AppThemeTest, GeneratedRolesStayTheLightOnesInTheDarkTheme) {
  const ColorScheme light = AppTheme::lightTheme().colorScheme;
  const ColorScheme dark = AppTheme::darkTheme().colorScheme;
  // Pointers to members let one loop read the same role from either scheme.
  const std::vector<std::pair<const char*, QColor ColorScheme::*>> roles{
      {"secondary", &ColorScheme::secondary},
      {"secondaryContainer", &ColorScheme::secondaryContainer},
      {"tertiary", &ColorScheme::tertiary},
      {"primaryContainer", &ColorScheme::primaryContainer},
      {"outline", &ColorScheme::outline},
      {"surfaceVariant", &ColorScheme::surfaceVariant},
      {"inverseSurface", &ColorScheme::inverseSurface}};
  for (const auto& [name, role] : roles) {
    // Checked first because two unset colours would also compare equal on the next line.
    EXPECT_TRUE((light.*role).isValid()) << name;
    EXPECT_EQ(hex((light.*role).rgba()), hex((dark.*role).rgba())) << name;
  }
  // The generated scheme keeps the seed's family: its containers are light, its "on" roles dark.
  EXPECT_GT(light.primaryContainer.lightness(), 200);
  // Lightness runs from 0 to 255, so under 60 is a dark ink and over 200 a pale surface, which
  // keeps text on the container readable.
  EXPECT_LT(light.onPrimaryContainer.lightness(), 60);
  // Hue is in degrees with red at 0, so a value below 30 stays between red and orange.
  EXPECT_LT(light.primaryContainer.hslHue(), 30);
}

// Checks the six text styles in both looks. Size, weight and spacing are shared, and only the
// colour follows the theme.
TEST(AppThemeTest, TextStylesFollowTheTable) {
  struct Row {
    const char* slot;
    // Pointer to a const accessor of ThemeData, called below as (theme.*row.read)().
    const TextStyle& (ThemeData::*read)() const;
    int size;
    int weight;
    qreal spacing;
  };
  const std::vector<Row> rows{
      {"displayLarge", &ThemeData::displayLarge, 24, 700, -0.02},
      {"displayMedium", &ThemeData::displayMedium, 20, 700, -0.02},
      {"displaySmall", &ThemeData::displaySmall, 18, 700, -0.02},
      {"bodyLarge", &ThemeData::bodyLarge, 16, 700, -0.02},
      {"bodyMedium", &ThemeData::bodyMedium, 14, 500, 0.01},
      {"bodySmall", &ThemeData::bodySmall, 12, 500, 0.01},
  };
  // The braced list holds copies of both themes for the whole loop, so the references taken in the
  // body stay valid.
  for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(theme.dark ? "dark " : "light ") + row.slot);
      const TextStyle& style = (theme.*row.read)();
      // The family list must be exactly Inter, so an added fallback family fails too.
      EXPECT_EQ(style.font.families(), QStringList{QStringLiteral("Inter")});
      EXPECT_EQ(style.font.pixelSize(), row.size);
      EXPECT_EQ(style.font.weight(), row.weight);
      EXPECT_EQ(style.font.letterSpacingType(), QFont::AbsoluteSpacing);
      // The style keeps the exact spacing as a number of its own, apart from the rounded one
      // inside the QFont.
      EXPECT_DOUBLE_EQ(style.letterSpacing, row.spacing);
      // QFont stores spacing in steps of 1/64 pixel, so the exact value does not survive: -0.02
      // comes back as -1/64, about -0.0156, and 0.01 as 0. Both lie within one step of the table.
      EXPECT_NEAR(style.font.letterSpacing(), row.spacing, 1.0 / 64);
      EXPECT_EQ(style.color, theme.textColor);
    }
    // The theme's general font is the bodyMedium one, 14 pixels at weight 500.
    EXPECT_EQ(theme.font, theme.bodyMedium().font);
  }
}

TEST(AppThemeTest, InputsAreFilledPaddedAndRounded) {
  for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
    const InputDecorationTheme& in = theme.inputDecoration;
    EXPECT_TRUE(in.filled);
    EXPECT_EQ(in.paddingHorizontal, 16);
    EXPECT_EQ(in.paddingVertical, 12);
    // The four states share radius and width, so a field does not change shape or size when it
    // gains focus or an error; only the colour differs.
    for (const InputBorder& border : {in.enabledBorder, in.focusedBorder, in.errorBorder, in.focusedErrorBorder}) {
      EXPECT_EQ(border.radius, 10);
      EXPECT_EQ(border.width, 1);
    }
    EXPECT_EQ(in.hintStyle.font.pixelSize(), 14);
    EXPECT_EQ(in.hintStyle.font.weight(), 400);
  }
  // Without an argument border() has the light look's enabled colour, and borderDark() the dark
  // look's, as in the colour table above.
  EXPECT_EQ(AppTheme::border().color.rgba(), 0xFFA09F9Fu);
  EXPECT_EQ(AppTheme::borderDark().color.rgba(), 0xFF3D3D4Cu);
  // css() writes width, line style and colour in the form a style sheet takes, here with
  // lower-case digits and no alpha.
  EXPECT_EQ(AppTheme::border(QColor(Qt::red)).css(), QStringLiteral("1px solid #ff0000"));
}

TEST(AppThemeTest, IconButtonsAreOutlinedInTheLightThemeOnly) {
  const ThemeData light = AppTheme::lightTheme();
  // ASSERT ends the test on an empty optional, before the lines below dereference it.
  ASSERT_TRUE(light.iconButton.has_value());
  EXPECT_EQ(light.iconButton->background.rgba(), 0xFFFFFFFFu);
  EXPECT_EQ(light.iconButton->foreground.rgba(), 0xFFB70C01u);
  EXPECT_EQ(light.iconButton->outline.rgba(), 0xFFD0D5DDu);
  EXPECT_EQ(light.iconButton->outlineWidth, 1);
  EXPECT_FALSE(AppTheme::darkTheme().iconButton.has_value());
  // The optional and the sheet have to agree: the light look has both the button style and a
  // QToolButton rule, the dark look neither.
  EXPECT_TRUE(light.styleSheet.contains("QToolButton"));
  EXPECT_FALSE(AppTheme::darkTheme().styleSheet.contains("QToolButton"));
}

// Qt only logs a sheet it cannot parse and carries on unstyled, so this test watches the log as
// well as the pixels.
TEST(AppThemeTest, StyleSheetParsesAndStylesWidgets) {
  for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
    SCOPED_TRACE(theme.dark ? "dark" : "light");
    // Declared before the widgets, so it is already there when the sheet is set and outlives them.
    CapturedMessages messages;
    QWidget root;
    // The layout hands each added widget to root as its parent, so root frees them all at the end
    // of each pass.
    auto* layout = new QVBoxLayout(&root);
    auto* field = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(new QTextEdit);
    layout->addWidget(new QComboBox);
    layout->addWidget(new QPushButton(QStringLiteral("Login")));
    layout->addWidget(new QToolButton);
    layout->addWidget(new QScrollBar);
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("card"));
    layout->addWidget(card);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    // A menu and a dialog are windows of their own, but as children of root they still take its
    // style sheet.
    auto* menu = new QMenu(&root);
    menu->addAction(QStringLiteral("Open"));
    auto* dialog = new QDialog(&root);

    root.setStyleSheet(theme.styleSheet);
    root.resize(400, 600);
    (void)root.grab();  // lays out, polishes and paints every child
    (void)menu->grab();
    (void)dialog->grab();
    // The empty field shows its fill inside and its outline on top.
    auto fieldPixel = [field](int x, int y) { return field->grab().toImage().pixel(x, y); };
    // The sample points are read after the grab above, once the layout has given the field its
    // real size.
    const int middle = field->height() / 2;
    const int centre = field->width() / 2;
    // x = 20 is past the 1 pixel outline and the 10 pixel corner, and the field is empty, so only
    // the fill is there.
    EXPECT_EQ(hex(fieldPixel(20, middle)), hex(theme.inputFill().rgba()));
    // Row 0 is the outline itself, sampled at the centre to stay clear of the rounded corners.
    EXPECT_EQ(hex(fieldPixel(centre, 0)), hex(theme.inputDecoration.enabledBorder.color.rgba()));
    field->setProperty("error", true);
    // Changing a property does not make Qt match the sheet's selectors again. Taking the style off
    // and putting it back does, and without it the old outline would remain.
    field->style()->unpolish(field);
    field->style()->polish(field);
    EXPECT_EQ(hex(fieldPixel(centre, 0)), hex(theme.inputDecoration.errorBorder.color.rgba()));

    EXPECT_FALSE(messages.contains(QStringLiteral("Could not parse"))) << messages.texts.join('\n').toStdString();
  }
}

TEST(AppThemeFonts, InterShipsInsideTheApplication) {
  // Each weight is its own file in the application's resources, so one missing from the build is
  // named in the failure.
  for (const char* weight : {"Regular", "Medium", "SemiBold", "Bold"}) {
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/fonts/Inter-%1.otf").arg(QLatin1String(weight)))) << weight;
  }
  AppTheme::registerFonts();
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Inter")));
}

// The test programs start as the program does, so a plain label in a page under test is measured
// and drawn in Inter at the theme's text size, not in the system's default face.
TEST(AppThemeFonts, AWidgetWithoutAStyleOfItsOwnDrawsInTheProgramsFont) {
  // The label has no parent and no sheet, so its font can only come from the application.
  QLabel label(QStringLiteral("Mathematics"));
  // QFontInfo reports the face Qt really matched, whereas label.font() would repeat the requested
  // family even if it were not available.
  const QFontInfo drawn(label.font());
  EXPECT_EQ(drawn.family(), AppTheme::kFontFamily);
  EXPECT_EQ(drawn.pixelSize(), AppTheme::textStyle().bodyMedium.font.pixelSize());
  EXPECT_EQ(QApplication::font(), AppTheme::lightTheme().font);
}

}  // namespace app_theme_test
