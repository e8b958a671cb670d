#pragma once

// The look check's verdict on a window, for the rigs and helpers that nearly every page test
// includes: they need only this, not the look check's own header, which grows with each new
// kind of finding and would otherwise make every page test compile again.

#include <QString>

class QWidget;

// Lays out what was resized or filled since the last turn of the event loop, as the next paint
// would: a strip that has just received its content is otherwise still as tall as it was.
void settleLayouts();

// What the look check finds in the window with its default options, one finding a line; empty
// when it finds nothing. `shot` names the screenshot, for the known findings kept for one shot.
QString lookVerdict(QWidget* window, const QString& shot = {});
