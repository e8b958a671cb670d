/*
 * Loads the math font from a resource, reads the layout numbers from its OpenType MATH table and
 * answers glyph queries with them. The constructor does all the parsing and returns before setting
 * valid_ if the font or its table is missing. The methods here then only read the parsed tables,
 * while lookups of glyphs, metrics and sized fonts fill caches under mutex_. Metrics are in design
 * units; sized() gives a face at a real pixel size.
 */
#include "core/common/widgets/math/math_font.h"

#include <QFont>
#include <QGuiApplication>
#include <QMutexLocker>
#include <limits>

#include "core/utils/resource_bytes.h"

namespace {

// Bounds-checked big-endian reads over the MATH table: a damaged table reads as zeros.
class TableReader {
 public:
  explicit TableReader(const QByteArray& data) : data_(data) {}

  quint16 u16(qsizetype at) const {
    // Both bytes must lie inside the data: in 10 bytes, offset 8 is the last that can be read, and
    // 9 gives 0.
    if (at < 0 || at + 2 > data_.size()) return 0;
    const auto* p = reinterpret_cast<const uchar*>(data_.constData()) + at;
    return quint16((p[0] << 8) | p[1]);
  }
  // Reinterprets the same 16 bits as signed, so 0xFFF6 becomes -10.
  qint16 s16(qsizetype at) const { return qint16(u16(at)); }

  // Coverage table: the coverage index of each glyph it lists.
  QHash<quint32, int> coverage(qsizetype at) const {
    QHash<quint32, int> result;
    const int format = u16(at);
    // Format 1 lists glyphs one by one, and a glyph's place in the list is its index.
    if (format == 1) {
      const int count = u16(at + 2);
      for (int i = 0; i < count; ++i) result.insert(u16(at + 4 + 2 * i), i);
    } else if (format == 2) {
      // Format 2 stores ranges as first glyph, last glyph and the index of the first. A range 10
      // to 12 with index 5 maps 10 to 5, 11 to 6 and 12 to 7.
      const int ranges = u16(at + 2);
      for (int r = 0; r < ranges; ++r) {
        const qsizetype record = at + 4 + 6 * r;
        const int start = u16(record), end = u16(record + 2), index = u16(record + 4);
        // The counter is an int because a range may end at 65535, where a 16-bit counter would
        // wrap round and never pass the end.
        for (int g = start; g <= end; ++g) result.insert(quint32(g), index + g - start);
      }
    }
    return result;
  }

 private:
  // Only a reference, so the table bytes must outlive the reader.
  const QByteArray& data_;
};

QByteArray loadMathFontData() { return resourceBytes(QStringLiteral(":/math/math-font.otf")); }

}  // namespace

const MathFont& MathFont::instance() {
  // Fonts need the GUI application; asked before it exists, answer "no font" without keeping it.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    static const MathFont none{QByteArray()};
    return none;
  }
  // Loaded on the first call made with an application present and shared from then on; a
  // function-local static is initialised once even if threads arrive together.
  static const MathFont font(loadMathFontData());
  return font;
}

MathFont::MathFont(const QByteArray& fontData) {
  if (fontData.isEmpty()) return;
  // This first load serves only to learn the units per em; the size of 100 has no effect on the
  // result.
  QRawFont probe(fontData, 100, QFont::PreferNoHinting);
  if (!probe.isValid()) return;
  unitsPerEm_ = probe.unitsPerEm();
  // At a pixel size equal to the units per em, one pixel is one design unit, so measured advances
  // and bounds are on the same scale as the MATH table's values. Hinting is off because it would
  // distort them.
  design_[Math] = QRawFont(fontData, unitsPerEm_, QFont::PreferNoHinting);
  const QByteArray table = design_[Math].fontTable("MATH");
  if (table.isEmpty()) return;
  readMathTable(table);

  // The application's font stands by for characters the math font lacks, brought to its own design
  // size in the same way.
  QFont text = QGuiApplication::font();
  text.setHintingPreference(QFont::PreferNoHinting);
  QRawFont fallback = QRawFont::fromFont(text);
  if (fallback.isValid()) {
    fallback.setPixelSize(fallback.unitsPerEm());
    design_[Fallback] = fallback;
  }
  // A missing fallback does not matter here, which is why glyphFor() and metrics() test each face
  // before using it.
  valid_ = true;
}

