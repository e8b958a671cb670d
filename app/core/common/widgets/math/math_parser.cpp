/*
 * Turns TeX source into a list of MathNode elements by recursive descent over code points. parse
 * drives parseList, which reads atoms, scripts and commands until it meets a terminator its caller
 * allows, and leaves in stop_ which one it was; callers must look at stop_ before parsing anything
 * else. A command is tried as a symbol first, then goes to a handler chosen by name, which reads
 * its own arguments and appends to the same list. Position, letter variant, nesting depth and
 * environment name are shared parser state. Bad input throws MathSyntaxError, so no partial list
 * comes back.
 */
#include "core/common/widgets/math/math_parser.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

#include "core/common/widgets/math/math_symbols.h"

namespace {

using C = MathAtomClass;
using Kind = MathNode::Kind;

// parseList and parseArgument each add one level. With the outermost list taking one and a braced
// \sqrt{...} taking two, 59 nested roots reach 119 and pass, while the 60th would reach 121 and
// throws.
constexpr int kMaxDepth = 120;  // deeper nesting than any real formula; guards the stack

QString cmd(const QString& name) { return QLatin1Char('\\') + name; }

MathNode symbol(char32_t code, MathAtomClass cls, MathVariant variant = MathVariant::Normal) {
  MathNode n;
  n.kind = Kind::Symbol;
  n.code = code;
  n.cls = cls;
  n.variant = variant;
  return n;
}

MathNode space(qreal ems) {
  MathNode n;
  n.kind = Kind::Space;
  n.amount = ems;
  return n;
}

// The class given here is how the group as a whole is spaced against its neighbours; the nodes in
// the body keep their own classes.
MathNode group(MathList body, MathAtomClass cls = C::Ord) {
  MathNode n;
  n.kind = Kind::Group;
  n.cls = cls;
  n.body = std::move(body);
  return n;
}

// The class is Op unless the caller says otherwise: \bmod passes Bin, and the mod inside \pmod
// passes Ord.
MathNode operatorName(const QString& name, MathNode::Limits limits, MathAtomClass cls = C::Op) {
  MathNode n;
  n.kind = Kind::Operator;
  n.cls = cls;
  n.text = name;
  n.limits = limits;
  return n;
}

// ASCII letters only, because this decides where a command name ends: a digit, an accented letter
// or a Greek letter typed directly after a command is not part of its name.
bool isLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Includes the no-break space and the thin space, which text copied from web pages often holds. An
// &nbsp; decoded earlier is therefore skipped in maths like any other blank, and becomes a plain
// space in text.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x2009; }

// Named operators set upright; the second group takes limits above and below in display style.
const QSet<QString>& sideOperators() {
  static const QSet<QString> names{"sin",    "cos",    "tan",    "cot",   "sec",  "csc",  "arcsin", "arccos",
                                   "arctan", "sinh",   "cosh",   "tanh",  "coth", "sech", "csch",   "log",
                                   "ln",     "lg",     "exp",    "deg",   "dim",  "hom",  "ker",    "arg",
                                   "arccot", "arcsec", "arccsc", "cosec", "sgn",  "tg",   "ctg"};
  return names;
}
const QSet<QString>& limitOperators() {
  static const QSet<QString> names{"lim", "limsup", "liminf", "max", "min",    "sup",
                                   "inf", "det",    "gcd",    "Pr",  "argmax", "argmin"};
  return names;
}

// integral makes the limits sit beside the sign. \int has it set and \intop does not, though both
// draw U+222B, so \intop gets the automatic placement that \sum has.
struct BigOperator {
  char32_t code;
  bool integral;
};
const QHash<QString, BigOperator>& bigOperators() {
  static const QHash<QString, BigOperator> ops{
      {"sum", {0x2211, false}},      {"prod", {0x220F, false}},      {"coprod", {0x2210, false}},
      {"int", {0x222B, true}},       {"iint", {0x222C, true}},       {"iiint", {0x222D, true}},
      {"oint", {0x222E, true}},      {"oiint", {0x222F, true}},      {"bigcup", {0x22C3, false}},
      {"bigcap", {0x22C2, false}},   {"bigvee", {0x22C1, false}},    {"bigwedge", {0x22C0, false}},
      {"bigoplus", {0x2A01, false}}, {"bigotimes", {0x2A02, false}}, {"bigodot", {0x2A00, false}},
      {"biguplus", {0x2A04, false}}, {"bigsqcup", {0x2A06, false}},  {"intop", {0x222B, false}},
  };
  return ops;
}

struct AccentShape {
  char32_t code;
  bool wide;
  bool under;
};
const QHash<QString, AccentShape>& accents() {
  static const QHash<QString, AccentShape> table{
      {"hat", {0x302, false, false}},
      {"widehat", {0x302, true, false}},
      {"check", {0x30C, false, false}},
      {"widecheck", {0x30C, true, false}},
      {"tilde", {0x303, false, false}},
      {"widetilde", {0x303, true, false}},
      {"acute", {0x301, false, false}},
      {"grave", {0x300, false, false}},
      {"dot", {0x307, false, false}},
      {"ddot", {0x308, false, false}},
      {"dddot", {0x20DB, false, false}},
      {"breve", {0x306, false, false}},
      {"bar", {0x304, false, false}},
      {"vec", {0x20D7, false, false}},
      {"mathring", {0x30A, false, false}},
      {"overrightarrow", {0x2192, true, false}},
      {"overleftarrow", {0x2190, true, false}},
      {"overleftrightarrow", {0x2194, true, false}},
      {"underrightarrow", {0x2192, true, true}},
      {"underleftarrow", {0x2190, true, true}},
      {"underleftrightarrow", {0x2194, true, true}},
      {"overbrace", {0x23DE, true, false}},
      {"underbrace", {0x23DF, true, true}},
  };
  return table;
}

// The arrow that a label is set on. parseExtensibleArrow stores the code in a Stack node, and the
// labels come from the command's arguments.
const QHash<QString, char32_t>& extensibleArrows() {
  static const QHash<QString, char32_t> table{
      {"xrightarrow", 0x2192},        {"xleftarrow", 0x2190},
      {"xleftrightarrow", 0x2194},    {"xRightarrow", 0x21D2},
      {"xLeftarrow", 0x21D0},         {"xLeftrightarrow", 0x21D4},
      {"xrightleftharpoons", 0x21CC}, {"xleftrightharpoons", 0x21CB},
      {"xhookrightarrow", 0x21AA},    {"xmapsto", 0x21A6},
  };
  return table;
}

// Commands that restyle their one argument. The variant is in force while that argument is parsed
// and is put back afterwards, unlike the switches in the next table.
const QHash<QString, MathVariant>& fontCommands() {
  static const QHash<QString, MathVariant> table{
      {"mathrm", MathVariant::Upright},      {"mathup", MathVariant::Upright},
      {"mathbf", MathVariant::Bold},         {"mathit", MathVariant::Italic},
      {"mathbb", MathVariant::DoubleStruck}, {"mathcal", MathVariant::Script},
      {"mathscr", MathVariant::Script},      {"mathsf", MathVariant::SansSerif},
      {"mathtt", MathVariant::Mono},         {"boldsymbol", MathVariant::BoldItalic},
      {"bm", MathVariant::BoldItalic},       {"mathnormal", MathVariant::Normal},
      {"mathbfit", MathVariant::BoldItalic},
  };
  return table;
}

// Switches take no argument: they change variant_ for whatever follows in the same list, and
// parseList undoes the change when that list ends.
const QHash<QString, MathVariant>& fontSwitches() {
  static const QHash<QString, MathVariant> table{
      {"rm", MathVariant::Upright}, {"bf", MathVariant::Bold},      {"it", MathVariant::Italic},
      {"cal", MathVariant::Script}, {"sf", MathVariant::SansSerif}, {"tt", MathVariant::Mono},
      {"mit", MathVariant::Normal},
  };
  return table;
}

// Commands whose argument is read as text by readText, so its spaces survive and it is not parsed
// as maths.
const QHash<QString, MathVariant>& textCommands() {
  static const QHash<QString, MathVariant> table{
      {"text", MathVariant::Upright},  {"textrm", MathVariant::Upright}, {"textnormal", MathVariant::Upright},
      {"mbox", MathVariant::Upright},  {"textup", MathVariant::Upright}, {"textbf", MathVariant::Bold},
      {"textit", MathVariant::Italic}, {"emph", MathVariant::Italic},    {"textsf", MathVariant::SansSerif},
      {"texttt", MathVariant::Mono},   {"hbox", MathVariant::Upright},
  };
  return table;
}

// Widths in ems, at 18 mu to the em: \, is 3 mu, about 0.167 em, and \! is the same amount
// negative, which pulls its neighbours together. readText looks at the names alone and puts one
// plain space for them.
const QHash<QString, qreal>& spaces() {
  static const QHash<QString, qreal> table{
      {",", 3.0 / 18},
      {":", 4.0 / 18},
      {">", 4.0 / 18},
      {";", 5.0 / 18},
      {"!", -3.0 / 18},
      {"quad", 1},
      {"qquad", 2},
      {"enspace", 0.5},
      {"thinspace", 3.0 / 18},
      {"medspace", 4.0 / 18},
      {"thickspace", 5.0 / 18},
      {"negthinspace", -3.0 / 18},
      {"negmedspace", -4.0 / 18},
      {"negthickspace", -5.0 / 18},
      {" ", 0.333},
      {"space", 0.333},
      {"nobreakspace", 0.333},
  };
  return table;
}

// The environments: cell style, spacing and fences.
struct EnvironmentShape {
  // 0 means no fence at all, while '.' is the empty delimiter, as after \left.
  char32_t left, right;
  // 0 is display, 1 text and 2 script style, the same numbers as in MathNode::style.
  int style;                                       // -1: the style around it
  qreal columnGap, edgeGap, rowStretch, rowExtra;  // ems; fenced matrices keep a little air inside the fence
  // columnSpec means that an {lcr} argument follows the name. Otherwise alignPairs alternates
  // right and left columns, leftAligned puts all columns to the left, and with neither set they
  // are centred.
  bool columnSpec, alignPairs, leftAligned;
};
// Entries list the fences, the style, four lengths and three flags. cases, for example, has a
// brace on the left and the empty delimiter on the right, text style, a 1 em column gap, rows
// stretched by 1.2 and left-aligned columns.
const QHash<QString, EnvironmentShape>& environments() {
  static const QHash<QString, EnvironmentShape> table{
      {"matrix", {0, 0, 1, 1, 0, 1, 0, false, false, false}},
      {"pmatrix", {'(', ')', 1, 1, 0.15, 1, 0, false, false, false}},
      {"bmatrix", {'[', ']', 1, 1, 0.15, 1, 0, false, false, false}},
      {"Bmatrix", {'{', '}', 1, 1, 0.15, 1, 0, false, false, false}},
      {"vmatrix", {'|', '|', 1, 1, 0.15, 1, 0, false, false, false}},
      {"Vmatrix", {0x2016, 0x2016, 1, 1, 0.15, 1, 0, false, false, false}},
      {"smallmatrix", {0, 0, 2, 0.6, 0, 0.7, 0, false, false, false}},
      {"array", {0, 0, 1, 1, 0.5, 1, 0, true, false, false}},
      {"darray", {0, 0, 0, 1, 0.5, 1, 0, true, false, false}},
      {"cases", {'{', '.', 1, 1, 0, 1.2, 0, false, false, true}},
      {"dcases", {'{', '.', 0, 1, 0, 1.2, 0, false, false, true}},
      {"rcases", {'.', '}', 1, 1, 0, 1.2, 0, false, false, true}},
      {"aligned", {0, 0, 0, 2, 0, 1, 0.3, false, true, false}},
      {"align", {0, 0, 0, 2, 0, 1, 0.3, false, true, false}},
      {"align*", {0, 0, 0, 2, 0, 1, 0.3, false, true, false}},
      {"alignat", {0, 0, 0, 0, 0, 1, 0.3, false, true, false}},
      {"alignat*", {0, 0, 0, 0, 0, 1, 0.3, false, true, false}},
      {"split", {0, 0, 0, 2, 0, 1, 0.3, false, true, false}},
      {"gathered", {0, 0, 0, 1, 0, 1, 0.3, false, false, false}},
      {"gather", {0, 0, 0, 1, 0, 1, 0.3, false, false, false}},
      {"gather*", {0, 0, 0, 1, 0, 1, 0.3, false, false, false}},
      {"equation", {0, 0, 0, 1, 0, 1, 0.3, false, false, false}},
      {"equation*", {0, 0, 0, 1, 0, 1, 0.3, false, false, false}},
      {"subarray", {0, 0, -1, 0, 0, 0.6, 0, true, false, false}},
  };
  return table;
}

// Characters that may follow \left, \right or \big directly.
bool isDelimiterChar(char32_t c) {
  // Braces are not in this list because a bare one opens or closes a group; written as \{ they
  // reach readDelimiter as a command and are looked up by name.
  switch (c) {
    case '(':
    case ')':
    case '[':
    case ']':
    case '|':
    case '/':
    case '.':
    case '<':
    case '>':
    case 0x27E8:
    case 0x27E9:
    case 0x2016:
    case 0x230A:
    case 0x230B:
    case 0x2308:
    case 0x2309: return true;
    default: return false;
  }
}

}  // namespace

