#pragma once

// How the desktop menus turn an entry's icon text into a picture: inline vector markup is drawn
// at its own size, anything else is an application asset drawn 20 by 20.

#include <QPixmap>
#include <QString>
#include <optional>

#include "core/utils/text_styles.h"

// True for inline vector markup (text that begins with "<svg").
bool isInlineSvg(const QString& icon);

// The icon's picture, tinted when a filter is given and the icon is vector markup (assets are
// never tinted); a null pixmap when the icon cannot be drawn.
QPixmap menuIcon(const QString& icon, std::optional<ColorFilter> tint = std::nullopt);

// The theme's surface colour for the look in force on the view.
QColor surfaceColor(const QWidget* context);
