// What each family of commands parses into: the tree the typesetter receives, written out
// compactly, so that a change in how a command is read shows as a changed line.

#include <gtest/gtest.h>

#include <QStringList>

#include "core/common/widgets/math/math_parser.h"

namespace math_parser_commands_test {

// Turns the parser's output into one line of text and compares it with a table of expected lines.
// A row's TeX goes through parsed(), which calls the parser and describes the resulting list, and
// the two describe() overloads call each other down the tree. Fields that still hold their default
// are mostly left out, so an expected line shows what a command sets. The name tables are indexed
// by enum value and have to stay in the order of the enums.
const char* kindName(MathNode::Kind kind) {
  static const char* const names[] = {"Symbol",   "Group",     "Fraction", "Radical",    "Accent", "OverBar",
                                      "UnderBar", "Delimited", "Middle",   "SizedDelim", "Array",  "Space",
                                      "Boxed",    "Style",     "Operator", "Stack",      "Text",   "Phantom"};
  return names[int(kind)];
}

// Printable ASCII is quoted and the rest becomes upper-case hex without a prefix: 0x28 gives '('
// and 0x3B1 gives 3B1. A space, 0x20, falls below the range and would print as 20.
QString character(char32_t code) {
  if (code >= 0x21 && code < 0x7F) return QStringLiteral("'%1'").arg(QChar(char16_t(code)));
  return QString::number(uint(code), 16).toUpper();
}

// Declared ahead because a node describes its child lists and a list describes its nodes.
QString describe(const MathList& list);

// The fields that differ from a fresh node, in a fixed order.
QString describe(const MathNode& n) {
  static const char* const classes[] = {"Ord", "Op", "Bin", "Rel", "Open", "Close", "Punct", "Inner"};
  static const char* const variants[] = {"Normal",       "Upright", "Italic",    "Bold", "BoldItalic",
                                         "DoubleStruck", "Script",  "SansSerif", "Mono"};
  static const char* const limits[] = {"Auto", "Above", "Side"};
  // The yardstick for "unset" is a default-constructed node, so changing a default in MathNode
  // changes which fields appear in the expected lines.
  const MathNode fresh;
  QStringList fields;
  // Zero means that the node has no character of its own, as with groups and fractions.
  if (n.code) fields << character(n.code);
  if (n.cls != fresh.cls) fields << QString::fromLatin1(classes[int(n.cls)]);
  if (n.variant != fresh.variant) fields << QString::fromLatin1(variants[int(n.variant)]);
  if (n.limits != fresh.limits) fields << QStringLiteral("limits=") + QString::fromLatin1(limits[int(n.limits)]);
  if (n.wide) fields << QStringLiteral("wide");
  if (n.under) fields << QStringLiteral("under");
  if (n.left) fields << QStringLiteral("left=") + character(n.left);
  if (n.right) fields << QStringLiteral("right=") + character(n.right);
  if (n.style != fresh.style) fields << QStringLiteral("style=%1").arg(n.style);
  // Four significant digits keep the lines short: a thin space of 3/18 em prints as 0.1667.
  if (n.amount != fresh.amount) fields << QStringLiteral("amount=%1").arg(n.amount, 0, 'g', 4);
  if (n.thickness != fresh.thickness) fields << QStringLiteral("thickness=%1").arg(n.thickness);
  // Tests for null rather than empty, so a text node holding an empty string still prints as a
  // pair of quotes.
  if (!n.text.isNull()) fields << QLatin1Char('"') + n.text + QLatin1Char('"');
  if (!n.body.empty()) fields << QStringLiteral("body=") + describe(n.body);
  if (!n.second.empty()) fields << QStringLiteral("second=") + describe(n.second);
  if (!n.third.empty()) fields << QStringLiteral("third=") + describe(n.third);
  // Scripts go by their flags and not by their content, so an empty superscript prints as sup=[]
  // and stays distinct from none at all.
  if (n.hasSup) fields << QStringLiteral("sup=") + describe(n.sup);
  if (n.hasSub) fields << QStringLiteral("sub=") + describe(n.sub);
  // Table fields are printed for arrays alone. Columns, gaps, stretch and extra appear even at
  // their defaults, while the rule and gap lists are dropped when empty.
  if (n.kind == MathNode::Kind::Array) {
    QStringList rows;
    for (const auto& row : n.rows) {
      QStringList cells;
      for (const MathList& cell : row) cells << describe(cell);
      // Cells are joined with & and rows with two backslashes, so the text reads like the TeX it
      // came from.
      rows << cells.join(QLatin1Char('&'));
    }
    fields << QStringLiteral("rows=") + rows.join(QStringLiteral(" \\\\ "));
    fields << QStringLiteral("columns=") + n.columns;
    // One list serves the three number fields in turn and has to be cleared between them, or
    // column rules would reappear among the row rules.
    QStringList numbers;
    for (int rule : n.columnRules) numbers << QString::number(rule);
    if (!numbers.isEmpty()) fields << QStringLiteral("columnRules=") + numbers.join(QLatin1Char(','));
    numbers.clear();
    // Zero entries are kept, so a value's place in the list still tells which row boundary it
    // belongs to.
    for (int rule : n.rowRules) numbers << QString::number(rule);
    if (!numbers.isEmpty()) fields << QStringLiteral("rowRules=") + numbers.join(QLatin1Char(','));
    numbers.clear();
    for (qreal gap : n.rowGaps) numbers << QString::number(gap, 'g', 4);
    if (!numbers.isEmpty()) fields << QStringLiteral("rowGaps=") + numbers.join(QLatin1Char(','));
    fields << QStringLiteral("gaps=%1/%2 stretch=%3 extra=%4")
                  .arg(n.columnGap, 0, 'g', 4)
                  .arg(n.edgeGap, 0, 'g', 4)
                  .arg(n.rowStretch, 0, 'g', 4)
                  .arg(n.rowExtra, 0, 'g', 4);
    if (n.alignPairs) fields << QStringLiteral("alignPairs");
  }
  // The kind stands outside the parentheses even when no field differs, so a node never vanishes
  // from the line.
  return QString::fromLatin1(kindName(n.kind)) + QLatin1Char('(') + fields.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString describe(const MathList& list) {
  QStringList nodes;
  for (const MathNode& n : list) nodes << describe(n);
  return QLatin1Char('[') + nodes.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// A syntax error becomes text, which lets failing input share a table with input that parses.
// Other exception types aren't caught here and would fail the test.
QString parsed(const char* tex) {
  try {
    return describe(MathParser::parse(QString::fromUtf8(tex)));
  } catch (const MathSyntaxError& error) {
    return QStringLiteral("error: ") + error.message;
  }
}

struct Row {
  const char* tex;
  const char* tree;
};

// Takes a pointer range so that tables of different lengths can share it. Mismatches are
// non-fatal, so one run reports all the changed rows, each traced by its TeX.
void expectTrees(const Row* begin, const Row* end) {
  for (const Row* row = begin; row != end; ++row) {
    SCOPED_TRACE(row->tex);
    EXPECT_EQ(parsed(row->tex).toStdString(), row->tree);
  }
}

TEST(MathParserCommands, SymbolsOperatorsAndSpaces) {
  // Raw strings keep the TeX as typed, with single backslashes, whereas the expected trees are
  // ordinary literals with escapes. No limits= means Auto: \sum and \lim leave the placement open,
  // while \int and \sin are fixed to the side. \intop is the integral without that restriction,
  // and \displaylimits puts an operator back to Auto.
  const Row rows[] = {
      {R"(\alpha)", "[Symbol(3B1)]"},
      {R"(\mathbf{\alpha})", "[Group(body=[Symbol(3B1 Bold)])]"},
      {R"(\sin x)", "[Operator(Op limits=Side \"sin\"), Symbol('x')]"},
      {R"(\lim)", "[Operator(Op \"lim\")]"},
      {R"(\sum)", "[Operator(2211 Op)]"},
      {R"(\int)", "[Operator(222B Op limits=Side)]"},
      {R"(\intop)", "[Operator(222B Op)]"},
      {R"(a\,b\!c\quad d\ e)",
       "[Symbol('a'), Space(amount=0.1667), Symbol('b'), Space(amount=-0.1667), Symbol('c'), Space(amount=1), "
       "Symbol('d'), Space(amount=0.333), Symbol('e')]"},
      {R"(\sum\limits \int\nolimits \prod\displaylimits)",
       "[Operator(2211 Op limits=Above), Operator(222B Op limits=Side), Operator(220F Op)]"},
      {R"(x\limits)", "error: \\limits must follow an operator"},
      {R"(\operatorname{sn} \operatorname*{ess\,sup})", "[Operator(Op limits=Side \"sn\"), Operator(Op \"ess sup\")]"},
      {R"(a\bmod b)", "[Symbol('a'), Operator(Bin limits=Side \"mod\"), Symbol('b')]"},
      {R"(a\pmod{n})",
       "[Symbol('a'), Space(amount=1), Symbol('(' Open), Operator(limits=Side \"mod\"), Space(amount=0.3333), "
       "Group(body=[Symbol('n')]), Symbol(')' Close)]"},
      {R"(a\mod n)",
       "[Symbol('a'), Space(amount=1.5), Operator(limits=Side \"mod\"), Space(amount=0.3333), "
       "Group(body=[Symbol('n')])]"},
      {R"(\mathrel{x}\mathop{y}\mathpunct{,})",
       "[Group(Rel body=[Symbol('x')]), Group(Op body=[Symbol('y')]), Group(Punct body=[Symbol(',' Punct)])]"},
  };
  expectTrees(std::begin(rows), std::end(rows));
}

TEST(MathParserCommands, FractionsRootsAndStacks) {
  // An argument without braces is a single token, so \frac ab reads a over b. Style 0 forces
  // display size and 1 text size; plain \frac sets neither. A binomial is a fraction whose bar has
  // thickness 0, with parentheses as its own delimiters. Amounts 1 and 2 tell \hphantom and
  // \vphantom from the full \phantom, which has none.
  const Row rows[] = {
      {R"(\frac ab)", "[Fraction(Inner body=[Symbol('a')] second=[Symbol('b')])]"},
      {R"(\dfrac{a}{b}\tfrac{a}{b}\cfrac{a}{b})",
       "[Fraction(Inner style=0 body=[Symbol('a')] second=[Symbol('b')]), Fraction(Inner style=1 body=[Symbol('a')] "
       "second=[Symbol('b')]), Fraction(Inner style=0 body=[Symbol('a')] second=[Symbol('b')])]"},
      {R"(\binom{n}{k}\dbinom nk\tbinom nk)",
       "[Fraction(Inner left='(' right=')' thickness=0 body=[Symbol('n')] second=[Symbol('k')]), Fraction(Inner "
       "left='(' right=')' style=0 thickness=0 body=[Symbol('n')] second=[Symbol('k')]), Fraction(Inner left='(' "
       "right=')' style=1 thickness=0 body=[Symbol('n')] second=[Symbol('k')])]"},
      {R"(\sqrt[3]{x}\sqrt y)", "[Radical(body=[Symbol('x')] second=[Symbol('3')]), Radical(body=[Symbol('y')])]"},
      {R"(\overline{ab}\underline{c})", "[OverBar(body=[Symbol('a'), Symbol('b')]), UnderBar(body=[Symbol('c')])]"},
      {R"(\overset{a}{=}\underset{b}{x}\stackrel{c}{\to})",
       "[Stack(Rel body=[Symbol('=' Rel)] second=[Symbol('a')]), Stack(body=[Symbol('x')] third=[Symbol('b')]), "
       "Stack(Rel body=[Symbol(2192 Rel)] second=[Symbol('c')])]"},
      {R"(\overset{a}{xy})", "[Stack(body=[Symbol('x'), Symbol('y')] second=[Symbol('a')])]"},
      {R"(\xrightarrow[b]{a}\xmapsto{c})",
       "[Stack(2192 Rel second=[Symbol('a')] third=[Symbol('b')]), Stack(21A6 Rel second=[Symbol('c')])]"},
      {R"(\substack{i<n\\j<m})",
       "[Array(rows=[Symbol('i'), Symbol('<' Rel), Symbol('n')] \\\\ [Symbol('j'), Symbol('<' Rel), Symbol('m')] "
       "columns=c gaps=0/0 stretch=0.6 extra=0)]"},
      {R"(\boxed{x}\fbox{a b})", "[Boxed(body=[Symbol('x')]), Boxed(body=[Text(Upright \"a b\")])]"},
      {R"(\phantom{x}\hphantom{y}\vphantom{z})",
       "[Phantom(body=[Symbol('x')]), Phantom(amount=1 body=[Symbol('y')]), Phantom(amount=2 body=[Symbol('z')])]"},
  };
  expectTrees(std::begin(rows), std::end(rows));
}

TEST(MathParserCommands, AccentsFontsAndText) {
  // \not merges with = or \in into the single negated character, keeping the relation class, and
  // falls back to an overlaid accent for a letter. \bf inside braces ends with the group, so the y
  // after it is plain, while \rm at the top level holds for what follows. \boldsymbol keeps the
  // Greek letter italic, unlike \mathbf.
  const Row rows[] = {
      {R"(\hat{x}\widetilde{ab}\vec v)",
       "[Accent(302 body=[Symbol('x')]), Accent(303 wide body=[Symbol('a'), Symbol('b')]), Accent(20D7 "
       "body=[Symbol('v')])]"},
      {R"(\overbrace{ab}\underbrace{c}\underleftarrow{d})",
       "[Accent(23DE Op limits=Above wide body=[Symbol('a'), Symbol('b')]), Accent(23DF Op limits=Above wide under "
       "body=[Symbol('c')]), Accent(2190 wide under body=[Symbol('d')])]"},
      {R"(\not=\not\in)", "[Symbol(2260 Rel), Symbol(2209 Rel)]"},
      {R"(\not x)", "[Accent(338 body=[Symbol('x')])]"},
      {R"(\mathbf{x}\mathbb{R}\mathcal A\boldsymbol{\alpha})",
       "[Group(body=[Symbol('x' Bold)]), Group(body=[Symbol('R' DoubleStruck)]), Group(body=[Symbol('A' Script)]), "
       "Group(body=[Symbol(3B1 BoldItalic)])]"},
      {R"({\bf x} y \rm z)", "[Group(body=[Symbol('x' Bold)]), Symbol('y'), Symbol('z' Upright)]"},
      {R"(\text{a b}\textbf{c}\mbox{d\,e})", "[Text(Upright \"a b\"), Text(Bold \"c\"), Text(Upright \"d e\")]"},
      {R"(\displaystyle x\scriptstyle y)", "[Style(style=0), Symbol('x'), Style(style=2), Symbol('y')]"},
  };
  expectTrees(std::begin(rows), std::end(rows));
}

TEST(MathParserCommands, DelimitersAndSpacing) {
  // Suffixes set the class of a sized delimiter: l gives Open, r Close and m Rel, and without one
  // it stays Ord and isn't printed. Lengths are stored in ems: 3mu is 3/18 = 0.1667, and 2pt
  // becomes 0.2, which takes ten points to the em. Commands such as \nonumber are accepted but
  // leave no node behind.
  const Row rows[] = {
      {R"(\left( a \middle| b \right.)",
       "[Delimited(Inner left='(' right='.' body=[Symbol('a'), Middle('|' Close), Symbol('b')])]"},
      {R"(\left\langle x \right\rangle)", "[Delimited(Inner left=27E8 right=27E9 body=[Symbol('x')])]"},
      {R"(\middle|)", "error: \\middle outside \\left and \\right"},
      {R"(\big( \Bigl[ \biggr) \Biggm| \bigg\{)",
       "[SizedDelim('(' amount=1.2), SizedDelim('[' Open amount=1.8), SizedDelim(')' Close amount=2.4), SizedDelim('|' "
       "Rel amount=3), SizedDelim('{' amount=2.4)]"},
      {R"(\hspace{1em}\hspace*{2pt}\kern3mu\mkern18mu\hskip{0.5em}\mskip 9mu)",
       "[Space(amount=1), Space(amount=0.2), Space(amount=0.1667), Space(amount=1), Space(amount=0.5), "
       "Space(amount=0.5)]"},
      {R"(\hspace{3zz})", "error: Bad dimension for \\hspace"},
      {R"(a\nonumber\notag\allowbreak\displaybreak\strut b)", "[Symbol('a'), Symbol('b')]"},
      {R"(\foo)", "error: Unknown command \\foo"},
  };
  expectTrees(std::begin(rows), std::end(rows));
}

TEST(MathParserCommands, Environments) {
  const Row rows[] = {
      {R"(\begin{pmatrix}a&b\\c&d\end{pmatrix})",
       "[Array(Inner left='(' right=')' style=1 rows=[Symbol('a')]&[Symbol('b')] \\\\ [Symbol('c')]&[Symbol('d')] "
       "columns=cc rowGaps=0,0 gaps=1/0.15 stretch=1 extra=0)]"},
      {R"(\begin{array}{c|l}\hline a&b\\[2pt]c&d\\\hline\end{array})",
       "[Array(Inner style=1 rows=[Symbol('a')]&[Symbol('b')] \\\\ [Symbol('c')]&[Symbol('d')] columns=cl "
       "columnRules=1 rowRules=0,2 rowGaps=0.2,0 gaps=1/0.5 stretch=1 extra=0)]"},
      {R"(\begin{cases}1&x>0\\0&\text{else}\end{cases})",
       "[Array(Inner left='{' right='.' style=1 rows=[Symbol('1')]&[Symbol('x'), Symbol('>' Rel), Symbol('0')] \\\\ "
       "[Symbol('0')]&[Text(Upright \"else\")] columns=ll rowGaps=0,0 gaps=1/0 stretch=1.2 extra=0)]"},
      {R"(\begin{alignat}{2}a&=b&c&=d\end{alignat})",
       "[Array(Inner style=0 rows=[Symbol('a')]&[Symbol('=' Rel), Symbol('b')]&[Symbol('c')]&[Symbol('=' Rel), "
       "Symbol('d')] columns=rlrl rowGaps=0 gaps=0/0 stretch=1 extra=0.3 alignPairs)]"},
      {R"(\begin{aligned}x&=1\\y&=2\end{aligned})",
       "[Array(Inner style=0 rows=[Symbol('x')]&[Symbol('=' Rel), Symbol('1')] \\\\ [Symbol('y')]&[Symbol('=' Rel), "
       "Symbol('2')] columns=rl rowGaps=0,0 gaps=2/0 stretch=1 extra=0.3 alignPairs)]"},
      {R"(\begin{smallmatrix}a\end{smallmatrix})",
       "[Array(Inner style=2 rows=[Symbol('a')] columns=c rowGaps=0 gaps=0.6/0 stretch=0.7 extra=0)]"},
      {R"(\begin{array}{c}a&b\end{array})", "error: Too many columns in array"},
      {R"(a\\b)", "[Array(rows=[Symbol('a')] \\\\ [Symbol('b')] columns=c gaps=1/0 stretch=1 extra=0.3)]"},
  };
  expectTrees(std::begin(rows), std::end(rows));
}

}  // namespace math_parser_commands_test