// Stores whole code points rather than UTF-16 units, so a character above U+FFFF takes one place
// in text_ and one step of pos_.
MathParser::MathParser(const QString& source) {
  const QList<uint> ucs4 = source.toUcs4();
  text_.reserve(ucs4.size());
  for (uint c : ucs4) text_.push_back(char32_t(c));
}

MathList MathParser::parse(const QString& source) {
  MathParser parser(source);
  MathList first = parser.parseList(EndOfInput | Row);
  if (parser.stop_ != Row) return first;
  // Line breaks outside any environment: the lines stack centred, one under the other.
  MathNode lines;
  lines.kind = Kind::Array;
  lines.style = -1;
  lines.columns = QStringLiteral("c");
  lines.rowExtra = 0.3;
  lines.rows.push_back({std::move(first)});
  do {
    MathList line = parser.parseList(EndOfInput | Row);
    if (!line.empty() || parser.stop_ == Row) lines.rows.push_back({std::move(line)});
  } while (parser.stop_ == Row);
  // A lone row means that the break was a trailing one, so the line is handed back without an
  // array around it.
  if (lines.rows.size() == 1) return std::move(lines.rows.front().front());
  MathList result;
  result.push_back(std::move(lines));
  return result;
}

// Copies the source from left to right and replaces character references. An & that starts no
// known reference stays, since it also separates cells. The output is not scanned again, so
// &amp;lt; gives &lt; and not a less-than sign.
QString MathParser::decodeEntities(const QString& source) {
  if (!source.contains(QLatin1Char('&'))) return source;
  static const QHash<QString, char32_t> named{
      {"amp", '&'},     {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},     {"nbsp", 0xA0},
      {"times", 0xD7},  {"divide", 0xF7},  {"minus", 0x2212}, {"plusmn", 0xB1},  {"le", 0x2264},     {"ge", 0x2265},
      {"ne", 0x2260},   {"deg", 0xB0},     {"middot", 0xB7},  {"infin", 0x221E}, {"asymp", 0x2248},  {"rarr", 0x2192},
      {"larr", 0x2190}, {"harr", 0x2194},  {"rArr", 0x21D2},  {"hArr", 0x21D4},  {"pi", 0x3C0},      {"alpha", 0x3B1},
      {"beta", 0x3B2},  {"theta", 0x3B8},  {"mu", 0x3BC},     {"Omega", 0x3A9},  {"sup2", 0xB2},     {"sup3", 0xB3},
      {"frac12", 0xBD}, {"radic", 0x221A}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"hellip", 0x2026},
  };
  QString out;
  out.reserve(source.size());
  for (qsizetype i = 0; i < source.size();) {
    if (source[i] != QLatin1Char('&')) {
      out += source[i++];
      continue;
    }
    const qsizetype semi = source.indexOf(QLatin1Char(';'), i + 1);
    // The distance counts the & as well, so names of up to 11 characters pass. A cell separator
    // with a semicolon far behind it is left alone without a lookup.
    if (semi < 0 || semi - i > 12) {
      out += source[i++];
      continue;
    }
    const QString name = source.mid(i + 1, semi - i - 1);
    char32_t code = 0;
    if (name.startsWith(QLatin1Char('#'))) {
      bool ok = false;
      // Both number forms work: &#215; is read in base 10 and &#xD7; in base 16, and each gives
      // U+00D7.
      const uint value = (name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X')))
                             ? name.mid(2).toUInt(&ok, 16)
                             : name.mid(1).toUInt(&ok, 10);
      // A failed conversion, zero or a value above the Unicode range leaves code at 0, and the
      // reference then stays in the text as written.
      if (ok && value > 0 && value <= 0x10FFFF) code = value;
    } else {
      code = named.value(name, 0);
    }
    if (!code) {
      out += source[i++];
      continue;
    }
    out += QString::fromUcs4(&code, 1);
    i = semi + 1;
  }
  return out;
}

