// Text helpers, the naira currency and e-mail validation.
#include "core/utils/text_utils.h"

#include <gtest/gtest.h>

#include "core/utils/plain_phrases.h"

namespace text_utils_test {

// The two helpers differ in the rest of the text: capitalize lowers it, capitalizeFirstLetter
// leaves it as typed. Both have to accept an empty string, which has no first letter to raise.
TEST(TextUtilsTest, Capitalisation) {
  EXPECT_EQ(StringExtension::capitalize("hELLO wORLD"), "Hello world");
  EXPECT_EQ(StringExtension::capitalize(""), "");
  EXPECT_EQ(StringExtension::capitalize("a"), "A");
  EXPECT_EQ(capitalizeFirstLetter("hELLO wORLD"), "HELLO wORLD");
  EXPECT_EQ(capitalizeFirstLetter(""), "");
}

TEST(TextUtilsTest, Truncation) {
  // Fifty characters is the longest text left whole. With one more, the first fifty are kept and
  // the dots come on top, so the result is 53 long.
  const QString fifty(50, QLatin1Char('x'));
  EXPECT_EQ(truncateWithEllipsis(fifty), fifty);
  EXPECT_EQ(truncateWithEllipsis(fifty + "y"), fifty + "...");
  EXPECT_EQ(truncateHtmlContent("abcdef", 6), "abcdef");
  EXPECT_EQ(truncateHtmlContent("abcdef", 7), "abcdef");
  // Here too the limit counts only the text kept: a limit of 3 gives six characters with the dots.
  EXPECT_EQ(truncateHtmlContent("abcdef", 3), "abc...");
}

// Entries are trimmed but empty ones stay, so positions are kept: "a,,b" has three entries. For
// the same reason an empty text gives one empty entry, not an empty list.
TEST(TextUtilsTest, StringToArrayString) {
  EXPECT_EQ(stringToArrayString(" a , b,c "), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(stringToArrayString(""), QStringList{""});
  EXPECT_EQ(stringToArrayString("a,,b"), (QStringList{"a", "", "b"}));
}

TEST(TextUtilsTest, FormatMathText) {
  struct Row {
    QString in, out;
  };
  // The row with two formulas checks that each one ends at its nearest closing mark. Were the
  // match to run on to the last mark, the "&amp;" between the formulas would turn into spacing as
  // well. The table rows show that a table goes only when it has no cells.
  const std::vector<Row> rows{
      {R"(Find \(x^2\) now)", "Find <tex>x^2</tex> now"},
      // "&amp;" is TeX spacing inside a formula only; in plain text it stays the ampersand.
      {"a&amp;b", "a&amp;b"},
      {R"(\(a&amp;b\) c&amp;d)", R"(<tex>a \qquad b</tex> c&amp;d)"},
      {R"(x&amp;\(1&amp;2\)&amp;\(3&amp;4\))", R"(x&amp;<tex>1 \qquad 2</tex>&amp;<tex>3 \qquad 4</tex>)"},
      {R"(\(a&amp;b)", "<tex>a&amp;b"},  // an unclosed formula is not TeX
      {"a&nbsp;b<br />c", "a b c"},
      {"<bmatrix>", "bmatrix>"},
      {QStringLiteral("x\u2039y"), "xy"},
      {"<table><tr> \n </tr></table>", ""},
      {"<table><tr><td>1</td></tr></table>", "<table><tr><td>1</td></tr></table>"},
  };
  for (const Row& row : rows) EXPECT_EQ(formatMathText(row.in), row.out) << qPrintable(row.in);
}

TEST(TextUtilsTest, NairaCurrency) {
  // Rounding comes before grouping: 999.999 becomes 1000.00 and so gains a comma. The minus sign
  // stands before the currency sign.
  const std::vector<std::pair<double, QString>> rows{
      {1500, "₦1,500.00"},     {0, "₦0.00"},     {999.999, "₦1,000.00"}, {1234567.891, "₦1,234,567.89"},
      {-2500.5, "-₦2,500.50"}, {12.5, "₦12.50"}, {100000, "₦100,000.00"}};
  for (const auto& [amount, text] : rows) EXPECT_EQ(formatCurrency(amount), text) << amount;
}

TEST(TextUtilsTest, ValidateEmail) {
  struct Row {
    QString text;
    // No value means the address is accepted; otherwise this is the message expected.
    std::optional<QString> message;
  };
  // An empty text has its own message. The refused addresses each break one rule: no dot after the
  // @, no @, nothing before it, or two in a row.
  const std::vector<Row> rows{
      {"", QString("Please enter an email")},     {"a@b", QString("Enter a valid email")},
      {"ab.c", QString("Enter a valid email")},   {"@b.c", QString("Enter a valid email")},
      {"a@@b.c", QString("Enter a valid email")}, {"a@b.c", std::nullopt},
      {"member@kelvora.ng", std::nullopt},        {"a@b.c   ", std::nullopt},  // anchored at the start only
  };
  for (const Row& row : rows) EXPECT_EQ(validateEmail(row.text), row.message) << qPrintable(row.text);
}

TEST(TextUtilsTest, PhoneNumbers) {
  EXPECT_EQ(formatPhoneNumber("08031234567"), "8031234567");
  EXPECT_EQ(formatPhoneNumber("8031234567"), "8031234567");
  // Only one leading zero is dropped, so "008" keeps its second.
  EXPECT_EQ(formatPhoneNumber("008"), "08");
  EXPECT_EQ(getPhone("+1", "08031234567"), "+2348031234567");
}

TEST(TextUtilsTest, NetworkErrors) {
  EXPECT_TRUE(isNetworkError("No internet connection"));
  EXPECT_TRUE(isNetworkError("Failed: No internet connection (timeout)"));
  // The phrase may stand anywhere in the message, but its case has to match.
  EXPECT_FALSE(isNetworkError("No Internet Connection"));
  EXPECT_FALSE(isNetworkError("Unknown Error"));
}

// The formatting helpers over a table of cases: the singular only for one, lists without a
// comma before nothing, and a service phrase's "1 days" mended.
TEST(TextUtilsTest, PluralsListsAndServicePhrases) {
  struct Counted {
    qint64 count;
    const char* shown;
  };
  // The counts 11 and 21 end in 1 but stay plural, which a rule looking only at the last digit
  // would get wrong.
  for (const Counted& row : {Counted{0, "0 Items"}, Counted{1, "1 Item"}, Counted{2, "2 Items"},
                             Counted{11, "11 Items"}, Counted{21, "21 Items"}})
    EXPECT_EQ(countedNoun(row.count, "Item", "Items"), QString::fromUtf8(row.shown)) << row.count;

  struct Listed {
    QStringList names;
    const char* shown;
  };
  // Names are trimmed first, and those left empty are skipped, so a blank name at the end or in
  // the middle adds no comma.
  for (const Listed& row :
       {Listed{{}, ""}, Listed{{"Physics"}, "Physics"}, Listed{{"Physics", "Chemistry"}, "Physics, Chemistry"},
        Listed{{"Physics", "Chemistry", ""}, "Physics, Chemistry"},
        Listed{{" Physics ", "  ", "Biology"}, "Physics, Biology"}})
    EXPECT_EQ(listedNames(row.names), QString::fromUtf8(row.shown)) << row.names.join('|').toStdString();

  struct Phrase {
    const char* given;
    const char* shown;
  };
  // "11 days", "21 days" and "1.1 days" all contain "1 days", so a plain text replacement would
  // spoil them: the whole number has to be 1. The unit keeps its capital, as in "1 Month ago", and
  // a phrase without a count passes through unchanged.
  for (const Phrase& row :
       {Phrase{"1 days ago", "1 day ago"}, Phrase{"1 hours ago", "1 hour ago"}, Phrase{"1 Months ago", "1 Month ago"},
        Phrase{"2 days ago", "2 days ago"}, Phrase{"11 days ago", "11 days ago"}, Phrase{"21 days ago", "21 days ago"},
        Phrase{"1.1 days ago", "1.1 days ago"}, Phrase{"a day ago", "a day ago"}, Phrase{"12 Jan 2025", "12 Jan 2025"},
        Phrase{"", ""}})
    EXPECT_EQ(singularForOne(QString::fromUtf8(row.given)), QString::fromUtf8(row.shown)) << row.given;
}

}  // namespace text_utils_test
