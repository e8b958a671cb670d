#include "core/theme/app_theme.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/utils/resource_bytes.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

QColor rgb(QRgb value) { return QColor::fromRgba(value); }

QColor withAlpha(QColor color, qreal alpha) {
  color.setAlphaF(alpha);
  return color;
}

// A style-sheet colour; rgba() keeps the alpha that #rrggbb would drop.
QString css(const QColor& color) {
  if (color.alpha() == 255) return color.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alpha());
}

QColor mix(const QColor& from, const QColor& to, qreal t) {
  auto channel = [t](int a, int b) { return qRound(a + (b - a) * t); };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()),
                channel(from.alpha(), to.alpha()));
}

// --- Tonal palettes ----------------------------------------------------------------------
// The full perceptual colour model is more than the app needs. A tone here is what it is in
// Material tonal palettes, the CIE L* lightness (0 black .. 100 white); the colour of a tone
// keeps the palette's hue and HSL saturation and searches the HSL lightness whose luminance
// gives that L*. Chroma levels are mapped to fixed saturations per palette.

double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double lstar(const QColor& color) {
  const double y = 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
  return y > 216.0 / 24389.0 ? 116.0 * std::cbrt(y) - 16.0 : y * 24389.0 / 27.0;
}

struct TonalPalette {
  double hue;         // 0..1
  double saturation;  // 0..1

  QColor tone(double target) const {
    if (target <= 0) return QColor(0, 0, 0);
    if (target >= 100) return QColor(255, 255, 255);
    double low = 0, high = 1;
    for (int i = 0; i < 24; ++i) {
      const double mid = (low + high) / 2;
      (lstar(QColor::fromHslF(hue, saturation, mid)) < target ? low : high) = mid;
    }
    return QColor::fromHslF(hue, saturation, (low + high) / 2).toRgb();
  }
};

double rotate(double hue, double degrees) { return std::fmod(hue + degrees / 360.0 + 1.0, 1.0); }

// Text styles as the palette table gives them: size in logical pixels, weight, spacing.
TextStyle styled(QFont base, int pixelSize, int weight, qreal letterSpacing) {
  base.setFamilies({AppTheme::kFontFamily});
  base.setPixelSize(pixelSize);
  base.setWeight(QFont::Weight(weight));
  base.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return TextStyle{base, QColor(), letterSpacing};
}

QFont contextFont(const QWidget* context) { return context ? context->font() : QApplication::font(); }

QPalette buildPalette(const ThemeData& t) {
  QPalette p;
  const QColor text = t.textColor;
  const QColor buttonFace = t.dark ? t.cardColor : t.colorScheme.surface;
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    const QColor fg = disabled ? withAlpha(text, 0.38) : text;
    p.setColor(group, QPalette::Window, t.pageBackground);
    p.setColor(group, QPalette::WindowText, fg);
    p.setColor(group, QPalette::Base, t.inputDecoration.fillColor);
    p.setColor(group, QPalette::AlternateBase, mix(t.inputDecoration.fillColor, text, 0.04));
    p.setColor(group, QPalette::Text, fg);
    p.setColor(group, QPalette::Button, buttonFace);
    p.setColor(group, QPalette::ButtonText, fg);
    p.setColor(group, QPalette::BrightText, t.colorScheme.onError);
    p.setColor(group, QPalette::Highlight, disabled ? withAlpha(text, 0.12) : t.colorScheme.primary);
    p.setColor(group, QPalette::HighlightedText, disabled ? fg : t.colorScheme.onPrimary);
    // Links in the brand red that reads on cards as on the page: the seed in the light look,
    // its lighter form in the dark, where the seed sinks into the dark surfaces.
    p.setColor(group, QPalette::Link, t.brandTextOnCard);
    p.setColor(group, QPalette::LinkVisited, t.dark ? t.brandTextOnCard : t.colorScheme.primary.darker(120));
    p.setColor(group, QPalette::PlaceholderText, t.hintColor);
    p.setColor(group, QPalette::ToolTipBase, text);
    p.setColor(group, QPalette::ToolTipText, t.pageBackground);
    p.setColor(group, QPalette::Light, mix(buttonFace, QColor(Qt::white), 0.5));
    p.setColor(group, QPalette::Midlight, t.dividerColor);
    p.setColor(group, QPalette::Mid, t.inputDecoration.enabledBorder.color);
    p.setColor(group, QPalette::Dark, mix(t.inputDecoration.enabledBorder.color, text, 0.5));
    p.setColor(group, QPalette::Shadow, t.shadowColor);
  }
  return p;
}

