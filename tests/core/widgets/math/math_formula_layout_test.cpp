// Layout rules that break silently: where scripts, fraction bars, limits and fences land, the
// spacing between atoms, error reporting, entity decoding and the formula cache.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <optional>

#include "core/common/widgets/math/math_font.h"
#include "core/common/widgets/math/math_formula.h"

namespace math_formula_layout_test {

// Typesets short TeX strings and checks the outcome through MathFormula's public accessors:
// geometry, colour, error text and sharing. A string becomes a formula, glyphBox() or glyphItem()
// picks a glyph out of its flat items() list by code point, and the test compares positions.
// Coordinates are pixels with the baseline at y = 0 and y growing downwards, so a smaller y is
// higher on the page. The cache is the state that can outlast a test, so the layout tests go round
// it, while the broken-input and cache tests call the cached typeset().
MathStyle styleOf(qreal pixelSize, bool display) {
  MathStyle style;
  style.pixelSize = pixelSize;
  style.display = display;
  return style;
}

// Goes round the cache, so each call lays the formula out anew. The pixel bounds written into the
// tests, such as -4 and 2 for scripts, assume the default 20 px size.
std::shared_ptr<const MathFormula> typeset(const QString& tex, bool display = true, qreal pixelSize = 20) {
  return MathFormula::typesetUncached(tex, styleOf(pixelSize, display));
}

// The glyphs showing `codepoint`, joined into one rectangle (several for a delimiter built from parts).
std::optional<QRectF> glyphBox(const MathFormula& formula, char32_t codepoint, int occurrence = 0) {
  // Stays empty until a glyph matches, which lets a caller tell "not drawn" from a box of zero
  // size.
  std::optional<QRectF> found;
  int seen = 0;
  for (const MathPaintItem& item : formula.items()) {
    if (item.rule || item.codepoint != codepoint) continue;
    // A negative occurrence keeps every match, and the short circuit then leaves the counter
    // alone. With the default 0, the first match compares 0 with 0 and is kept; the second
    // compares 1 with 0 and is skipped.
    if (occurrence >= 0 && seen++ != occurrence) continue;
    found = found ? found->united(item.box) : item.box;
  }
  return found;
}

// Returns the first match as a whole item, for tests that need the baseline origin or the glyph's
// own pixel size besides its box.
std::optional<MathPaintItem> glyphItem(const MathFormula& formula, char32_t codepoint) {
  for (const MathPaintItem& item : formula.items())
    if (!item.rule && item.codepoint == codepoint) return item;
  return std::nullopt;
}

// Variables are looked up by their mathematical italic code points, not as ASCII letters:
// searching for 'x' would miss the x of "x^2". Digits and the letters of operator names such as
// \sin are looked up as plain characters.
constexpr char32_t kItalicX = 0x1D465, kItalicN = 0x1D45B, kItalicI = 0x1D456, kItalicA = 0x1D44E;

TEST(MathFormulaLayout, ScriptsSitAboveAndBelowTheBaseline) {
  struct Row {
    const char* tex;
    char32_t script;
    bool above;
  };
  // The script has to be the first glyph with its code point, since glyphItem() stops there.
  // "x_i^2" appears twice so that each script is checked while the other one is present.
  const Row rows[] = {
      {"x^2", '2', true},         {"x_2", '2', false},       {"x_i^2", '2', true},
      {"x_i^2", kItalicI, false}, {"(a+b)^2", '2', true},    {"\\left(\\frac{a}{b}\\right)_2", '2', false},
      {"e^{-x}", kItalicX, true}, {"\\log_2 8", '2', false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tex);
    const auto formula = typeset(QString::fromUtf8(row.tex));
    ASSERT_TRUE(formula->ok()) << formula->error().toStdString();
    const auto script = glyphItem(*formula, row.script);
    ASSERT_TRUE(script);
    // Scripts are set smaller than the 20 px of the surrounding formula.
    EXPECT_LT(script->pixelSize, 20);
    if (row.above)
      EXPECT_LT(script->origin.y(), -4);  // its baseline well above the formula's
    else
      EXPECT_GT(script->origin.y(), 2);
  }
}

// The bar must stay on the axis at several sizes and in both modes, whatever the heights of
// numerator and denominator.
TEST(MathFormulaLayout, FractionBarSitsOnTheMathsAxis) {
  const MathFont& font = MathFont::instance();
  ASSERT_TRUE(font.valid());
  for (const qreal pixelSize : {14.0, 20.0, 33.0}) {
    for (const bool display : {true, false}) {
      for (const char* tex : {"\\frac{a}{b}", "\\frac{x^2+1}{\\sqrt{y}}", "1+\\frac{1}{2}"}) {
        SCOPED_TRACE(testing::Message() << tex << " at " << pixelSize << (display ? " display" : " text"));
        const auto formula = typeset(QString::fromUtf8(tex), display, pixelSize);
        ASSERT_TRUE(formula->ok());
        // The last rule in paint order wins, so in a formula that draws further rules the fraction
        // bar has to come after them in items().
        std::optional<QRectF> bar;
        for (const MathPaintItem& item : formula->items())
          if (item.rule) bar = item.box;
        ASSERT_TRUE(bar);
        // Font constants are in design units, and dividing by unitsPerEm scales them to pixels.
        // With 1000 units per em, an axis height of 250 at 20 px would give 5 px. The axis lies
        // above the baseline, hence the minus sign on the bar's centre below.
        const qreal axis = font.constants().axisHeight * pixelSize / font.unitsPerEm();
        EXPECT_NEAR(-bar->center().y(), axis, 0.01);
        EXPECT_NEAR(bar->height(), font.constants().fractionRuleThickness * pixelSize / font.unitsPerEm(), 0.01);
      }
    }
  }
}

TEST(MathFormulaLayout, LeftDelimiterGrowsWithItsContent) {
  const auto small = typeset("\\left( x \\right)");
  const auto tall = typeset("\\left( \\frac{\\frac{a}{b}}{c} \\right)");
  ASSERT_TRUE(small->ok());
  ASSERT_TRUE(tall->ok());
  // An occurrence of -1 joins all the pieces, because a tall parenthesis may be assembled from
  // several glyphs and one piece alone would measure too short.
  const auto smallParen = glyphBox(*small, '(', -1), tallParen = glyphBox(*tall, '(', -1);
  ASSERT_TRUE(smallParen);
  ASSERT_TRUE(tallParen);
  EXPECT_GT(tallParen->height(), 1.8 * smallParen->height());
  // It covers (nearly all of) what it encloses.
  const QRectF a = *glyphBox(*tall, kItalicA), c = *glyphBox(*tall, 0x1D450);
  // The letter a is the topmost content and c the lowest. The parenthesis may fall short of either
  // by a tenth of that letter's height.
  EXPECT_LT(tallParen->top(), a.top() + 0.1 * a.height());
  EXPECT_GT(tallParen->bottom(), c.bottom() - 0.1 * c.height());
}

TEST(MathFormulaLayout, DisplayStyleSetsLimitsAboveAndBelow) {
  struct Row {
    const char* tex;
    bool display;
    char32_t op;
    bool limitsAbove;
  };
  // The same sum is set in both modes and with each override, so a row fails if \limits or
  // \nolimits stops winning over the mode. The integral keeps its scripts at the side even in
  // display mode.
  const Row rows[] = {
      {"\\sum_{i=1}^{n} i", true, 0x2211, true},
      {"\\sum_{i=1}^{n} i", false, 0x2211, false},
      {"\\sum\\nolimits_{i=1}^{n} i", true, 0x2211, false},
      {"\\sum\\limits_{i=1}^{n} i", false, 0x2211, true},
      {"\\prod_{i=1}^{n} i", true, 0x220F, true},
      {"\\int_{i}^{n} x", true, 0x222B, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.tex << (row.display ? " display" : " text"));
    const auto formula = typeset(QString::fromUtf8(row.tex), row.display);
    ASSERT_TRUE(formula->ok()) << formula->error().toStdString();
    const QRectF op = *glyphBox(*formula, row.op);
    // The sum and product rows contain i twice, in the lower limit and in the body. The lookup
    // takes the first, so the limit has to precede the body in items().
    const QRectF upper = *glyphBox(*formula, kItalicN), lower = *glyphBox(*formula, kItalicI);
    if (row.limitsAbove) {
      // Limits may touch the operator but not overlap it, and the upper one must be centred to
      // within a quarter of the operator's width.
      EXPECT_LE(upper.bottom(), op.top());
      EXPECT_GE(lower.top(), op.bottom());
      EXPECT_NEAR(upper.center().x(), op.center().x(), op.width() / 4);
    } else {
      // Side scripts overlap the operator's height. The lower one is held merely to the operator's
      // left edge, which leaves room for a subscript tucked in under a slanting integral sign.
      EXPECT_GT(upper.left(), op.center().x());
      EXPECT_GT(lower.left(), op.left());
      EXPECT_GT(upper.bottom(), op.top());
    }
  }
}

TEST(MathFormulaLayout, SpacingFollowsTheAtomClasses) {
  struct Row {
    const char* tex;
    char32_t left, right;
    int mu;  // eighteenths of an em between the two glyphs
  };
  // Glyphs are named by what is drawn, so the hyphen typed in "a-x" is looked up as the minus sign
  // U+2212. The 'n' of "\\sin x" is the last letter of the name, next to the gap being measured.
  const Row rows[] = {
      {"-x", 0x2212, kItalicX, 0},       // a leading minus is ordinary
      {"a-x", 0x2212, kItalicX, 4},      // a binary minus takes medium spaces
      {"a=x", '=', kItalicX, 5},         // a relation takes thick spaces
      {"(-x)", 0x2212, kItalicX, 0},     // after an opening fence too
      {"a,x", ',', kItalicX, 3},         // punctuation is followed by a thin space
      {"\\sin x", 'n', kItalicX, 3},     // an operator name is set off thinly
      {"a = -x", 0x2212, kItalicX, 0},   // after a relation
      {"a\\,x", kItalicA, kItalicX, 3},  // explicit spaces
      {"a\\quad x", kItalicA, kItalicX, 18},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tex);
    const auto formula = typeset(QString::fromUtf8(row.tex), true, 18);
    ASSERT_TRUE(formula->ok());
    const QRectF left = *glyphBox(*formula, row.left), right = *glyphBox(*formula, row.right);
    EXPECT_NEAR(right.left() - left.right(), row.mu, 0.01);  // 18 px text: one mu is one pixel
  }
}

