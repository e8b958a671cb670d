#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <optional>
#include <span>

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

// The named colours views paint with beyond the scheme, one value per look, all from the theme's
// one table (app_theme.cpp). A role whose two values are equal is a colour the views show
// unchanged in the dark look; a view reads the role and never branches on the look itself.
// Colours a view draws at a varying alpha (shadows, scrims) are given opaque; the view sets the alpha.
struct ThemeRoles {
  // Brand red, around the seed.
  QColor brandTint;        // pale brand fill behind badges, chips and a highlighted row
  QColor brandHalo;        // the pale ring around a brand-red picture, following the look
  QColor brandTintBorder;  // the outline of a brand-tinted notice box
  QColor brandWash;        // pale fill behind a brand-red tag
  QColor promptCard;       // the sign-in invitation card: pale rose, dark grey in the dark look
  QColor brandOutline;     // outline of the selected menu entry
  QColor brandPanel;       // the sign-in pages' side panel
  QColor brandSelection;   // translucent brand fill of a chosen list row
  QColor brandGlowStart;   // the selected menu entry's faint orange-to-red wash, its two ends
  QColor brandGlowEnd;
  QColor splashMiddle;  // the splash's brand gradient after the seed: its middle and deep end
  QColor splashDeep;
  QColor rampOrange;  // the orange-to-blue ramp of highlighted titles, its two ends
  QColor rampBlue;

  // Text and marks.
  QColor ink;              // the near-black of the light look, kept in both looks (text on light fills, dark buttons)
  QColor offWhite;         // the near-white of the dark look, kept in both looks
  QColor onColour;         // white text and marks on coloured or dark fills
  QColor titleInk;         // plain black or white headings
  QColor titleInkInverse;  // the other of the two: text on a titleInk fill
  QColor strongText;       // menu entries in their plain state
  QColor mathText;         // question and option text drawn by the math view
  QColor readingText;      // explanations' running text
  QColor mutedText;        // section titles, dates and other muted lines
  QColor subtitleText;     // page subtitles
  QColor secondaryText;    // list entries' second lines
  QColor noteText;         // the set-up pages' grey notes
  QColor menuText;         // menu entries' labels
  QColor menuIcon;         // menu entries' outline icons
  QColor quickIconInk;     // the strokes of the quick-access cards' icons
  QColor captionText;      // small grey captions
  QColor softText;         // a modal's subtitle
  QColor disabledText;     // a disabled action's label
  QColor stepText;         // a step's label beside the sign-in progress
  QColor stepRing;         // the ring of a sign-in step not yet done
  QColor neutralGrey;      // unticked boxes, grey marks and table heads
  QColor neutralMid;       // a field's leading glyph
  QColor slotText;         // an empty slot's label
  QColor strongGreyText;   // a confirmation's message
  QColor emphasisText;     // brand red that turns white in the dark look: a sheet's quiet action, a quote
  QColor sectionChevron;   // the chevron of a sidebar section's title row

  // Fills.
  QColor raisedFill;    // a tab or list action raised from the page
  QColor paleFill;      // a white fill kept white in both looks (secondary buttons, placeholders)
  QColor iconWell;      // the round well behind a list icon
  QColor quietFill;     // an explanation's box
  QColor chipFill;      // a count or label chip that follows the look
  QColor greyChip;      // a grey label chip kept light in both looks
  QColor subtleFill;    // a corrected question's box
  QColor displayFill;   // the calculator's display
  QColor pillFill;      // a subject pill that is not chosen
  QColor tabTrack;      // the rounded track of a pill tab bar
  QColor tabCountFill;  // a tab's count badge: its fill and its number
  QColor tabCountText;
  QColor fullModeTile;  // the full-test mode tile: pale, and chosen
  QColor fullModeActive;
  QColor practiceModeTile;  // the practice mode tile while not chosen
  QColor instructionBand;   // the band heading the instructions and the result, under its warm pattern
  QColor activeRowFill;     // a menu row under the pointer or chosen: pale brand, a deep brand in the dark
  QColor skeletonBase;      // the loading skeleton's shimmer: base and highlight
  QColor skeletonShine;
  QColor emptyIconFill;  // the round fill behind the empty-list picture
  QColor noticeFill;     // an instruction notice: fill and its translucent outline
  QColor noticeBorder;
  QColor infoFill;      // a light-blue badge
  QColor scrim;         // what darkens the page behind an overlay or a photo
  QColor playerBand;    // the black band behind a video's play button, in both looks
  QColor modalScrim;    // the translucent black behind a modal
  QColor shadowTint;    // the cool grey of soft shadows and pressed tabs
  QColor pressOverlay;  // the translucent grey of a pressed list action
  QColor hairline;      // a faint translucent outline
  QColor buttonShadow;  // the faint lavender halo under a raised button
  QColor headerRule;    // the rule under the main page's header
  QColor codeFill;      // the fill behind highlighted words in a reading passage
  QColor blockFill;     // a reading passage's quoted block
  QColor answeredTile;  // a question-grid tile once answered: its fill and label, the look's opposite
  QColor answeredLabel;
  QColor tableStripe;  // tables in questions: their fill and their outer outline
  QColor tableBorder;

  // Outlines.
  QColor softBorder;         // light grey outline of secondary buttons and quoted blocks
  QColor buttonBorder;       // the grey outline of white buttons, in both looks
  QColor modalButtonBorder;  // the outline of a modal's secondary button, following the look
  QColor cardBorder;         // the outline of the outlined card decoration
  QColor rule;               // light rules and badge outlines kept in both looks
  QColor codeCellBorder;     // an empty code cell's outline
  QColor currentTileBorder;  // the outline of the question-grid tile in view
  QColor neutralOutline;     // a grey ring or outline kept in both looks
  QColor lightRule;          // a light divider line kept in both looks