// One sheet for the whole app. Fonts stay out of it on purpose: a style-sheet font would
// override the text styles views set with setFont(). Plain text colours come from the palette,
// and page backgrounds come from the palette (Window), so they follow the theme animation.
QString buildStyleSheet(const ThemeData& t) {
  const ColorScheme& s = t.colorScheme;
  const InputDecorationTheme& in = t.inputDecoration;
  QString sheet;
  sheet += QStringLiteral(
               "QWidget#appBar { background-color: %1; }\n"
               "QDialog { background-color: %2; color: %3; }\n"
               "QFrame#card { background-color: %4; border: none; border-radius: 12px; }\n"
               // Outlined cards of the pages: a widget marked with the property card=true (a plain
               // QWidget also needs Qt::WA_StyledBackground).
               "QWidget[card=\"true\"] { background-color: %4; border: 1px solid %5; border-radius: 12px; }\n"
               "QFrame#divider, QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"] {"
               " background-color: %5; border: none; }\n"
               "QFrame[frameShape=\"4\"] { min-height: 1px; max-height: 1px; }\n"
               "QFrame[frameShape=\"5\"] { min-width: 1px; max-width: 1px; }\n")
               .arg(css(t.appBarBackground), css(t.dialogBackground), css(t.textColor), css(t.cardColor),
                    css(t.dividerColor));

  // Inputs: filled, rounded, one outline per state; views mark a field in error with the
  // dynamic property error=true (and re-polish it).
  const QString inputs = QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QAbstractSpinBox");
  sheet += QStringLiteral(
               "%1 { background-color: %2; color: %3; border: %4; border-radius: %5px;"
               " padding: %6px %7px; selection-background-color: %8; selection-color: %9; }\n")
               .arg(inputs, css(in.fillColor), css(t.textColor), in.enabledBorder.css())
               .arg(in.enabledBorder.radius)
               .arg(in.paddingVertical)
               .arg(in.paddingHorizontal)
               .arg(css(s.primary), css(s.onPrimary));
  sheet += QStringLiteral(
               "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus,"
               " QAbstractSpinBox:focus { border: %1; }\n"
               "QLineEdit[error=\"true\"], QTextEdit[error=\"true\"], QPlainTextEdit[error=\"true\"],"
               " QComboBox[error=\"true\"], QAbstractSpinBox[error=\"true\"] { border: %2; }\n"
               "QLineEdit[error=\"true\"]:focus, QTextEdit[error=\"true\"]:focus,"
               " QPlainTextEdit[error=\"true\"]:focus, QComboBox[error=\"true\"]:focus,"
               " QAbstractSpinBox[error=\"true\"]:focus { border: %3; }\n"
               "QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled,"
               " QAbstractSpinBox:disabled { color: %4; }\n"
               "QComboBox::drop-down { border: none; width: 28px; }\n"
               "QComboBox QAbstractItemView { background-color: %5; color: %6; border: 1px solid %7;"
               " selection-background-color: %8; selection-color: %6; }\n")
               .arg(in.focusedBorder.css(), in.errorBorder.css(), in.focusedErrorBorder.css(),
                    css(withAlpha(t.textColor, 0.38)), css(t.dialogBackground), css(t.textColor), css(t.dividerColor),
                    css(withAlpha(s.primary, 0.12)));

  sheet += QStringLiteral(
               "QPushButton { background-color: %1; color: %2; border: none; border-radius: 10px;"
               " padding: 12px 16px; }\n"
               "QPushButton:hover { background-color: %3; }\n"
               "QPushButton:pressed { background-color: %4; }\n"
               "QPushButton:disabled { background-color: %5; color: %6; }\n"
               "QPushButton:flat { background-color: transparent; color: %1; }\n")
               .arg(css(s.primary), css(s.onPrimary), css(s.primary.lighter(112)), css(s.primary.darker(115)),
                    css(withAlpha(t.textColor, 0.12)), css(withAlpha(t.textColor, 0.38)));

  if (t.iconButton) {
    const IconButtonStyle& b = *t.iconButton;
    sheet += QStringLiteral(
                 "QToolButton { background-color: %1; color: %2; border: %3px solid %4;"
                 " border-radius: 10px; padding: 6px; }\n"
                 "QToolButton:hover { background-color: %5; }\n"
                 "QToolButton:pressed { background-color: %6; }\n")
                 .arg(css(b.background), css(b.foreground))
                 .arg(b.outlineWidth)
                 .arg(css(b.outline), css(mix(b.background, b.foreground, 0.08)),
                      css(mix(b.background, b.foreground, 0.12)));
  }

  sheet += QStringLiteral(
               "QMenu { background-color: %1; color: %2; border: 1px solid %3; padding: 4px 0; }\n"
               "QMenu::item { padding: 8px 16px; background-color: transparent; }\n"
               "QMenu::item:selected { background-color: %4; }\n"
               "QMenu::item:disabled { color: %5; }\n"
               "QMenu::separator { height: 1px; background-color: %3; margin: 4px 8px; }\n"
               "QToolTip { background-color: %2; color: %1; border: none; padding: 4px 8px; }\n")
               .arg(css(t.dialogBackground), css(t.textColor), css(t.dividerColor), css(withAlpha(s.primary, 0.12)),
                    css(withAlpha(t.textColor, 0.38)));

  sheet += QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }\n"
               "QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }\n"
               "QScrollBar::handle { background-color: %1; border-radius: 4px; margin: 1px; }\n"
               "QScrollBar::handle:vertical { min-height: 32px; }\n"
               "QScrollBar::handle:horizontal { min-width: 32px; }\n"
               "QScrollBar::handle:hover { background-color: %2; }\n"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }\n"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n"
               "QProgressBar { background-color: %3; border: none; border-radius: 4px; color: %4; }\n"
               "QProgressBar::chunk { background-color: %5; border-radius: 4px; }\n")
               .arg(css(withAlpha(t.textColor, 0.24)), css(withAlpha(t.textColor, 0.4)), css(t.dividerColor),
                    css(t.textColor), css(s.primary));
  return sheet;
}

}  // namespace