void MathParser::skipSpaces() {
  while (!atEnd() && isSpace(text_[pos_])) ++pos_;
}

// A name is either a run of letters or one other character: \frac12 gives frac and leaves 12
// unread, and \,x gives the comma and leaves x. Blanks after the name are left for the caller.
QString MathParser::readCommandName() {
  // Called just after the backslash.
  if (atEnd()) throw MathSyntaxError{QStringLiteral("Command name missing after \\")};
  QString name;
  if (isLetter(peek())) {
    while (!atEnd() && isLetter(peek())) name += QChar(char16_t(text_[pos_++]));
  } else {
    const char32_t c = text_[pos_++];
    name = QString::fromUcs4(&c, 1);
  }
  return name;
}

// Picks the message from what the innermost open list was waiting for, so \frac{a reports a
// missing closing brace and \begin{cases} a reports the missing \end{cases}. It throws on all
// paths, and parseList relies on that: the code after its calls assumes the stop was allowed.
void MathParser::fail(unsigned stops, bool reachedEnd) const {
  if (stops & End) throw MathSyntaxError{QStringLiteral("Missing \\end{%1}").arg(environment_)};
  if (stops & Right) throw MathSyntaxError{QStringLiteral("\\right missing for \\left")};
  if (stops & CloseBrace) throw MathSyntaxError{QStringLiteral("Missing closing brace")};
  if (stops & CloseBracket) throw MathSyntaxError{QStringLiteral("Missing ]")};
  if (reachedEnd) throw MathSyntaxError{QStringLiteral("Unexpected end of formula")};
  throw MathSyntaxError{QStringLiteral("Unexpected }")};
}

