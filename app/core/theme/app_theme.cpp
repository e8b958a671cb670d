#include "core/theme/app_theme.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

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
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()), channel(from.alpha(), to.alpha()));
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
  const double y = 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
                   0.0722 * linear(color.blueF());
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
    p.setColor(group, QPalette::Link, t.colorScheme.primary);
    p.setColor(group, QPalette::LinkVisited, t.colorScheme.primary.darker(120));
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
               .arg(css(t.appBarBackground), css(t.dialogBackground), css(t.textColor),
                    css(t.cardColor), css(t.dividerColor));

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
                    css(withAlpha(t.textColor, 0.38)), css(t.dialogBackground), css(t.textColor),
                    css(t.dividerColor), css(withAlpha(s.primary, 0.12)));

  sheet += QStringLiteral(
               "QPushButton { background-color: %1; color: %2; border: none; border-radius: 10px;"
               " padding: 12px 16px; }\n"
               "QPushButton:hover { background-color: %3; }\n"
               "QPushButton:pressed { background-color: %4; }\n"
               "QPushButton:disabled { background-color: %5; color: %6; }\n"
               "QPushButton:flat { background-color: transparent; color: %1; }\n")
               .arg(css(s.primary), css(s.onPrimary), css(s.primary.lighter(112)),
                    css(s.primary.darker(115)), css(withAlpha(t.textColor, 0.12)),
                    css(withAlpha(t.textColor, 0.38)));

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
               .arg(css(t.dialogBackground), css(t.textColor), css(t.dividerColor),
                    css(withAlpha(s.primary, 0.12)), css(withAlpha(t.textColor, 0.38)));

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
               .arg(css(withAlpha(t.textColor, 0.24)), css(withAlpha(t.textColor, 0.4)),
                    css(t.dividerColor), css(t.textColor), css(s.primary));
  return sheet;
}

}  // namespace

QString InputBorder::css() const {
  return QStringLiteral("%1px solid %2").arg(width).arg(::css(color));
}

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

ThemeData AppTheme::lightTheme(const QWidget* context) { return theme(false, context); }

ThemeData AppTheme::darkTheme(const QWidget* context) { return theme(true, context); }

ThemeData AppTheme::theme(bool dark, const QWidget* context) {
  ThemeData t;
  t.dark = dark;

  // The generated light scheme in both variants, with the app's own roles on top.
  t.colorScheme = schemeFromSeed(rgb(kSeed));
  ColorScheme& s = t.colorScheme;
  s.dark = dark;
  s.primary = rgb(kSeed);
  s.onPrimary = rgb(kWhite);
  s.error = rgb(dark ? 0xFFE8AEAA : 0xFFCB1A14);
  s.onError = rgb(dark ? 0xFFE8AEAA : kWhite);
  s.surface = rgb(dark ? 0xFF141419 : kWhite);
  s.onSurface = rgb(dark ? 0xFFFAFAFA : 0xFF141419);
  s.tertiaryContainer = rgb(dark ? 0xFF32323E : kWhite);

  t.textColor = s.onSurface;
  t.pageBackground = s.surface;
  t.appBarBackground = s.surface;
  t.cardColor = rgb(dark ? 0xFF22222A : kWhite);
  t.dividerColor = rgb(dark ? 0xFF3D3D4C : 0xFFE9E9ED);
  t.shadowColor = rgb(0xFFD0D5DD);
  t.dialogBackground = rgb(dark ? 0xFF32323E : kWhite);
  t.hintColor = rgb(0xFFA1A1B2);
  t.brandText = rgb(dark ? 0xFFD05D55 : kSeed);
  t.brandTextOnCard = rgb(dark ? 0xFFD56E67 : kSeed);

  t.textTheme = textStyle(context);
  for (TextStyle TextTheme::*style : {&TextTheme::displayLarge, &TextTheme::displayMedium, &TextTheme::displaySmall,
                                      &TextTheme::bodyLarge, &TextTheme::bodyMedium, &TextTheme::bodySmall}) {
    (t.textTheme.*style).color = t.textColor;
  }

  InputDecorationTheme& in = t.inputDecoration;
  in.hintStyle = styled(contextFont(context), 14, 400, 0);
  in.hintStyle.color = t.hintColor;
  in.fillColor = t.cardColor;
  in.enabledBorder = dark ? borderDark() : border();
  in.focusedBorder = border(rgb(kSeed));
  in.errorBorder = border(rgb(0xFFCB1A14));
  in.focusedErrorBorder = border(rgb(kSeed));

  if (!dark) t.iconButton = IconButtonStyle{rgb(kWhite), rgb(kSeed), rgb(0xFFD0D5DD)};

  t.font = t.textTheme.bodyMedium.font;
  t.palette = buildPalette(t);
  t.styleSheet = buildStyleSheet(t);
  return t;
}

void AppTheme::registerFonts() {
  QDirIterator files(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                     QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    if (QFontDatabase::addApplicationFont(path) < 0) qWarning("AppTheme: cannot load font %s", qPrintable(path));
  }
}
