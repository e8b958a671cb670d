/*
 * Keeps a caption's text colour in step with the current look: construction and each palette
 * change run restyle, which writes the theme's colour into the palette.
 */
#include "core/common/widgets/fields/label_field.h"

#include <QEvent>

#include "core/common/widgets/furniture/kit_theme.h"

LabelField::LabelField(std::optional<QString> text, qreal fontSize, QWidget* parent)
    : QLabel(text.value_or(QString()), parent), fontSize_(fontSize) {
  setObjectName(QStringLiteral("LabelField"));
  setWordWrap(true);
  QFont f = font();
  f.setPixelSize(qRound(fontSize_));
  f.setWeight(QFont::Medium);
  setFont(f);
  restyle();
}

void LabelField::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) restyle();
}

void LabelField::restyle() {
  const QColor colour = kitTheme(this).onSurface();
  // setPalette raises another PaletteChange, which comes back here; this test ends the loop once
  // the colour already matches.
  if (palette().color(QPalette::WindowText) == colour) return;
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
}
