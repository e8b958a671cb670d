// The markdown-with-maths renderer: the line-based block rules, inline maths, the four inline
// formats, and how the display draws them (styles, error texts and colours).
#include <gtest/gtest.h>

#include <QLabel>
#include <QTextBlock>

#include "core/theme/app_theme.h"
#include "features/test/presentation/widgets/academic_text/academic_blocks.h"
#include "features/test/presentation/widgets/academic_text/academic_text_display.h"
#include "features/test/presentation/widgets/math_text/math_document.h"
#include "features/test/presentation/widgets/math_text/math_document_view.h"

namespace math_text_academic_test {

using Kind = AcademicBlock::Kind;

// These five build the expected blocks in the order kind, level, text, items. The level is 0 for
// anything but a header.
AcademicBlock header(int level, QString text) { return {Kind::header, level, std::move(text), {}}; }
AcademicBlock paragraph(QString text) { return {Kind::paragraph, 0, std::move(text), {}}; }
// A list keeps its lines in the items and leaves the text empty; the other kinds do the reverse.
AcademicBlock list(QStringList items) { return {Kind::list, 0, {}, std::move(items)}; }
AcademicBlock quote(QString text) { return {Kind::quote, 0, std::move(text), {}}; }
AcademicBlock math(QString source) { return {Kind::math, 0, std::move(source), {}}; }

// Writes blocks out for a failure message: a first-level header "a" gives "[k/1 'a' ]" with k the
// number of its kind, and a list shows its items joined by bars. No blocks give an empty string.
std::string describe(const std::vector<AcademicBlock>& blocks) {
  std::string out;
  for (const AcademicBlock& b : blocks)
    out += std::string("[") + std::to_string(int(b.kind)) + "/" + std::to_string(b.level) + " '" +
           b.text.toStdString() + "' " + b.items.join("|").toStdString() + "]";
  return out;
}

// Parses each text on its own and compares the whole list of blocks, so a missing, extra or
// misplaced block fails as well as a wrong one.
TEST(AcademicBlocksTest, LinesFollowTheBlockRules) {
  struct Row {
    const char* name;
    QString text;
    // In document order: a paragraph or list still being gathered has to come out before the block
    // that ends it.
    std::vector<AcademicBlock> blocks;
  };
  // Lines inside a display block are trimmed but keep their breaks. In "$$$\n$$" the first two
  // signs open the block, the third is its content and the next line closes it, which leaves
  // "$\n". A block that is never closed still comes out with what it has, unless nothing followed
  // the fence.
  const std::vector<Row> rows{
      {"empty text", "", {}},
      {"display block on one line", "$$x^2$$\nnext", {math("x^2"), paragraph("next")}},
      {"display block over lines", "$$\na+b\n$$", {math("\na+b\n")}},
      {"blank lines stay in a display block", "$$\n\n  a \n$$", {math("\n\na\n")}},
      {"first content after the fence", "$$a\nb$$", {math("a\nb")}},
      {"unclosed display block", "$$\nx", {math("\nx")}},
      {"a lone fence at the end emits nothing", "$$", {}},
      {"three signs open a block", "$$$\n$$", {math("$\n")}},
      {"headers", "# a\n## b\n### c\n#### d", {header(1, "a"), header(2, "b"), header(3, "c"), header(4, "d")}},
      {"five hashes are paragraph text", "##### five", {paragraph("##### five")}},
      {"a hash before a word is paragraph text", "#word", {paragraph("#word")}},
      {"numbered and bulleted items alike",
       "1. same\n- same\n* same\n12. same",
       {list({"same", "same", "same", "same"})}},
      {"a number without a blank is text", "1.5 metres", {paragraph("1.5 metres")}},
      {"a blank line closes a list", "- a\n\nb", {list({"a"}), paragraph("b")}},
      {"a paragraph line after items emits the list", "- a\nb\nc", {list({"a"}), paragraph("b c")}},
      {"each quote line is its own quote", "> a\n> b", {quote("a"), quote("b")}},
      {"paragraph lines join with one blank", "a\n  b  \n\nc", {paragraph("a b"), paragraph("c")}},
      {"carriage returns and indentation go", "a\r\n   - b\r\n", {paragraph("a"), list({"b"})}},
      {"a block after a pending paragraph comes after it",
       "intro\n# Head\ntext",
       {paragraph("intro"), header(1, "Head"), paragraph("text")}},
      {"items after a pending paragraph come after it",
       "Steps:\n1. one\n2. two",
       {paragraph("Steps:"), list({"one", "two"})}},
      {"a quote ends a pending list", "- a\n> q", {list({"a"}), quote("q")}},
  };
  for (const Row& row : rows) {
    const std::vector<AcademicBlock> blocks = parseAcademicBlocks(row.text);
    EXPECT_EQ(blocks, row.blocks) << row.name << ": " << describe(blocks);
  }
}

// Covers the single dollar pair and the two backslash forms, along with the doubled dollar, which
// stands for a plain sign.
TEST(AcademicBlocksTest, InlineMathInItsThreeForms) {
  using K = InlinePiece::Kind;
  struct Row {
    QString text;
    std::vector<InlinePiece> pieces;
  };
  // Dollars pair up from the left whatever was meant: in "prices of $5 and $10" the second sign
  // closes the first, so "5 and " becomes maths and "10" is text again. An opener without its
  // closer stays text, and an empty text gives one empty piece rather than none.
  const std::vector<Row> rows{
      {"prices of $5 and $10", {{K::text, "prices of "}, {K::textMath, "5 and "}, {K::text, "10"}}},
      {"pay $$ now", {{K::text, "pay "}, {K::literal, "$"}, {K::text, " now"}}},
      {R"(so \[x^2\] here)", {{K::text, "so "}, {K::displayMath, "x^2"}, {K::text, " here"}}},
      {R"(\(a\)\(b\))", {{K::textMath, "a"}, {K::textMath, "b"}}},
      {"a lone $ sign", {{K::text, "a lone $ sign"}}},
      {R"(open \( only)", {{K::text, R"(open \( only)"}}},
      {"$a\nb$", {{K::text, "$a\nb$"}}},  // maths does not run over a line break
      {"", {{K::text, ""}}},
  };
  for (const Row& row : rows) EXPECT_EQ(splitInlineMath(row.text), row.pieces) << row.text.toStdString();
}

// Bold, italic, code and strike, each with its marks removed, and plain runs for what lies
// between.
TEST(AcademicBlocksTest, TheFourInlineFormats) {
  using F = FormatRun::Format;
  struct Row {
    QString text;
    std::vector<FormatRun> runs;
  };
  // Marks without a partner stay in the plain text, as with the lone star in "2 * 3 = 6". An empty
  // text gives no runs at all, unlike the maths split above, which gives one empty piece.
  const std::vector<Row> rows{
      {"a **b** c", {{F::plain, "a "}, {F::bold, "b"}, {F::plain, " c"}}},
      {"*i* `c` ~~s~~", {{F::italic, "i"}, {F::plain, " "}, {F::code, "c"}, {F::plain, " "}, {F::strike, "s"}}},
      // The first match from the left is star, a, star.
      {"**a*b**", {{F::plain, "*"}, {F::italic, "a"}, {F::plain, "b**"}}},
      {"2 * 3 = 6", {{F::plain, "2 * 3 = 6"}}},
      {"~~open and `open", {{F::plain, "~~open and `open"}}},
      {"", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(parseTextFormatting(row.text), row.runs) << row.text.toStdString();
}

// Compares the parser object with the whole-text function on every beginning of one text, as a
// text still being typed would show it.
TEST(AcademicBlocksTest, AParserFedLineByLineAgreesWithTheWholeParseAtEveryPrefix) {
  // Holds each kind of block and ends on a fence that is never closed, so the prefixes also stop
  // inside markers, items and an open display block.
  const QString text = "# Title\nIntro line\nmore\n\n- item $x$\n3. two\n> quote\n$$\nE=mc^2\n$$\nend **bold**\n$$";
  // Runs from the empty prefix up to and including the full text.
  for (qsizetype length = 0; length <= text.size(); ++length) {
    const QString prefix = text.left(length);
    // A new parser for each prefix, so nothing carries over from the one before.
    AcademicParser parser;
    parser.addText(prefix);
    EXPECT_EQ(parser.finish(), parseAcademicBlocks(prefix)) << prefix.toStdString();
    // finish() leaves the parser as it was, so more lines can follow.
    EXPECT_EQ(parser.finish(), parseAcademicBlocks(prefix));
  }
}

// The displays are children of one window that is never shown. They take their colours from its
// palette, and it deletes them when the test ends.
class AcademicDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { window_.setPalette(AppTheme::lightTheme().palette); }

  // The fixed size gives the blocks a width to lay out in without the window being shown.
  AcademicTextDisplay* display(const QString& text) {
    auto* view = new AcademicTextDisplay(text, &window_);
    view->resize(500, 400);
    return view;
  }
  // A block's widget is either the document view itself or a wrapper around one, so both are
  // tried. Of several views, as in a list, this gives just one; a block without any gives null.
  static MathDocument* documentOf(QWidget* block) {
    auto* view = qobject_cast<MathDocumentView*>(block);
    if (!view) view = block->findChild<MathDocumentView*>();
    return view ? view->document() : nullptr;
  }
  static QTextCharFormat formatOf(QTextDocument* document, const QString& text) {
    // The cursor ends up behind the match, and its format is that of the character before it, so
    // the format returned is the one on the last letter found.
    QTextCursor found = document->find(text, 0, QTextDocument::FindCaseSensitively);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    return found.charFormat();
  }

  // Carries the palette and owns the displays made by display().
  QWidget window_;
};

// One paragraph holds all four formats and both inline maths forms, so the styles are also checked
// for not running into each other.
TEST_F(AcademicDisplayTest, ParagraphsUseTheBaseStyleWithFormatsAndMathsOnePixelSmaller) {
  AcademicTextDisplay* view = display(R"(Plain **bold** *slanted* `code` ~~gone~~ \(x\) and $y$)");
  ASSERT_EQ(view->blockCount(), 1);
  MathDocument* doc = documentOf(view->blockView(0));
  ASSERT_NE(doc, nullptr);
  const QTextCharFormat plain = formatOf(doc, "Plain");
  EXPECT_EQ(plain.font().pixelSize(), AcademicTextDisplay::kBaseSize);
  EXPECT_EQ(formatOf(doc, "bold").fontWeight(), QFont::Bold);
  EXPECT_TRUE(formatOf(doc, "slanted").fontItalic());
  EXPECT_EQ(formatOf(doc, "code").fontFamilies().toStringList(), QStringList{"monospace"});
  // The value reads alpha first, so this is an opaque light grey.
  EXPECT_EQ(formatOf(doc, "code").background().color(), QColor::fromRgba(0xFFEEEEEE));
  EXPECT_TRUE(formatOf(doc, "gone").fontStrikeOut());
  EXPECT_EQ(doc->begin().blockFormat().alignment(), Qt::AlignJustify);

  ASSERT_EQ(doc->formulas().size(), 2u);
  for (const auto& placed : doc->formulas()) {
    // Formulas in a paragraph are set one pixel below the text size and not in display style.
    EXPECT_EQ(placed.style.pixelSize, AcademicTextDisplay::kBaseSize - 1);
    EXPECT_FALSE(placed.style.display);
    EXPECT_EQ(placed.padding, 2);
  }
}

TEST_F(AcademicDisplayTest, DollarsPricesAndDisplayStyleInsideAParagraph) {
  // Splits into "Pay ", a plain dollar sign, " now, ", the maths "5 and ", "10, then ", the
  // display formula and " done".
  AcademicTextDisplay* view = display(R"(Pay $$ now, $5 and $10, then \[\sum x\] done)");
  MathDocument* doc = documentOf(view->blockView(0));
  // A formula takes up a single placeholder character in the document, so the plain text shows
  // where it stands but not its source.
  const QString object(QChar(QChar::ObjectReplacementCharacter));
  EXPECT_EQ(doc->toPlainText(), "Pay $ now, " + object + "10, then " + object + " done");
  ASSERT_EQ(doc->formulas().size(), 2u);
  // The formulas are kept in text order: first the dollar pair, then the bracket form, which keeps
  // its display style even inside a paragraph.
  EXPECT_FALSE(doc->formulas()[0].style.display);
  EXPECT_TRUE(doc->formulas()[1].style.display);
}

TEST_F(AcademicDisplayTest, BrokenMathShowsTheRedErrorTextsAndTheRestRenders) {
  // The second brace is never closed, so the formula can't be typeset.
  const QString broken = R"(\frac{1}{2)";
  // The message is taken from the typesetter itself, so this test doesn't depend on its wording.
  const QString error = MathFormula::typeset(broken, MathStyle{})->error();
  ASSERT_FALSE(error.isEmpty());
  // One arg() call fills both %1 marks, so the same broken source stands once inside a paragraph
  // and once as a block of its own.
  AcademicTextDisplay* view = display(QString("Before \\(%1\\) after\n\n$$%1$$\n\nTail").arg(broken));
  ASSERT_EQ(view->blockCount(), 3);

  const QColor errorRed = QColor::fromRgba(0xFFF44336);
  MathDocument* inlineDoc = documentOf(view->blockView(0));
  // The error takes the formula's place in the line and the words around it stay.
  EXPECT_EQ(inlineDoc->toPlainText(), "Before Error: " + error + " after");
  const QTextCharFormat red = formatOf(inlineDoc, "Error: ");
  EXPECT_EQ(red.foreground().color(), errorRed);
  EXPECT_EQ(red.font().pixelSize(), AcademicTextDisplay::kBaseSize);
  // The red must end with the error text and not run on into the words after it.
  EXPECT_NE(formatOf(inlineDoc, "after").foreground().color(), errorRed);

  // A failed display block shows a label in place of a formula, found by its object name; its
  // message also quotes the source on a second line.
  auto* label = view->blockView(1)->findChild<QLabel*>("academicMathError");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Error rendering math: " + error + "\nExpression: " + broken);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), errorRed);
  EXPECT_EQ(documentOf(view->blockView(2))->toPlainText(), "Tail");
}

TEST_F(AcademicDisplayTest, HeadersQuotesAndListsTakeTheirStyles) {
  // Gives four blocks, since the numbered and the bulleted line fall into one list.
  AcademicTextDisplay* view = display("# One\n\n### Three\n\n> Said\n\n1. first\n- second");
  ASSERT_EQ(view->blockCount(), 4);
  const ThemeData& light = AppTheme::lightTheme();

  const QTextCharFormat one = formatOf(documentOf(view->blockView(0)), "One");
  EXPECT_EQ(one.font().pixelSize(), 20);
  EXPECT_EQ(one.fontWeight(), QFont::Bold);
  EXPECT_EQ(one.foreground().color(), light.onSurface());
  const QTextCharFormat three = formatOf(documentOf(view->blockView(1)), "Three");
  EXPECT_EQ(three.font().pixelSize(), 18);
  EXPECT_EQ(three.fontWeight(), QFont::DemiBold);
  // Only levels 1 and 2 carry the underline bar.
  EXPECT_EQ(view->blockView(0)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
  EXPECT_EQ(view->blockView(1)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

  const QTextCharFormat said = formatOf(documentOf(view->blockView(2)), "Said");
  EXPECT_TRUE(said.fontItalic());
  // The quote takes the primary colour at 0.8 opacity, which is an alpha of 204 out of 255.
  QColor quoted = light.primary();
  quoted.setAlphaF(0.8f);
  EXPECT_EQ(said.foreground().color(), quoted);

  // Every item has a document view of its own, and its text comes without the number or dash.
  const auto items = view->blockView(3)->findChildren<MathDocumentView*>();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->document()->toPlainText(), "first");
  EXPECT_EQ(items[1]->document()->toPlainText(), "second");

  // Changing the window's palette has to recolour a display that already exists. The document is
  // fetched again afterwards, so the check holds even if the block was rebuilt, and the alpha is
  // again 204.
  window_.setPalette(AppTheme::darkTheme().palette);
  const QTextCharFormat darkSaid = formatOf(documentOf(view->blockView(2)), "Said");
  EXPECT_EQ(darkSaid.foreground().color(), QColor(255, 255, 255, 204));
}

// Compares widget addresses before and after a change in the last block: equal addresses mean the
// views were kept and not built again.
TEST_F(AcademicDisplayTest, UnchangedLeadingBlocksKeepTheirViews) {
  AcademicTextDisplay* view = display("# Title\n\nFirst paragraph\n\nSecond");
  QWidget* title = view->blockView(0);
  QWidget* first = view->blockView(1);
  view->setText("# Title\n\nFirst paragraph\n\nSecond, longer");
  EXPECT_EQ(view->blockView(0), title);
  EXPECT_EQ(view->blockView(1), first);
  // Checks the changed block by its text alone; whether its view is reused is left open.
  EXPECT_EQ(documentOf(view->blockView(2))->toPlainText(), "Second, longer");
  // An empty text has no blocks, so no view may remain. The addresses kept above are not used past
  // this point.
  view->setText("");
  EXPECT_EQ(view->blockCount(), 0);
}

}  // namespace math_text_academic_test
