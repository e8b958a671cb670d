#include "core/common/widgets/furniture/kit_button.h"

#include <QEvent>

#include "core/common/widgets/furniture/kit_theme.h"

KitButton::KitButton(const QString& text, Kind kind, int height, QWidget* parent)
    : QPushButton(text, parent), kind_(kind), height_(height) {
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(height);
  restyle();
}

void KitButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) restyle();
}

void KitButton::restyle() {
  const ThemeData& theme = kitTheme(this);
  QColor fill = QColor::fromRgba(kRed), text = Qt::white, border = QColor::fromRgba(kRed);
  if (kind_ == Kind::secondary) {
    fill = Qt::white;
    text = QColor::fromRgba(kRed);
    border = QColor::fromRgba(kGreyBorder);
  } else if (kind_ == Kind::secondarySurface) {
    fill = theme.surface();
    text = theme.brand();
    border = QColor::fromRgba(kGreyBorder);
  }
  const QString sheet = QStringLiteral(
                            "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                            " padding: 0 24px; font-weight: 600; font-size: 14px; }")
                            .arg(kitCss(fill), kitCss(text), kitCss(border))
                            .arg(height_ / 2);
  if (styleSheet() != sheet) setStyleSheet(sheet);
}
