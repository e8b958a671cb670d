/*
 * Drives the shared furniture widgets and their colour helpers through public calls, and compares
 * what they report or paint with fixed expectations. Several tests walk a table of rows and stream
 * a value of the row into the check, so that a failure names its row. The look under test comes in
 * through a palette set on the widget or its parent, which has to happen before the colours are
 * read. Widgets live on the test's stack or belong to a parent or layout there, so they go away
 * with the test.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/html_text.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/overlay_widget.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/rounded_button.h"
#include "core/theme/app_theme.h"
#include "support/look_verdict.h"
#include "support/temp_dir.h"

TEST(Furniture, HtmlTextOpensOnlyHttpsLinksOnTheServiceHost) {
  // mayOpen takes only the link, so the host it compares with has to be in place before the first
  // row.
  ServiceAddress::Override service(QStringLiteral("https://service.example"));
  struct Row {
    const char* link;
    bool allowed;
  };
  const Row rows[] = {
      {"https://service.example/page", true},
      {"https://SERVICE.example/page?x=1", true},
      {"http://service.example/page", false},
      {"https://service.example.other.example/page", false},
      {"https://other.example/https://service.example", false},
      {"https://evil.example@service.example.evil.example/", false},
      {"javascript:alert(1)", false},
      {"/relative/page", false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(HtmlText::mayOpen(QUrl(QString::fromLatin1(row.link))), row.allowed) << row.link;
}

TEST(Furniture, HtmlTextReadsNoLocalFiles) {
  TestDir dir;
  // The unusual 30 by 90 size marks this picture: a missing image has size 0 by 0, and a
  // placeholder is unlikely to match it.
  QImage picture(30, 90, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  // The file must really exist, or the checks below would pass merely because there was nothing to
  // read.
  ASSERT_TRUE(picture.save(dir.filePath("local.png")));
  const QString file = QUrl::fromLocalFile(dir.filePath("local.png")).toString();
  HtmlText view(QStringLiteral("<p>Hi</p><img src=\"%1\"><img src=\"%2\">").arg(file, dir.filePath("local.png")));
  // Both spellings of the file are tried, as a file URL and as a bare path. Asking the document
  // for a resource it does not hold makes it try to load it, so this exercises the loading rule
  // even if layout has not.
  for (const QString& source : {file, dir.filePath("local.png")})
    EXPECT_NE(view.document()->resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>().size(),
              picture.size())
        << qPrintable(source);
}

TEST(Furniture, HtmlDataWithoutTextShowsDashes) {
  HtmlData empty;
  EXPECT_EQ(empty.toPlainText(), QStringLiteral("--"));
}

// A switch of the look restyles the button from the theme's roles: fill, label and outline.
TEST(Furniture, KitButtonTakesItsKindsColoursFromTheLook) {
  // Full ARGB values, since they are compared with rgba(), alpha included.
  struct Look {
    QRgb fill, text, border;
  };
  struct Row {
    KitButton::Kind kind;
    Look light, dark;
  };
  // Only secondarySurface differs between the looks: its fill goes from 0xFFFFFFFF to 0xFF141419
  // and its text from 0xFFB70C01 to 0xFFD05D55, while its border stays the same.
  const Row rows[] = {
      {KitButton::Kind::primary, {0xFFB70C01, 0xFFFFFFFF, 0xFFB70C01}, {0xFFB70C01, 0xFFFFFFFF, 0xFFB70C01}},
      {KitButton::Kind::secondary, {0xFFFFFFFF, 0xFFB70C01, 0xFFD0D5DD}, {0xFFFFFFFF, 0xFFB70C01, 0xFFD0D5DD}},
      {KitButton::Kind::secondarySurface, {0xFFFFFFFF, 0xFFB70C01, 0xFFD0D5DD}, {0xFF141419, 0xFFD05D55, 0xFFD0D5DD}},
  };
  for (const Row& row : rows) {
    QWidget host;
    // The palette goes on the host alone; the button gets it, and the later change, by inheriting
    // from its parent.
    host.setPalette(AppTheme::lightTheme().palette);
    auto* button = new KitButton(QStringLiteral("Try Again"), row.kind, 48, &host);
    (new QVBoxLayout(&host))->addWidget(button);
    host.resize(240, 80);
    host.show();
    for (const Look& look : {row.light, row.dark}) {
      EXPECT_EQ(button->color().rgba(), look.fill) << int(row.kind);
      EXPECT_EQ(button->textColor().rgba(), look.text) << int(row.kind);
      EXPECT_EQ(button->borderColor().rgba(), look.border) << int(row.kind);
      // Painted: the fill just inside the pill's top edge, away from the label.
      EXPECT_EQ(button->grab().toImage().pixel(button->width() / 2, 4), look.fill) << int(row.kind);
      // Switches the look for the next pass: the first pass checks light, the second dark. The
      // same button is kept, so it has to follow the change while shown.
      host.setPalette(AppTheme::darkTheme().palette);
    }
  }
}

TEST(Furniture, RoundedButtonTapsOnlyWhenReady) {
  // One counter follows the clicked signal and the other the constructor's callback; the two must
  // stay in step.
  int clicks = 0, presses = 0;
  RoundedButton button(QStringLiteral("Go"), [&] { ++presses; });
  QObject::connect(&button, &RoundedButton::clicked, [&] { ++clicks; });
  button.resize(120, 44);
  button.show();
  // Mouse, Space key and click() each count once, which gives the 3 below.
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::keyClick(&button, Qt::Key_Space);
  button.click();
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(presses, 3);
  button.setIsLoading(true);
  QTest::mouseClick(&button, Qt::LeftButton);
  // Loading is lifted before disabling, so the second refusal rests on the disabled state alone.
  button.setIsLoading(false);
  button.setIsDisabled(true);
  button.click();
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(presses, 3);
}

TEST(Furniture, AHuggingButtonGivenAWidthTakesItAsItsLeastAndShowsItsWholeLabelAndMark) {
  QWidget row;
  auto* layout = new QHBoxLayout(&row);
  auto* narrow = new RoundedButton(QStringLiteral("OK"));
  auto* wide = new RoundedButton(QStringLiteral("Report this question"));
  // Both buttons get the same settings, so only the label's length can make their widths differ.
  for (RoundedButton* button : {narrow, wide}) {
    button->setHugsLabel(12);
    button->setButtonWidth(79);
    button->setPrefix(new QLabel(QStringLiteral("!")));
    // Adding to the layout makes the row the button's parent, and with it the owner.
    layout->addWidget(button);
  }
  // The stretch takes up what is left of the 800 pixels, so the buttons are not spread to fill the
  // row.
  layout->addStretch(1);
  row.resize(800, 60);
  row.show();
  settleLayouts();
  EXPECT_EQ(narrow->width(), 79);
  // The 24 is the 12 given to setHugsLabel, once for each side of the text.
  const int needed = wide->label()->fontMetrics().horizontalAdvance(wide->text()) + 24;
  EXPECT_GE(wide->width(), needed);
  EXPECT_GE(wide->label()->width(), wide->label()->fontMetrics().horizontalAdvance(wide->text()));
  // A longer text later widens it too.
  narrow->setText(QStringLiteral("A much longer label than before"));
  // The label's own layout settles over a few turns of the event loop.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return narrow->label()->width() >= narrow->label()->fontMetrics().horizontalAdvance(narrow->text()); }));
}

TEST(Furniture, BackWidgetBorderIsCallersOnlyInTheLightLook) {
  BackWidget light(std::nullopt, std::nullopt, QColor(Qt::green));
  light.setPalette(AppTheme::lightTheme().palette);
  EXPECT_EQ(light.border(), QColor(Qt::green));
  // Given the same green as the light one, yet the dark palette's own border is expected to win.
  BackWidget dark(std::nullopt, std::nullopt, QColor(Qt::green));
  dark.setPalette(AppTheme::darkTheme().palette);
  EXPECT_EQ(dark.border(), QColor::fromRgba(0xFF3D3D4C));
  BackWidget plain;
  plain.setPalette(AppTheme::lightTheme().palette);
  EXPECT_EQ(plain.border(), QColor::fromRgba(0xFFA09F9F));
}

TEST(Furniture, OverlayWidgetTakesTapsOnlyWhileVisible) {
  int taps = 0;
  QWidget page;
  page.resize(200, 200);
  // Starts hidden, with a callback that counts taps.
  auto* overlay = new OverlayWidget(
      false, [&] { ++taps; }, &page);
  // No layout manages the page, so the overlay is sized by hand to cover it.
  overlay->setGeometry(page.rect());
  page.show();
  EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
  overlay->setOverlayVisible(true);
  EXPECT_FALSE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
  QTest::mouseClick(overlay, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  overlay->setOverlayVisible(false);
  // A QTest click goes straight to the widget it names, without the hit test that this attribute
  // steers, so the attribute is what tells whether taps pass through to the page.
  EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// The round icon buttons of sheets and panels sit in windows that carry the app's style sheet,
// whose text buttons are red and padded: each still draws its glyph, in the theme's text colour,
// on the card colour rather than on red.
TEST(Furniture, RoundIconButtonsDrawTheirGlyphUnderTheAppStyleSheet) {
  for (const bool dark : {false, true}) {
    for (const auto& [glyph, side] : {std::pair{KitGlyph::cross, 34}, std::pair{KitGlyph::chevron, 28}}) {
      SCOPED_TRACE(::testing::Message() << (dark ? "dark " : "light ") << side);
      QWidget window;
      const ThemeData theme = AppTheme::theme(dark, &window);
      window.setStyleSheet(theme.styleSheet);
      window.setPalette(theme.palette);
      auto* button = new RoundIconButton(glyph, side, &window);
      button->move(10, 10);
      window.resize(80, 80);
      window.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
      const QImage drawn = button->grab().toImage();
      // Ink: pixels far from the card colour the button stands on (the glyph, anti-aliased).
      const QColor card = theme.card();
      int ink = 0;
      int red = 0;
      // Only the middle half each way is scanned, which leaves out the button's rim: for side 34
      // that is pixels 8 to 24, for side 28 pixels 7 to 20.
      for (int y = side / 4; y < side * 3 / 4; ++y)
        for (int x = side / 4; x < side * 3 / 4; ++x) {
          const QColor pixel = drawn.pixelColor(x, y);
          // The sum of the three channel distances, from 0 to 765. On a white card a pixel of
          // 0xFF141419 is 235 + 235 + 230 = 700 away and counts as ink.
          const int away = std::abs(pixel.red() - card.red()) + std::abs(pixel.green() - card.green()) +
                           std::abs(pixel.blue() - card.blue());
          ink += away > 150 ? 1 : 0;
          // The brand red 0xFFB70C01 has red 183 and green 12, so it would count here.
          red += pixel.red() > 150 && pixel.green() < 60 ? 1 : 0;
        }
      EXPECT_GT(ink, 6);
      EXPECT_EQ(red, 0);
    }
  }
}

TEST(Furniture, ReadableColoursKeepAPassingColourAndMoveAFailingOneOnlyAsFarAsNeeded) {
  struct Row {
    QRgb text, background;
    bool changes;
  };
  const Row rows[] = {
      {0xFFB70C01, 0xFFFFFFFF, false},  // the brand red on white reads already
      {0xFFFF4B3E, 0xFFFFFFFF, true},   // a light red on white: darker
      {0xFF34A938, 0xFFFFFFFF, true},   // a green on white: darker
      {0xFFB70C01, 0xFF22222A, true},   // the brand red on a dark card: lighter
  };
  for (const Row& row : rows) {
    const QColor text = QColor::fromRgba(row.text), background = QColor::fromRgba(row.background);
    // The result must reach a contrast of 4.5 with the background, whether or not the colour had
    // to move.
    const QColor readable = kitReadableOn(text, background);
    EXPECT_GE(kitContrast(readable, background), 4.5) << text.name().toStdString();
    EXPECT_EQ(readable != text, row.changes) << text.name().toStdString();
    // A colour that passed already has no step to take back.
    if (!row.changes) continue;
    // The same hue, and one step less would not do.
    EXPECT_NEAR(readable.toHsl().hslHueF(), text.toHsl().hslHueF(), 0.02) << text.name().toStdString();
    // On white (lightness 1.0) the text was darkened, so a step back is lighter; on 0xFF22222A
    // (about 0.15) it was lightened, so a step back is darker.
    const bool darker = background.lightnessF() > 0.5;
    // Hue and saturation are kept, so lightness alone decides whether 0.011 less of a move falls
    // below 4.5.
    const QColor oneStepBack = QColor::fromHslF(readable.toHsl().hslHueF(), readable.toHsl().hslSaturationF(),
                                                readable.toHsl().lightnessF() + (darker ? 0.011 : -0.011));
    EXPECT_LT(kitContrast(oneStepBack, background), 4.5) << text.name().toStdString();
  }
  // The ends of the scale: (1 + 0.05) / (0 + 0.05) = 21.
  EXPECT_NEAR(kitContrast(Qt::black, Qt::white), 21.0, 1e-9);
}
