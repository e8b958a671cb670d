/*
 * Builds a column of maths text whose paragraphs take one of two stored colours, picked each time
 * the style sheet is made for the light or the dark look.
 */
#include "features/test/presentation/widgets/math_text/math_text.h"

#include "core/common/widgets/furniture/kit_theme.h"

MathText::MathText(QString text, QColor lightColor, QColor darkColor, int fontWeight, qint64 questionId,
                   QWidget* parent)
    : MathHtmlView(std::move(text), questionId, parent),
      lightColor_(lightColor),
      darkColor_(darkColor),
      fontWeight_(fontWeight) {
  setObjectName(QStringLiteral("MathText"));
  // Must come after the colours and weight are set, as it reaches documentStyleSheet, which reads
  // them.
  render();
}

MathText::MathText(QString text, QColor ThemeRoles::*role, int fontWeight, qint64 questionId, QWidget* parent)
    : MathText(std::move(text), kitThemeOfLook(false).roles.*role, kitThemeOfLook(true).roles.*role, fontWeight,
               questionId, parent) {}

// Rows cannot carry borders in the text renderer, so each row's border is drawn on its cells.
QString MathText::documentStyleSheet(bool dark) const {
  const ThemeData& theme = kitThemeOfLook(dark);
  // The weight fills %1; the second call fills %2 to %5 in order: paragraph colour, table stripe,
  // cell border, header background.
  return QStringLiteral(
             "p { font-size: 14px; font-weight: %1; color: %2; }"
             "table { background-color: %3; }"
             "th { padding: 3px; background-color: %5; border: 2px solid %4; }"
             "td { padding: 3px; vertical-align: top; text-align: left; border: 2px solid %4; }")
      .arg(fontWeight_)
      .arg(cssColour(dark ? darkColor_ : lightColor_), cssColour(theme.roles.tableStripe), cssColour(theme.surface()),
           cssColour(theme.roles.neutralGrey));
}
