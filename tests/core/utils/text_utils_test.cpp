// Text helpers, the naira currency and e-mail validation.
#include "core/utils/text_utils.h"

#include <gtest/gtest.h>

namespace text_utils_test {

TEST(TextUtilsTest, Capitalisation) {
  EXPECT_EQ(StringExtension::capitalize("hELLO wORLD"), "Hello world");
  EXPECT_EQ(StringExtension::capitalize(""), "");
  EXPECT_EQ(StringExtension::capitalize("a"), "A");
  EXPECT_EQ(capitalizeFirstLetter("hELLO wORLD"), "HELLO wORLD");
  EXPECT_EQ(capitalizeFirstLetter(""), "");
}

TEST(TextUtilsTest, Truncation) {
  const QString fifty(50, QLatin1Char('x'));
  EXPECT_EQ(truncateWithEllipsis(fifty), fifty);
  EXPECT_EQ(truncateWithEllipsis(fifty + "y"), fifty + "...");
  EXPECT_EQ(truncateHtmlContent("abcdef", 6), "abcdef");
  EXPECT_EQ(truncateHtmlContent("abcdef", 7), "abcdef");
  EXPECT_EQ(truncateHtmlContent("abcdef", 3), "abc...");
}

TEST(TextUtilsTest, StringToArrayString) {
  EXPECT_EQ(stringToArrayString(" a , b,c "), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(stringToArrayString(""), QStringList{""});
  EXPECT_EQ(stringToArrayString("a,,b"), (QStringList{"a", "", "b"}));
}

TEST(TextUtilsTest, FormatMathText) {
  struct Row {
    QString in, out;
  };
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
  const std::vector<std::pair<double, QString>> rows{
      {1500, "₦1,500.00"},     {0, "₦0.00"},     {999.999, "₦1,000.00"}, {1234567.891, "₦1,234,567.89"},
      {-2500.5, "-₦2,500.50"}, {12.5, "₦12.50"}, {100000, "₦100,000.00"}};
  for (const auto& [amount, text] : rows) EXPECT_EQ(formatCurrency(amount), text) << amount;
}

TEST(TextUtilsTest, ValidateEmail) {
  struct Row {
    QString text;
    std::optional<QString> message;
  };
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
  EXPECT_EQ(formatPhoneNumber("008"), "08");
  EXPECT_EQ(getPhone("+1", "08031234567"), "+2348031234567");
}

TEST(TextUtilsTest, NetworkErrors) {
  EXPECT_TRUE(isNetworkError("No internet connection"));
  EXPECT_TRUE(isNetworkError("Failed: No internet connection (timeout)"));
  EXPECT_FALSE(isNetworkError("No Internet Connection"));
  EXPECT_FALSE(isNetworkError("Unknown Error"));
}

}  // namespace text_utils_test
