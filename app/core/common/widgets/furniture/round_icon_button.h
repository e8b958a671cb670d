#pragma once

#include <QPushButton>

#include "core/common/widgets/furniture/kit_glyph.h"

// A round, outlined icon button (sheet close controls, panel arrows). It paints itself from the
// theme, so the app style sheet's text-button fill and padding never reach it.
class RoundIconButton : public QPushButton {
  Q_OBJECT

 public:
  RoundIconButton(KitGlyph glyph, int side, QWidget* parent = nullptr);

  KitGlyph glyph() const { return glyph_; }
  void setGlyph(KitGlyph glyph);
  // Turns the glyph clockwise, in degrees (a chevron at 90 points down, at -90 up).
  void setGlyphRotation(qreal degrees);
  qreal glyphRotation() const { return rotation_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  KitGlyph glyph_;
  // Focus that came from the keyboard; it rings the button in the primary colour.
  bool keyboardFocus_ = false;
  qreal rotation_ = 0;
};
