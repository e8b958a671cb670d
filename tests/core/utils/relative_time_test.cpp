// The "… ago" phrase of list rows: every step of its table and the edges between them.
#include "core/utils/relative_time.h"

#include <gtest/gtest.h>

namespace relative_time_test {

constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

struct Row {
  qint64 elapsedMs;
  const char* phrase;
};

TEST(RelativeTimeTest, PhraseForEachElapsedTime) {
  const Row rows[] = {
      // Examples: five minutes, 100 seconds, 40 seconds.
      {5 * kMinute, "5 minutes ago"},
      {100 * kSecond, "2 minutes ago"},
      {40 * kSecond, "a moment ago"},
      // Seconds: below 45 a moment, below 90 a minute; measured to the millisecond.
      {0, "a moment ago"},
      {45 * kSecond - 1, "a moment ago"},
      {45 * kSecond, "a minute ago"},
      {90 * kSecond - 1, "a minute ago"},
      // Minutes: 90 s is 1.5 minutes, rounded away from zero.
      {90 * kSecond, "2 minutes ago"},
      {149 * kSecond, "2 minutes ago"},
      {150 * kSecond, "3 minutes ago"},
      {44 * kMinute + 29 * kSecond, "44 minutes ago"},
      {44 * kMinute + 30 * kSecond, "45 minutes ago"},
      {45 * kMinute - 1, "45 minutes ago"},
      // About an hour from 45 up to 90 minutes.
      {45 * kMinute, "about an hour ago"},
      {90 * kMinute - 1, "about an hour ago"},
      // Hours: 90 minutes is 1.5 hours.
      {90 * kMinute, "2 hours ago"},
      {5 * kHour + 29 * kMinute, "5 hours ago"},
      {5 * kHour + 30 * kMinute, "6 hours ago"},
      {24 * kHour - 1, "24 hours ago"},
      // A day from 24 up to 48 hours.
      {24 * kHour, "a day ago"},
      {48 * kHour - 1, "a day ago"},
      // Days.
      {48 * kHour, "2 days ago"},
      {2 * kDay + 12 * kHour, "3 days ago"},
      {29 * kDay + 11 * kHour, "29 days ago"},
      {29 * kDay + 12 * kHour, "30 days ago"},
      {30 * kDay - 1, "30 days ago"},
      // About a month from 30 up to 60 days.
      {30 * kDay, "about a month ago"},
      {60 * kDay - 1, "about a month ago"},
      // Months are days / 30, rounded.
      {60 * kDay, "2 months ago"},
      {74 * kDay, "2 months ago"},
      {75 * kDay, "3 months ago"},
      {345 * kDay, "12 months ago"},
      {365 * kDay - 1, "12 months ago"},
      // About a year from 365 days until days / 365 reaches 2.
      {365 * kDay, "about a year ago"},
      {730 * kDay - 1, "about a year ago"},
      // Years are days / 365, rounded.
      {730 * kDay, "2 years ago"},
      {912 * kDay, "2 years ago"},
      {912 * kDay + 12 * kHour, "3 years ago"},
      {20 * 365 * kDay, "20 years ago"},
      // A moment in the future counts as a moment.
      {-1, "a moment ago"},
      {-90 * kSecond, "a moment ago"},
      {-3 * 365 * kDay, "a moment ago"},
  };
  const QDateTime now(QDate(2026, 6, 15), QTime(10, 30, 15, 250), Qt::UTC);
  for (const Row& row : rows) {
    EXPECT_EQ(timeAgo(now.addMSecs(-row.elapsedMs), now), QString::fromUtf8(row.phrase)) << row.elapsedMs << " ms";
  }
}

TEST(RelativeTimeTest, LocalMomentAgainstUtcNowCountsTheRealGap) {
  // A time stamp turned into local time is compared by instant, whatever the time zone.
  const QDateTime now(QDate(2026, 6, 15), QTime(10, 0), Qt::UTC);
  EXPECT_EQ(timeAgo(now.addSecs(-3 * 3600).toLocalTime(), now), "3 hours ago");
  EXPECT_EQ(timeAgo(QDateTime::currentDateTime().addSecs(-10)), "a moment ago");
}

}  // namespace relative_time_test
