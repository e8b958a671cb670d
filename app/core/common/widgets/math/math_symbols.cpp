/*
 * Answers three kinds of question about formula characters: what a command name stands for, how a
 * character is spaced, and which code point shows a letter in a given variant. The constant arrays
 * are the source data, and tables() turns them into hashes on first use, which are then only read.
 * command, delimiter and classOf look in those hashes, while negated scans its short array
 * directly. styled needs no table: it adds a letter's offset to the start of a Unicode
 * mathematical alphabet and makes exceptions for letters encoded elsewhere.
 */
#include "core/common/widgets/math/math_symbols.h"

#include <QHash>
#include <QString>

namespace {

using C = MathAtomClass;

// One row of kSymbols or kDelimiters. The name has no backslash and must be Latin-1, because
// Tables converts it with fromLatin1; for delimiters only the name and code are read.
struct Entry {
  const char* name;
  char32_t code;
  MathAtomClass cls;
};

// clang-format off
const Entry kSymbols[] = {
    // Greek
    {"alpha", 0x3B1, C::Ord}, {"beta", 0x3B2, C::Ord}, {"gamma", 0x3B3, C::Ord}, {"delta", 0x3B4, C::Ord},
    {"epsilon", 0x3F5, C::Ord}, {"varepsilon", 0x3B5, C::Ord}, {"zeta", 0x3B6, C::Ord}, {"eta", 0x3B7, C::Ord},
    {"theta", 0x3B8, C::Ord}, {"vartheta", 0x3D1, C::Ord}, {"iota", 0x3B9, C::Ord}, {"kappa", 0x3BA, C::Ord},
    {"varkappa", 0x3F0, C::Ord}, {"lambda", 0x3BB, C::Ord}, {"mu", 0x3BC, C::Ord}, {"nu", 0x3BD, C::Ord},
    {"xi", 0x3BE, C::Ord}, {"omicron", 0x3BF, C::Ord}, {"pi", 0x3C0, C::Ord}, {"varpi", 0x3D6, C::Ord},
    {"rho", 0x3C1, C::Ord}, {"varrho", 0x3F1, C::Ord}, {"sigma", 0x3C3, C::Ord}, {"varsigma", 0x3C2, C::Ord},
    {"tau", 0x3C4, C::Ord}, {"upsilon", 0x3C5, C::Ord}, {"phi", 0x3D5, C::Ord}, {"varphi", 0x3C6, C::Ord},
    {"chi", 0x3C7, C::Ord}, {"psi", 0x3C8, C::Ord}, {"omega", 0x3C9, C::Ord},
    {"Alpha", 0x391, C::Ord}, {"Beta", 0x392, C::Ord}, {"Gamma", 0x393, C::Ord}, {"Delta", 0x394, C::Ord},
    {"Epsilon", 0x395, C::Ord}, {"Zeta", 0x396, C::Ord}, {"Eta", 0x397, C::Ord}, {"Theta", 0x398, C::Ord},
    {"Iota", 0x399, C::Ord}, {"Kappa", 0x39A, C::Ord}, {"Lambda", 0x39B, C::Ord}, {"Mu", 0x39C, C::Ord},
    {"Nu", 0x39D, C::Ord}, {"Xi", 0x39E, C::Ord}, {"Omicron", 0x39F, C::Ord}, {"Pi", 0x3A0, C::Ord},
    {"Rho", 0x3A1, C::Ord}, {"Sigma", 0x3A3, C::Ord}, {"Tau", 0x3A4, C::Ord}, {"Upsilon", 0x3A5, C::Ord},
    {"Phi", 0x3A6, C::Ord}, {"Chi", 0x3A7, C::Ord}, {"Psi", 0x3A8, C::Ord}, {"Omega", 0x3A9, C::Ord},
    // Binary operators
    {"pm", 0xB1, C::Bin}, {"mp", 0x2213, C::Bin}, {"times", 0xD7, C::Bin}, {"div", 0xF7, C::Bin},
    {"cdot", 0x22C5, C::Bin}, {"centerdot", 0x22C5, C::Bin}, {"ast", 0x2217, C::Bin}, {"star", 0x22C6, C::Bin},
    {"circ", 0x2218, C::Bin}, {"bullet", 0x2219, C::Bin}, {"oplus", 0x2295, C::Bin}, {"ominus", 0x2296, C::Bin},
    {"otimes", 0x2297, C::Bin}, {"oslash", 0x2298, C::Bin}, {"odot", 0x2299, C::Bin}, {"cup", 0x222A, C::Bin},
    {"cap", 0x2229, C::Bin}, {"sqcup", 0x2294, C::Bin}, {"sqcap", 0x2293, C::Bin}, {"vee", 0x2228, C::Bin},
    {"lor", 0x2228, C::Bin}, {"wedge", 0x2227, C::Bin}, {"land", 0x2227, C::Bin}, {"setminus", 0x2216, C::Bin},
    {"smallsetminus", 0x2216, C::Bin}, {"uplus", 0x228E, C::Bin}, {"wr", 0x2240, C::Bin},
    {"diamond", 0x22C4, C::Bin}, {"bigtriangleup", 0x25B3, C::Bin}, {"bigtriangledown", 0x25BD, C::Bin},
    {"triangleleft", 0x25C1, C::Bin}, {"triangleright", 0x25B7, C::Bin}, {"dagger", 0x2020, C::Bin},
    {"ddagger", 0x2021, C::Bin}, {"amalg", 0x2A3F, C::Bin}, {"dotplus", 0x2214, C::Bin},
    {"ltimes", 0x22C9, C::Bin}, {"rtimes", 0x22CA, C::Bin}, {"cdotp", 0x22C5, C::Punct}, {"ldotp", 0x2E, C::Punct},
    // Relations
    {"leq", 0x2264, C::Rel}, {"le", 0x2264, C::Rel}, {"geq", 0x2265, C::Rel}, {"ge", 0x2265, C::Rel},
    {"neq", 0x2260, C::Rel}, {"ne", 0x2260, C::Rel}, {"approx", 0x2248, C::Rel}, {"equiv", 0x2261, C::Rel},
    {"sim", 0x223C, C::Rel}, {"simeq", 0x2243, C::Rel}, {"cong", 0x2245, C::Rel}, {"propto", 0x221D, C::Rel},
    {"varpropto", 0x221D, C::Rel}, {"ll", 0x226A, C::Rel}, {"gg", 0x226B, C::Rel},
    {"leqslant", 0x2A7D, C::Rel}, {"geqslant", 0x2A7E, C::Rel}, {"leqq", 0x2266, C::Rel}, {"geqq", 0x2267, C::Rel},
    {"in", 0x2208, C::Rel}, {"notin", 0x2209, C::Rel}, {"ni", 0x220B, C::Rel}, {"owns", 0x220B, C::Rel},
    {"subset", 0x2282, C::Rel}, {"supset", 0x2283, C::Rel}, {"subseteq", 0x2286, C::Rel},
    {"supseteq", 0x2287, C::Rel}, {"subsetneq", 0x228A, C::Rel}, {"supsetneq", 0x228B, C::Rel},
    {"nsubseteq", 0x2288, C::Rel}, {"nsupseteq", 0x2289, C::Rel}, {"sqsubseteq", 0x2291, C::Rel},
    {"sqsupseteq", 0x2292, C::Rel}, {"perp", 0x27C2, C::Rel}, {"parallel", 0x2225, C::Rel},
    {"nparallel", 0x2226, C::Rel}, {"mid", 0x2223, C::Rel}, {"nmid", 0x2224, C::Rel}, {"vdash", 0x22A2, C::Rel},
    {"dashv", 0x22A3, C::Rel}, {"models", 0x22A8, C::Rel}, {"asymp", 0x224D, C::Rel}, {"doteq", 0x2250, C::Rel},
    {"approxeq", 0x224A, C::Rel}, {"prec", 0x227A, C::Rel}, {"succ", 0x227B, C::Rel}, {"preceq", 0x2AAF, C::Rel},
    {"succeq", 0x2AB0, C::Rel}, {"bowtie", 0x22C8, C::Rel}, {"smile", 0x2323, C::Rel}, {"frown", 0x2322, C::Rel},
    {"therefore", 0x2234, C::Rel}, {"because", 0x2235, C::Rel}, {"nless", 0x226E, C::Rel},
    {"ngtr", 0x226F, C::Rel}, {"nleq", 0x2270, C::Rel}, {"ngeq", 0x2271, C::Rel}, {"lesssim", 0x2272, C::Rel},
    {"gtrsim", 0x2273, C::Rel}, {"triangleq", 0x225C, C::Rel}, {"coloneqq", 0x2254, C::Rel},
    {"nsim", 0x2241, C::Rel}, {"ncong", 0x2247, C::Rel}, {"nequiv", 0x2262, C::Rel},
    // Arrows
    {"to", 0x2192, C::Rel}, {"rightarrow", 0x2192, C::Rel}, {"leftarrow", 0x2190, C::Rel},
    {"gets", 0x2190, C::Rel}, {"leftrightarrow", 0x2194, C::Rel}, {"Rightarrow", 0x21D2, C::Rel},
    {"Leftarrow", 0x21D0, C::Rel}, {"Leftrightarrow", 0x21D4, C::Rel}, {"iff", 0x27FA, C::Rel},
    {"implies", 0x27F9, C::Rel}, {"impliedby", 0x27F8, C::Rel}, {"longrightarrow", 0x27F6, C::Rel},
    {"longleftarrow", 0x27F5, C::Rel}, {"longleftrightarrow", 0x27F7, C::Rel}, {"Longrightarrow", 0x27F9, C::Rel},
    {"Longleftarrow", 0x27F8, C::Rel}, {"Longleftrightarrow", 0x27FA, C::Rel}, {"mapsto", 0x21A6, C::Rel},
    {"longmapsto", 0x27FC, C::Rel}, {"uparrow", 0x2191, C::Rel}, {"downarrow", 0x2193, C::Rel},
    {"updownarrow", 0x2195, C::Rel}, {"Uparrow", 0x21D1, C::Rel}, {"Downarrow", 0x21D3, C::Rel},
    {"Updownarrow", 0x21D5, C::Rel}, {"nearrow", 0x2197, C::Rel}, {"searrow", 0x2198, C::Rel},
    {"swarrow", 0x2199, C::Rel}, {"nwarrow", 0x2196, C::Rel}, {"rightleftharpoons", 0x21CC, C::Rel},
    {"leftrightharpoons", 0x21CB, C::Rel}, {"rightharpoonup", 0x21C0, C::Rel},
    {"rightharpoondown", 0x21C1, C::Rel}, {"leftharpoonup", 0x21BC, C::Rel}, {"leftharpoondown", 0x21BD, C::Rel},
    {"rightleftarrows", 0x21C4, C::Rel}, {"leftrightarrows", 0x21C6, C::Rel}, {"hookrightarrow", 0x21AA, C::Rel},
    {"hookleftarrow", 0x21A9, C::Rel}, {"leadsto", 0x21DD, C::Rel}, {"rightsquigarrow", 0x21DD, C::Rel},
    {"longleftrightarrows", 0x21C6, C::Rel},
    // Ordinary symbols
    {"infty", 0x221E, C::Ord}, {"partial", 0x2202, C::Ord}, {"nabla", 0x2207, C::Ord}, {"angle", 0x2220, C::Ord},
    {"measuredangle", 0x2221, C::Ord}, {"triangle", 0x25B3, C::Ord}, {"forall", 0x2200, C::Ord},
    {"exists", 0x2203, C::Ord}, {"nexists", 0x2204, C::Ord}, {"neg", 0xAC, C::Ord}, {"lnot", 0xAC, C::Ord},
    {"emptyset", 0x2205, C::Ord}, {"varnothing", 0x2205, C::Ord}, {"hbar", 0x210F, C::Ord},
    {"hslash", 0x210F, C::Ord}, {"ell", 0x2113, C::Ord}, {"wp", 0x2118, C::Ord}, {"Re", 0x211C, C::Ord},
    {"Im", 0x2111, C::Ord}, {"aleph", 0x2135, C::Ord}, {"prime", 0x2032, C::Ord}, {"degree", 0xB0, C::Ord},
    {"top", 0x22A4, C::Ord}, {"bot", 0x22A5, C::Ord}, {"clubsuit", 0x2663, C::Ord},
    {"diamondsuit", 0x2662, C::Ord}, {"heartsuit", 0x2661, C::Ord}, {"spadesuit", 0x2660, C::Ord},
    {"flat", 0x266D, C::Ord}, {"natural", 0x266E, C::Ord}, {"sharp", 0x266F, C::Ord},
    {"checkmark", 0x2713, C::Ord}, {"square", 0x25A1, C::Ord}, {"Box", 0x25A1, C::Ord},
    {"blacksquare", 0x25A0, C::Ord}, {"ldots", 0x2026, C::Inner}, {"dots", 0x2026, C::Inner},
    {"dotsc", 0x2026, C::Inner}, {"dotso", 0x2026, C::Inner}, {"cdots", 0x22EF, C::Inner},
    {"dotsb", 0x22EF, C::Inner}, {"dotsm", 0x22EF, C::Inner}, {"dotsi", 0x22EF, C::Inner},
    {"vdots", 0x22EE, C::Ord}, {"ddots", 0x22F1, C::Inner}, {"imath", 0x131, C::Ord}, {"jmath", 0x237, C::Ord},
    {"surd", 0x221A, C::Ord}, {"backslash", 0x5C, C::Ord}, {"complement", 0x2201, C::Ord},
    {"mho", 0x2127, C::Ord}, {"S", 0xA7, C::Ord}, {"P", 0xB6, C::Ord}, {"pounds", 0xA3, C::Ord},
    {"copyright", 0xA9, C::Ord}, {"circledR", 0xAE, C::Ord}, {"vert", 0x7C, C::Ord}, {"Vert", 0x2016, C::Ord},
    {"|", 0x2016, C::Ord}, {"%", 0x25, C::Ord}, {"$", 0x24, C::Ord}, {"&", 0x26, C::Ord}, {"#", 0x23, C::Ord},
    {"_", 0x5F, C::Ord}, {"{", 0x7B, C::Open}, {"}", 0x7D, C::Close}, {"lbrace", 0x7B, C::Open},
    {"rbrace", 0x7D, C::Close}, {"lbrack", 0x5B, C::Open}, {"rbrack", 0x5D, C::Close},
    {"langle", 0x27E8, C::Open}, {"rangle", 0x27E9, C::Close}, {"lvert", 0x7C, C::Open}, {"rvert", 0x7C, C::Close},
    {"lVert", 0x2016, C::Open}, {"rVert", 0x2016, C::Close}, {"lfloor", 0x230A, C::Open},
    {"rfloor", 0x230B, C::Close}, {"lceil", 0x2308, C::Open}, {"rceil", 0x2309, C::Close},
    {"colon", 0x3A, C::Punct}, {"Colon", 0x2237, C::Rel}, {"dag", 0x2020, C::Ord}, {"ddag", 0x2021, C::Ord},
    {"textdegree", 0xB0, C::Ord}, {"celsius", 0x2103, C::Ord}, {"ohm", 0x3A9, C::Ord}, {"micro", 0xB5, C::Ord},
};

// Delimiters by command name, for \left, \right and \big…
const Entry kDelimiters[] = {
    {"{", 0x7B, C::Open}, {"}", 0x7D, C::Close}, {"lbrace", 0x7B, C::Open}, {"rbrace", 0x7D, C::Close},
    {"lbrack", 0x5B, C::Open}, {"rbrack", 0x5D, C::Close}, {"langle", 0x27E8, C::Open},
    {"rangle", 0x27E9, C::Close}, {"lvert", 0x7C, C::Open}, {"rvert", 0x7C, C::Close}, {"vert", 0x7C, C::Ord},
    {"|", 0x2016, C::Ord}, {"Vert", 0x2016, C::Ord}, {"lVert", 0x2016, C::Open}, {"rVert", 0x2016, C::Close},
    {"lfloor", 0x230A, C::Open}, {"rfloor", 0x230B, C::Close}, {"lceil", 0x2308, C::Open},
    {"rceil", 0x2309, C::Close}, {"backslash", 0x5C, C::Ord}, {"uparrow", 0x2191, C::Rel},
    {"downarrow", 0x2193, C::Rel}, {"updownarrow", 0x2195, C::Rel}, {"Uparrow", 0x21D1, C::Rel},
    {"Downarrow", 0x21D3, C::Rel}, {"Updownarrow", 0x21D5, C::Rel}, {"lgroup", 0x27EE, C::Open},
    {"rgroup", 0x27EF, C::Close}, {"lmoustache", 0x23B0, C::Open}, {"rmoustache", 0x23B1, C::Close},
};

// Pairs of a relation and its struck-out form, read from left to right only. They serve negated()
// and also give the struck-out characters their class in Tables.
const std::pair<char32_t, char32_t> kNegations[] = {
    {'=', 0x2260}, {'<', 0x226E}, {'>', 0x226F}, {0x2264, 0x2270}, {0x2265, 0x2271}, {0x2208, 0x2209},
    {0x220B, 0x220C}, {0x2282, 0x2284}, {0x2283, 0x2285}, {0x2286, 0x2288}, {0x2287, 0x2289}, {0x223C, 0x2241},
    {0x2245, 0x2247}, {0x2261, 0x2262}, {0x2248, 0x2249}, {0x2225, 0x2226}, {0x2223, 0x2224}, {0x2243, 0x2244},
    {0x2192, 0x219B}, {0x2190, 0x219A}, {0x2194, 0x21AE}, {0x21D2, 0x21CF}, {0x21D0, 0x21CD}, {0x21D4, 0x21CE},
};
// clang-format on

struct Tables {
  // Must not change after construction: command() hands out pointers to the values in here, and an
  // insertion could move them.
  QHash<QString, MathSymbol> symbols;
  QHash<QString, char32_t> delimiters;
  // Holds characters, not names. One that is absent counts as Ord through classOf, so ordinary
  // letters and digits need no entry.
  QHash<char32_t, MathAtomClass> classes;

