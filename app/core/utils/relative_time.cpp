#include "core/utils/relative_time.h"

#include <cmath>

namespace {

// std::llround rounds halves away from zero, which is what the phrases ask for.
QString count(double value, const char* unit) { return QString::number(std::llround(value)) + unit; }

QString phrase(double s) {
  const double m = s / 60;
  const double h = m / 60;
  const double d = h / 24;
  // The thresholds compare the unrounded amounts; only the number shown is rounded.
  if (s < 45) return QStringLiteral("a moment");
  if (s < 90) return QStringLiteral("a minute");
  if (m < 45) return count(m, " minutes");
  if (m < 90) return QStringLiteral("about an hour");
  if (h < 24) return count(h, " hours");
  if (h < 48) return QStringLiteral("a day");
  if (d < 30) return count(d, " days");
  if (d < 60) return QStringLiteral("about a month");
  if (d < 365) return count(d / 30, " months");
  if (d / 365 < 2) return QStringLiteral("about a year");
  return count(d / 365, " years");
}

}  // namespace

QString timeAgo(const QDateTime& moment, const QDateTime& now) {
  // A negative gap (a clock ahead of ours) falls into "a moment" with the first threshold.
  const double seconds = static_cast<double>(moment.msecsTo(now)) / 1000.0;
  return phrase(seconds) + QStringLiteral(" ago");
}

QString timeAgo(const QDateTime& moment) { return timeAgo(moment, QDateTime::currentDateTime()); }