// Reads the three parts of the table. Offsets count from the start of the structure that holds
// them, so each is added to that base, and 0 means the part is absent; its fields then keep their
// defaults.
void MathFont::readMathTable(const QByteArray& table) {
  const TableReader r(table);
  const qsizetype constantsAt = r.u16(4), glyphInfoAt = r.u16(6), variantsAt = r.u16(8);

  // Constants: four plain values, then value records (value + device table offset), then one
  // plain value, in the order the format fixes.
  if (constantsAt) {
    MathConstants& c = constants_;
    qsizetype at = constantsAt;
    auto plain = [&](qreal& field) {
      field = r.s16(at);
      at += 2;
    };
    // Moves on 4 bytes but reads 2, skipping the device table offset.
    auto record = [&](qreal& field) {
      field = r.s16(at);
      at += 4;
    };
    plain(c.scriptPercentScaleDown);
    plain(c.scriptScriptPercentScaleDown);
    plain(c.delimitedSubFormulaMinHeight);
    plain(c.displayOperatorMinHeight);
    // The order of this list decides which number each field gets. A field added, dropped or moved
    // would shift every value after it, including the percentage read last.
    for (qreal* field : {&c.mathLeading,
                         &c.axisHeight,
                         &c.accentBaseHeight,
                         &c.flattenedAccentBaseHeight,
                         &c.subscriptShiftDown,
                         &c.subscriptTopMax,
                         &c.subscriptBaselineDropMin,
                         &c.superscriptShiftUp,
                         &c.superscriptShiftUpCramped,
                         &c.superscriptBottomMin,
                         &c.superscriptBaselineDropMax,
                         &c.subSuperscriptGapMin,
                         &c.superscriptBottomMaxWithSubscript,
                         &c.spaceAfterScript,
                         &c.upperLimitGapMin,
                         &c.upperLimitBaselineRiseMin,
                         &c.lowerLimitGapMin,
                         &c.lowerLimitBaselineDropMin,
                         &c.stackTopShiftUp,
                         &c.stackTopDisplayStyleShiftUp,
                         &c.stackBottomShiftDown,
                         &c.stackBottomDisplayStyleShiftDown,
                         &c.stackGapMin,
                         &c.stackDisplayStyleGapMin,
                         &c.stretchStackTopShiftUp,
                         &c.stretchStackBottomShiftDown,
                         &c.stretchStackGapAboveMin,
                         &c.stretchStackGapBelowMin,
                         &c.fractionNumeratorShiftUp,
                         &c.fractionNumeratorDisplayStyleShiftUp,
                         &c.fractionDenominatorShiftDown,
                         &c.fractionDenominatorDisplayStyleShiftDown,
                         &c.fractionNumeratorGapMin,
                         &c.fractionNumDisplayStyleGapMin,
                         &c.fractionRuleThickness,
                         &c.fractionDenominatorGapMin,
                         &c.fractionDenomDisplayStyleGapMin,
                         &c.skewedFractionHorizontalGap,
                         &c.skewedFractionVerticalGap,
                         &c.overbarVerticalGap,
                         &c.overbarRuleThickness,
                         &c.overbarExtraAscender,
                         &c.underbarVerticalGap,
                         &c.underbarRuleThickness,
                         &c.underbarExtraDescender,
                         &c.radicalVerticalGap,
                         &c.radicalDisplayStyleVerticalGap,
                         &c.radicalRuleThickness,
                         &c.radicalExtraAscender,
                         &c.radicalKernBeforeDegree,
                         &c.radicalKernAfterDegree})
      record(*field);
    plain(c.radicalDegreeBottomRaisePercent);
  }

  if (glyphInfoAt) {
    // Serves both the italic corrections and the accent positions, which share a layout: coverage
    // offset, count, then 4-byte records. The value for coverage index 3 therefore lies at byte 4
    // + 4 * 3 = 16 of the subtable. Indexes at or past the count are skipped.
    auto valueRecords = [&](qsizetype subtable, QHash<quint32, qreal>& into) {
      if (!subtable) return;
      const QHash<quint32, int> covered = r.coverage(subtable + r.u16(subtable));
      const int count = r.u16(subtable + 2);
      for (auto it = covered.begin(); it != covered.end(); ++it)
        if (it.value() < count) into.insert(it.key(), r.s16(subtable + 4 + 4 * it.value()));
    };
    const qsizetype italicsAt = r.u16(glyphInfoAt), accentsAt = r.u16(glyphInfoAt + 2);
    // A zero offset is passed on as 0, since adding the base would make an absent subtable look
    // present.
    valueRecords(italicsAt ? glyphInfoAt + italicsAt : 0, italics_);
    valueRecords(accentsAt ? glyphInfoAt + accentsAt : 0, topAccents_);
  }

  if (variantsAt) {
    minConnectorOverlap_ = r.u16(variantsAt);
    const qsizetype vertCoverage = r.u16(variantsAt + 2), horizCoverage = r.u16(variantsAt + 4);
    const int vertCount = r.u16(variantsAt + 6), horizCount = r.u16(variantsAt + 8);
    // Reads the ways to enlarge one glyph: ready-made variants, each a glyph with its size, and
    // optionally an assembly of parts to be joined.
    auto construction = [&](qsizetype at) {
      MathGlyphConstruction result;
      const qsizetype assemblyAt = r.u16(at);
      const int variantCount = r.u16(at + 2);
      for (int i = 0; i < variantCount; ++i) result.variants.emplace_back(r.u16(at + 4 + 4 * i), r.u16(at + 6 + 4 * i));
      if (assemblyAt) {
        const qsizetype a = at + assemblyAt;
        result.assemblyItalic = r.s16(a);
        // The italic value takes 4 bytes with its device offset, so the part count is at 4 and the
        // 10-byte parts start at 6. Bit 0 of a part's flags marks an extender, which may be
        // repeated or left out.
        const int partCount = r.u16(a + 4);
        for (int i = 0; i < partCount; ++i) {
          const qsizetype p = a + 6 + 10 * i;
          result.parts.push_back(MathGlyphPart{r.u16(p), qreal(r.u16(p + 2)), qreal(r.u16(p + 4)), qreal(r.u16(p + 6)),
                                               (r.u16(p + 8) & 1) != 0});
        }
      }
      return result;
    };
    auto constructions = [&](qsizetype coverageAt, int count, qsizetype offsetsAt,
                             QHash<quint32, MathGlyphConstruction>& into) {
      if (!coverageAt) return;
      const QHash<quint32, int> covered = r.coverage(variantsAt + coverageAt);
      for (auto it = covered.begin(); it != covered.end(); ++it) {
        // The coverage may list more glyphs than there are offsets; reading on would take bytes
        // that belong to other data.
        if (it.value() >= count) continue;
        const qsizetype offset = r.u16(offsetsAt + 2 * it.value());
        if (offset) into.insert(it.key(), construction(variantsAt + offset));
      }
    };
    constructions(vertCoverage, vertCount, variantsAt + 10, vertical_);
    // Horizontal offsets follow the 2-byte vertical ones in the same array: with 3 vertical glyphs
    // they start at 10 + 6 = 16.
    constructions(horizCoverage, horizCount, variantsAt + 10 + 2 * vertCount, horizontal_);
  }
}

