#pragma once

// Text written by other members or sent by the service, made safe to show: names that cannot
// turn the text around them, and tooltips that show markup as written.

#include <QString>

// A member's name (or a group's title) as shown: NUL and other control characters dropped
// (line breaks and tabs become spaces), the bidi embedding, override and isolate controls
// dropped, and a name that holds right-to-left text (or held such controls) set between
// U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, so that it can neither
// reverse itself ("gpj.exe" read as "exe.jpg") nor reorder the text beside it. A name longer
// than a line or two can show is cut first (cutShortText), so that no label or elision measures
// a name as long as a record.
QString isolatedName(const QString& name);

// The text for a tooltip that shows it literally: QToolTip lays out anything that looks like
// markup as rich text (and an <img> in it would be loaded), so such a text goes in escaped;
// any other short text, the empty one among them, stays as it is. A text longer than a line goes
// in escaped too, since QToolTip wraps only rich text: it wraps within the screen.
QString plainToolTip(const QString& text);