TEST(MathFormulaLayout, BrokenInputGivesAnErrorNotAThrow) {
  struct Row {
    const char* tex;
    const char* error;
  };
  // Messages are compared in full, so rewording one in the parser means changing it here too.
  const Row rows[] = {
      {"\\foo + 1", "Unknown command \\foo"},
      {"\\frac{a}{b", "Missing closing brace"},
      {"{x", "Missing closing brace"},
      {"a}", "Unexpected }"},
      {"\\left( x", "\\right missing for \\left"},
      {"\\left( {x \\right)}", "Unexpected \\right"},
      {"\\begin{xyz} a \\end{xyz}", "Unknown environment xyz"},
      {"\\begin{pmatrix} 1 & 2", "Missing \\end{pmatrix}"},
      {"\\begin{pmatrix} 1 \\end{bmatrix}", "\\end{bmatrix} does not match \\begin{pmatrix}"},
      {"x^", "Missing argument for ^"},
      {"x^1^2", "Double superscript"},
      {"\\frac{1}", "Missing argument for \\frac"},
      {"a & b", "Misplaced &"},
      {"\\sqrt[3{x}", "Missing ]"},
      {"\\text{abc", "Missing closing brace"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tex);
    std::shared_ptr<const MathFormula> formula;
    // Uses the cached entry point, so a failing formula takes the same route as a good one. The
    // result is a non-null formula that carries the error.
    ASSERT_NO_THROW(formula = MathFormula::typeset(QString::fromUtf8(row.tex), MathStyle()));
    EXPECT_FALSE(formula->ok());
    EXPECT_EQ(formula->error().toStdString(), row.error);
    // A failed formula stays usable: it has no size and no tree, and painting it must not throw.
    // Callers can therefore draw it without testing ok() first.
    EXPECT_EQ(formula->size(), QSizeF(0, 0));
    EXPECT_EQ(formula->root(), nullptr);
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_NO_THROW(formula->paint(painter, QPointF(0, 5)));
  }
}