  // The order matters because QHash::insert replaces an existing value: classes derived from the
  // symbol rows come first, and the explicit ones after them have the last word.
  Tables() {
    for (const Entry& e : kSymbols) {
      symbols.insert(QString::fromLatin1(e.name), MathSymbol{e.code, e.cls});
      // The first row for a code decides its class: 0x25B3 appears as bigtriangleup (Bin) before
      // triangle (Ord), so typed directly it is Bin. ASCII codes are skipped because rows such as
      // lvert and rvert give the same character different classes; a typed | thus stays Ord.
      if (!classes.contains(e.code) && e.code > 0x7F) classes.insert(e.code, e.cls);
    }
    for (const Entry& e : kDelimiters) delimiters.insert(QString::fromLatin1(e.name), e.code);
    // Some negated forms have no symbol row, 0x220C for example, and would otherwise be spaced as
    // ordinary characters.
    for (auto [plain, negated] : kNegations) classes.insert(negated, C::Rel);
    // Characters typed directly, as TeX classes them.
    for (char32_t c : U"+*") classes.insert(c, C::Bin);
    // A typed colon is a relation here, whereas the command colon carries Punct for the same
    // character in its own symbol entry.
    for (char32_t c : U"=<>:") classes.insert(c, C::Rel);
    for (char32_t c : U",;") classes.insert(c, C::Punct);
    for (char32_t c : U"([") classes.insert(c, C::Open);
    // Close differs from Ord after an Inner atom: the typesetter's spacing table then gives no
    // space where an ordinary symbol would get a thin one.
    for (char32_t c : U")]!?") classes.insert(c, C::Close);
    // The true minus sign has no row in kSymbols, so without this line it would be Ord and lose
    // the space around a binary operator.
    classes.insert(0x2212, C::Bin);
    classes.insert(0x2026, C::Inner);
    classes.insert(0xB0, C::Ord);
    // A range-for over a string literal also visits its terminating zero, so the loops above have
    // entered code 0. Taking it out lets classOf(0) fall back to Ord.
    classes.remove(0);
  }
};

// The function-local static is built by the first caller, and the language guarantees that this
// happens once even with several threads. It also avoids building QStrings during program
// start-up.
const Tables& tables() {
  static const Tables t;
  return t;
}

// Position of a Greek letter in the Unicode mathematical Greek blocks, or -1.
int greekIndex(char32_t c) {
  // Capitals take 0 to 24, so Omega (0x3A9) gives 24. 0x3A2 is unassigned in the Greek block, but
  // its slot, 17, holds another character in the mathematical alphabets and so has to be refused.
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return int(c - 0x391);
  if (c == 0x2207) return 25;
  // Small letters follow nabla: alpha gives 26 and omega 26 + 24 = 50. The final sigma at 0x3C2
  // lies inside this run.
  if (c >= 0x3B1 && c <= 0x3C9) return int(26 + c - 0x3B1);
  // The last seven slots, 51 to 57, follow the order of the mathematical alphabets and not that of
  // the code points. Each alphabet thus has 58 places, which is the distance between the bases
  // used below: 0x1D6A8 + 58 = 0x1D6E2.
  switch (c) {
    case 0x2202: return 51;
    case 0x3F5: return 52;
    case 0x3D1: return 53;
    case 0x3F0: return 54;
    case 0x3D5: return 55;
    case 0x3F1: return 56;
    case 0x3D6: return 57;
    default: return -1;
  }
}

// The bases are the styled forms of A and a, so 'C' with upperBase 0x1D400 becomes 0x1D402. Other
// characters pass through unchanged, which lets digit() wrap the result.
char32_t latin(char32_t c, char32_t upperBase, char32_t lowerBase) {
  if (c >= 'A' && c <= 'Z') return upperBase + (c - 'A');
  if (c >= 'a' && c <= 'z') return lowerBase + (c - 'a');
  return c;
}

// Wrapping latin() is harmless because a styled letter lies far above '9' and cannot match again.
// With base 0x1D7CE, '7' becomes 0x1D7D5.
char32_t digit(char32_t c, char32_t base) { return c >= '0' && c <= '9' ? base + (c - '0') : c; }

// Letters that the mathematical alphanumerics block leaves to older characters.
char32_t doubleStruck(char32_t c) {
  // Unicode leaves the computed places of these seven capitals unassigned. 'R' would land on
  // 0x1D538 + 17 = 0x1D549, which has no character, so it must go to 0x211D instead.
  switch (c) {
    case 'C': return 0x2102;
    case 'H': return 0x210D;
    case 'N': return 0x2115;
    case 'P': return 0x2119;
    case 'Q': return 0x211A;
    case 'R': return 0x211D;
    case 'Z': return 0x2124;
    default: return digit(latin(c, 0x1D538, 0x1D552), 0x1D7D8);
  }
}

char32_t script(char32_t c) {
  // The same kind of gaps, here for eight capitals and three small letters. Digits and Greek
  // letters come back unchanged because this alphabet has none.
  switch (c) {
    case 'B': return 0x212C;
    case 'E': return 0x2130;
    case 'F': return 0x2131;
    case 'H': return 0x210B;
    case 'I': return 0x2110;
    case 'L': return 0x2112;
    case 'M': return 0x2133;
    case 'R': return 0x211B;
    case 'e': return 0x212F;
    case 'g': return 0x210A;
    case 'o': return 0x2134;
    default: return latin(c, 0x1D49C, 0x1D4B6);
  }
}

char32_t italic(char32_t c) {
  // The computed place for h, 0x1D455, is unassigned; the Planck constant character takes its
  // role.
  if (c == 'h') return 0x210E;
  // Dotless i and j, the usual bases under an accent, have italic forms outside the regular
  // alphabets.
  if (c == 0x131) return 0x1D6A4;
  if (c == 0x237) return 0x1D6A5;
  const int g = greekIndex(c);
  if (g >= 0) return 0x1D6E2 + g;
  return latin(c, 0x1D434, 0x1D44E);
}

// Greek is tried before Latin and digits, and the ranges do not overlap. Alpha has index 26 and so
// becomes 0x1D6A8 + 26 = 0x1D6C2.
char32_t bold(char32_t c) {
  const int g = greekIndex(c);
  if (g >= 0) return 0x1D6A8 + g;
  return digit(latin(c, 0x1D400, 0x1D41A), 0x1D7CE);
}

char32_t boldItalic(char32_t c) {
  const int g = greekIndex(c);
  if (g >= 0) return 0x1D71C + g;
  // Unicode has no bold italic digits, so the upright bold ones are used.
  return digit(latin(c, 0x1D468, 0x1D482), 0x1D7CE);
}

}  // namespace

