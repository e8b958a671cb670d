#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <map>
#include <vector>

// The layout constants of an OpenType MATH table, in font design units.
struct MathConstants {
  qreal scriptPercentScaleDown = 70, scriptScriptPercentScaleDown = 50;
  qreal delimitedSubFormulaMinHeight = 0, displayOperatorMinHeight = 0;
  qreal mathLeading = 0, axisHeight = 250, accentBaseHeight = 450, flattenedAccentBaseHeight = 0;
  qreal subscriptShiftDown = 150, subscriptTopMax = 350, subscriptBaselineDropMin = 200;
  qreal superscriptShiftUp = 360, superscriptShiftUpCramped = 290, superscriptBottomMin = 110;
  qreal superscriptBaselineDropMax = 250, subSuperscriptGapMin = 160, superscriptBottomMaxWithSubscript = 350;
  qreal spaceAfterScript = 50;
  qreal upperLimitGapMin = 200, upperLimitBaselineRiseMin = 110, lowerLimitGapMin = 170,
        lowerLimitBaselineDropMin = 600;
  qreal stackTopShiftUp = 440, stackTopDisplayStyleShiftUp = 680, stackBottomShiftDown = 350,
        stackBottomDisplayStyleShiftDown = 690, stackGapMin = 120, stackDisplayStyleGapMin = 280;
  qreal stretchStackTopShiftUp = 110, stretchStackBottomShiftDown = 600, stretchStackGapAboveMin = 200,
        stretchStackGapBelowMin = 170;
  qreal fractionNumeratorShiftUp = 390, fractionNumeratorDisplayStyleShiftUp = 680, fractionDenominatorShiftDown = 350,
        fractionDenominatorDisplayStyleShiftDown = 690, fractionNumeratorGapMin = 40,
        fractionNumDisplayStyleGapMin = 120, fractionRuleThickness = 40, fractionDenominatorGapMin = 40,
        fractionDenomDisplayStyleGapMin = 120;
  qreal skewedFractionHorizontalGap = 350, skewedFractionVerticalGap = 100;
  qreal overbarVerticalGap = 120, overbarRuleThickness = 40, overbarExtraAscender = 40;
  qreal underbarVerticalGap = 120, underbarRuleThickness = 40, underbarExtraDescender = 40;
  qreal radicalVerticalGap = 50, radicalDisplayStyleVerticalGap = 150, radicalRuleThickness = 40,
        radicalExtraAscender = 40, radicalKernBeforeDegree = 280, radicalKernAfterDegree = -550,
        radicalDegreeBottomRaisePercent = 60;
};

// One piece of a stretchy glyph built from parts (bottom-to-top or left-to-right).
struct MathGlyphPart {
  quint32 glyph = 0;
  qreal startConnector = 0, endConnector = 0, fullAdvance = 0;
  bool extender = false;
};

// The ready-made larger sizes of a glyph and, when it can grow without bound, its parts.
struct MathGlyphConstruction {
  std::vector<std::pair<quint32, qreal>> variants;  // glyph, advance along the stretch direction
  std::vector<MathGlyphPart> parts;
  qreal assemblyItalic = 0;
};

// The size-independent shape of one glyph, in font design units (y up).
struct MathGlyphMetrics {
  qreal advance = 0;
  qreal ascent = 0, descent = 0;  // ink above and below the baseline
  qreal inkLeft = 0, inkRight = 0;
};

// The maths font (with a text font standing in for characters it lacks): glyph lookup, metrics
// and the MATH table, read once and shared. Safe to use from several threads.
class MathFont {
 public:
  enum Face : quint8 { Math = 0, Fallback = 1 };

  static const MathFont& instance();

  bool valid() const { return valid_; }
  qreal unitsPerEm() const { return unitsPerEm_; }
  const MathConstants& constants() const { return constants_; }
  qreal minConnectorOverlap() const { return minConnectorOverlap_; }

  // The glyph for a character, preferring the maths font; 0 when neither font has it.
  quint32 glyphFor(char32_t codepoint, Face* face) const;
  MathGlyphMetrics metrics(Face face, quint32 glyph) const;
  // Units per em of `face` (metrics of the fallback face are in its own units).
  qreal faceUnitsPerEm(Face face) const;

  qreal italicCorrection(quint32 glyph) const;
  // Horizontal position of the top accent attachment, or NaN when the font gives none.
  qreal topAccentAttachment(quint32 glyph) const;
  const MathGlyphConstruction* vertical(quint32 glyph) const;
  const MathGlyphConstruction* horizontal(quint32 glyph) const;

  // A font instance at a pixel size for painting.
  QRawFont sized(Face face, qreal pixelSize) const;

  explicit MathFont(const QByteArray& fontData);

 private:
  void readMathTable(const QByteArray& table);

  bool valid_ = false;
  qreal unitsPerEm_ = 1000;
  MathConstants constants_;
  qreal minConnectorOverlap_ = 0;
  QHash<quint32, qreal> italics_;
  QHash<quint32, qreal> topAccents_;
  QHash<quint32, MathGlyphConstruction> vertical_;
  QHash<quint32, MathGlyphConstruction> horizontal_;

  QRawFont design_[2];  // at one pixel per design unit, unhinted: the metrics source
  mutable QMutex mutex_;
  mutable QHash<quint64, MathGlyphMetrics> metrics_;
  mutable QHash<char32_t, std::pair<quint32, Face>> glyphs_;
  mutable std::map<std::pair<int, qint64>, QRawFont> sized_;
};
