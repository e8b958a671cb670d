/*
 * Converts a parsed list of maths nodes into boxes, with the current Style handed down by value
 * from step to step instead of being kept as a member. The static helpers derive the style of
 * scripts and fraction parts from the surrounding one, and size() and units() tie a style to
 * pixels. The font is held by reference, so it must outlive the typesetter.
 */
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "core/common/widgets/math/math_box.h"
#include "core/common/widgets/math/math_formula.h"
#include "core/common/widgets/math/math_node.h"

// Lays parsed formulas out into boxes, TeX's way, from the maths font's metrics and MATH table.
class MathTypesetter {
 public:
  MathTypesetter(const MathFont& font, qreal pixelSize, bool bold);

  // Source to finished formula; never throws (a failure becomes the formula's error).
  static std::shared_ptr<MathFormula> typeset(const QString& tex, const MathStyle& style);

  MathBox layout(const MathList& list, bool display);

 private:
  struct Style {
    int level = 0;  // 0 display, 1 text, 2 script, 3 script-script
    bool cramped = false;
  };
  struct Atom {
    MathAtomClass cls;
    MathBox box;
    Style style;
    bool space = false;
    bool middle = false;
  };

  // Display and text both drop straight to level 2, and anything smaller goes to 3 and stays
  // there, so nested superscripts run 0, 2, 3, 3. Cramped passes through unchanged here, while a
  // subscript turns it on.
  static Style superscriptStyle(Style s) { return {s.level < 2 ? 2 : 3, s.cramped}; }
  static Style subscriptStyle(Style s) { return {s.level < 2 ? 2 : 3, true}; }
  // Moves down one level at a time, unlike the scripts: 0 gives 1, 1 gives 2, and 2 or 3 gives 3.
  // The denominator takes the same level but is cramped.
  static Style numeratorStyle(Style s) { return {s.level == 0 ? 1 : s.level == 1 ? 2 : 3, s.cramped}; }
  static Style denominatorStyle(Style s) { return {numeratorStyle(s).level, true}; }

  qreal size(Style s) const;
  // With 1000 units per em and a size of 20, 250 design units become 5.
  qreal units(qreal designUnits, Style s) const { return designUnits * size(s) / font_.unitsPerEm(); }
  qreal axis(Style s) const { return units(font_.constants().axisHeight, s); }

  MathBox layoutList(std::span<const MathNode> list, Style style, bool leadingOrd = false);
  MathBox layoutNode(const MathNode& node, Style style);
  MathBox layoutNucleus(const MathNode& node, Style style, bool& isGlyph, bool& limitsAbove);
  MathBox attachScripts(MathBox nucleus, const MathNode& node, Style style, bool isGlyph);
  MathBox attachLimits(MathBox nucleus, const MathNode& node, Style style);

  MathBox glyph(char32_t code, Style style) const;
  MathBox glyphById(quint32 id, char32_t code, Style style) const;
  MathBox text(const QString& text, MathVariant variant, Style style) const;
  MathBox bigOperator(char32_t code, Style style) const;
  MathBox stretchVertical(char32_t code, qreal target, Style style) const;
  MathBox stretchHorizontal(char32_t code, qreal target, Style style) const;
  MathBox assemble(const MathGlyphConstruction& construction, char32_t code, qreal target, bool vertical,
                   Style style) const;
  MathBox delimiter(char32_t code, qreal height, qreal depth, Style style) const;
  MathBox centredOnAxis(MathBox box, Style style) const;

  MathBox fraction(const MathNode& node, Style style);
  MathBox radical(const MathNode& node, Style style);
  MathBox accent(const MathNode& node, Style style);
  MathBox bar(const MathNode& node, Style style);
  MathBox delimited(const MathNode& node, Style style);
  MathBox array(const MathNode& node, Style style);
  MathBox boxed(const MathNode& node, Style style);
  MathBox stack(const MathNode& node, Style style);
  MathBox fence(MathBox inner, char32_t left, char32_t right, Style style) const;

  const MathFont& font_;
  qreal pixelSize_;
  bool bold_;
  std::optional<std::pair<qreal, qreal>> middleSize_;  // height and depth that \middle grows to
};
