#pragma once

// Date and time formatting. A time stamp is whole seconds since the Unix epoch, turned into the
// computer's local time before it is formatted; month names are English.

#include <QDateTime>
#include <QString>
#include <QStringList>

// "5 March, 2025".
QString formatDate(qint64 seconds);
// "05-03-2025".
QString formatFormDate(qint64 seconds);
// "1st March 2025", "22nd March 2025", "13th May 2025".
QString formatDateWithOrdinalSuffix(qint64 seconds);
// The local date-time of the time stamp.
QDateTime timeToDate(qint64 seconds);
// "9:05am", "12:30pm".
QString getTime(const QDateTime& time);

// Whole hours from start to end, cut toward zero.
qint64 getTimeDifferenceInHour(const QDateTime& start, const QDateTime& end);
// The minutes part: whole minutes minus 60 times the whole hours.
qint64 getTimeDifferenceInMin(const QDateTime& start, const QDateTime& end);
// The seconds part: whole seconds minus 60 times the whole minutes.
qint64 getTimeDifferenceInSec(const QDateTime& start, const QDateTime& end);

// Now, in whole seconds since the epoch.
qint64 currentTimestampInSeconds();
// Now plus one hour, in whole seconds.
qint64 currentTimestampInSecondsWithAnHOur();
// Now taken in UTC, in whole seconds (the same number as currentTimestampInSeconds).
qint64 getDate();

// "45 sec", "2 min", "2 min 5 sec".
QString formatTimeSpent(qint64 seconds);

// The week of the year as two digits ("07"): (day of year - weekday + 10) / 7 with Monday 1;
// early January can give "00" and late December "53", uncorrected.
QString weekNumber(const QDateTime& time);

// 52 labels "week-year", newest first, counting down from the current week; after week 1 (or 0)
// comes week 52 of the year before.
QStringList getWeeks();
QStringList getWeeks(const QDateTime& now);
