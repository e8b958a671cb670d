// The shared text styles follow the look in force; the card look and the icon tint.
#include "core/utils/text_styles.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "core/theme/app_theme.h"

namespace text_styles_test {

// The expected sizes and spacings are read from the same view's theme styles, so a change to the
// theme needs no edit here. The weights are written out: textSm gives 500, the bold helpers 600
// unless the caller passes another, as with 700 and 800.
TEST(TextStylesTest, WeightsOverTheThemesStyles) {
  QWidget view;
  const TextTheme base = AppTheme::textStyle(&view);
  // The style compared with is held by reference into base, so base has to outlive the rows.
  struct Row {
    TextStyle style;
    const TextStyle& from;
    int weight;
  };
  const std::vector<Row> rows{{textSm(&view), base.bodySmall, 500},
                              {textBoldSm(&view), base.bodySmall, 600},
                              {textBoldSm(&view, 700), base.bodySmall, 700},
                              {textBoldMd(&view), base.bodyMedium, 600},
                              {textBoldLg(&view), base.bodyLarge, 600},
                              {textDisplaySm(&view), base.displaySmall, 600},
                              {textDisplayMd(&view, 800), base.displayMedium, 800},
                              {textDisplayLg(&view), base.displayLarge, 600}};
  for (const Row& row : rows) {
    EXPECT_EQ(row.style.font.weight(), row.weight);
    // Both fonts must be sized in pixels for this to compare anything: a font sized in points
    // reports -1, and two of those would match.
    EXPECT_EQ(row.style.font.pixelSize(), row.from.font.pixelSize());
    EXPECT_EQ(row.style.letterSpacing, row.from.letterSpacing);
  }
}

TEST(TextStylesTest, ColourAndBrightnessFromTheViewsLook) {
  QWidget view;
  // The palette is set on the view itself, and the same view later turns light, so a look
  // remembered from the first call would fail the second half.
  view.setPalette(AppTheme::darkTheme().palette);
  EXPECT_EQ(brightnessOf(&view), Brightness::dark);
  EXPECT_EQ(textSm(&view).color, AppTheme::darkTheme().textColor);
  view.setPalette(AppTheme::lightTheme().palette);
  EXPECT_EQ(brightnessOf(&view), Brightness::light);
  EXPECT_EQ(textBoldLg(&view).color, AppTheme::lightTheme().textColor);
}

TEST(TextStylesTest, RoundBorder) {
  // The colours are 0xAARRGGBB, so the leading FF is full opacity. The inner parentheses keep the
  // commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(roundBorder(Brightness::dark),
            (BoxDecoration{QColor::fromRgba(0xFF22222A), QColor::fromRgba(0xFF32323E), 1, 12}));
  EXPECT_EQ(roundBorder(Brightness::light),
            (BoxDecoration{QColor::fromRgba(0xFFFFFFFF), QColor::fromRgba(0xFFE9E9ED), 1, 12}));
  // The sheet spells the same box in decimal: 0xE9 is 233 and 0xED is 237.
  EXPECT_EQ(roundBorder(Brightness::light).styleSheet(),
            "background-color: rgba(255, 255, 255, 255); border: 1px solid rgba(233, 233, 237, 255); "
            "border-radius: 12px;");
}

TEST(TextStylesTest, SvgColorPaintsTheIconOnly) {
  const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
                            <rect x="0" y="0" width="5" height="10" fill="#000000"/></svg>)";
  const QImage tinted = renderSvg(svg, QSize(10, 10), svgColor(QColor(255, 0, 0))).toImage();
  // The rectangle covers x from 0 up to 5, so pixel 2 lies on the icon and pixel 8 beside it. The
  // tint must replace the black fill yet leave the empty half transparent.
  EXPECT_EQ(tinted.pixelColor(2, 5), QColor(255, 0, 0));
  EXPECT_EQ(tinted.pixelColor(8, 5).alpha(), 0);
  const QImage plain = renderSvg(svg, QSize(10, 10)).toImage();
  EXPECT_EQ(plain.pixelColor(2, 5), QColor(0, 0, 0));
  EXPECT_TRUE(renderSvg("not svg", QSize(10, 10)).isNull());
}

// The theme's fonts are sized in pixels and report a point size of -1: enlarging by points must
// not shrink them to nothing, as adding to -1 did.
TEST(TextStylesTest, EnlargedFontGrowsPixelAndPointSizedFonts) {
  QFont pixels;
  pixels.setPixelSize(14);
  // The growth is given in points and becomes pixels at 96 to the inch: 6 points are 8 pixels, 14
  // + 8 = 22, and 3 points are 4, giving 18.
  EXPECT_EQ(enlargedFont(pixels, 6).pixelSize(), 22);
  EXPECT_EQ(enlargedFont(pixels, 3).pixelSize(), 18);
  QFont points;
  points.setPointSizeF(10);
  // A font sized in points takes the growth as it is: 10 + 3 = 13.
  EXPECT_DOUBLE_EQ(enlargedFont(points, 3).pointSizeF(), 13);
}

}  // namespace text_styles_test