TEST(MathFormulaLayout, OddInputNeverThrows) {
  // Besides stray tokens and malformed entities, the repeated strings nest groups, roots and
  // scripts hundreds or thousands deep, which would exhaust the stack of a parser or layout that
  // recursed without a limit.
  const QString inputs[] = {
      "",
      "   ",
      "\\",
      "^",
      "_{}",
      "''",
      "\\left",
      "\\right)",
      "\\begin",
      "\\end{x}",
      "\\sqrt",
      "{}^{}_{}",
      "a \\\\ b",
      "&#0;&#xFFFFFFFF;&unknown;&",
      "\\left(\\middle|\\right.",
      "\\begin{array}{q} a \\end{array}",
      "\\hspace{3zz}",
      "\\not",
      "$x$ % 5",
      QString("{").repeated(500) + "x" + QString("}").repeated(500),
      QString("\\sqrt").repeated(2000) + "x",
      QString("x^{").repeated(300) + "1" + QString("}").repeated(300),
      QString(5000, QLatin1Char('x')),
  };
  QImage image(50, 50, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (const QString& tex : inputs) {
    // Cuts the trace to 60 characters, as some inputs run to thousands.
    SCOPED_TRACE(tex.left(60).toStdString());
    std::shared_ptr<const MathFormula> formula;
    ASSERT_NO_THROW(formula = MathFormula::typesetUncached(tex, MathStyle()));
    // Either outcome is accepted, but a failure must come with a message.
    EXPECT_TRUE(formula->ok() || !formula->error().isEmpty());
    EXPECT_GE(formula->width(), 0);
    EXPECT_NO_THROW(formula->paint(painter, QPointF(0, 25)));
  }
}

TEST(MathFormulaLayout, DecodesEntitiesAndReadsUnicodeSymbols) {
  struct Row {
    const char* tex;
    std::vector<char32_t> shows;
  };
  // A row with an empty list expects an error instead of glyphs. Entities are decoded before
  // letters are styled: &#960; is U+03C0, which is then drawn as the italic pi U+1D70B.
  const Row rows[] = {
      {"a &lt; b &gt; c", {'<', '>'}},
      {"x &amp;&amp; y", {}},  // decoded to "&&": alignment tabs outside an array are an error
      {"&#960;r&#x00B2;", {0x1D70B, 0xB2}},
      {"\\text{it&#39;s&nbsp;&quot;ok&quot;}", {'\'', '"'}},
      {"α × β → γ ≤ δ − 1", {0x1D6FC, 0xD7, 0x2192, 0x2264, 0x2212}},
      {"90° ∠ABC ≠ ∞", {0xB0, 0x2220, 0x2260, 0x221E}},
      {"\\begin{matrix} a &amp; b \\end{matrix}", {kItalicA, 0x1D44F}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tex);
    const auto formula = typeset(QString::fromUtf8(row.tex));
    if (row.shows.empty()) {
      EXPECT_EQ(formula->error(), QStringLiteral("Misplaced &"));
      continue;
    }
    ASSERT_TRUE(formula->ok()) << formula->error().toStdString();
    for (char32_t c : row.shows) EXPECT_TRUE(glyphBox(*formula, c)) << std::hex << unsigned(c);
  }
  // The matrix's columns sit side by side on one baseline.
  const auto matrix = typeset("\\begin{matrix} a &amp; b \\end{matrix}");
  const auto a = glyphItem(*matrix, kItalicA), b = glyphItem(*matrix, 0x1D44F);
  EXPECT_GT(b->origin.x(), a->box.right());
  EXPECT_DOUBLE_EQ(a->origin.y(), b->origin.y());
}

TEST(MathFormulaLayout, RadicalIndexSitsSmallAtTheUpperLeft) {
  const auto formula = typeset("\\sqrt[3]{x}");
  ASSERT_TRUE(formula->ok());
  const auto index = glyphItem(*formula, '3');
  const QRectF sign = *glyphBox(*formula, 0x221A, -1), x = *glyphBox(*formula, kItalicX);
  ASSERT_TRUE(index);
  // At 20 px text, 12 px is 60 percent, so the index must be smaller than that.
  EXPECT_LT(index->pixelSize, 12);
  EXPECT_LT(index->box.center().x(), sign.center().x());
  // The index's whole box, not just its baseline, lies above the formula's baseline.
  EXPECT_LT(index->box.bottom(), 0);
  EXPECT_LE(sign.top(), x.top());
  EXPECT_GT(x.left(), sign.left());
}

TEST(MathFormulaLayout, BoldTextUsesBoldLetters) {
  MathStyle bold = styleOf(20, true);
  bold.weight = QFont::Bold;
  // Calls MathFormula directly because the typeset() helper has no parameter for the weight.
  const auto formula = MathFormula::typesetUncached("x+1", bold);
  EXPECT_TRUE(glyphBox(*formula, 0x1D499));  // bold italic x
  EXPECT_TRUE(glyphBox(*formula, 0x1D7CF));  // bold 1
}

TEST(MathFormulaLayout, PaintsInTheStyleColour) {
  MathStyle style = styleOf(30, true);
  style.colour = QColor(200, 0, 0);
  const auto formula = MathFormula::typesetUncached("\\frac{1}{x}", style);
  // The cast drops the fraction and the 4 px restore it with a margin, so edge pixels aren't cut
  // off. Painting starts 2 px in, with the ascent added because paint() takes the baseline and not
  // the top.
  QImage image(int(formula->width()) + 4, int(formula->size().height()) + 4, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  formula->paint(painter, QPointF(2, 2 + formula->ascent()));
  // The painter must be finished before the image's pixels are read.
  painter.end();
  int red = 0, other = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c == Qt::white) continue;
      // Edges blend the colour with the white page; nothing else may appear.
      if (std::abs(c.green() - c.blue()) > 2 || c.red() < c.green()) ++other;
      // Counts pixels that are more than half covered: full colour differs by 200 between red and
      // green, while an even blend with white, about (227, 127, 127), differs by 100 and isn't
      // counted.
      if (c.red() > c.green() + 100) ++red;
    }
  }
  EXPECT_GT(red, 50);
  EXPECT_EQ(other, 0);
}

TEST(MathFormulaLayout, CacheSharesEqualRequestsOnly) {
  const MathStyle style = styleOf(17, false);
  const auto first = MathFormula::typeset("x^2+y^2", style);
  // Comparing shared pointers tests identity: an equal request must return the same object, not an
  // equal copy.
  EXPECT_EQ(MathFormula::typeset("x^2+y^2", style), first);

  MathStyle otherColour = style;
  otherColour.colour = Qt::blue;
  MathStyle otherSize = style;
  otherSize.pixelSize = 18;
  MathStyle otherWeight = style;
  otherWeight.weight = QFont::Bold;
  MathStyle otherMode = style;
  otherMode.display = true;
  // Each style differs from the first in one field, so a field left out of the cache key shows up
  // as a wrongly shared formula.
  for (const MathStyle& other : {otherColour, otherSize, otherWeight, otherMode})
    EXPECT_NE(MathFormula::typeset("x^2+y^2", other), first);
  EXPECT_NE(MathFormula::typeset("x^2+y^3", style), first);
  // The uncached call must build its own object even while an equal one sits in the cache.
  EXPECT_NE(MathFormula::typesetUncached("x^2+y^2", style), first);
}

}  // namespace math_formula_layout_test