// The match is case-sensitive, as "alpha" and "Alpha" are different symbols. The pointer refers to
// the shared table: it stays valid after the call and is not the caller's to delete.
const MathSymbol* MathSymbols::command(QStringView name) {
  const auto& symbols = tables().symbols;
  auto found = symbols.constFind(name.toString());
  return found == symbols.constEnd() ? nullptr : &*found;
}

MathAtomClass MathSymbols::classOf(char32_t code) { return tables().classes.value(code, C::Ord); }

// The typesetter draws code 0 as an empty delimiter, so a caller has to check for 0 itself to
// notice an unknown name.
char32_t MathSymbols::delimiter(QStringView name) { return tables().delimiters.value(name.toString(), 0); }

// 0x2208 gives 0x2209, while a character without a pair, such as '+' or an already negated
// relation, gives 0 and needs another way of being struck out.
char32_t MathSymbols::negated(char32_t code) {
  for (auto [plain, negated] : kNegations)
    if (plain == code) return negated;
  return 0;
}

char32_t MathSymbols::styled(char32_t c, MathVariant variant, bool heavy) {
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  const int g = greekIndex(c);
  switch (variant) {
    case MathVariant::Normal: {
      // TeX's defaults: Latin and lowercase Greek letters slanted, capital Greek upright.
      const bool slanted = letter || c == 0x131 || c == 0x237 || g >= 26;
      // An index from 26 up means small Greek and its variants, so nabla (25) and the capitals
      // stay upright. In heavy text 'x' becomes bold italic 0x1D499 and '2' becomes bold 0x1D7D0;
      // in normal weight '2' is returned as it is.
      if (heavy) return slanted ? boldItalic(c) : bold(c);
      return slanted ? italic(c) : c;
    }
    case MathVariant::Upright: return heavy ? bold(c) : c;
    case MathVariant::Italic: return heavy ? boldItalic(c) : italic(c);
    // From here on `heavy` has no effect: the variant alone decides the alphabet, so these letters
    // look the same in bold surroundings.
    case MathVariant::Bold: return bold(c);
    case MathVariant::BoldItalic: return boldItalic(c);
    case MathVariant::DoubleStruck: return doubleStruck(c);
    case MathVariant::Script: return script(c);
    case MathVariant::SansSerif: return digit(latin(c, 0x1D5A0, 0x1D5BA), 0x1D7E2);
    case MathVariant::Mono: return digit(latin(c, 0x1D670, 0x1D68A), 0x1D7F6);
  }
  // Reached only by a value that no case handles; the character is then shown unstyled.
  return c;
}
