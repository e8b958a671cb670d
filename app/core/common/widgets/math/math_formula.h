#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;

// How a formula is typeset: the size, weight and colour of the surrounding text, and whether it
// is set in display style (large operators with limits above and below) or text style.
struct MathStyle {
  qreal pixelSize = 14;
  int weight = QFont::Normal;
  QColor colour = Qt::black;
  bool display = true;

  bool operator==(const MathStyle& other) const {
    return pixelSize == other.pixelSize && weight == other.weight && colour == other.colour &&
           display == other.display;
  }
};

class MathBox;

// One TeX formula parsed, laid out and ready to paint. Broken input never throws: the formula
// then holds a readable error message and has no size.
class MathFormula {
 public:
  // Typesets `tex` (HTML entities decoded first). Results are shared from a cache keyed by the
  // source and the style, so repeated calls are cheap.
  static std::shared_ptr<const MathFormula> typeset(const QString& tex, const MathStyle& style);

  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }

  qreal width() const { return width_; }
  qreal ascent() const { return ascent_; }    // above the baseline
  qreal descent() const { return descent_; }  // below the baseline
  QSizeF size() const { return {width_, ascent_ + descent_}; }

  // Paints with the left end of the baseline at `baselineLeft`.
  void paint(QPainter& painter, QPointF baselineLeft) const;

  // The laid-out box tree (null when the formula failed); for inspection by tests.
  const MathBox* root() const { return root_.get(); }

  MathFormula() = default;
  ~MathFormula();

 private:
  friend class MathTypesetter;
  QString error_;
  qreal width_ = 0;
  qreal ascent_ = 0;
  qreal descent_ = 0;
  std::shared_ptr<const MathBox> root_;
  MathStyle style_;
};
