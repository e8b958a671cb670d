#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <optional>

class QWidget;

// Every colour role of the app's scheme, generated from one seed colour.
struct ColorScheme {
  bool dark = false;
  QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
  QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
  QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
  QColor error, onError, errorContainer, onErrorContainer;
  QColor background, onBackground, surface, onSurface, surfaceVariant, onSurfaceVariant;
  QColor outline, outlineVariant, shadow, scrim;
  QColor inverseSurface, onInverseSurface, inversePrimary, surfaceTint;
};

// A font with its colour: what a view sets on a label to draw one kind of text.
struct TextStyle {
  QFont font;
  QColor color;
  // In logical pixels as designed; the font keeps the nearest 1/64 px that Qt can hold.
  qreal letterSpacing = 0;
};

// The six text styles the app defines; other kinds of text use the application font.
struct TextTheme {
  TextStyle displayLarge, displayMedium, displaySmall;
  TextStyle bodyLarge, bodyMedium, bodySmall;
};

// The outline of an input field: rounded corners, one solid side width.
struct InputBorder {
  QColor color;
  int radius = 10;
  int width = 1;
  // "1px solid rgba(...)": the value of a style-sheet border.
  QString css() const;
};

// How text inputs look: filled, padded, outlined per state, with a muted hint.
struct InputDecorationTheme {
  TextStyle hintStyle;
  int paddingHorizontal = 16;
  int paddingVertical = 12;
  bool filled = true;
  QColor fillColor;
  InputBorder enabledBorder, focusedBorder, errorBorder, focusedErrorBorder;
};

// The look of icon buttons where the theme gives them one (light only).
struct IconButtonStyle {
  QColor background, foreground, outline;
  int outlineWidth = 1;
};

// One complete look of the app: colours, text styles, input look, and what Qt needs to apply
// it (palette, application font, one style sheet built from the same tokens).
struct ThemeData {
  bool dark = false;
  ColorScheme colorScheme;
  QColor textColor, pageBackground, appBarBackground, cardColor, dividerColor, shadowColor;
  QColor dialogBackground, hintColor;
  // The brand red for text and glyphs: the seed in the light look; in the dark look lighter forms
  // of its hue, where the seed sinks into the dark surfaces: one for the page, a lighter one still
  // for the lighter fill of cards.
  QColor brandText, brandTextOnCard;
  TextTheme textTheme;
  InputDecorationTheme inputDecoration;
  std::optional<IconButtonStyle> iconButton;

  QPalette palette;
  QFont font;
  QString styleSheet;

  // Shortcuts for the roles views read most.
  QColor primary() const { return colorScheme.primary; }
  QColor onPrimary() const { return colorScheme.onPrimary; }
  QColor error() const { return colorScheme.error; }
  QColor onError() const { return colorScheme.onError; }
  QColor surface() const { return colorScheme.surface; }
  QColor onSurface() const { return colorScheme.onSurface; }
  QColor tertiaryContainer() const { return colorScheme.tertiaryContainer; }
  QColor divider() const { return dividerColor; }
  QColor card() const { return cardColor; }
  QColor inputFill() const { return inputDecoration.fillColor; }
  QColor hint() const { return hintColor; }
  QColor brand() const { return brandText; }
  QColor brandOnCard() const { return brandTextOnCard; }
  QColor shadow() const { return shadowColor; }
  const TextStyle& displayLarge() const { return textTheme.displayLarge; }
  const TextStyle& displayMedium() const { return textTheme.displayMedium; }
  const TextStyle& displaySmall() const { return textTheme.displaySmall; }
  const TextStyle& bodyLarge() const { return textTheme.bodyLarge; }
  const TextStyle& bodyMedium() const { return textTheme.bodyMedium; }
  const TextStyle& bodySmall() const { return textTheme.bodySmall; }
};

// Builds the app's light and dark looks from its palette and text styles.
class AppTheme {
 public:
  static constexpr QRgb kSeed = 0xFFB70C01;
  static inline const QString kFontFamily = QStringLiteral("Inter");

  // The context supplies the base font the text styles start from; without one, the
  // application font.
  static ThemeData lightTheme(const QWidget* context = nullptr);
  static ThemeData darkTheme(const QWidget* context = nullptr);
  static ThemeData theme(bool dark, const QWidget* context = nullptr);

  // The six text styles over the context's font, not yet coloured.
  static TextTheme textStyle(const QWidget* context = nullptr);

  // Input outline in the given colour; the default is the light theme's enabled border.
  static InputBorder border(QColor color = QColor::fromRgba(0xFFA09F9F));
  // The dark theme's enabled input border.
  static InputBorder borderDark();

  // A light scheme generated from a seed: a small approximation of tonal palettes (see .cpp).
  static ColorScheme schemeFromSeed(QColor seed);

  // Registers the font files bundled under ":/fonts" (none when the system provides Inter).
  static void registerFonts();
};
