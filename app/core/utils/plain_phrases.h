#pragma once

// Phrases built from counts, lists and names, so that the student never reads "1 Items", a list
// ending on a comma or a blank where a name belongs.

#include <QString>
#include <QStringList>

// The count and its noun, the singular only for one: "1 Item", "0 Items", "2 Items".
QString countedNoun(qint64 count, const QString& singular, const QString& plural);

// Names joined by ", " with the blank ones left out, so a list never ends on a comma.
QString listedNames(const QStringList& names);

// A service's phrase such as "1 days ago" with the singular for a count of one ("1 day ago");
// any other text stays as it is.
QString singularForOne(const QString& text);

// A name or title to show where a blank would leave the student guessing: the first of
// `candidates` that holds more than blanks, made safe as isolatedName does, else "--".
QString shownNameOr(const QStringList& candidates);
