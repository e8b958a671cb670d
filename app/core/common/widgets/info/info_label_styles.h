#pragma once

// The text styles that section titles and labelled value rows share, so that every information
// section (a member's profile, a group's information tabs, the settings pages) reads alike.

#include <QLabel>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"

namespace info_label_styles {

// A section's title: body medium at weight 600 in the look's strong text.
inline TextStyle title(const QWidget* context) {
  TextStyle style = textBoldMd(context, 600);
  style.color = kitTheme(context).roles.strongText;
  return style;
}

// A row's label: small text at weight 500 in the look's muted grey.
inline TextStyle label(const QWidget* context) {
  TextStyle style = textSm(context);
  style.color = kitTheme(context).roles.mutedText;
  return style;
}

// A row's value: body medium at weight 500 in the look's strong text.
inline TextStyle value(const QWidget* context) {
  TextStyle style = textBoldMd(context, 500);
  style.color = kitTheme(context).roles.strongText;
  return style;
}

// Sets the style's font and colour on a label; only a changed sheet is set again.
inline void apply(QLabel* target, const TextStyle& style) {
  target->setFont(style.font);
  const QString sheet = QStringLiteral("color: %1; background: transparent;").arg(kitCss(style.color));
  if (target->styleSheet() != sheet) target->setStyleSheet(sheet);
}

}  // namespace info_label_styles