// Collects nodes until a terminator in the bit set stops turns up, consumes it and records it in
// stop_. Nested lists overwrite stop_, but the outer list sets it again as it leaves, so the value
// belongs to the list that returned last. For \right and \end only the command name is consumed;
// the delimiter or environment name after it is the caller's to read.
MathList MathParser::parseList(unsigned stops) {
  if (++depth_ > kMaxDepth) throw MathSyntaxError{QStringLiteral("Formula nested too deeply")};
  // Saved so that a font switch inside this list cannot outlive it.
  const MathVariant savedVariant = variant_;
  MathList list;
  for (;;) {
    skipSpaces();
    if (atEnd()) {
      // Only the outermost lists in parse may end with the input; in any other list something is
      // still open.
      if (!(stops & EndOfInput)) fail(stops, true);
      stop_ = EndOfInput;
      break;
    }
    const char32_t c = peek();
    if (c == '}') {
      // The bracket is masked out so that \sqrt[3} complains about the stray brace, while running
      // out of input after \sqrt[3 reports the missing bracket.
      if (!(stops & CloseBrace)) fail(stops & ~CloseBracket, false);
      ++pos_;
      stop_ = CloseBrace;
      break;
    }
    // A ] ends the list only for an optional argument. Elsewhere it is an ordinary character, so
    // intervals such as [0, 1] need no escaping.
    if (c == ']' && (stops & CloseBracket)) {
      ++pos_;
      stop_ = CloseBracket;
      break;
    }
    if (c == '&') {
      // Cells are allowed directly in an environment's own lists. Inside braces or between \left
      // and \right the stop set has no Cell, so an & there is an error even within a matrix.
      if (!(stops & Cell)) throw MathSyntaxError{QStringLiteral("Misplaced &")};
      ++pos_;
      stop_ = Cell;
      break;
    }
    if (c == '\\') {
      const size_t start = pos_;
      ++pos_;
      const QString name = readCommandName();
      if (name == QLatin1String("\\") || name == QLatin1String("cr")) {
        if (stops & Row) {
          stop_ = Row;
          break;
        }
        continue;  // a line break inside a group has no lines to break
      }
      if (name == QLatin1String("right")) {
        // Unbalanced fences are caught here: inside \left( {a \right) the innermost list waits for
        // a brace, so the \right is unexpected.
        if (!(stops & Right)) throw MathSyntaxError{QStringLiteral("Unexpected \\right")};
        stop_ = Right;
        break;
      }
      if (name == QLatin1String("end")) {
        if (!(stops & End)) {
          pos_ = start + 4;
          throw MathSyntaxError{QStringLiteral("Unexpected \\end{%1}").arg(readRawArgument(cmd(name)))};
        }
        stop_ = End;
        break;
      }
      parseCommand(list, name);
      continue;
    }
    if (c == '^' || c == '_') {
      ++pos_;
      attachScript(list, c == '^');
      continue;
    }
    // A typed apostrophe and the prime character U+2032 are treated alike.
    if (c == '\'' || c == 0x2032) {
      attachPrimes(list);
      continue;
    }
    parseAtom(list);
  }
  // In an environment each cell is a list of its own, so a \bf before an & does not reach the next
  // cell.
  variant_ = savedVariant;
  --depth_;
  return list;
}

// Takes one character that parseList or parseArgument has already found not to be a terminator,
// script or command. An opening brace pulls in a whole group, which makes {a+b}^2 put the script
// on the group and not on b.
void MathParser::parseAtom(MathList& list) {
  const char32_t c = text_[pos_++];
  switch (c) {
    case '{': list.push_back(group(parseGroupBody())); return;
    case '~': list.push_back(space(0.333)); return;
    // The keyboard hyphen becomes the true minus sign U+2212, and the asterisk below becomes
    // U+2217. Both are binary operators and ignore the current letter variant.
    case '-': list.push_back(symbol(0x2212, C::Bin)); return;
    case '*': list.push_back(symbol(0x2217, C::Bin)); return;
    default:
      // A percent sign shows as itself: formulas come from web pages, where TeX comments make no sense.
      list.push_back(symbol(c, MathSymbols::classOf(c), variant_));
  }
}

MathList MathParser::parseGroupBody() {
  // Just after an opening brace.
  return parseList(CloseBrace);
}

// Reads one argument: a braced list, a single command with whatever that command reads, or a
// single character. So \frac12 is one half, and \sqrt\frac12 takes the root of the whole fraction.
MathList MathParser::parseArgument(const QString& command) {
  // Arguments without braces nest too (\sqrt\sqrt\sqrt…): count them against the depth limit.
  if (++depth_ > kMaxDepth) throw MathSyntaxError{QStringLiteral("Formula nested too deeply")};
  // Gives the level back on each way out, including the early returns below.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  skipSpaces();
  // These characters cannot start an argument. \frac{a}^2 therefore reports a missing argument for
  // \frac instead of taking the script as the denominator.
  if (atEnd() || peek() == '}' || peek() == '&' || peek() == '^' || peek() == '_')
    throw MathSyntaxError{QStringLiteral("Missing argument for %1").arg(command)};
  if (peek() == '{') {
    ++pos_;
    return parseGroupBody();
  }
  // A fresh list, so a command in argument position cannot touch what came before it: x_\limits
  // finds no operator here and throws.
  MathList list;
  if (peek() == '\\') {
    ++pos_;
    const QString name = readCommandName();
    if (name == QLatin1String("\\") || name == QLatin1String("right") || name == QLatin1String("end"))
      throw MathSyntaxError{QStringLiteral("Missing argument for %1").arg(command)};
    parseCommand(list, name);
    return list;
  }
  parseAtom(list);
  return list;
}

// Reads a [..] argument if one comes next. Otherwise it returns false and leaves the target
// untouched, with no more than blanks skipped, so the required argument can be read straight
// after.
bool MathParser::parseOptional(MathList& into) {
  skipSpaces();
  if (peek() != '[') return false;
  ++pos_;
  into = parseList(CloseBracket);
  return true;
}

// Hangs a script on the last node of the list. The reference to that node stays good while the
// argument is parsed, because parseArgument fills a list of its own and does not grow this one.
void MathParser::attachScript(MathList& list, bool superscript) {
  const bool attachable = !list.empty() && list.back().kind != Kind::Space && list.back().kind != Kind::Style;
  // A script with nothing to sit on, at the start of a list or after a space or style switch, gets
  // an empty group as its base, so ^{14}C is accepted.
  if (!attachable) list.push_back(group({}));
  MathNode& base = list.back();
  MathList script = parseArgument(superscript ? QStringLiteral("^") : QStringLiteral("_"));
  if (superscript) {
    // Primes already there may be followed by one real superscript: f'^2 keeps the prime and adds
    // the 2 behind it. Any other second superscript is an error, and so is one after an empty
    // script, as in x^{}^2.
    const bool primesOnly = base.hasSup && !base.sup.empty() &&
                            std::all_of(base.sup.begin(), base.sup.end(),
                                        [](const MathNode& n) { return n.kind == Kind::Symbol && n.code == 0x2032; });
    if (base.hasSup && !primesOnly) throw MathSyntaxError{QStringLiteral("Double superscript")};
    for (MathNode& n : script) base.sup.push_back(std::move(n));
    base.hasSup = true;
  } else {
    if (base.hasSub) throw MathSyntaxError{QStringLiteral("Double subscript")};
    base.sub = std::move(script);
    base.hasSub = true;
  }
}

// Gathers a run of primes into the superscript of the last node, so f'' gets two prime symbols. A
// superscript must come after the primes: f^2' is a double superscript.
void MathParser::attachPrimes(MathList& list) {
  const bool attachable = !list.empty() && list.back().kind != Kind::Space && list.back().kind != Kind::Style;
  if (!attachable) list.push_back(group({}));
  MathNode& base = list.back();
  if (base.hasSup) throw MathSyntaxError{QStringLiteral("Double superscript")};
  while (peek() == '\'' || peek() == 0x2032) {
    ++pos_;
    base.sup.push_back(symbol(0x2032, C::Ord));
  }
  base.hasSup = true;
}