QString InputBorder::css() const { return QStringLiteral("%1px solid %2").arg(width).arg(::css(color)); }

ColorScheme AppTheme::schemeFromSeed(QColor seed) {
  // Tonal-spot flavour: primary keeps the seed's hue, secondary is a muted version of it,
  // tertiary turns the hue by 60 degrees, neutrals are nearly grey, errors sit at a fixed red.
  const double hue = std::max(0.0, double(seed.toHsl().hslHueF()));
  const TonalPalette primary{hue, std::min(double(seed.toHsl().hslSaturationF()), 0.85)};
  const TonalPalette secondary{hue, 0.25};
  const TonalPalette tertiary{rotate(hue, 60), 0.40};
  const TonalPalette neutral{hue, 0.05};
  const TonalPalette neutralVariant{hue, 0.10};
  const TonalPalette error{25.0 / 360.0, 0.75};

  ColorScheme c;
  c.dark = false;
  c.primary = primary.tone(40);
  c.onPrimary = primary.tone(100);
  c.primaryContainer = primary.tone(90);
  c.onPrimaryContainer = primary.tone(10);
  c.secondary = secondary.tone(40);
  c.onSecondary = secondary.tone(100);
  c.secondaryContainer = secondary.tone(90);
  c.onSecondaryContainer = secondary.tone(10);
  c.tertiary = tertiary.tone(40);
  c.onTertiary = tertiary.tone(100);
  c.tertiaryContainer = tertiary.tone(90);
  c.onTertiaryContainer = tertiary.tone(10);
  c.error = error.tone(40);
  c.onError = error.tone(100);
  c.errorContainer = error.tone(90);
  c.onErrorContainer = error.tone(10);
  c.background = neutral.tone(99);
  c.onBackground = neutral.tone(10);
  c.surface = neutral.tone(99);
  c.onSurface = neutral.tone(10);
  c.surfaceVariant = neutralVariant.tone(90);
  c.onSurfaceVariant = neutralVariant.tone(30);
  c.outline = neutralVariant.tone(50);
  c.outlineVariant = neutralVariant.tone(80);
  c.shadow = QColor(0, 0, 0);
  c.scrim = QColor(0, 0, 0);
  c.inverseSurface = neutral.tone(20);
  c.onInverseSurface = neutral.tone(95);
  c.inversePrimary = primary.tone(80);
  c.surfaceTint = c.primary;
  return c;
}

TextTheme AppTheme::textStyle(const QWidget* context) {
  const QFont base = contextFont(context);
  TextTheme t;
  t.displayLarge = styled(base, 24, 700, -0.02);
  t.displayMedium = styled(base, 20, 700, -0.02);
  t.displaySmall = styled(base, 18, 700, -0.02);
  t.bodyLarge = styled(base, 16, 700, -0.02);
  t.bodyMedium = styled(base, 14, 500, 0.01);
  t.bodySmall = styled(base, 12, 500, 0.01);
  return t;
}

InputBorder AppTheme::border(QColor color) { return InputBorder{color}; }

InputBorder AppTheme::borderDark() { return border(rgb(0xFF3D3D4C)); }

