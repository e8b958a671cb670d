#pragma once

// How long ago something happened, as a short phrase for list rows ("5 minutes ago").

#include <QDateTime>
#include <QString>

// The phrase for the time from `moment` to `now`, measured to the millisecond: "a moment ago",
// "a minute ago", "N minutes ago", "about an hour ago", "N hours ago", "a day ago", "N days ago",
// "about a month ago", "N months ago", "about a year ago", "N years ago". Counts are rounded to the
// nearest whole, halves away from zero; a moment in the future is "a moment ago".
QString timeAgo(const QDateTime& moment, const QDateTime& now);
// The same, measured to the present time.
QString timeAgo(const QDateTime& moment);