  // States.
  QColor successText;  // a running countdown and other good-news text
  QColor successFill;  // the fill of a correct option
  QColor dangerFill;   // the fill of a missed option; a caution's text
  QColor errorText;    // an error line in a modal
  QColor warningFill;  // a notice box: translucent orange fill and outline
  QColor warningBorder;
  QColor alertRed;    // links in rich text, errors in reading passages
  QColor snackError;  // snack bars: error, information and the plain background (lighter in the dark look)
  QColor snackInfo;
  QColor snackBackground;
  QColor stepDone;      // a completed sign-in step
  QColor statusActive;  // account lists: active, inactive and their row actions
  QColor statusInactive;
  QColor actionEdit;
  QColor actionDelete;
  QColor actionCredit;  // purple: a row's history action
  QColor actionLogin;
  QColor actionSaved;
  QColor deepRed;  // dark red kept in both looks: the blocked-users badge, its spinner and "Unblock"

  // Fixed artwork colours, the same in both looks.
  QColor glyphInk;         // single-colour menu and social icons before a view tints them
  QColor quickPlateGreen;  // the home page's quick cards: the icon plates
  QColor quickPlateViolet;
  QColor quickPlateOrange;
  QColor quickPlateTeal;
  QColor quickPlatePink;
  QColor quickMintStart;  // the quick cards' light gradients, start and end
  QColor quickMintEnd;
  QColor quickLimeStart;
  QColor quickLimeEnd;
  QColor quickSky;
  QColor quickSandStart;
  QColor quickSandEnd;
  QColor quickAquaStart;
  QColor quickAquaEnd;
  QColor quickRoseStart;
  QColor quickRoseEnd;
  QColor gradeA1;  // the colours of the exam grades, best to failed
  QColor gradeB2;
  QColor gradeB3;
  QColor gradeC4;
  QColor gradeC5;
  QColor gradeC6;
  QColor gradeD7;
  QColor gradeE8;
  QColor gradeF9;
  QColor jambScoreLow;  // a JAMB score's band: below 160, below 200, below 300, and above
  QColor jambScoreFair;
  QColor jambScoreGood;
  QColor jambScoreHigh;
  QColor pillSuccessFill;   // the status pills of the past-question pages: "success" and "danger" kinds,
  QColor pillSuccessLabel;  // each with its fill, label and value colours
  QColor pillSuccessValue;
  QColor pillDangerFill;
  QColor pillDangerLabel;
  QColor pillDangerValue;
  QColor examLabelJambText;  // a novel card's small labels: an exam's text on its fill, JAMB and WAEC
  QColor examLabelJambFill;
  QColor examLabelWaecText;
  QColor examLabelWaecFill;
  QColor welcomeSlide1Start;  // the welcome slides' backgrounds: each slide's gradient ends
  QColor welcomeSlide1End;
  QColor welcomeSlide2Start;
  QColor welcomeSlide2End;
  QColor welcomeSlide3Tint;
  QColor welcomeSlide4Start;
  QColor welcomeSlide4End;
  QColor welcomeDot;         // a welcome slide's dot that is not the current one: brand red at about 21 %
  QColor photoBoxFill;       // the light grey of an empty profile-picture box
  QColor flagGreen;          // the green of the painted Nigerian flag
  QColor chatSending;        // a private message still being sent: the yellow clock
  QColor chatRead;           // a read message's green check
  QColor chatPartnerBubble;  // the pale pink bubble of the partner's messages
  QColor chatArea;           // the grey behind a conversation's bubbles
  QColor chatLink;           // a link in the partner's bubble: blue
  QColor chatLinkOnOwn;      // a link in one's own red bubble: a light blue that stays readable on red
  QColor rankGoldStart;      // the leaderboard's first three places: gradient ends and medal of each
  QColor rankGoldEnd;
  QColor rankGoldMedal;
  QColor rankSilverStart;
  QColor rankSilverEnd;
  QColor rankSilverMedal;
  QColor rankBronzeStart;
  QColor rankBronzeEnd;
  QColor rankBronzeMedal;
  QColor rankCircle;  // the grey circle of a later place, and its number
  QColor rankCircleText;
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
  ThemeRoles roles;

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
  QColor dialog() const { return dialogBackground; }
  QColor inputBorder() const { return inputDecoration.enabledBorder.color; }
  const TextStyle& displayLarge() const { return textTheme.displayLarge; }
  const TextStyle& displayMedium() const { return textTheme.displayMedium; }
  const TextStyle& displaySmall() const { return textTheme.displaySmall; }
  const TextStyle& bodyLarge() const { return textTheme.bodyLarge; }
  const TextStyle& bodyMedium() const { return textTheme.bodyMedium; }
  const TextStyle& bodySmall() const { return textTheme.bodySmall; }
};

// One row of the theme's table: a colour slot of the theme and its light and dark values.
struct ThemeColourRow {
  const char* name;
  QColor& (*slot)(ThemeData&);
  QRgb light;
  QRgb dark;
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

  // The theme's one table of colours: every colour role with its light and dark value.
  static std::span<const ThemeColourRow> colourTable();
  // One look's colours read straight from the table, for code that holds no widget or theme (static
  // tables of artwork colours): only the table's slots are set, no fonts, palette or style sheet.
  static const ThemeData& colours(bool dark);
  // The named roles of one look, the same way.
  static const ThemeRoles& roles(bool dark) { return colours(dark).roles; }

  // Registers the font files bundled under ":/fonts" (none when the system provides Inter).
  static void registerFonts();
};
