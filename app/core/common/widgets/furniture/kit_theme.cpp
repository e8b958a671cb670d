#include "core/common/widgets/furniture/kit_theme.h"

#include <QWidget>

#include "core/utils/text_styles.h"

// The parent carries the look: a view's own style sheet may repaint its own window colour.
bool kitIsDark(const QWidget* context) {
  const QWidget* source = context && context->parentWidget() ? context->parentWidget() : context;
  return brightnessOf(source) == Brightness::dark;
}

const ThemeData& kitTheme(const QWidget* context) {
  static const ThemeData light = AppTheme::lightTheme();
  static const ThemeData dark = AppTheme::darkTheme();
  return kitIsDark(context) ? dark : light;
}

QString kitCss(const QColor& color) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}