quint32 MathFont::glyphFor(char32_t codepoint, Face* face) const {
  // The lookup is const but fills a shared cache, so the lock covers both the search and the
  // insert.
  QMutexLocker lock(&mutex_);
  auto found = glyphs_.constFind(codepoint);
  if (found != glyphs_.constEnd()) {
    *face = found->second;
    return found->first;
  }
  const QString text = QString::fromUcs4(&codepoint, 1);
  // Glyph 0 is the font's missing glyph and stays the answer when neither face has the character.
  std::pair<quint32, Face> result{0, Math};
  for (Face candidate : {Math, Fallback}) {
    if (!design_[candidate].isValid()) continue;
    // A character beyond U+FFFF takes two UTF-16 units, and Qt wants room for as many glyphs as
    // units passed in.
    quint32 glyphs[2] = {0, 0};
    int count = 2;
    if (design_[candidate].glyphIndexesForChars(text.constData(), text.size(), glyphs, &count) && count >= 1 &&
        glyphs[0] != 0) {
      result = {glyphs[0], candidate};
      break;
    }
  }
  // Misses are stored too, so an unsupported character is not searched for again.
  glyphs_.insert(codepoint, result);
  *face = result.second;
  return result.first;
}

MathGlyphMetrics MathFont::metrics(Face face, quint32 glyph) const {
  // The face fills the upper 32 bits and the glyph the lower ones, so the same glyph number in
  // both faces gets separate entries.
  const quint64 key = (quint64(face) << 32) | glyph;
  QMutexLocker lock(&mutex_);
  auto found = metrics_.constFind(key);
  if (found != metrics_.constEnd()) return *found;
  MathGlyphMetrics m;
  const QRawFont& font = design_[face];
  if (font.isValid()) {
    const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{glyph});
    if (!advances.isEmpty()) m.advance = advances.first().x();
    const QRectF ink = font.boundingRect(glyph);
    // A glyph without ink, such as a space, keeps its advance and the default extents.
    if (!ink.isEmpty()) {
      // The rectangle's y grows downwards from the baseline, so a top of -700 is an ascent of 700.
      m.ascent = -ink.top();
      m.descent = ink.bottom();
      m.inkLeft = ink.left();
      m.inkRight = ink.right();
    }
  }
  metrics_.insert(key, m);
  return m;
}

