/*
 * Checks the page furniture widgets by reading back the values they compute, such as opacities,
 * colours, sizes and shown text, instead of comparing pixels. Each test builds its own widgets, so
 * no state passes from one test to the next. Colours are read after an AppTheme palette is set on
 * the widget itself, and values that hang on size or visibility after a resize or a show, so those
 * steps must stay ahead of the checks.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/common/widgets/furniture/classified_ad_card.h"
#include "core/common/widgets/furniture/empty_box.h"
#include "core/common/widgets/furniture/gradient_text.h"
#include "core/common/widgets/furniture/list_action.h"
#include "core/common/widgets/furniture/loading_skeleton.h"
#include "core/common/widgets/furniture/page_header.h"
#include "core/common/widgets/furniture/simple_flexible.h"
#include "core/common/widgets/furniture/text_tab.h"
#include "core/theme/app_theme.h"

TEST(PageFurniture, SimpleFlexibleFadesOnlyOverTheLastFiftySixPixels) {
  struct Row {
    qreal current, minimum, maximum, collapsed;
  };
  // All rows fit 1 - (current - minimum) / range, clamped to 0..1, where range is the smaller of
  // 56 and maximum - minimum. For 84 in 56..256 that is 1 - 28 / 56 = 0.5; for 30 in 0..40 the
  // range is 40, giving 1 - 30 / 40 = 0.25.
  const Row rows[] = {
      {256, 56, 256, 0},   // fully expanded
      {56, 56, 256, 1},    // fully collapsed
      {112, 56, 256, 0},   // 56 above the minimum: the fade has not begun
      {84, 56, 256, 0.5},  // half way through the last 56
      {300, 56, 256, 0},   // over-stretched clamps to expanded
      {10, 56, 256, 1},    // under the minimum clamps to collapsed
      {28, 0, 56, 0.5},    // a range of exactly 56 fades over the whole collapse
      {30, 0, 40, 0.25},   // a smaller range does too
  };
  for (const Row& row : rows) {
    EXPECT_NEAR(SimpleFlexible::collapsedOpacity(row.current, row.minimum, row.maximum), row.collapsed, 1e-9)
        << row.current << " in " << row.minimum << ".." << row.maximum;
  }
  // The same 84 in 56..256 as in the table, now through an instance: half way through the fade
  // both sets of content show at half strength.
  SimpleFlexible bar(QStringLiteral("Leaderboard"));
  bar.setExtents(84, 56, 256);
  EXPECT_NEAR(bar.collapsedOpacity(), 0.5, 1e-9);
  EXPECT_NEAR(bar.expandedOpacity(), 0.5, 1e-9);
  // With a widget as second argument, the expanded content must be gone entirely at the minimum,
  // hence the exact 0 without a tolerance.
  SimpleFlexible pictured(QStringLiteral("Leaderboard"), new QWidget);
  pictured.setExtents(56, 56, 256);
  EXPECT_EQ(pictured.expandedOpacity(), 0);
}

TEST(PageFurniture, ListActionCallsOnTapFromAnywhereInsideOnly) {
  int taps = 0;
  // The counter is captured by reference, so it adds up over the whole test and the last check
  // expects the same 3 as the first.
  ListAction row(QStringLiteral("Change password"), QStringLiteral("Update your password"), [&] { ++taps; });
  row.resize(320, 64);
  row.show();
  // Near the top left corner, the centre, and near the bottom right corner of the 320 by 64 row.
  for (const QPoint at : {QPoint(5, 5), QPoint(160, 32), QPoint(300, 50)})
    QTest::mouseClick(&row, Qt::LeftButton, {}, at);
  EXPECT_EQ(taps, 3);
  // A press that leaves the row before release is no tap.
  QTest::mousePress(&row, Qt::LeftButton, {}, QPoint(10, 10));
  // x = 400 lies beyond the row's width of 320, so the press at x = 10 ends without a call.
  QTest::mouseRelease(&row, Qt::LeftButton, {}, QPoint(400, 10));
  EXPECT_EQ(taps, 3);
}

TEST(PageFurniture, ColoursFollowTheLook) {
  // An empty callback is enough, since these rows are never tapped.
  ListAction light(QStringLiteral("t"), QStringLiteral("s"), {});
  light.setPalette(AppTheme::lightTheme().palette);
  ListAction dark(QStringLiteral("t"), QStringLiteral("s"), {});
  dark.setPalette(AppTheme::darkTheme().palette);
  EXPECT_EQ(light.fill(), QColor(Qt::white));
  // QColor::fromRgba reads 0xAARRGGBB and keeps the alpha, so the leading FF makes full opacity
  // part of the comparison.
  EXPECT_EQ(light.border(), QColor::fromRgba(0xFFE9E9ED));
  EXPECT_EQ(light.subtitleColour(), QColor::fromRgba(0xFF48485B));
  EXPECT_EQ(dark.fill(), QColor::fromRgba(0xFF32323E));
  EXPECT_EQ(dark.border(), QColor::fromRgba(0xFF3D3D4C));
  // Compared with the theme's own hint colour, not a literal, so this expectation moves along when
  // the dark theme changes.
  EXPECT_EQ(dark.subtitleColour(), AppTheme::darkTheme().hint());

  TextTab lightTab(new QLabel(QStringLiteral("All")));
  lightTab.setPalette(AppTheme::lightTheme().palette);
  TextTab darkTab(new QLabel(QStringLiteral("All")));
  darkTab.setPalette(AppTheme::darkTheme().palette);
  EXPECT_EQ(lightTab.fill(), QColor(Qt::white));
  EXPECT_EQ(darkTab.fill(), QColor::fromRgba(0xFF32323E));
}

TEST(PageFurniture, EmptyBoxShowsTheMessageOnlyWhenGiven) {
  EmptyBox bare(QStringLiteral("No results"));
  EXPECT_EQ(bare.messageLabel(), nullptr);
  EXPECT_EQ(bare.findChildren<QLabel*>().size(), 2);  // the picture and the title
  EmptyBox full(QStringLiteral("No results"), QStringLiteral("Try another search"));
  // A fatal check, because the next line dereferences the label.
  ASSERT_NE(full.messageLabel(), nullptr);
  EXPECT_EQ(full.messageLabel()->text(), QStringLiteral("Try another search"));
  EXPECT_EQ(full.title(), QStringLiteral("No results"));
}

TEST(PageFurniture, GradientTextSpansTheFixedBoxWhateverTheText) {
  QLinearGradient ramp(0, 0, 1, 1);
  ramp.setColorAt(0, Qt::red);
  ramp.setColorAt(1, Qt::blue);
  TextStyle style;
  GradientText shortText(QStringLiteral("Hi"), style, ramp);
  GradientText longText(QStringLiteral("A much longer line of text than the box is wide"), style, ramp);
  for (const GradientText* text : {&shortText, &longText}) {
    EXPECT_EQ(text->shader().start(), QPointF(0, 0));
    // The ramp's end (1, 1) is scaled to (1 * 200, 1 * 70), while its start stays at the origin. A
    // shader fitted to the text would give the two strings different ends.
    EXPECT_EQ(text->shader().finalStop(), QPointF(200, 70));
    EXPECT_EQ(text->shader().stops(), ramp.stops());
  }
}

TEST(PageFurniture, ClassifiedAdCardFormatsThePriceAndCutsTheTitleAtTwoLines) {
  ClassifiedAdCard card(QStringLiteral("Used physics textbook"), 1500, QStringLiteral("Lagos"),
                        QStringLiteral("2 days ago"));
  // The price counts whole naira: 1500 gains a thousands comma and two zero decimals, and does not
  // read as 15.00.
  EXPECT_EQ(card.priceText(), QStringLiteral("₦1,500.00"));
  card.resize(260, 160);
  card.show();
  EXPECT_EQ(card.shownTitle(), QStringLiteral("Used physics textbook"));

  // 60 times 5 characters less the trailing space makes 299, far more than two lines of a 200
  // pixel card can hold.
  const QString longTitle = QStringLiteral("word ").repeated(60).trimmed();
  ClassifiedAdCard crowded(longTitle, 0, QStringLiteral("Abuja"), QStringLiteral("today"));
  crowded.resize(200, 160);
  crowded.show();
  EXPECT_TRUE(crowded.shownTitle().endsWith(QChar(0x2026))) << crowded.shownTitle().toStdString();
  // The ellipsis has to replace text: the full title with an ellipsis added would be 300
  // characters and fail here.
  EXPECT_LT(crowded.shownTitle().size(), longTitle.size());
}

TEST(PageFurniture, PageHeaderBadgeTakesItsSizeAndBorderFromTheCaller) {
  const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'><rect width='4' height='4'/></svg>";
  PageHeader plain(QStringLiteral("Settings"), QStringLiteral("Manage your account"), svg, false, Qt::yellow);
  EXPECT_EQ(plain.badge()->size(), QSize(52, 52));
  EXPECT_EQ(plain.title(), QStringLiteral("Settings"));
  // The trailing sizes are height, then width, so 60, 40 gives a badge 40 wide and 60 high. The
  // square default would not reveal a swap.
  PageHeader custom(QStringLiteral("t"), QStringLiteral("s"), svg, false, Qt::yellow, 60, 40);
  EXPECT_EQ(custom.badge()->size(), QSize(40, 60));
  // The border comes with a shadow, which needs room around the circle.
  PageHeader bordered(QStringLiteral("t"), QStringLiteral("s"), svg, true, Qt::yellow);
  EXPECT_GT(bordered.badge()->width(), 52);
}

TEST(PageFurniture, SkeletonShapesAndCards) {
  LoadingSkeletonListCard list;
  LoadingSkeletonProfileBox profile;
  LoadingSkeletonVideoBox video;
  LoadingSkeletonListActionCard action;
  for (LoadingSkeleton* s : std::initializer_list<LoadingSkeleton*>{&list, &profile, &video, &action}) {
    s->setPalette(AppTheme::darkTheme().palette);
    // Only the width is forced; passing the current height back keeps the one each skeleton chose,
    // which the height checks below rely on.
    s->resize(320, s->height());
  }
  EXPECT_EQ(profile.height(), 300);
  EXPECT_EQ(video.height(), 80);
  EXPECT_EQ(list.lead().size(), QSizeF(48, 48));
  EXPECT_EQ(video.lead().size(), QSizeF(80, 60));
  EXPECT_TRUE(action.lead().isEmpty());
  // The number of bars is asserted before indexing, so a missing bar ends the test instead of
  // reading past the list.
  ASSERT_EQ(action.bars().size(), 1);
  EXPECT_EQ(action.bars()[0].size(), QSizeF(200, 16));
  ASSERT_EQ(list.bars().size(), 2);
  EXPECT_EQ(list.bars()[0].height(), 16);
  // The bar ends at 304, leaving 16 pixels to the row's right edge.
  EXPECT_EQ(list.bars()[0].right(), 320 - 16);  // full width of the row
  EXPECT_EQ(list.bars()[1].size(), QSizeF(100, 14));
  // Alpha 0 means the list skeleton has no visible card colour behind its shapes.
  EXPECT_EQ(list.cardColour().alpha(), 0);
  EXPECT_EQ(action.cardColour(), QColor(Qt::white));  // white even in the dark look
  EXPECT_EQ(video.cardColour(), QColor::fromRgba(0xFF22222A));
  // The band sweeps only while the skeleton is on screen.
  EXPECT_FALSE(video.isSweeping());
  video.show();
  EXPECT_TRUE(video.isSweeping());
  video.hide();
  EXPECT_FALSE(video.isSweeping());
}
