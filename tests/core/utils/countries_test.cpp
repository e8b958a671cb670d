// The compiled-in country table: its size, its lookups, its flags, and its agreement with the
// ISO 3166-1 list it was written from.
#include "core/utils/countries.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <nlohmann/json.hpp>

namespace countries_test {

// Checks the compiled-in country table from three sides: a sweep over the whole list, lookups of
// hand-picked codes, and a comparison with the ISO 3166-1 JSON file installed on the system. The
// sweep only ties each stored flag to flagEmoji(); the flag cases then pin flagEmoji() to literal
// code points. The seven ISO codes left out of the table appear both as empty lookups and as the
// expected remainder of the ISO comparison, so giving one of them a row means changing both, and
// the expected size.
TEST(CountriesTest, EveryCountryWithADiallingCodeOnceByName) {
  const QList<Country>& all = countries();
  // ISO 3166-1 assigns 249 codes; less the seven without a row that leaves 242.
  EXPECT_EQ(all.size(), 242);
  QSet<QString> codes;
  for (const Country& country : all) {
    codes.insert(country.code);
    EXPECT_FALSE(country.name.isEmpty()) << country.code.toStdString();
    EXPECT_FALSE(country.dialCode.isEmpty()) << country.code.toStdString();
    // The flag tells whether the whole text parsed as an int; the number itself is dropped. A code
    // written with a hyphen, such as "1-684", would fail here.
    bool digits = false;
    country.dialCode.toInt(&digits);
    EXPECT_TRUE(digits) << country.code.toStdString() << " " << country.dialCode.toStdString();
    EXPECT_EQ(country.flag, flagEmoji(country.code));
  }
  // The set drops repeats, so equal sizes prove that no code occurs twice.
  EXPECT_EQ(codes.size(), all.size());
  // Sorted by name, accents aside: Åland sits among the A's, not after Zimbabwe.
  EXPECT_EQ(all.first().name, QStringLiteral("Afghanistan"));
  EXPECT_EQ(all.last().name, QStringLiteral("Zimbabwe"));
  const auto aland = std::find_if(all.begin(), all.end(), [](const Country& c) { return c.code == "AX"; });
  ASSERT_NE(aland, all.end());
  // By plain code point Å (U+00C5) comes after Z (U+005A), which would put this row near the end;
  // an index below 10 shows that the order folds the accent.
  EXPECT_LT(aland - all.begin(), 10);
}

// One lookup and its expected row. A null name marks an expected miss; dialCode is then null too
// and is not read, because the test returns first.
struct LookupCase {
  const char* code;
  const char* name;      // nullptr: no country
  const char* dialCode;  // its dialling code
};

class CountryLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CountryLookupTest, FindsTheCountryOfACode) {
  const LookupCase& c = GetParam();
  const std::optional<Country> country = countryByCode(QString::fromLatin1(c.code));
  if (!c.name) {
    // The message reads the name through the optional, which is fine only because the streamed
    // part runs when the check fails, that is, when there is a value.
    EXPECT_FALSE(country.has_value()) << country->name.toStdString();
    return;
  }
  ASSERT_TRUE(country.has_value());
  // The lookup ignores case but returns the stored code: "ng" gives the row whose code is "NG".
  EXPECT_EQ(country->code, QString::fromLatin1(c.code).toUpper());
  // Names are decoded as UTF-8 for the sake of "Côte d'Ivoire"; the codes are plain ASCII, where
  // Latin-1 does as well.
  EXPECT_EQ(country->name, QString::fromUtf8(c.name));
  EXPECT_EQ(country->dialCode, QString::fromLatin1(c.dialCode));
}

INSTANTIATE_TEST_SUITE_P(Codes, CountryLookupTest,
                         ::testing::Values(LookupCase{"NG", "Nigeria", "234"}, LookupCase{"GH", "Ghana", "233"},
                                           LookupCase{"ng", "Nigeria", "234"}, LookupCase{"US", "United States", "1"},
                                           LookupCase{"CI", "Côte d'Ivoire", "225"},
                                           LookupCase{"GB", "United Kingdom", "44"},
                                           // Without a dialling code of their own: left out.
                                           LookupCase{"AQ", nullptr, nullptr}, LookupCase{"BV", nullptr, nullptr},
                                           LookupCase{"GS", nullptr, nullptr}, LookupCase{"HM", nullptr, nullptr},
                                           LookupCase{"PN", nullptr, nullptr}, LookupCase{"TF", nullptr, nullptr},
                                           LookupCase{"UM", nullptr, nullptr},
                                           // No country at all.
                                           LookupCase{"ZZ", nullptr, nullptr}, LookupCase{"", nullptr, nullptr},
                                           LookupCase{"NGA", nullptr, nullptr}));

struct FlagCase {
  const char* code;
  std::u32string flag;
};

class FlagEmojiTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagEmojiTest, TwoRegionalIndicatorsOrNothing) {
  const FlagCase& c = GetParam();
  const std::u32string& want = c.flag;
  // The case holds one UTF-32 element per indicator, while a QString needs a surrogate pair for
  // each, so a flag is four QChars long. Comparing after fromUcs4() hides that difference.
  EXPECT_EQ(flagEmoji(QString::fromUtf8(c.code)), QString::fromUcs4(want.data(), static_cast<qsizetype>(want.size())));
}

// A is U+1F1E6 and Z is U+1F1FF, so N, 13 letters on, is U+1F1F3. "AZ" covers both ends of the
// range; "É1" has the right length but no ASCII letter.
INSTANTIATE_TEST_SUITE_P(Codes, FlagEmojiTest,
                         ::testing::Values(FlagCase{"NG", U"\U0001F1F3\U0001F1EC"},
                                           FlagCase{"gh", U"\U0001F1EC\U0001F1ED"},
                                           FlagCase{"AZ", U"\U0001F1E6\U0001F1FF"}, FlagCase{"N", U""},
                                           FlagCase{"NGA", U""}, FlagCase{"N1", U""}, FlagCase{"É1", U""},
                                           FlagCase{"", U""}));

// The table carries what the ISO list says: each of its rows there under the same name and flag,
// and every ISO country but those without a dialling code in the table.
TEST(CountriesTest, AgreesWithTheIsoList) {
  QFile file(QStringLiteral("/usr/share/iso-codes/json/iso_3166-1.json"));
  if (!file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "the ISO 3166-1 list is not installed";
  const auto iso = nlohmann::json::parse(file.readAll().toStdString());
  QStringList missing;
  for (const auto& entry : iso.at("3166-1")) {
    const QString code = QString::fromStdString(entry.at("alpha_2").get<std::string>());
    const std::optional<Country> country = countryByCode(code);
    if (!country) {
      // Misses are collected rather than failed one by one, so that the last check can compare the
      // complete set.
      missing.append(code);
      continue;
    }
    EXPECT_EQ(country->name, QString::fromStdString(entry.at("name").get<std::string>()));
    EXPECT_EQ(country->flag, QString::fromStdString(entry.at("flag").get<std::string>())) << code.toStdString();
  }
  // List equality depends on order; sorting frees the result from the order of the entries in the
  // JSON file.
  missing.sort();
  EXPECT_EQ(missing, (QStringList{"AQ", "BV", "GS", "HM", "PN", "TF", "UM"}));
}

}  // namespace countries_test