// Reads an argument as plain characters instead of nodes. Inner braces are dropped but must
// balance, symbol commands become their character, and any command without a text meaning throws.
// Without an opening brace a single character is taken.
std::u32string MathParser::readText(const QString& command) {
  skipSpaces();
  if (atEnd()) throw MathSyntaxError{QStringLiteral("Missing argument for %1").arg(command)};
  if (peek() != '{') return std::u32string(1, text_[pos_++]);
  ++pos_;
  std::u32string result;
  int depth = 1;
  for (;;) {
    if (atEnd()) throw MathSyntaxError{QStringLiteral("Missing closing brace")};
    const char32_t c = text_[pos_++];
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth == 0) break;
    } else if (c == '\\') {
      const QString name = readCommandName();
      // Escaped characters go in as they are and do not touch the brace count, so \text{a\}b}
      // gives a}b.
      if (name.size() == 1 && QStringLiteral("{}$%&#_ ").contains(name[0])) {
        result.push_back(name[0].unicode());
      } else if (name == QLatin1String("\\")) {
        result.push_back(' ');
      } else if (name == QLatin1String("textbackslash")) {
        result.push_back('\\');
      } else if (const MathSymbol* s = MathSymbols::command(name)) {
        result.push_back(s->code);
        // Blanks after a command name only end the name, as in TeX, so they do not show in the
        // text.
        skipSpaces();
      } else if (spaces().contains(name)) {
        // The width in the table is not used here; a text run has just the one kind of space.
        result.push_back(' ');
      } else {
        throw MathSyntaxError{QStringLiteral("Unknown command \\%1").arg(name)};
      }
    } else {
      result.push_back(isSpace(c) ? char32_t(' ') : c);
    }
  }
  return result;
}

// For names and column specifications. Trimming makes \begin{ cases } the same as \begin{cases}.
QString MathParser::readRawArgument(const QString& command) {
  const std::u32string raw = readText(command);
  return QString::fromUcs4(raw.data(), qsizetype(raw.size())).trimmed();
}

// Reads the delimiter after \left, \right, \middle or a sized command, either as a named command
// or as one of the direct characters. The empty delimiter comes back as '.', not as 0.
char32_t MathParser::readDelimiter(const QString& command) {
  skipSpaces();
  if (atEnd()) throw MathSyntaxError{QStringLiteral("Missing delimiter after %1").arg(command)};
  const char32_t c = peek();
  if (c == '\\') {
    ++pos_;
    const QString name = readCommandName();
    const char32_t d = MathSymbols::delimiter(name);
    if (!d) throw MathSyntaxError{QStringLiteral("Missing delimiter after %1").arg(command)};
    return d;
  }
  if (isDelimiterChar(c)) {
    ++pos_;
    // Typed angle signs stand for the mathematical angle brackets U+27E8 and U+27E9.
    if (c == '<') return 0x27E8;
    if (c == '>') return 0x27E9;
    return c;
  }
  throw MathSyntaxError{QStringLiteral("Missing delimiter after %1").arg(command)};
}

// Reads a number and a unit, with or without braces, and returns ems. The unit takes at most two
// letters, so \kern1emx reads 1em and leaves x in the formula.
qreal MathParser::readDimension(const QString& command) {
  skipSpaces();
  const bool braced = peek() == '{';
  if (braced) ++pos_;
  skipSpaces();
  QString number;
  while (!atEnd() && (peek() == '-' || peek() == '+' || peek() == '.' || (peek() >= '0' && peek() <= '9')))
    number += QChar(char16_t(text_[pos_++]));
  skipSpaces();
  QString unit;
  while (!atEnd() && isLetter(peek()) && unit.size() < 2) unit += QChar(char16_t(text_[pos_++]));
  skipSpaces();
  if (braced) {
    if (peek() != '}') throw MathSyntaxError{QStringLiteral("Bad dimension for %1").arg(command)};
    ++pos_;
  }
  bool ok = false;
  const qreal value = number.toDouble(&ok);
  // Ems per unit. With a point at a tenth of an em, 5pt is 0.5 em; 18mu is exactly 1 em, and 2cm
  // comes to 5.69 em.
  static const QHash<QString, qreal> ems{{"em", 1},     {"ex", 0.43},   {"pt", 0.1},   {"px", 0.0625}, {"mu", 1.0 / 18},
                                         {"cm", 2.845}, {"mm", 0.2845}, {"in", 7.227}, {"bp", 0.1004}, {"pc", 1.2}};
  // Sign and digit characters are gathered without checking their order, so something like 1-2
  // fails here in the conversion. A number without a unit fails too.
  if (!ok || !ems.contains(unit)) throw MathSyntaxError{QStringLiteral("Bad dimension for %1").arg(command)};
  return value * ems.value(unit);
}

namespace {

const QHash<QString, int>& styles() {
  static const QHash<QString, int> table{
      {"displaystyle", 0}, {"textstyle", 1}, {"scriptstyle", 2}, {"scriptscriptstyle", 3}};
  return table;
}

// Commands that wrap their argument in a group of a chosen class, which changes the spacing around
// it and, for \mathop, lets \limits follow.
const QHash<QString, MathAtomClass>& classCommands() {
  static const QHash<QString, MathAtomClass> table{
      {"mathord", C::Ord},   {"mathop", C::Op},       {"mathbin", C::Bin},     {"mathrel", C::Rel},
      {"mathopen", C::Open}, {"mathclose", C::Close}, {"mathpunct", C::Punct}, {"mathinner", C::Inner},
  };
  return table;
}

// \big( and friends: a height in ems, and a spacing class from the suffix (none, l, r, m).
struct SizedDelimiter {
  qreal amount;
  MathAtomClass cls;
};
const QHash<QString, SizedDelimiter>& sizedDelimiters() {
  static const QHash<QString, SizedDelimiter> table = [] {
    QHash<QString, SizedDelimiter> sizes;
    // Four heights with four suffixes give 16 commands; \Bigl, for instance, is 1.8 em high and
    // spaced as an opening fence.
    const std::pair<const char*, qreal> heights[] = {{"big", 1.2}, {"Big", 1.8}, {"bigg", 2.4}, {"Bigg", 3.0}};
    const std::pair<const char*, MathAtomClass> suffixes[] = {
        {"", C::Ord}, {"l", C::Open}, {"r", C::Close}, {"m", C::Rel}};
    for (const auto& [size, amount] : heights)
      for (const auto& [suffix, cls] : suffixes)
        sizes.insert(QLatin1String(size) + QLatin1String(suffix), SizedDelimiter{amount, cls});
    return sizes;
  }();
  return table;
}

}  // namespace

