// Date formatting, time spent and the week helpers, in local time.
#include "core/utils/date_utils.h"

#include <gtest/gtest.h>

namespace date_utils_test {

// Builds its inputs from local calendar fields, so the expected texts do not hang on the time zone
// of the machine. localSeconds() serves the functions that take epoch seconds and local() those
// that take a QDateTime; noon as the default hour keeps plain dates away from midnight. Fixed rows
// sit on the edges of each format, while the functions that read the clock are held between two
// readings taken around them.
qint64 localSeconds(int y, int m, int d, int h = 12, int min = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min)).toSecsSinceEpoch();
}

QDateTime local(int y, int m, int d, int h = 12, int min = 0, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

TEST(DateUtilsTest, DatePatterns) {
  EXPECT_EQ(formatDate(localSeconds(2025, 3, 5)), "5 March, 2025");
  EXPECT_EQ(formatFormDate(localSeconds(2025, 3, 5)), "05-03-2025");
  EXPECT_EQ(timeToDate(localSeconds(2025, 3, 5, 9, 5)), local(2025, 3, 5, 9, 5));
  EXPECT_EQ(getTime(local(2025, 3, 5, 9, 5)), "9:05am");
  EXPECT_EQ(getTime(local(2025, 3, 5, 12, 30)), "12:30pm");
  // Hour 0 is written as 12 in the morning, just as 12:30 stays 12 in the afternoon.
  EXPECT_EQ(getTime(local(2025, 3, 5, 0, 7)), "12:07am");
}

TEST(DateUtilsTest, OrdinalSuffixes) {
  // 11, 12 and 13 take "th" although they end in 1, 2 and 3; 21, 22, 23 and 31 go back to the rule
  // of the last digit.
  const std::vector<std::pair<int, QString>> rows{
      {1, "1st March 2025"},   {2, "2nd March 2025"},   {3, "3rd March 2025"},   {4, "4th March 2025"},
      {11, "11th March 2025"}, {12, "12th March 2025"}, {13, "13th March 2025"}, {21, "21st March 2025"},
      {22, "22nd March 2025"}, {23, "23rd March 2025"}, {31, "31st March 2025"}};
  for (const auto& [day, text] : rows) EXPECT_EQ(formatDateWithOrdinalSuffix(localSeconds(2025, 3, day)), text);
}

TEST(DateUtilsTest, TimeDifferenceParts) {
  const QDateTime start = local(2025, 3, 5, 8, 0, 0);
  const QDateTime end = local(2025, 3, 5, 10, 7, 9);
  // The span is 2:07:09, or 7629 s. Each function returns its own part, so the minutes are the 7
  // left after the hours, not 127 in total.
  EXPECT_EQ(getTimeDifferenceInHour(start, end), 2);
  EXPECT_EQ(getTimeDifferenceInMin(start, end), 7);
  EXPECT_EQ(getTimeDifferenceInSec(start, end), 9);
  // Cut toward zero when the end comes first.
  EXPECT_EQ(getTimeDifferenceInHour(end, start), -2);
  // Each part carries the sign: -127.15 minutes leave -7 after the hours, where rounding down
  // would give -8.
  EXPECT_EQ(getTimeDifferenceInMin(end, start), -7);
}

TEST(DateUtilsTest, FormatTimeSpent) {
  // A zero seconds part is left out once there is a minute (120 is "2 min"), yet 0 alone still
  // prints "0 sec".
  const std::vector<std::pair<qint64, QString>> rows{{0, "0 sec"},        {45, "45 sec"},      {59, "59 sec"},
                                                     {60, "1 min"},       {61, "1 min 1 sec"}, {120, "2 min"},
                                                     {125, "2 min 5 sec"}};
  for (const auto& [seconds, text] : rows) EXPECT_EQ(formatTimeSpent(seconds), text) << seconds;
}

TEST(DateUtilsTest, WeekNumberIsUncorrectedAtTheYearEnds) {
  // The rows agree with (day of year - ISO weekday + 10) / 7 in integers: 31 December 2024 gives
  // (366 - 2 + 10) / 7 = 53, and 1 January 2022 gives (1 - 6 + 10) / 7 = 0. ISO numbering would
  // call them week 1 of 2025 and week 52 of 2021.
  const std::vector<std::pair<QDateTime, QString>> rows{
      {local(2025, 1, 8), "02"},    // Wednesday of the second week
      {local(2025, 1, 1), "01"},    // a Wednesday
      {local(2022, 1, 1), "00"},    // a Saturday
      {local(2024, 12, 31), "53"},  // a Tuesday
      {local(2025, 2, 17), "08"},
  };
  for (const auto& [time, text] : rows) EXPECT_EQ(weekNumber(time), text) << qPrintable(time.toString());
}

TEST(DateUtilsTest, GetWeeksCountsDownAcrossTheYearEnd) {
  const QStringList fromWeek2 = getWeeks(local(2025, 1, 8));
  ASSERT_EQ(fromWeek2.size(), 52);
  EXPECT_EQ(fromWeek2.mid(0, 4), (QStringList{"2-2025", "1-2025", "52-2024", "51-2024"}));
  // Two labels of 2025 leave fifty for 2024, weeks 52 down to 3.
  EXPECT_EQ(fromWeek2.last(), "3-2024");

  // Week 0 goes on with week 52 of the year before.
  const QStringList fromWeek0 = getWeeks(local(2022, 1, 1));
  EXPECT_EQ(fromWeek0.mid(0, 3), (QStringList{"0-2022", "52-2021", "51-2021"}));

  // Week 53 can only be the first label.
  const QStringList fromWeek53 = getWeeks(local(2024, 12, 31));
  EXPECT_EQ(fromWeek53.mid(0, 2), (QStringList{"53-2024", "52-2024"}));
  EXPECT_EQ(fromWeek53.last(), "2-2024");

  // Without an argument the labels are not fixed by the test, so only their number is checked.
  EXPECT_EQ(getWeeks().size(), 52);
}

TEST(DateUtilsTest, CurrentTimestamps) {
  // An exact comparison could fail when the second ticks over between calls; bounds read before
  // and after cannot. The hour-ahead value gets the same bounds, moved by 3600.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  const qint64 now = currentTimestampInSeconds();
  const qint64 utc = getDate();
  const qint64 later = currentTimestampInSecondsWithAnHOur();
  const qint64 after = QDateTime::currentSecsSinceEpoch();
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
  EXPECT_GE(utc, before);
  EXPECT_LE(utc, after);
  EXPECT_GE(later, before + 3600);
  EXPECT_LE(later, after + 3600);
}

}  // namespace date_utils_test
