/*
 * Lays out parsed TeX as a tree of positioned boxes, using TeX's spacing classes and the
 * measurements of the maths font. typeset is the entry point: it decodes, parses, lays out and
 * stores either the result or an error text in the formula. layoutList and layoutNode call each
 * other down the tree, passing a Style whose level (0 display, 1 text, 2 script, 3 scriptscript)
 * sets the size. A box has its height above and its depth below the baseline, both positive, while
 * offsets given to add() grow downwards. middleSize_ is the one piece of state that changes during
 * layout.
 */
#include "core/common/widgets/math/math_typesetter.h"

#include <algorithm>
#include <exception>

#include "core/common/widgets/math/math_paint_list.h"
#include "core/common/widgets/math/math_parser.h"
#include "core/common/widgets/math/math_symbols.h"

namespace {

using C = MathAtomClass;
using Kind = MathNode::Kind;

// TeX's spacing between neighbouring atoms: 1 thin, 2 medium, 3 thick; negative entries apply
// only in display and text styles.
constexpr int kSpacing[8][8] = {
    //  Ord  Op  Bin Rel Open Close Punct Inner
    {0, 1, -2, -3, 0, 0, 0, -1},      // Ord
    {1, 1, 0, -3, 0, 0, 0, -1},       // Op
    {-2, -2, 0, 0, -2, 0, 0, -2},     // Bin
    {-3, -3, 0, 0, -3, 0, 0, -3},     // Rel
    {0, 0, 0, 0, 0, 0, 0, 0},         // Open
    {0, 1, -2, -3, 0, 0, 0, -1},      // Close
    {-1, -1, 0, -1, -1, -1, -1, -1},  // Punct
    {-1, 1, -2, -3, -1, 0, -1, -1},   // Inner
};

// Also the blank margin on each side of a fraction.
constexpr qreal kNullDelimiterSpace = 0.12;  // ems, the room an empty \left. or \right. takes

// Checks only the list's direct items; a Middle inside a nested Delimited takes its size from that
// inner pair.
bool hasMiddle(const MathList& list) {
  return std::any_of(list.begin(), list.end(), [](const MathNode& n) { return n.kind == Kind::Middle; });
}

}  // namespace

MathTypesetter::MathTypesetter(const MathFont& font, qreal pixelSize, bool bold)
    : font_(font), pixelSize_(pixelSize), bold_(bold) {}