// Each command family reads what follows its command; the symbols, by far the most common, are
// looked up first and need no handler.
const QHash<QString, MathParser::CommandHandler>& MathParser::commandHandlers() {
  // Built once on first use and only read afterwards, so parsers on several threads can share it.
  static const QHash<QString, CommandHandler> handlers = [] {
    QHash<QString, CommandHandler> table;
    // A name two families know goes to the one added first.
    const auto add = [&table](const auto& names, CommandHandler handler) {
      for (const QString& name : names)
        if (!table.contains(name)) table.insert(name, handler);
    };
    add(sideOperators(), &MathParser::parseNamedOperator);
    add(limitOperators(), &MathParser::parseNamedOperator);
    add(bigOperators().keys(), &MathParser::parseBigOperator);
    add(spaces().keys(), &MathParser::parseSpace);
    add(accents().keys(), &MathParser::parseAccent);
    add(extensibleArrows().keys(), &MathParser::parseExtensibleArrow);
    add(fontCommands().keys(), &MathParser::parseFontCommand);
    add(fontSwitches().keys(), &MathParser::parseFontSwitch);
    add(textCommands().keys(), &MathParser::parseTextCommand);
    add(styles().keys(), &MathParser::parseStyle);
    add(classCommands().keys(), &MathParser::parseClassCommand);
    add(QStringList{"frac", "dfrac", "tfrac", "cfrac", "binom", "dbinom", "tbinom"}, &MathParser::parseFraction);
    add(QStringList{"sqrt"}, &MathParser::parseRadical);
    add(QStringList{"left"}, &MathParser::parseLeft);
    add(QStringList{"middle"}, &MathParser::parseMiddle);
    add(sizedDelimiters().keys(), &MathParser::parseSizedDelimiter);
    add(QStringList{"overline", "underline"}, &MathParser::parseBar);
    add(QStringList{"overset", "underset", "stackrel"}, &MathParser::parseStack);
    add(QStringList{"operatorname"}, &MathParser::parseOperatorName);
    add(QStringList{"boxed", "fbox"}, &MathParser::parseBox);
    add(QStringList{"phantom", "hphantom", "vphantom"}, &MathParser::parsePhantom);
    add(QStringList{"not"}, &MathParser::parseNot);
    add(QStringList{"limits", "nolimits", "displaylimits"}, &MathParser::parseLimits);
    add(QStringList{"hspace", "kern", "mkern", "hskip", "mskip"}, &MathParser::parseKern);
    add(QStringList{"bmod", "pmod", "mod"}, &MathParser::parseMod);
    add(QStringList{"substack"}, &MathParser::parseSubstack);
    add(QStringList{"begin"}, &MathParser::parseBegin);
    // Line-breaking and numbering hints: a formula here is never numbered or broken.
    add(QStringList{"nonumber", "notag", "allowbreak", "displaybreak", "strut"}, &MathParser::skipCommand);
    return table;
  }();
  return handlers;
}

// Symbols carry the current variant, so one inside \mathbf is recorded as bold. Anything else is
// dispatched with both its bare name, for table lookups, and its spelling with the backslash, for
// messages.
void MathParser::parseCommand(MathList& list, const QString& name) {
  if (const MathSymbol* s = MathSymbols::command(name)) {
    list.push_back(symbol(s->code, s->cls, variant_));
    return;
  }
  const QString command = cmd(name);
  const auto handler = commandHandlers().constFind(name);
  if (handler == commandHandlers().constEnd()) throw MathSyntaxError{QStringLiteral("Unknown command %1").arg(command)};
  (this->*(*handler))(list, name, command);
}

// \lim and its kind get automatic limits, while \sin and the other side operators keep their
// scripts beside the name.
void MathParser::parseNamedOperator(MathList& list, const QString& name, const QString&) {
  list.push_back(operatorName(name, limitOperators().contains(name) ? MathNode::Limits::Auto : MathNode::Limits::Side));
}

void MathParser::parseBigOperator(MathList& list, const QString& name, const QString&) {
  const BigOperator op = bigOperators().value(name);
  // Built as a symbol and then turned into an operator. With text left empty, code is what
  // identifies the sign to draw.
  MathNode n = symbol(op.code, C::Op);
  n.kind = Kind::Operator;
  n.limits = op.integral ? MathNode::Limits::Side : MathNode::Limits::Auto;
  list.push_back(std::move(n));
}

void MathParser::parseSpace(MathList& list, const QString& name, const QString&) {
  list.push_back(space(spaces().value(name)));
}

void MathParser::parseAccent(MathList& list, const QString& name, const QString& command) {
  const AccentShape accent = accents().value(name);
  MathNode n;
  n.kind = Kind::Accent;
  n.code = accent.code;
  n.wide = accent.wide;
  n.under = accent.under;
  n.body = parseArgument(command);
  // The operator class also means that \limits or \nolimits may follow the brace, since
  // parseLimits checks for that class.
  if (accent.code == 0x23DE || accent.code == 0x23DF) {  // a brace's label goes over or under it
    n.cls = C::Op;
    n.limits = MathNode::Limits::Above;
  }
  list.push_back(std::move(n));
}

void MathParser::parseExtensibleArrow(MathList& list, const QString& name, const QString& command) {
  MathNode n;
  n.kind = Kind::Stack;
  n.cls = C::Rel;
  n.code = extensibleArrows().value(name);
  // The optional label comes first in the source but belongs below: \xrightarrow[a]{b} has a under
  // the arrow and b over it.
  parseOptional(n.third);
  n.second = parseArgument(command);
  list.push_back(std::move(n));
}

// The variant has to be set before the argument is read, because symbols copy it as they are made.
// An inner command wins for its own part: in \mathbf{a\mathrm{b}c} the b is upright, and c is bold
// again.
void MathParser::parseFontCommand(MathList& list, const QString& name, const QString& command) {
  const MathVariant saved = variant_;
  variant_ = fontCommands().value(name);
  MathList body = parseArgument(command);
  variant_ = saved;
  list.push_back(group(std::move(body)));
}

void MathParser::parseFontSwitch(MathList&, const QString& name, const QString&) {
  variant_ = fontSwitches().value(name);  // until the enclosing group ends
}

// The variant comes from the command alone, so \text inside \mathbf stays upright.
void MathParser::parseTextCommand(MathList& list, const QString& name, const QString& command) {
  MathNode n;
  n.kind = Kind::Text;
  n.variant = textCommands().value(name);
  const std::u32string raw = readText(command);
  n.text = QString::fromUcs4(raw.data(), qsizetype(raw.size()));
  list.push_back(std::move(n));
}

// Leaves a marker in the list instead of changing parser state; the nodes after it are parsed as
// usual.
void MathParser::parseStyle(MathList& list, const QString& name, const QString&) {
  MathNode n;
  n.kind = Kind::Style;
  n.style = styles().value(name);
  list.push_back(std::move(n));
}

void MathParser::parseClassCommand(MathList& list, const QString& name, const QString& command) {
  list.push_back(group(parseArgument(command), classCommands().value(name)));
}