namespace {

// The theme's one table: every colour of both looks. The scheme's generated roles that are not
// listed keep their generated light values in both looks.
#define KV_SLOT(path) [](ThemeData& t) -> QColor& { return t.path; }
#define KV_ROLE(name) #name, KV_SLOT(roles.name)
constexpr ThemeColourRow kColourTable[] = {
    // The scheme's overridden roles and the theme's own colours.
    {"primary", KV_SLOT(colorScheme.primary), AppTheme::kSeed, AppTheme::kSeed},
    {"onPrimary", KV_SLOT(colorScheme.onPrimary), kWhite, kWhite},
    {"error", KV_SLOT(colorScheme.error), 0xFFCB1A14, 0xFFE8AEAA},
    {"onError", KV_SLOT(colorScheme.onError), kWhite, 0xFFE8AEAA},
    {"surface", KV_SLOT(colorScheme.surface), kWhite, 0xFF141419},
    {"onSurface", KV_SLOT(colorScheme.onSurface), 0xFF141419, 0xFFFAFAFA},
    {"tertiaryContainer", KV_SLOT(colorScheme.tertiaryContainer), kWhite, 0xFF32323E},
    {"card", KV_SLOT(cardColor), kWhite, 0xFF22222A},
    {"divider", KV_SLOT(dividerColor), 0xFFE9E9ED, 0xFF3D3D4C},
    {"shadow", KV_SLOT(shadowColor), 0xFFD0D5DD, 0xFFD0D5DD},
    {"dialog", KV_SLOT(dialogBackground), kWhite, 0xFF32323E},
    {"hint", KV_SLOT(hintColor), 0xFFA1A1B2, 0xFFA1A1B2},
    {"brandText", KV_SLOT(brandText), AppTheme::kSeed, 0xFFD05D55},
    {"brandTextOnCard", KV_SLOT(brandTextOnCard), AppTheme::kSeed, 0xFFD56E67},
    {"inputBorder", KV_SLOT(inputDecoration.enabledBorder.color), 0xFFA09F9F, 0xFF3D3D4C},
    {"inputFocusedBorder", KV_SLOT(inputDecoration.focusedBorder.color), AppTheme::kSeed, AppTheme::kSeed},
    {"inputErrorBorder", KV_SLOT(inputDecoration.errorBorder.color), 0xFFCB1A14, 0xFFCB1A14},
    {"inputFocusedErrorBorder", KV_SLOT(inputDecoration.focusedErrorBorder.color), AppTheme::kSeed, AppTheme::kSeed},

    // Brand.
    {KV_ROLE(brandTint), 0xFFFCF4F3, 0xFFFCF4F3},
    {KV_ROLE(brandHalo), 0xFFFCF4F3, 0xFF3D2426},
    {KV_ROLE(brandTintBorder), 0xFFF1CECC, 0xFFF1CECC},
    {KV_ROLE(brandWash), 0xFFFDECEA, 0xFFFDECEA},
    {KV_ROLE(promptCard), 0xFFFDECEA, 0xFF2A2A31},
    {KV_ROLE(brandOutline), 0xFFFAEBE6, 0xFFFAEBE6},
    {KV_ROLE(brandPanel), 0xFFFDF3F2, 0xFF22222A},
    {KV_ROLE(brandSelection), 0x1FB70C01, 0x1FB70C01},
    {KV_ROLE(brandGlowStart), 0x0DEA7101, 0x0DEA7101},  // 5 % and 10 % opaque
    {KV_ROLE(brandGlowEnd), 0x1ACB3301, 0x1ACB3301},
    {KV_ROLE(splashMiddle), 0xFFCC4629, 0xFFCC4629},
    {KV_ROLE(splashDeep), 0xFF480000, 0xFF480000},
    // A deep orange into blue on the light look's pale fills, a light orange into a light blue
    // on the dark look's cards: every point of the ramp reads at 4.5 : 1.
    {KV_ROLE(rampOrange), 0xFFB84200, 0xFFFF7C33},
    {KV_ROLE(rampBlue), 0xFF152CFF, 0xFF808CFF},

    // Text and marks.
    {KV_ROLE(ink), 0xFF141419, 0xFF141419},
    {KV_ROLE(offWhite), 0xFFFAFAFA, 0xFFFAFAFA},
    {KV_ROLE(onColour), kWhite, kWhite},
    {KV_ROLE(titleInk), 0xFF000000, kWhite},
    {KV_ROLE(titleInkInverse), kWhite, 0xFF000000},
    {KV_ROLE(strongText), 0xFF141419, kWhite},
    {KV_ROLE(mathText), 0xFF000000, 0xFFE9E9ED},
    {KV_ROLE(readingText), 0xFF141419, 0xFFC3C5C9},
    {KV_ROLE(mutedText), 0xFF55556D, 0xFFA1A1B2},
    {KV_ROLE(subtitleText), 0xFF667185, 0xFFA1A1B2},
    {KV_ROLE(secondaryText), 0xFF48485B, 0xFFA1A1B2},
    {KV_ROLE(noteText), 0xFF6C6C83, 0xFFA1A1B2},
    {KV_ROLE(menuText), 0xFF55556D, 0xFFC3C5C9},
    {KV_ROLE(menuIcon), 0xFF292D32, 0xFFC3C5C9},
    {KV_ROLE(quickIconInk), 0xFF1D2939, 0xFF1D2939},
    // The light look's greys read at 3.2-3.7 : 1 on the dark page and cards: the muted grey there.
    {KV_ROLE(captionText), 0xFF667085, 0xFFA1A1B2},
    {KV_ROLE(softText), 0xFF63637E, 0xFFA1A1B2},
    {KV_ROLE(disabledText), 0xFF98A2B3, 0xFF98A2B3},
    {KV_ROLE(stepText), 0xFF757575, 0xFF757575},
    {KV_ROLE(stepRing), 0xFFA0A0A4, 0xFFA0A0A4},
    {KV_ROLE(neutralGrey), 0xFF9E9E9E, 0xFF9E9E9E},
    {KV_ROLE(neutralMid), 0xFF808080, 0xFF808080},
    {KV_ROLE(slotText), 0xFF828298, 0xFF828298},
    {KV_ROLE(strongGreyText), 0xFF424242, 0xFF424242},
    {KV_ROLE(emphasisText), AppTheme::kSeed, kWhite},
    {KV_ROLE(sectionChevron), 0xFF55556D, 0xFFA1A1B2},

    // Fills.
    {KV_ROLE(raisedFill), kWhite, 0xFF32323E},
    {KV_ROLE(paleFill), kWhite, kWhite},
    {KV_ROLE(iconWell), 0xFFF4F4F6, 0xFF32323E},
    {KV_ROLE(quietFill), 0xFFF4F4F6, 0xFF22222A},
    {KV_ROLE(chipFill), 0xFFF2F4F7, 0xFF32323E},
    {KV_ROLE(greyChip), 0xFFF2F4F7, 0xFFF2F4F7},
    {KV_ROLE(subtleFill), 0xFFF9FAFB, 0xFF22222A},
    {KV_ROLE(displayFill), 0xFFF7F7F9, 0xFF2A2A33},
    {KV_ROLE(pillFill), 0xFFE9E9ED, 0xFF32323E},
    {KV_ROLE(tabTrack), 0xFFEEEEEE, 0xFF32323E},
    {KV_ROLE(tabCountFill), 0xFFE4E7EC, 0xFF3D3D4C},
    {KV_ROLE(tabCountText), 0xFF000000, 0xFFC3C5C9},
    {KV_ROLE(fullModeTile), 0xFFE7F5FE, 0xFF1C2D3B},
    {KV_ROLE(practiceModeTile), 0xFFFCF4F3, 0xFF3D2426},
    {KV_ROLE(instructionBand), 0xFFFFF5E5, 0xFF2B2621},
    {KV_ROLE(activeRowFill), 0xFFFCF4F3, 0xFF3D2426},
    {KV_ROLE(fullModeActive), 0xFF0575C7, 0xFF0575C7},
    {KV_ROLE(skeletonBase), 0xFFE0E0E0, 0xFFE0E0E0},
    {KV_ROLE(skeletonShine), 0xFFF5F5F5, 0xFFF5F5F5},
    {KV_ROLE(emptyIconFill), 0xFFD6F5FF, 0xFFD6F5FF},
    {KV_ROLE(noticeFill), 0xFFFFF5E5, 0xFFFFF5E5},
    {KV_ROLE(noticeBorder), 0x5AF5C47A, 0x5AF5C47A},
    {KV_ROLE(infoFill), 0xFFE3F2FD, 0xFFE3F2FD},
    {KV_ROLE(scrim), 0xFF000000, 0xFF000000},
    {KV_ROLE(playerBand), 0xFF000000, 0xFF000000},
    {KV_ROLE(modalScrim), 0x8A000000, 0x8A000000},
    {KV_ROLE(shadowTint), 0xFF101828, 0xFF101828},
    {KV_ROLE(pressOverlay), 0x28808080, 0x28808080},
    {KV_ROLE(hairline), 0x14000000, 0x14000000},
    {KV_ROLE(buttonShadow), 0x1CB19ED7, 0x1CB19ED7},  // 11 % opaque
    {KV_ROLE(headerRule), 0xFFEEEEEE, 0xFF32323E},    // dark: a quiet line, as the dark cards' borders
    {KV_ROLE(codeFill), 0xFFEEEEEE, 0x66616161},      // dark: 40 % opaque
    {KV_ROLE(blockFill), 0xFFFAFAFA, 0x73000000},     // dark: 45 % opaque
    {KV_ROLE(answeredTile), 0xFF22222A, kWhite},
    {KV_ROLE(answeredLabel), 0xFFFAFAFA, 0xFF141419},
    {KV_ROLE(tableStripe), 0xFFF5F5F5, 0xFF141419},
    {KV_ROLE(tableBorder), 0xFF000000, 0xFFFAFAFA},

    // Outlines.
    {KV_ROLE(softBorder), 0xFFE0E0E0, 0xFFE0E0E0},
    {KV_ROLE(buttonBorder), 0xFFD0D5DD, 0xFFD0D5DD},
    {KV_ROLE(modalButtonBorder), 0xFFD0D5DD, 0xFF32323E},
    {KV_ROLE(cardBorder), 0xFFE9E9ED, 0xFF32323E},
    {KV_ROLE(rule), 0xFFE9E9ED, 0xFFE9E9ED},
    {KV_ROLE(codeCellBorder), 0xFFD9D9D9, 0xFF9A9AA6},
    {KV_ROLE(currentTileBorder), 0xFF22222A, 0xFFA09F9F},
    {KV_ROLE(neutralOutline), 0xFFA09F9F, 0xFFA09F9F},
    {KV_ROLE(lightRule), 0xFFEAECF0, 0xFFEAECF0},

    // States.
    {KV_ROLE(successText), 0xFF2A6F41, 0xFF389457},
    {KV_ROLE(successFill), 0xFF2A6F41, 0xFF2A6F41},
    {KV_ROLE(dangerFill), 0xFFC5352B, 0xFFC5352B},
    {KV_ROLE(errorText), 0xFFD32F2F, 0xFFD32F2F},
    {KV_ROLE(warningFill), 0x1AFF9800, 0x1AFF9800},    // 10 % opaque
    {KV_ROLE(warningBorder), 0x66FFAB40, 0x66FFAB40},  // 40 % opaque
    {KV_ROLE(alertRed), 0xFFF44336, 0xFFF44336},
    {KV_ROLE(snackError), 0xFFD50000, 0xFFD50000},       // a deeper pure red: white text reads at 5.5 : 1
    {KV_ROLE(snackInfo), 0xFF0277BD, 0xFF0277BD},        // a deeper light blue: white text reads at 4.8 : 1
    {KV_ROLE(snackBackground), 0xFF141419, 0xFF3A3A46},  // lifted off the dark page
    {KV_ROLE(stepDone), 0xFF0F973D, 0xFF0F973D},
    // Green, orange, blue, red and purple marks on the account tables: text reads at 4.5 : 1 and icons
    // at 3 : 1 on the white table and on the dark look's cards, where the deep light-look shades sink.
    {KV_ROLE(statusActive), 0xFF2E7D32, 0xFF66BB6A},
    {KV_ROLE(statusInactive), 0xFFBA5500, 0xFFEF6C00},
    {KV_ROLE(actionEdit), 0xFF1565C0, 0xFF42A5F5},
    {KV_ROLE(actionDelete), 0xFFC62828, 0xFFEF5350},
    {KV_ROLE(actionCredit), 0xFF6A1B9A, 0xFFBA68C8},
    {KV_ROLE(actionLogin), 0xFF2E7D32, 0xFF66BB6A},
    {KV_ROLE(actionSaved), 0xFFEF6C00, 0xFFEF6C00},
    {KV_ROLE(deepRed), 0xFFB71C1C, 0xFFB71C1C},

    // Fixed artwork colours.
    {KV_ROLE(glyphInk), 0xFF000000, 0xFF000000},
    {KV_ROLE(quickPlateGreen), 0xFF5E9505, 0xFF5E9505},
    {KV_ROLE(quickPlateViolet), 0xFFCC79FF, 0xFFCC79FF},
    {KV_ROLE(quickPlateOrange), 0xFFF4801A, 0xFFF4801A},
    {KV_ROLE(quickPlateTeal), 0xFF00ADBC, 0xFF00ADBC},
    {KV_ROLE(quickPlatePink), 0xFFFB8C8C, 0xFFFB8C8C},
    {KV_ROLE(quickMintStart), 0xFFE8F7E9, 0xFFE8F7E9},
    {KV_ROLE(quickMintEnd), 0xFFE0F0F5, 0xFFE0F0F5},
    {KV_ROLE(quickLimeStart), 0xFFF4F9EC, 0xFFF4F9EC},
    {KV_ROLE(quickLimeEnd), 0xFFEEF9EC, 0xFFEEF9EC},
    {KV_ROLE(quickSky), 0xFFECF5F9, 0xFFECF5F9},
    {KV_ROLE(quickSandStart), 0xFFF7F2ED, 0xFFF7F2ED},
    {KV_ROLE(quickSandEnd), 0xFFF9F9F1, 0xFFF9F9F1},
    {KV_ROLE(quickAquaStart), 0xFFEDF6F7, 0xFFEDF6F7},
    {KV_ROLE(quickAquaEnd), 0xFFECF3F9, 0xFFECF3F9},
    {KV_ROLE(quickRoseStart), 0xFFF7E8F1, 0xFFF7E8F1},
    {KV_ROLE(quickRoseEnd), 0xFFF9ECEC, 0xFFF9ECEC},
    // Material palette: shade 500 except blue accent (A200).
    {KV_ROLE(gradeA1), 0xFF4CAF50, 0xFF4CAF50},  // green
    {KV_ROLE(gradeB2), 0xFF8BC34A, 0xFF8BC34A},  // light green
    {KV_ROLE(gradeB3), 0xFF009688, 0xFF009688},  // teal
    {KV_ROLE(gradeC4), 0xFF2196F3, 0xFF2196F3},  // blue
    {KV_ROLE(gradeC5), 0xFF448AFF, 0xFF448AFF},  // blue accent
    {KV_ROLE(gradeC6), 0xFF3F51B5, 0xFF3F51B5},  // indigo
    {KV_ROLE(gradeD7), 0xFFFF9800, 0xFFFF9800},  // orange
    {KV_ROLE(gradeE8), 0xFFFF5722, 0xFFFF5722},  // deep orange
    {KV_ROLE(gradeF9), 0xFFF44336, 0xFFF44336},  // red
    {KV_ROLE(jambScoreLow), 0xFFFF4B3E, 0xFFFF4B3E},
    {KV_ROLE(jambScoreFair), 0xFFFF5722, 0xFFFF5722},
    {KV_ROLE(jambScoreGood), 0xFF58BD5C, 0xFF58BD5C},
    {KV_ROLE(jambScoreHigh), 0xFF34A938, 0xFF34A938},
    {KV_ROLE(pillSuccessFill), 0xFFEAF9FA, 0xFF273B3C},
    {KV_ROLE(pillSuccessLabel), 0xFF4F7D80, 0xFFA0BDBF},
    {KV_ROLE(pillSuccessValue), 0xFF007B83, 0xFFE1FDFF},
    {KV_ROLE(pillDangerFill), 0xFFF6E9DE, 0xFF2B2621},
    {KV_ROLE(pillDangerLabel), 0xFF9C7B5E, 0xFFC3A68E},
    {KV_ROLE(pillDangerValue), 0xFFBA5500, 0xFFFFCCA1},
    {KV_ROLE(examLabelJambText), 0xFF007769, 0xFF007769},
    {KV_ROLE(examLabelJambFill), 0xFFE5FAF8, 0xFFE5FAF8},
    {KV_ROLE(examLabelWaecText), 0xFF0037A2, 0xFF0037A2},
    {KV_ROLE(examLabelWaecFill), 0xFFE5F7FE, 0xFFE5F7FE},
    // The welcome slides' washes: pastel on the light page, deep tints of the same hues on the dark one.
    {KV_ROLE(welcomeSlide1Start), 0xFFFEE1E0, 0xFF2E1C1F},
    {KV_ROLE(welcomeSlide1End), 0xFFFEF1E1, 0xFF2A2420},
    {KV_ROLE(welcomeSlide2Start), 0xFFF7F2ED, 0xFF26231F},
    {KV_ROLE(welcomeSlide2End), 0xFFF9F9F1, 0xFF22221E},
    {KV_ROLE(welcomeSlide3Tint), 0xFFF9EAEF, 0xFF2C1F24},
    {KV_ROLE(welcomeSlide4Start), 0xFFF7E8F1, 0xFF2B1F27},
    {KV_ROLE(welcomeSlide4End), 0xFFF9ECEC, 0xFF2A2122},
    {KV_ROLE(welcomeDot), 0x36B70C01, 0x66D05D55},
    {KV_ROLE(photoBoxFill), 0xFFE9E9ED, 0xFFE9E9ED},
    {KV_ROLE(flagGreen), 0xFF008751, 0xFF008751},
    {KV_ROLE(chatSending), 0xFFF5B400, 0xFFF5C542},
    {KV_ROLE(chatRead), 0xFF1E9E4A, 0xFF38C16A},
    {KV_ROLE(chatPartnerBubble), 0xFFFDE8EA, 0xFFFDE8EA},
    {KV_ROLE(chatArea), 0xFFF4F4F6, 0xFF232327},
    {KV_ROLE(chatLink), 0xFF0B57D0, 0xFF0B57D0},
    {KV_ROLE(chatLinkOnOwn), 0xFFD6E6FF, 0xFFD6E6FF},
    {KV_ROLE(rankGoldStart), 0xFFFFF4CC, 0xFF4A3C12},
    {KV_ROLE(rankGoldEnd), 0xFFFFE08A, 0xFF352A0B},
    {KV_ROLE(rankGoldMedal), 0xFFD4A017, 0xFFE0B43A},
    {KV_ROLE(rankSilverStart), 0xFFF4F6F9, 0xFF3A3F47},
    {KV_ROLE(rankSilverEnd), 0xFFD9DEE5, 0xFF2A2E34},
    {KV_ROLE(rankSilverMedal), 0xFFA7B0BC, 0xFFB9C1CC},
    {KV_ROLE(rankBronzeStart), 0xFFFCE9DA, 0xFF4A2F1D},
    {KV_ROLE(rankBronzeEnd), 0xFFF2C6A2, 0xFF372215},
    {KV_ROLE(rankBronzeMedal), 0xFFA0581F, 0xFFB8692A},
    {KV_ROLE(rankCircle), 0xFFE6E8EC, 0xFFE6E8EC},
    {KV_ROLE(rankCircleText), 0xFF2B2F36, 0xFF2B2F36},
};
#undef KV_ROLE
#undef KV_SLOT

}  // namespace