qreal MathFont::faceUnitsPerEm(Face face) const {
  // Dividing by this scales design units to pixels: 500 units in a face of 1000 come to 10 px at a
  // size of 20. Without a valid fallback font the answer for that face is 1000.
  return face == Math ? unitsPerEm_ : design_[Fallback].isValid() ? design_[Fallback].unitsPerEm() : 1000;
}

qreal MathFont::italicCorrection(quint32 glyph) const { return italics_.value(glyph, 0); }

qreal MathFont::topAccentAttachment(quint32 glyph) const {
  // NaN says the font gives no position, the same marker MathBox::topAccent uses for the middle.
  return topAccents_.value(glyph, std::numeric_limits<qreal>::quiet_NaN());
}

// The pointer leads into this object's own table, so it must not outlive the font; null means the
// glyph has no taller forms listed.
const MathGlyphConstruction* MathFont::vertical(quint32 glyph) const {
  auto found = vertical_.constFind(glyph);
  return found == vertical_.constEnd() ? nullptr : &*found;
}

const MathGlyphConstruction* MathFont::horizontal(quint32 glyph) const {
  auto found = horizontal_.constFind(glyph);
  return found == horizontal_.constEnd() ? nullptr : &*found;
}

QRawFont MathFont::sized(Face face, qreal pixelSize) const {
  // Sizes are told apart in steps of 1/64 px, so 12.5 px becomes 800 and tiny rounding differences
  // share one font.
  const std::pair<int, qint64> key{face, qRound64(pixelSize * 64)};
  QMutexLocker lock(&mutex_);
  auto found = sized_.find(key);
  if (found != sized_.end()) return found->second;
  // A copy, so changing its size leaves the design-size font that metrics() measures with as it
  // is. Callers get copies as well, which stay usable after the cache is cleared.
  QRawFont font = design_[face];
  font.setPixelSize(pixelSize);
  if (sized_.size() > 64) sized_.clear();  // sizes in use are few; this only bounds odd callers
  sized_.emplace(key, font);
  return font;
}
