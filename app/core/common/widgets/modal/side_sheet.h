#pragma once

// Opens secondary pages in the desktop layout's right-hand panel.

#include <QColor>
#include <QCoroTask>
#include <QVariant>

class QWidget;

// Slides `content` in from the right in a 476-wide panel over a dimmed window (the window of
// `context`); completes with the value the sheet is closed with (null after a tap outside).
QCoro::Task<QVariant> showSideSheet(QWidget* context, QWidget* content, QColor surfaceColour = {});
