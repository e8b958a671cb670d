/*
 * Turns epoch seconds into English date texts, splits elapsed time into parts and numbers the
 * weeks of a year. The formatters pass their time stamp through timeToDate first, so the day shown
 * is that of the computer's time zone. The difference functions and the week rule work on elapsed
 * milliseconds, with divisions that cut toward zero.
 */
#include "core/utils/date_utils.h"

#include <QLocale>
#include <QTimeZone>

namespace {

// A fixed locale keeps month names and am/pm in English whatever the machine's settings.
const QLocale& english() {
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  return locale;
}

QString ordinalSuffix(int day) {
  // Tested before the last digit, which would otherwise give "11st", "12nd" and "13rd".
  if (day >= 11 && day <= 13) return QStringLiteral("th");
  switch (day % 10) {
    case 1: return QStringLiteral("st");
    case 2: return QStringLiteral("nd");
    case 3: return QStringLiteral("rd");
    default: return QStringLiteral("th");
  }
}

constexpr qint64 kMsPerSecond = 1000;
constexpr qint64 kMsPerMinute = 60 * kMsPerSecond;
constexpr qint64 kMsPerHour = 60 * kMsPerMinute;
constexpr qint64 kMsPerDay = 24 * kMsPerHour;

}  // namespace

QString formatDate(qint64 seconds) { return english().toString(timeToDate(seconds), QStringLiteral("d MMMM, yyyy")); }

QString formatFormDate(qint64 seconds) { return english().toString(timeToDate(seconds), QStringLiteral("dd-MM-yyyy")); }

QString formatDateWithOrdinalSuffix(qint64 seconds) {
  const QDateTime time = timeToDate(seconds);
  const int day = time.date().day();
  return QString::number(day) + ordinalSuffix(day) + QLatin1Char(' ') +
         english().toString(time, QStringLiteral("MMMM yyyy"));
}

QDateTime timeToDate(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime(); }

QString getTime(const QDateTime& time) { return english().toString(time, QStringLiteral("h:mmap")).toLower(); }

qint64 getTimeDifferenceInHour(const QDateTime& start, const QDateTime& end) { return start.msecsTo(end) / kMsPerHour; }

qint64 getTimeDifferenceInMin(const QDateTime& start, const QDateTime& end) {
  const qint64 ms = start.msecsTo(end);
  // For 3 h 25 min this is 205 - 60 * 3 = 25. When end lies 90 minutes before start it is -90 + 60
  // = -30, so the parts carry the sign too.
  return ms / kMsPerMinute - 60 * (ms / kMsPerHour);
}

qint64 getTimeDifferenceInSec(const QDateTime& start, const QDateTime& end) {
  const qint64 ms = start.msecsTo(end);
  // Only the seconds past the last whole minute: 3725 s gives 3725 - 60 * 62 = 5.
  return ms / kMsPerSecond - 60 * (ms / kMsPerMinute);
}

qint64 currentTimestampInSeconds() { return QDateTime::currentMSecsSinceEpoch() / kMsPerSecond; }

qint64 currentTimestampInSecondsWithAnHOur() { return currentTimestampInSeconds() + 3600; }

qint64 getDate() { return QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() / kMsPerSecond; }

QString formatTimeSpent(qint64 seconds) {
  // Negative input also ends here, so -5 gives "-5 sec".
  if (seconds < 60) return QString::number(seconds) + QStringLiteral(" sec");
  const qint64 minutes = seconds / 60;
  const qint64 rest = seconds % 60;
  if (rest == 0) return QString::number(minutes) + QStringLiteral(" min");
  return QString::number(minutes) + QStringLiteral(" min ") + QString::number(rest) + QStringLiteral(" sec");
}

namespace {

int weekOf(const QDateTime& time) {
  // Whole days from local midnight of 1 January, as elapsed time: a daylight-saving shift can
  // make a day count one less, as the week rule is defined on elapsed days.
  const QDateTime newYear(QDate(time.date().year(), 1, 1), QTime(0, 0), time.timeZone());
  // The added one makes 1 January day 1 rather than day 0.
  const qint64 day = newYear.msecsTo(time) / kMsPerDay + 1;
  const int weekday = time.date().dayOfWeek();
  // Wednesday 1 January 2025 gives 1 - 3 + 10 = 8, so week 1; Tuesday 31 December 2024 gives 366 -
  // 2 + 10 = 374, so week 53.
  const qint64 shifted = day - weekday + 10;
  // Rounded down; the shifted day is at least 4 (day 1, Sunday), so never negative.
  return static_cast<int>(shifted / 7);
}

}  // namespace

QString weekNumber(const QDateTime& time) { return QStringLiteral("%1").arg(weekOf(time), 2, 10, QLatin1Char('0')); }

QStringList getWeeks() { return getWeeks(QDateTime::currentDateTime()); }

QStringList getWeeks(const QDateTime& now) {
  int week = weekOf(now);
  int year = now.date().year();
  QStringList labels;
  // From week 10 of 2025 the labels run "10-2025" to "1-2025", then "52-2024" down to "11-2024".
  // Weeks are not padded here, unlike in weekNumber.
  while (labels.size() < 52) {
    labels.append(QString::number(week) + QLatin1Char('-') + QString::number(year));
    if (week > 1) {
      --week;
    } else {
      week = 52;
      --year;
    }
  }
  return labels;
}