// Reads numerator and denominator in source order. The first letter forces the style: \dfrac and
// \dbinom, like \cfrac, are display, \tfrac and \tbinom are text, and \frac and \binom keep -1.
void MathParser::parseFraction(MathList& list, const QString& name, const QString& command) {
  MathNode n;
  n.kind = Kind::Fraction;
  n.cls = C::Inner;
  n.body = parseArgument(command);
  n.second = parseArgument(command);
  if (name.startsWith(QLatin1Char('d')) || name == QLatin1String("cfrac")) n.style = 0;
  if (name.startsWith(QLatin1Char('t'))) n.style = 1;
  if (name.endsWith(QLatin1String("binom"))) {
    // Binomials are fractions with no rule and with parentheses around them.
    n.thickness = 0;
    n.left = '(';
    n.right = ')';
  }
  list.push_back(std::move(n));
}

// The index in brackets must be read before the body: \sqrt[3]{x} puts 3 in second and x in body.
void MathParser::parseRadical(MathList& list, const QString&, const QString& command) {
  MathNode n;
  n.kind = Kind::Radical;
  parseOptional(n.second);
  n.body = parseArgument(command);
  list.push_back(std::move(n));
}

// parseList consumes the matching \right but not the delimiter behind it, which is read last.
// Nested pairs match up because each \left starts a new list, and the two sides may differ, as in
// \left[ 0, 1 \right).
void MathParser::parseLeft(MathList& list, const QString&, const QString& command) {
  MathNode n;
  n.kind = Kind::Delimited;
  n.cls = C::Inner;
  n.left = readDelimiter(command);
  // While this is above zero, parseMiddle accepts \middle.
  ++leftDepth_;
  n.body = parseList(Right);
  --leftDepth_;
  n.right = readDelimiter(QStringLiteral("\\right"));
  list.push_back(std::move(n));
}

void MathParser::parseMiddle(MathList& list, const QString&, const QString& command) {
  if (leftDepth_ == 0) throw MathSyntaxError{QStringLiteral("\\middle outside \\left and \\right")};
  MathNode n;
  n.kind = Kind::Middle;
  n.cls = C::Close;  // spaced like a closing fence before it and an opening one after it
  n.code = readDelimiter(command);
  list.push_back(std::move(n));
}

// The height is fixed by the command and does not depend on the contents, so no matching partner
// is needed: \bigl( may stand alone.
void MathParser::parseSizedDelimiter(MathList& list, const QString& name, const QString& command) {
  const SizedDelimiter size = sizedDelimiters().value(name);
  MathNode n;
  n.kind = Kind::SizedDelim;
  n.cls = size.cls;
  n.amount = size.amount;
  n.code = readDelimiter(command);
  list.push_back(std::move(n));
}

void MathParser::parseBar(MathList& list, const QString& name, const QString& command) {
  MathNode n;
  n.kind = name == QLatin1String("overline") ? Kind::OverBar : Kind::UnderBar;
  n.body = parseArgument(command);
  list.push_back(std::move(n));
}

void MathParser::parseStack(MathList& list, const QString& name, const QString& command) {
  MathNode n;
  n.kind = Kind::Stack;
  MathList label = parseArgument(command);
  n.body = parseArgument(command);
  (name == QLatin1String("underset") ? n.third : n.second) = std::move(label);
  // A base of one node without scripts passes its class on, so a relation with a label over it is
  // still spaced as a relation. \stackrel is a relation whatever its base, and longer bases count
  // as ordinary.
  n.cls = name == QLatin1String("stackrel")                              ? C::Rel
          : n.body.size() == 1 && !n.body[0].hasSup && !n.body[0].hasSub ? n.body[0].cls
                                                                         : C::Ord;
  list.push_back(std::move(n));
}

// The starred form places limits automatically like \lim; the plain form keeps scripts at the side
// like \sin.
void MathParser::parseOperatorName(MathList& list, const QString&, const QString& command) {
  const bool limits = peek() == '*';
  if (limits) ++pos_;
  list.push_back(operatorName(readRawArgument(command), limits ? MathNode::Limits::Auto : MathNode::Limits::Side));
}

// \fbox reads its argument as text, so spaces are kept and maths commands are not parsed, while
// \boxed takes a formula.
void MathParser::parseBox(MathList& list, const QString& name, const QString& command) {
  MathNode n;
  n.kind = Kind::Boxed;
  if (name == QLatin1String("fbox")) {
    MathNode text;
    text.kind = Kind::Text;
    text.variant = MathVariant::Upright;
    const std::u32string raw = readText(command);
    text.text = QString::fromUcs4(raw.data(), qsizetype(raw.size()));
    n.body.push_back(std::move(text));
  } else {
    n.body = parseArgument(command);
  }
  list.push_back(std::move(n));
}

void MathParser::parsePhantom(MathList& list, const QString& name, const QString& command) {
  MathNode n;
  n.kind = Kind::Phantom;
  // Here amount is a tag and not a width: 1 for \hphantom, 2 for \vphantom and 0 for \phantom.
  n.amount = name[0] == QLatin1Char('h') ? 1 : name[0] == QLatin1Char('v') ? 2 : 0;
  n.body = parseArgument(command);
  list.push_back(std::move(n));
}

// Prefers a ready-made negated character for a single symbol. A script after it, as in \not=_a, is
// read later and so attaches to the negated symbol.
void MathParser::parseNot(MathList& list, const QString&, const QString& command) {
  MathList next = parseArgument(command);
  if (next.size() == 1 && next[0].kind == Kind::Symbol) {
    if (const char32_t negated = MathSymbols::negated(next[0].code)) {
      list.push_back(symbol(negated, C::Rel));
      return;
    }
  }
  // No ready-made negation: strike the symbol through with the overlaid solidus.
  MathNode n;
  n.kind = Kind::Accent;
  n.code = 0x338;
  // A single struck node keeps its class and with it its spacing; a longer argument is spaced as a
  // relation.
  n.cls = next.size() == 1 ? next[0].cls : C::Rel;
  n.body = std::move(next);
  list.push_back(std::move(n));
}

// Changes the node just before the command instead of adding one, so the emptiness check must come
// before back() is used. Scripts may already be attached: \sum_i\limits works too.
void MathParser::parseLimits(MathList& list, const QString& name, const QString& command) {
  if (list.empty() || list.back().cls != C::Op)
    throw MathSyntaxError{QStringLiteral("%1 must follow an operator").arg(command)};
  list.back().limits = name == QLatin1String("limits")     ? MathNode::Limits::Above
                       : name == QLatin1String("nolimits") ? MathNode::Limits::Side
                                                           : MathNode::Limits::Auto;
}

void MathParser::parseKern(MathList& list, const QString& name, const QString& command) {
  // The star has to be skipped here, as readDimension expects a number or a brace.
  if (name == QLatin1String("hspace") && peek() == '*') ++pos_;
  list.push_back(space(readDimension(command)));
}