std::span<const ThemeColourRow> AppTheme::colourTable() { return kColourTable; }

const ThemeData& AppTheme::colours(bool dark) {
  // Only the table's colours: no fonts or style sheet, so it serves before the application is up.
  static const auto fill = [](bool look) {
    ThemeData t;
    t.dark = look;
    for (const ThemeColourRow& row : kColourTable) row.slot(t) = rgb(look ? row.dark : row.light);
    return t;
  };
  static const ThemeData light = fill(false);
  static const ThemeData darkColours = fill(true);
  return dark ? darkColours : light;
}

ThemeData AppTheme::lightTheme(const QWidget* context) { return theme(false, context); }

ThemeData AppTheme::darkTheme(const QWidget* context) { return theme(true, context); }

ThemeData AppTheme::theme(bool dark, const QWidget* context) {
  ThemeData t;
  t.dark = dark;

  // The generated light scheme in both variants, with the app's own roles on top.
  t.colorScheme = schemeFromSeed(rgb(kSeed));
  t.colorScheme.dark = dark;
  for (const ThemeColourRow& row : kColourTable) row.slot(t) = rgb(dark ? row.dark : row.light);
  const ColorScheme& s = t.colorScheme;

  t.textColor = s.onSurface;
  t.pageBackground = s.surface;
  t.appBarBackground = s.surface;

  t.textTheme = textStyle(context);
  for (TextStyle TextTheme::*style : {&TextTheme::displayLarge, &TextTheme::displayMedium, &TextTheme::displaySmall,
                                      &TextTheme::bodyLarge, &TextTheme::bodyMedium, &TextTheme::bodySmall}) {
    (t.textTheme.*style).color = t.textColor;
  }

  InputDecorationTheme& in = t.inputDecoration;
  in.hintStyle = styled(contextFont(context), 14, 400, 0);
  in.hintStyle.color = t.hintColor;
  in.fillColor = t.cardColor;

  if (!dark) t.iconButton = IconButtonStyle{t.colorScheme.surface, t.colorScheme.primary, t.shadowColor};

  t.font = t.textTheme.bodyMedium.font;
  t.palette = buildPalette(t);
  t.styleSheet = buildStyleSheet(t);
  return t;
}

void AppTheme::registerFonts() {
  // Each call would add the files again under new ids; the whole program started by a test
  // process registers them after the test main did.
  static bool registered = false;
  if (std::exchange(registered, true)) return;
  QDirIterator files(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    // Handed over as bytes in place: given its path, the font database keeps one copy of the file
    // and each font engine reads another.
    if (QFontDatabase::addApplicationFontFromData(resourceBytes(path)) < 0)
      qWarning("AppTheme: cannot load font %s", qPrintable(path));
  }
}
