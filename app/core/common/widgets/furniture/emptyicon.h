#pragma once

#include <QByteArray>
#include <QWidget>
#include <optional>

#include "core/common/widgets/furniture/kit_glyph.h"

// A pale blue 80 × 80 circle with an icon fitted into 40 × 40 in its centre: an SVG, or one of the
// kit's glyphs drawn in the look's primary colour (so a switched look needs no rebuild).
class Emptyicon : public QWidget {
  Q_OBJECT

 public:
  explicit Emptyicon(QByteArray iconSvg, QWidget* parent = nullptr);
  explicit Emptyicon(KitGlyph glyph, QWidget* parent = nullptr);

  void setGlyph(KitGlyph glyph);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QByteArray svg_;
  std::optional<KitGlyph> glyph_;
};