// \bmod is a binary operator and takes no argument. \pmod{n} expands to a 1 em space, an opening
// parenthesis, mod, a third of an em, n and a closing parenthesis; \mod{n} starts with 1.5 em and
// has no parentheses.
void MathParser::parseMod(MathList& list, const QString& name, const QString& command) {
  if (name == QLatin1String("bmod")) {
    list.push_back(operatorName(QStringLiteral("mod"), MathNode::Limits::Side, C::Bin));
    return;
  }
  const bool parenthesised = name == QLatin1String("pmod");
  MathList argument = parseArgument(command);
  list.push_back(space(parenthesised ? 1 : 1.5));
  if (parenthesised) list.push_back(symbol('(', C::Open));
  list.push_back(operatorName(QStringLiteral("mod"), MathNode::Limits::Side, C::Ord));
  list.push_back(space(1.0 / 3));
  list.push_back(group(std::move(argument)));
  if (parenthesised) list.push_back(symbol(')', C::Close));
}

void MathParser::parseSubstack(MathList& list, const QString&, const QString& command) {
  MathNode n;
  n.kind = Kind::Array;
  n.style = -1;
  n.columnGap = 0;
  n.rowStretch = 0.6;
  n.columns = QStringLiteral("c");
  skipSpaces();
  if (peek() != '{') throw MathSyntaxError{QStringLiteral("Missing argument for %1").arg(command)};
  ++pos_;
  for (;;) {
    MathList cell = parseList(CloseBrace | Row);
    n.rows.push_back({std::move(cell)});
    if (stop_ == CloseBrace) break;
  }
  list.push_back(std::move(n));
}

void MathParser::parseBegin(MathList& list, const QString&, const QString&) { list.push_back(parseEnvironment()); }

void MathParser::skipCommand(MathList&, const QString&, const QString&) {}

// Called after \begin. It reads the name, the column specification if the environment has one, and
// then cells up to the matching \end. Rows and rowGaps grow and shrink together, so that a gap
// belongs to the row with the same index.
MathNode MathParser::parseEnvironment() {
  const QString name = readRawArgument(QStringLiteral("\\begin"));
  auto found = environments().constFind(name);
  if (found == environments().constEnd()) throw MathSyntaxError{QStringLiteral("Unknown environment %1").arg(name)};
  const EnvironmentShape& shape = *found;

  MathNode n;
  n.kind = Kind::Array;
  n.cls = C::Inner;
  n.left = shape.left;
  n.right = shape.right;
  n.style = shape.style;
  n.columnGap = shape.columnGap;
  n.edgeGap = shape.edgeGap;
  n.rowStretch = shape.rowStretch;
  n.rowExtra = shape.rowExtra;
  n.alignPairs = shape.alignPairs;

  if (shape.columnSpec) {
    const QString columns = readRawArgument(QStringLiteral("\\begin{%1}").arg(name));
    for (QChar c : columns) {
      if (c == QLatin1Char('|')) {
        // The rule is stored as the number of columns read so far: {c|cc|} gives columns ccc with
        // rules at 1 and 3, where 3 is the right edge.
        n.columnRules.push_back(int(n.columns.size()));
      } else if (c == QLatin1Char('l') || c == QLatin1Char('c') || c == QLatin1Char('r')) {
        n.columns += c;
      } else if (!c.isSpace()) {
        throw MathSyntaxError{QStringLiteral("Unknown column type %1 in %2").arg(c).arg(name)};
      }
    }
  } else if (name.startsWith(QLatin1String("alignat"))) {
    // The argument still has to be consumed, or it would turn up as a group in the first cell.
    readRawArgument(QStringLiteral("\\begin{%1}").arg(name));  // the pair count: the rows tell it anyway
  }

  const QString outerEnvironment = environment_;
  // fail names this environment when its \end is missing. The outer name is put back after the
  // closing \end, so that later messages name the right one.
  environment_ = name;
  std::vector<MathList> row;
  for (;;) {
    skipSpaces();
    // Rules are looked for before the first cell of a row only; several in a row are all recorded.
    while (peek() == '\\' && row.empty()) {
      const size_t at = pos_;
      ++pos_;
      const QString command = readCommandName();
      if (command == QLatin1String("hline") || command == QLatin1String("hdashline")) {
        n.rowRules.push_back(int(n.rows.size()));
        skipSpaces();
      } else {
        // Some other command starts the cell, so step back to the backslash and let parseList read
        // it.
        pos_ = at;
        break;
      }
    }
    row.push_back(parseList(Cell | Row | End));
    if (stop_ == Cell) continue;
    const bool ended = stop_ == End;
    n.rows.push_back(std::move(row));
    // A moved-from vector has no guaranteed contents, and the rule check above depends on the row
    // being empty.
    row.clear();
    n.rowGaps.push_back(0);
    if (ended) break;
    skipSpaces();
    // A bracket following \\, even after blanks, is the extra gap below the row just finished.
    if (peek() == '[') {
      ++pos_;
      QString dimension;
      while (!atEnd() && peek() != ']') dimension += QChar(char16_t(text_[pos_++]));
      if (atEnd()) throw MathSyntaxError{QStringLiteral("Missing ]")};
      ++pos_;
      // The braces make readDimension insist on finding nothing after the unit. \\[5pt] stores 0.5
      // em, while trailing text such as 5pt x is a bad dimension.
      MathParser reader(QStringLiteral("{%1}").arg(dimension));
      n.rowGaps.back() = reader.readDimension(QStringLiteral("\\\\"));
    }
  }
  const QString closing = readRawArgument(QStringLiteral("\\end"));
  if (closing != name) throw MathSyntaxError{QStringLiteral("\\end{%1} does not match \\begin{%2}").arg(closing, name)};
  environment_ = outerEnvironment;

  // A final \\ leaves an empty last row behind (a rule before it then closes the array).
  if (n.rows.size() > 1 && n.rows.back().size() == 1 && n.rows.back()[0].empty()) {
    n.rows.pop_back();
    n.rowGaps.pop_back();
  }
  size_t columns = 0;
  for (const auto& r : n.rows) columns = std::max(columns, r.size());
  if (shape.columnSpec) {
    // Rows may have fewer cells than the specification has columns, but not more.
    if (columns > size_t(n.columns.size())) throw MathSyntaxError{QStringLiteral("Too many columns in %1").arg(name)};
  } else {
    // Without a specification the widest row sets the column count: four columns become rlrl in
    // aligned, llll in cases and cccc in a matrix.
    n.columns.clear();
    for (size_t i = 0; i < columns; ++i)
      n.columns += shape.alignPairs    ? (i % 2 == 0 ? QLatin1Char('r') : QLatin1Char('l'))
                   : shape.leftAligned ? QLatin1Char('l')
                                       : QLatin1Char('c');
  }
  return n;
}