// Bad input does not come out as an exception: the caller gets a formula with error_ set, zero
// size and no boxes.
std::shared_ptr<MathFormula> MathTypesetter::typeset(const QString& tex, const MathStyle& style) {
  auto formula = std::make_shared<MathFormula>();
  formula->style_ = style;
  try {
    // Fetched inside the try, so an exception raised while the font is being set up also ends as
    // an error text.
    const MathFont& font = MathFont::instance();
    if (!font.valid()) {
      formula->error_ = QStringLiteral("The maths font is not available");
      return formula;
    }
    // Written as a negated range test so that NaN is refused too; every comparison with NaN is
    // false, and `size <= 0 || size >= 2000` would let it through.
    if (!(style.pixelSize > 0 && style.pixelSize < 2000)) {
      formula->error_ = QStringLiteral("Unusable text size for a formula");
      return formula;
    }
    // Decoding has to come first: the & that begins &lt; is also TeX's column separator.
    const MathList list = MathParser::parse(MathParser::decodeEntities(tex));
    MathTypesetter typesetter(font, style.pixelSize, style.weight >= QFont::DemiBold);
    auto root = std::make_shared<MathBox>(typesetter.layout(list, style.display));
    formula->width_ = root->width;
    formula->ascent_ = root->height;
    formula->descent_ = root->depth;
    formula->paintList_ = std::make_shared<MathPaintList>(*root);
    // The move comes last because it empties `root`, which the lines above still read.
    formula->root_ = std::move(root);
  } catch (const MathSyntaxError& e) {
    formula->error_ = e.message;
  } catch (const std::exception& e) {
    formula->error_ = QStringLiteral("Cannot typeset this formula (%1)").arg(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    formula->error_ = QStringLiteral("Cannot typeset this formula");
  }
  // An exception may arrive after some sizes were stored, for instance while the paint list is
  // built, so every failure is wiped here in one place.
  if (!formula->error_.isEmpty()) {
    formula->width_ = formula->ascent_ = formula->descent_ = 0;
    formula->root_.reset();
    formula->paintList_.reset();
  }
  return formula;
}

MathBox MathTypesetter::layout(const MathList& list, bool display) {
  return layoutList(list, Style{display ? 0 : 1, false});
}

// Both script levels scale from the full size and not from each other. With a 20 pixel font and a
// percentage of 70, level 2 is 14 pixels.
qreal MathTypesetter::size(Style s) const {
  const MathConstants& c = font_.constants();
  if (s.level <= 1) return pixelSize_;
  return pixelSize_ * (s.level == 2 ? c.scriptPercentScaleDown : c.scriptScriptPercentScaleDown) / 100;
}

// --- lists -------------------------------------------------------------------------------------

MathBox MathTypesetter::layoutList(std::span<const MathNode> list, Style style, bool leadingOrd) {
  // Works in three passes: make the atoms, correct the binary operators, then place the boxes with
  // spacing. The spacing depends on the corrected classes of both neighbours, so it cannot be
  // added while the atoms are being made.
  std::vector<Atom> atoms;
  atoms.reserve(list.size() + 1);
  // An empty ordinary atom stands for what is to the left of an alignment point, so a cell
  // starting with "=" gets the thick space it would have after a letter.
  if (leadingOrd) atoms.push_back(Atom{C::Ord, MathBox(), style});
  Style current = style;
  for (const MathNode& node : list) {
    // A style switch makes no atom. It affects the rest of this list and ends with it, because
    // `current` is local.
    if (node.kind == Kind::Style) {
      current.level = node.style;
      continue;
    }
    if (node.kind == Kind::Space) {
      // The amount is in ems. The space flag keeps this atom out of the class rules, so an
      // explicit space adds to the automatic one and does not hide the neighbours from each other.
      atoms.push_back(Atom{C::Ord, MathBox::kern(node.amount * size(current)), current, true});
      continue;
    }
    atoms.push_back(Atom{node.cls, layoutNode(node, current), current});
    atoms.back().middle = node.kind == Kind::Middle;
  }

  // A binary operator with nothing to combine on its left, or right before a relation, a
  // closing fence or punctuation, is an ordinary symbol (a leading minus sign).
  Atom* previous = nullptr;
  // In "a = -b" the minus follows a relation and becomes Ord, so it sits tight against b. In "a +
  // -b" the plus keeps its class and only the minus changes.
  for (Atom& atom : atoms) {
    if (atom.space) continue;
    if (atom.cls == C::Bin && (!previous || previous->cls == C::Bin || previous->cls == C::Op ||
                               previous->cls == C::Rel || previous->cls == C::Open || previous->cls == C::Punct))
      atom.cls = C::Ord;
    // This half looks backwards: in "(a+)" the plus turns out to be unmatched only once the
    // closing fence is reached.
    if ((atom.cls == C::Rel || atom.cls == C::Close || atom.cls == C::Punct) && previous && previous->cls == C::Bin)
      previous->cls = C::Ord;
    previous = &atom;
  }
  // An operator at the very end has no following atom to trigger the test above.
  if (previous && previous->cls == C::Bin) previous->cls = C::Ord;

  MathRow row;
  const Atom* before = nullptr;
  int solid = 0;
  qreal onlyAccent = std::numeric_limits<qreal>::quiet_NaN(), onlyItalic = 0, onlyAt = 0;
  for (size_t i = 0; i < atoms.size(); ++i) {
    Atom& atom = atoms[i];
    if (atom.space) {
      row.space(atom.box.width);
      continue;
    }
    if (before) {
      // \middle spaces like a closing fence before it and an opening one after it.
      const int code = kSpacing[int(before->middle ? C::Open : before->cls)][int(atom.cls)];
      if (code > 0 || (code < 0 && atom.style.level <= 1)) {
        // Codes 1, 2 and 3 mean 3, 4 and 5 mu, with 18 mu to the em, so a thick space in 18 pixel
        // type is 5 pixels wide.
        const int mu = std::abs(code) == 1 ? 3 : std::abs(code) == 2 ? 4 : 5;
        row.space(mu * size(atom.style) / 18);
      }
    }
    ++solid;
    // Read these before the box is moved into the row. `before` may still point at the atom
    // afterwards, since only its class and middle flag are used.
    onlyAccent = atom.box.topAccent;
    onlyItalic = atom.box.italic;
    onlyAt = row.x();
    row.append(std::move(atom.box));
    before = &atom;
  }
  MathBox result = row.take();
  // A list with one visible atom keeps that atom's accent point and slant, so a braced single
  // letter takes accents like the bare letter. onlyAt allows for any space in front of it. Longer
  // lists have no slant of their own.
  if (solid == 1 && !leadingOrd) {
    result.topAccent = std::isnan(onlyAccent) ? onlyAccent : onlyAt + onlyAccent;
    result.italic = onlyItalic;
  } else {
    result.italic = 0;
  }
  return result;
}

MathBox MathTypesetter::layoutNode(const MathNode& node, Style style) {
  bool isGlyph = false, limitsAbove = false;
  // The two flags are filled in here and decide the placement below: limitsAbove puts scripts over
  // and under, and isGlyph selects the rules for a single character.
  MathBox nucleus = layoutNucleus(node, style, isGlyph, limitsAbove);
  if (!node.hasSup && !node.hasSub) return nucleus;
  if (limitsAbove) return attachLimits(std::move(nucleus), node, style);
  return attachScripts(std::move(nucleus), node, style, isGlyph);
}

MathBox MathTypesetter::layoutNucleus(const MathNode& node, Style style, bool& isGlyph, bool& limitsAbove) {
  // Auto means limits in display style only, so the same sum has its bounds above and below in a
  // displayed formula but at its side in running text.
  const bool opLimits =
      node.limits == MathNode::Limits::Above || (node.limits == MathNode::Limits::Auto && style.level == 0);
  switch (node.kind) {
    case Kind::Symbol: isGlyph = true; return glyph(MathSymbols::styled(node.code, node.variant, bold_), style);
    case Kind::Group: limitsAbove = node.cls == C::Op && opLimits; return layoutList(node.body, style);
    case Kind::Fraction: return fraction(node, style);
    case Kind::Radical: return radical(node, style);
    // Unlike groups and operators, an accent of class Op takes its scripts above and below in
    // every style.
    case Kind::Accent: limitsAbove = node.cls == C::Op; return accent(node, style);
    case Kind::OverBar:
    case Kind::UnderBar: return bar(node, style);
    case Kind::Delimited: return delimited(node, style);
    case Kind::Middle:
      // Set only during the second pass of delimited(); in the first pass the bar has its natural
      // size and so cannot influence the measurement.
      if (middleSize_) return delimiter(node.code, middleSize_->first, middleSize_->second, style);
      return glyph(node.code, style);
    case Kind::SizedDelim:
      // The amount is in ems. Asking for 95% accepts a variant slightly short of the nominal size:
      // 1.2 at 20 pixels looks for 22.8 instead of 24.
      return centredOnAxis(stretchVertical(node.code, node.amount * size(style) * 0.95, style), style);
    case Kind::Array: return array(node, style);
    case Kind::Space: return MathBox::kern(node.amount * size(style));
    case Kind::Boxed: return boxed(node, style);
    case Kind::Style: return MathBox();
    case Kind::Operator:
      limitsAbove = opLimits;
      // A code means a symbol such as a sum; without one the operator is a word and is set
      // upright.
      if (node.code) return bigOperator(node.code, style);
      return text(node.text, MathVariant::Upright, style);
    case Kind::Stack: return stack(node, style);
    case Kind::Text: return text(node.text, node.variant, style);
    case Kind::Phantom: {
      // The content is laid out only to be measured and is then dropped. Amount 1 keeps just the
      // width, 2 just the height and depth, and other values keep all three.
      const MathBox shown = layoutList(node.body, style);
      MathBox room;
      room.width = node.amount == 2 ? 0 : shown.width;
      room.height = node.amount == 1 ? 0 : shown.height;
      room.depth = node.amount == 1 ? 0 : shown.depth;
      return room;
    }
  }
  return MathBox();
}

MathBox MathTypesetter::attachScripts(MathBox nucleus, const MathNode& node, Style style, bool isGlyph) {
  const MathConstants& c = font_.constants();
  const bool bigOp = node.kind == Kind::Operator && node.code != 0;

  // The font's prime is drawn raised already: primes follow the base at its own size, and any
  // further superscript goes after them.
  size_t primeCount = 0;
  // Counts the primes at the front of the superscript; one with scripts of its own ends the run.
  // For f'^2 the list is a prime and a 2, so the prime is set at base size and only the 2 remains
  // as a raised script.
  while (primeCount < node.sup.size() && node.sup[primeCount].kind == Kind::Symbol &&
         node.sup[primeCount].code == 0x2032 && !node.sup[primeCount].hasSup && !node.sup[primeCount].hasSub)
    ++primeCount;
  const bool hasSup = node.hasSup && primeCount < node.sup.size();
  MathBox primes;
  if (primeCount > 0) primes = layoutList(std::span(node.sup).first(primeCount), style);

  MathBox sup, sub;
  if (hasSup) sup = layoutList(std::span(node.sup).subspan(primeCount), superscriptStyle(style));
  if (node.hasSub) sub = layoutList(node.sub, subscriptStyle(style));

  // Scripts of a compound base (or a big operator) hang from its top and bottom; a single glyph's
  // sit at fixed shifts.
  qreal up = 0, down = 0;
  if (!isGlyph) {
    // As in TeX, the drops belong to the scripts' (smaller) size.
    up = nucleus.height - units(c.superscriptBaselineDropMax, superscriptStyle(style));
    down = nucleus.depth + units(c.subscriptBaselineDropMin, subscriptStyle(style));
  }
  if (hasSup) {
    // The largest of three shifts wins: the drop from the base's top, the font's usual shift, and
    // the one that keeps the script's bottom superscriptBottomMin above the baseline.
    up = std::max({up, units(style.cramped ? c.superscriptShiftUpCramped : c.superscriptShiftUp, style),
                   sup.depth + units(c.superscriptBottomMin, style)});
  }
  if (node.hasSub) {
    down = std::max(down, units(c.subscriptShiftDown, style));
    // Without a superscript the subscript's top is held below subscriptTopMax; when both are
    // present, the gap test below takes over.
    if (!hasSup) down = std::max(down, sub.height - units(c.subscriptTopMax, style));
  }
  if (hasSup && node.hasSub) {
    // Compares the superscript's bottom with the subscript's top. With up 8, sup.depth 1,
    // sub.height 6 and down 3 the edges are at 7 and 3, a gap of 4. If 5 is required, down becomes
    // 4. If the superscript's bottom should reach 9, the lift of 2 then moves both up, to 10 and
    // 2, and the gap stays 5.
    const qreal gap = (up - sup.depth) - (sub.height - down);
    const qreal minGap = units(c.subSuperscriptGapMin, style);
    if (gap < minGap) {
      down += minGap - gap;
      const qreal lift = units(c.superscriptBottomMaxWithSubscript, style) - (up - sup.depth);
      if (lift > 0) {
        up += lift;
        down -= lift;
      }
    }
  }

  // A slanted glyph's superscript moves right by its italic correction; a big operator's
  // subscript moves left by it instead.
  qreal supX = nucleus.width + (isGlyph ? nucleus.italic : 0);
  const qreal subX = nucleus.width - (bigOp ? nucleus.italic : 0);
  MathBox result;
  const qreal baseWidth = nucleus.width;
  result.add(std::move(nucleus), 0, 0);
  qreal width = baseWidth;
  if (primeCount > 0) {
    const qreal primesWidth = primes.width;
    result.add(std::move(primes), supX, 0);
    // Moves a further superscript past the primes. subX is left alone, so a subscript still tucks
    // in under them.
    supX += primesWidth;
    width = std::max(width, supX);
  }
  if (hasSup) {
    width = std::max(width, supX + sup.width);
    result.add(std::move(sup), supX, -up);
  }
  if (node.hasSub) {
    width = std::max(width, subX + sub.width);
    result.add(std::move(sub), subX, down);
  }
  // Primes on their own get no trailing space; only a real superscript or subscript does.
  result.width = width + (hasSup || node.hasSub ? units(c.spaceAfterScript, style) : 0);
  return result;
}

MathBox MathTypesetter::attachLimits(MathBox nucleus, const MathNode& node, Style style) {
  const MathConstants& c = font_.constants();
  MathBox sup, sub;
  if (node.hasSup) sup = layoutList(node.sup, superscriptStyle(style));
  if (node.hasSub) sub = layoutList(node.sub, subscriptStyle(style));
  const qreal width = std::max({nucleus.width, sup.width, sub.width});
  // Follows a slanted operator: the upper limit moves right and the lower one left by half the
  // slant. With width 30, limits 10 wide and a slant of 4, they start at 12 and 8.
  const qreal slant = nucleus.italic / 2;
  MathBox result;
  const qreal top = nucleus.height, bottom = nucleus.depth;
  const qreal nucleusX = (width - nucleus.width) / 2;
  result.add(std::move(nucleus), nucleusX, 0);
  if (node.hasSup) {
    // The distance between baselines has a minimum, but a deep limit is pushed further out so that
    // the gap below it also stays large enough.
    const qreal rise =
        std::max(units(c.upperLimitBaselineRiseMin, style), units(c.upperLimitGapMin, style) + sup.depth);
    const qreal x = (width - sup.width) / 2 + slant;
    result.add(std::move(sup), x, -(top + rise));
  }
  if (node.hasSub) {
    const qreal drop =
        std::max(units(c.lowerLimitBaselineDropMin, style), units(c.lowerLimitGapMin, style) + sub.height);
    const qreal x = (width - sub.width) / 2 - slant;
    result.add(std::move(sub), x, bottom + drop);
  }
  result.width = width;
  return result;
}

// --- glyphs ------------------------------------------------------------------------------------

MathBox MathTypesetter::glyph(char32_t code, Style style) const {
  MathFont::Face face = MathFont::Math;
  const quint32 id = font_.glyphFor(code, &face);
  // Only glyphs of the maths font get a slant and an accent point; a box from the text font keeps
  // the defaults for both.
  if (face == MathFont::Math) return glyphById(id, code, style);
  // A character only the text font has.
  const MathGlyphMetrics m = font_.metrics(face, id);
  const qreal k = size(style) / font_.faceUnitsPerEm(face);
  MathBox box;
  box.kind = MathBox::Kind::Glyph;
  box.glyph = id;
  box.codepoint = code;
  box.pixelSize = size(style);
  box.face = face;
  box.width = m.advance * k;
  box.height = m.ascent * k;
  box.depth = m.descent * k;
  return box;
}

MathBox MathTypesetter::glyphById(quint32 id, char32_t code, Style style) const {
  const MathGlyphMetrics m = font_.metrics(MathFont::Math, id);
  // Turns font design units into pixels: with 1000 units to the em and 20 pixel type, an advance
  // of 500 becomes 10 pixels.
  const qreal k = size(style) / font_.unitsPerEm();
  MathBox box;
  box.kind = MathBox::Kind::Glyph;
  box.glyph = id;
  box.codepoint = code;
  box.pixelSize = size(style);
  box.width = m.advance * k;
  box.height = m.ascent * k;
  box.depth = m.descent * k;
  box.italic = font_.italicCorrection(id) * k;
  const qreal accentAt = font_.topAccentAttachment(id);
  // NaN means that the font names no attachment point; accent() tests for that and falls back to
  // the middle of the ink.
  if (!std::isnan(accentAt)) box.topAccent = accentAt * k;
  return box;
}

MathBox MathTypesetter::text(const QString& content, MathVariant variant, Style style) const {
  MathRow row;
  // Converting to UCS-4 joins surrogate pairs, so styled() sees whole characters.
  const QList<uint> chars = content.toUcs4();
  for (uint c : chars) {
    if (c == ' ' || c == 0xA0) {
      MathFont::Face face;
      const quint32 id = font_.glyphFor(' ', &face);
      // Spaces advance the row without a glyph. If the font has no space glyph, a third of an em
      // is used.
      row.space(id ? font_.metrics(face, id).advance * size(style) / font_.faceUnitsPerEm(face) : 0.333 * size(style));
      continue;
    }
    row.append(glyph(MathSymbols::styled(char32_t(c), variant, bold_), style));
  }
  return row.take();
}

MathBox MathTypesetter::bigOperator(char32_t code, Style style) const {
  MathBox box = glyph(code, style);
  if (style.level == 0 && box.face == MathFont::Math) {
    if (const MathGlyphConstruction* c = font_.vertical(box.glyph)) {
      const qreal wanted = units(font_.constants().displayOperatorMinHeight, style);
      // Steps through the larger variants until one reaches the font's minimum height for display
      // operators. If none does, the last one tried stays.
      for (const auto& [variant, advance] : c->variants) {
        if (variant == box.glyph) continue;
        box = glyphById(variant, code, style);
        if (units(advance, style) >= wanted) break;
      }
    }
  }
  return centredOnAxis(std::move(box), style);
}

MathBox MathTypesetter::centredOnAxis(MathBox box, Style style) const {
  // With height 12, depth 4 and the axis at 5, the box's middle is 4 above the baseline; the shift
  // of -1 raises it to 5.
  const qreal shift = (box.height - box.depth) / 2 - axis(style);
  MathBox result;
  // Copied to the outer box because attachScripts and attachLimits read the slant from there.
  result.italic = box.italic;
  const qreal width = box.width;
  result.add(std::move(box), 0, shift);
  result.width = width;
  return result;
}

MathBox MathTypesetter::stretchVertical(char32_t code, qreal target, Style style) const {
  MathBox base = glyph(code, style);
  if (base.face != MathFont::Math) return base;
  const MathGlyphConstruction* c = font_.vertical(base.glyph);
  if (!c || base.height + base.depth >= target) return base;
  // Takes the first variant that is tall enough, which relies on the font listing them from small
  // to large. Only when all are too short is the glyph built from parts; without parts the last
  // variant is used, even though it misses the target.
  for (const auto& [variant, advance] : c->variants)
    if (units(advance, style) >= target) return glyphById(variant, code, style);
  if (!c->parts.empty()) return assemble(*c, code, target, true, style);
  return c->variants.empty() ? base : glyphById(c->variants.back().first, code, style);
}

// The same choice as stretchVertical, but measured by width.
MathBox MathTypesetter::stretchHorizontal(char32_t code, qreal target, Style style) const {
  MathBox base = glyph(code, style);
  if (base.face != MathFont::Math) return base;
  const MathGlyphConstruction* c = font_.horizontal(base.glyph);
  if (!c || base.width >= target) return base;
  for (const auto& [variant, advance] : c->variants)
    if (units(advance, style) >= target) return glyphById(variant, code, style);
  if (!c->parts.empty()) return assemble(*c, code, target, false, style);
  return c->variants.empty() ? base : glyphById(c->variants.back().first, code, style);
}

MathBox MathTypesetter::assemble(const MathGlyphConstruction& construction, char32_t code, qreal target, bool vertical,
                                 Style style) const {
  const qreal k = size(style) / font_.unitsPerEm();
  // The lengths below are in design units, like the parts' advances; k converts back to pixels
  // when the pieces are placed.
  const qreal goal = target / k;
  const qreal minOverlap = font_.minConnectorOverlap();
  const std::vector<MathGlyphPart>& parts = construction.parts;
  qreal fixedLength = 0, extenderLength = 0;
  int fixedCount = 0, extenderCount = 0;
  for (const MathGlyphPart& p : parts) {
    (p.extender ? extenderLength : fixedLength) += p.fullAdvance;
    ++(p.extender ? extenderCount : fixedCount);
  }
  // The length with each extender used `repeats` times and the least overlap at every join. Two
  // fixed parts of 500, one extender of 400 and an overlap of 100 give 1200 for one repeat and
  // 1500 for two.
  auto longest = [&](int repeats) {
    const int count = fixedCount + repeats * extenderCount;
    return fixedLength + repeats * extenderLength - std::max(0, count - 1) * minOverlap;
  };
  int repeats = 0;
  // The limit of 500 ends the loop when a repeat adds no length, as happens if the extender is no
  // longer than the overlap.
  if (extenderCount > 0)
    while (longest(repeats) < goal && repeats < 500) ++repeats;

  std::vector<const MathGlyphPart*> sequence;
  for (const MathGlyphPart& p : parts)
    for (int i = 0; i < (p.extender ? repeats : 1); ++i) sequence.push_back(&p);
  // Happens without parts, or when all are extenders and none is needed. Returning here also keeps
  // size() - 1 below from wrapping around.
  if (sequence.empty()) return MathBox();

  // Overlap the connectors just enough to land on the wanted length.
  const size_t joins = sequence.size() - 1;
  std::vector<qreal> overlaps(joins, minOverlap);
  const qreal slack = longest(repeats) - goal;
  if (joins > 0 && slack > 0) {
    // Spreads the surplus over the joins: 1500 against a goal of 1400 with three joins adds about
    // 33 to each overlap.
    const qreal each = slack / qreal(joins);
    for (size_t j = 0; j < joins; ++j) {
      // Pieces may overlap only along their connectors, so the shorter of the two sets the limit
      // and the result can stay longer than asked. The inner max keeps clamp's bounds in order
      // when a connector is below the minimum.
      const qreal most = std::min(sequence[j]->endConnector, sequence[j + 1]->startConnector);
      overlaps[j] = std::clamp(minOverlap + each, minOverlap, std::max(minOverlap, most));
    }
  }

  MathBox result;
  qreal at = 0;
  for (size_t i = 0; i < sequence.size(); ++i) {
    MathBox piece = glyphById(sequence[i]->glyph, code, style);
    if (vertical) {
      const qreal depth = piece.depth;
      // Vertical parts are stacked upwards from the baseline; adding the depth puts the piece's
      // lower edge, not its own baseline, at `at`.
      result.add(std::move(piece), 0, -(at * k + depth));
    } else {
      result.add(std::move(piece), at * k, 0);
    }
    at += sequence[i]->fullAdvance - (i < joins ? overlaps[i] : 0);
  }
  if (!vertical) result.width = at * k;
  result.italic = construction.assemblyItalic * k;
  return result;
}

MathBox MathTypesetter::delimiter(char32_t code, qreal height, qreal depth, Style style) const {
  if (code == 0 || code == '.') return MathBox::kern(kNullDelimiterSpace * size(style));
  // TeX's rule: cover at least 90% of the content's extent about the axis, and miss it by
  // no more than half an em.
  const qreal a = axis(style);
  // Doubling the larger reach makes the target symmetric about the axis. With height 20, depth 5
  // and the axis at 5 the extent is 30. In 20 pixel type the 90% rule then wins with 27.03 over
  // 20; for an extent of 200 the half-em rule wins with 190.
  const qreal extent = 2 * std::max(height - a, depth + a);
  const qreal target = std::max(extent * 0.901, extent - 0.5 * size(style));
  return centredOnAxis(stretchVertical(code, target, style), style);
}

MathBox MathTypesetter::fence(MathBox inner, char32_t left, char32_t right, Style style) const {
  MathRow row;
  row.append(delimiter(left, inner.height, inner.depth, style));
  // Both delimiters have to be built before `inner` is moved into the row, since they take their
  // size from it.
  MathBox closing = delimiter(right, inner.height, inner.depth, style);
  row.append(std::move(inner));
  row.append(std::move(closing));
  return row.take();
}

// --- constructions -----------------------------------------------------------------------------

MathBox MathTypesetter::fraction(const MathNode& node, Style style) {
  const MathConstants& c = font_.constants();
  // A style of 0 or more on the node overrides the surrounding level but keeps its crampedness.
  const Style own = node.style >= 0 ? Style{node.style, style.cramped} : style;
  const bool display = own.level == 0;
  MathBox num = layoutList(node.body, numeratorStyle(own));
  MathBox den = layoutList(node.second, denominatorStyle(own));
  const qreal a = axis(own);
  // A negative thickness asks for the font's own bar, and zero means no bar, which selects the
  // stacking rules further down.
  const qreal rule = node.thickness < 0 ? units(c.fractionRuleThickness, own) : units(node.thickness, own);

  qreal up, down;
  if (rule > 0) {
    // Each shift is the font's usual one or whatever keeps the gap to the bar. With the axis at 5,
    // a bar of 1, a gap of 2 and a numerator depth of 3, `up` is at least 5 + 0.5 + 2 + 3 = 10.5.
    up = std::max(
        units(display ? c.fractionNumeratorDisplayStyleShiftUp : c.fractionNumeratorShiftUp, own),
        a + rule / 2 + units(display ? c.fractionNumDisplayStyleGapMin : c.fractionNumeratorGapMin, own) + num.depth);
    down = std::max(units(display ? c.fractionDenominatorDisplayStyleShiftDown : c.fractionDenominatorShiftDown, own),
                    den.height + units(display ? c.fractionDenomDisplayStyleGapMin : c.fractionDenominatorGapMin, own) -
                        a + rule / 2);
  } else {
    up = units(display ? c.stackTopDisplayStyleShiftUp : c.stackTopShiftUp, own);
    down = units(display ? c.stackBottomDisplayStyleShiftDown : c.stackBottomShiftDown, own);
    const qreal gap = (up - num.depth) - (den.height - down);
    const qreal minGap = units(display ? c.stackDisplayStyleGapMin : c.stackGapMin, own);
    // With no bar to keep clear of, only the gap between the two parts counts, and each part moves
    // by half of what is missing.
    if (gap < minGap) {
      up += (minGap - gap) / 2;
      down += (minGap - gap) / 2;
    }
  }

  const qreal pad = kNullDelimiterSpace * size(own);
  const qreal inner = std::max(num.width, den.width);
  MathBox result;
  const qreal numX = pad + (inner - num.width) / 2, denX = pad + (inner - den.width) / 2;
  result.add(std::move(num), numX, -up);
  result.add(std::move(den), denX, down);
  // The rule box stands on its lower edge, so this offset centres the bar on the axis.
  if (rule > 0) result.add(MathBox::rule(inner, rule, 0), pad, -(a - rule / 2));
  result.width = inner + 2 * pad;
  if (node.left || node.right) return fence(std::move(result), node.left, node.right, own);
  return result;
}

MathBox MathTypesetter::radical(const MathNode& node, Style style) {
  const MathConstants& c = font_.constants();
  // The body keeps its level but is cramped, so superscripts under the bar rise less.
  MathBox body = layoutList(node.body, Style{style.level, true});
  const qreal rule = units(c.radicalRuleThickness, style);
  qreal gap = units(style.level == 0 ? c.radicalDisplayStyleVerticalGap : c.radicalVerticalGap, style);
  const qreal needed = body.height + body.depth + gap + rule;
  MathBox sign = stretchVertical(0x221A, needed, style);
  const qreal total = sign.height + sign.depth;
  // If the sign comes out larger than needed, half the surplus goes above the body and the rest
  // hangs below it. With 20 needed and 24 received, the gap grows by 2.
  if (total > needed) gap += (total - needed) / 2;
  const qreal top = body.height + gap + rule;  // the top of the bar, above the baseline
  // Shifts the sign so that its top meets the top of the bar.
  const qreal signY = sign.height - top;

  MathBox result;
  qreal x = 0;
  if (!node.second.empty()) {
    // The index has the smallest size whatever the surrounding style is.
    MathBox index = layoutList(node.second, Style{3, false});
    const qreal before = units(c.radicalKernBeforeDegree, style);
    const qreal after = units(c.radicalKernAfterDegree, style);
    const qreal raise = c.radicalDegreeBottomRaisePercent / 100 * total;
    const qreal indexWidth = index.width;
    // Places the index by its baseline, a percentage of the sign's full height above the sign's
    // lower edge.
    result.add(std::move(index), before, signY + sign.depth - raise);
    // The kern after the index is normally negative and pulls the sign under it; the max stops a
    // narrow index from pulling the sign past the left edge.
    x = std::max(0.0, before + indexWidth + after);
  }
  const qreal signWidth = sign.width, bodyWidth = body.width;
  result.add(std::move(sign), x, signY);
  result.add(MathBox::rule(bodyWidth, rule, 0), x + signWidth, rule - top);
  result.add(std::move(body), x + signWidth, 0);
  result.height = std::max(result.height, top + units(c.radicalExtraAscender, style));
  result.width = x + signWidth + bodyWidth;
  return result;
}

MathBox MathTypesetter::accent(const MathNode& node, Style style) {
  const MathConstants& c = font_.constants();
  MathBox base = layoutList(node.body, node.under ? style : Style{style.level, true});
  // Separates marks that sit at an attachment point, like a hat or a vector arrow, from braces and
  // arrows that are stretched over the whole base.
  const bool diacritic = node.code < 0x2000 || node.code == 0x20D7 || node.code == 0x20DB;

  MathBox mark;
  qreal attach;
  if (diacritic) {
    mark = node.wide ? stretchHorizontal(node.code, base.width, style) : glyph(node.code, style);
    if (!std::isnan(mark.topAccent)) {
      attach = mark.topAccent;
    } else if (mark.kind == MathBox::Kind::Glyph) {
      const MathGlyphMetrics m = font_.metrics(mark.face, mark.glyph);
      // Uses the middle of the ink and not of the advance, because combining marks often have no
      // advance width.
      attach = (m.inkLeft + m.inkRight) / 2 * mark.pixelSize / font_.faceUnitsPerEm(mark.face);
    } else {
      attach = mark.width / 2;
    }
  } else {
    mark = stretchHorizontal(node.code, base.width, style);
    attach = mark.width / 2;
  }

  const bool overlay = node.code == 0x338;  // \not's stroke through a symbol
  const qreal centre = diacritic && !overlay ? base.accentCentre() : base.width / 2;
  qreal markX = centre - attach;
  // If the mark sticks out on the left, base and mark move right together. A centre of 3 and an
  // attachment of 5 give -2, so the base starts at 2 and the mark at 0.
  const qreal baseX = std::max(0.0, -markX);
  markX += baseX;

  qreal markY;
  const qreal gap = units(c.overbarVerticalGap, style) / 2;
  if (overlay) {
    markY = 0;
  } else if (diacritic) {
    // Accents are drawn to fit a base of accentBaseHeight, so only the excess lifts them: a base
    // of 12 against 9 raises the mark by 3, and a lower base leaves it in place.
    markY = -std::max(0.0, base.height - units(c.accentBaseHeight, style));
  } else if (node.under) {
    markY = base.depth + gap + mark.height;
  } else {
    markY = -(base.height + gap) - mark.depth;
  }

  MathBox result;
  result.italic = base.italic;
  const qreal baseWidth = base.width, markWidth = mark.width;
  result.add(std::move(base), baseX, 0);
  result.add(std::move(mark), markX, markY);
  // A diacritic may overhang on the right without widening the result, so an accented letter keeps
  // its normal distance to the next one.
  result.width = std::max(baseX + baseWidth, diacritic ? 0.0 : markX + markWidth);
  return result;
}

MathBox MathTypesetter::bar(const MathNode& node, Style style) {
  const MathConstants& c = font_.constants();
  const bool over = node.kind == Kind::OverBar;
  MathBox base = layoutList(node.body, over ? Style{style.level, true} : style);
  MathBox result;
  const qreal width = base.width, height = base.height, depth = base.depth;
  result.add(std::move(base), 0, 0);
  if (over) {
    const qreal rule = units(c.overbarRuleThickness, style), gap = units(c.overbarVerticalGap, style);
    result.add(MathBox::rule(width, rule, 0), 0, -(height + gap));
    // Blank room above the bar, added to the height so that whatever is placed over this box keeps
    // clear of it.
    result.height += units(c.overbarExtraAscender, style);
  } else {
    const qreal rule = units(c.underbarRuleThickness, style), gap = units(c.underbarVerticalGap, style);
    result.add(MathBox::rule(width, 0, rule), 0, depth + gap);
    result.depth += units(c.underbarExtraDescender, style);
  }
  result.width = width;
  return result;
}

MathBox MathTypesetter::delimited(const MathNode& node, Style style) {
  const auto outer = middleSize_;
  // Cleared so that the measuring pass does not pick up the size of an enclosing pair. The old
  // value is put back at the end, because the enclosing list may have more Middle items to lay
  // out.
  middleSize_.reset();
  MathBox inner = layoutList(node.body, style);
  if (hasMiddle(node.body)) {
    middleSize_ = std::make_pair(inner.height, inner.depth);
    // A second layout is needed because the height is known only after the first one.
    inner = layoutList(node.body, style);
  }
  middleSize_ = outer;
  return fence(std::move(inner), node.left, node.right, style);
}

MathBox MathTypesetter::array(const MathNode& node, Style style) {
  const Style cellStyle = node.style >= 0 ? Style{node.style, false} : style;
  const qreal em = size(cellStyle);
  const qreal ruleWidth = units(font_.constants().fractionRuleThickness, cellStyle);
  const size_t columns = size_t(node.columns.size());
  const size_t rowCount = node.rows.size();

  std::vector<std::vector<MathBox>> cells(rowCount);
  // An empty or low row still gets 1.2 em, split 70 to 30 about the baseline. At 20 pixels and a
  // stretch of 1 that is 16.8 above and 7.2 below.
  std::vector<qreal> heights(rowCount, 0.7 * 1.2 * em * node.rowStretch);
  std::vector<qreal> depths(rowCount, 0.3 * 1.2 * em * node.rowStretch);
  std::vector<qreal> widths(columns, 0);
  for (size_t r = 0; r < rowCount; ++r) {
    // Cells beyond the declared columns are left out, and a short row simply has fewer boxes.
    for (size_t col = 0; col < node.rows[r].size() && col < columns; ++col) {
      // In aligned pairs the odd columns are right-hand sides; the leading Ord gives their first
      // relation its normal spacing.
      MathBox cell = layoutList(node.rows[r][col], cellStyle, node.alignPairs && col % 2 == 1);
      heights[r] = std::max(heights[r], cell.height);
      depths[r] = std::max(depths[r], cell.depth);
      widths[col] = std::max(widths[col], cell.width);
      cells[r].push_back(std::move(cell));
    }
  }
  // Rule n lies before column or row n, and n equal to their number means after the last. Two
  // columns with rules on every side have 0, 1 and 2.
  auto hasRule = [](const std::vector<int>& rules, size_t at) {
    return std::find(rules.begin(), rules.end(), int(at)) != rules.end();
  };

  // Columns: the outer gap, each column, and between columns the gap with any rule in its middle.
  std::vector<qreal> columnX(columns, 0);
  std::vector<qreal> ruleX;
  qreal x = 0;
  if (hasRule(node.columnRules, 0)) {
    ruleX.push_back(x);
    x += ruleWidth;
  }
  x += node.edgeGap * em;
  for (size_t col = 0; col < columns; ++col) {
    columnX[col] = x;
    x += widths[col];
    if (col + 1 < columns) {
      // Both halves of an aligned pair touch; the column gap comes only between one pair and the
      // next.
      const qreal gap = node.alignPairs ? (col % 2 == 0 ? 0 : node.columnGap * em) : node.columnGap * em;
      // An inner rule sits in the middle of the gap and takes no width of its own, unlike the two
      // outer rules, which push x along.
      if (hasRule(node.columnRules, col + 1)) ruleX.push_back(x + gap / 2 - ruleWidth / 2);
      x += gap;
    }
  }
  x += node.edgeGap * em;
  // With no columns at all, position 0 has already been handled above and must not be drawn twice.
  if (columns > 0 && hasRule(node.columnRules, columns)) {
    ruleX.push_back(x);
    x += ruleWidth;
  }
  const qreal width = x;

  // Rows, from the top.
  std::vector<qreal> baselines(rowCount, 0);
  std::vector<qreal> ruleY;
  qreal y = 0;
  for (size_t r = 0; r < rowCount; ++r) {
    if (hasRule(node.rowRules, r)) {
      ruleY.push_back(y);
      y += ruleWidth;
    }
    y += heights[r];
    baselines[r] = y;
    y += depths[r];
    // rowGaps may be shorter than the list of rows; missing entries add nothing.
    if (r + 1 < rowCount) y += node.rowExtra * em + (r < node.rowGaps.size() ? node.rowGaps[r] * em : 0);
  }
  if (hasRule(node.rowRules, rowCount)) {
    ruleY.push_back(y);
    y += ruleWidth;
  }
  const qreal total = y;

  // The middle of the array sits on the maths axis.
  const qreal top = axis(style) + total / 2;
  MathBox result;
  for (size_t r = 0; r < rowCount; ++r) {
    for (size_t col = 0; col < cells[r].size(); ++col) {
      MathBox& cell = cells[r][col];
      const QChar align = node.columns[qsizetype(col)];
      const qreal free = widths[col] - cell.width;
      // Any letter other than l and r centres the cell.
      const qreal cellX = columnX[col] + (align == QLatin1Char('l') ? 0 : align == QLatin1Char('r') ? free : free / 2);
      result.add(std::move(cell), cellX, baselines[r] - top);
    }
  }
  for (qreal at : ruleX) result.add(MathBox::rule(ruleWidth, top, total - top), at, 0);
  for (qreal at : ruleY) result.add(MathBox::rule(width, ruleWidth, 0), 0, at + ruleWidth - top);
  result.width = width;
  // Rows that are mostly empty still count with their full reserved height, so the result covers
  // the whole grid and not just its ink.
  result.height = std::max(result.height, top);
  result.depth = std::max(result.depth, total - top);
  if (node.left || node.right) return fence(std::move(result), node.left, node.right, style);
  return result;
}

MathBox MathTypesetter::boxed(const MathNode& node, Style style) {
  // The content is always set in display style, even when the box stands in running text.
  MathBox body = layoutList(node.body, Style{0, false});
  const qreal em = size(style);
  // The frame is at least 0.04 em thick: with 20 pixel type the padding is 6 and the line no
  // thinner than 0.8.
  const qreal pad = 0.3 * em, rule = std::max(units(font_.constants().fractionRuleThickness, style), 0.04 * em);
  const qreal width = body.width + 2 * (pad + rule);
  const qreal top = body.height + pad + rule, bottom = body.depth + pad + rule;
  MathBox result;
  result.add(std::move(body), rule + pad, 0);
  result.add(MathBox::rule(width, rule, 0), 0, -(top - rule));
  result.add(MathBox::rule(width, 0, rule), 0, bottom - rule);
  // The side lines run the full height and share the corners with the top and bottom lines.
  result.add(MathBox::rule(rule, top, bottom), 0, 0);
  result.add(MathBox::rule(rule, top, bottom), width - rule, 0);
  result.width = width;
  return result;
}

MathBox MathTypesetter::stack(const MathNode& node, Style style) {
  const MathConstants& c = font_.constants();
  MathBox over = layoutList(node.second, superscriptStyle(style));
  MathBox under = layoutList(node.third, subscriptStyle(style));
  // Remembered separately because an empty label is laid out all the same and must not be placed.
  const bool hasOver = !node.second.empty(), hasUnder = !node.third.empty();

  MathBox middle;
  qreal overY, underY;
  if (node.code) {
    // An arrow that reaches past its labels.
    const qreal em = size(style);
    const qreal labels = std::max(over.width, under.width);
    // The arrow extends 0.8 em beyond the wider label and is never asked to be shorter than 1.6
    // em: in 20 pixel type a label of 50 asks for 66, and no label for 32.
    middle = stretchHorizontal(node.code, std::max(labels + 0.8 * em, 1.6 * em), style);
    overY = -(middle.height + units(c.stretchStackGapAboveMin, style) / 2 + over.depth);
    underY = middle.depth + units(c.stretchStackGapBelowMin, style) / 2 + under.height;
  } else {
    middle = layoutList(node.body, style);
    // The same distances as in attachLimits, so a stacked label sits where a limit would.
    overY = -(middle.height +
              std::max(units(c.upperLimitBaselineRiseMin, style), units(c.upperLimitGapMin, style) + over.depth));
    underY = middle.depth +
             std::max(units(c.lowerLimitBaselineDropMin, style), units(c.lowerLimitGapMin, style) + under.height);
  }
  const qreal width = std::max({middle.width, hasOver ? over.width : 0, hasUnder ? under.width : 0});
  MathBox result;
  const qreal middleX = (width - middle.width) / 2;
  result.add(std::move(middle), middleX, 0);
  if (hasOver) {
    const qreal overX = (width - over.width) / 2;
    result.add(std::move(over), overX, overY);
  }
  if (hasUnder) {
    const qreal underX = (width - under.width) / 2;
    result.add(std::move(under), underX, underY);
  }
  result.width = width;
  return result;
}
