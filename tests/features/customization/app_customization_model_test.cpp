// The customisation's two JSON forms: the service's, with its quoted list of disabled
// features, and the cached one that the store writes and reads back.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "customization_fixture.h"

namespace app_customization_model_test {

// The eight fields as one comparable value.
Json fieldsOf(const AppCustomization& customization) { return AppCustomizationModel(customization).toJson(); }

// A discarded value stands for a missing key, which keeps that case apart from a JSON null, where
// the key is present.
struct DisabledRow {
  const char* name;
  Json value;                     // the value of "disabled_features" in the service's object
  std::optional<QList<int>> ids;  // none: the read fails
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DisabledRow; without it a failing row would be printed as raw bytes.
void PrintTo(const DisabledRow& row, std::ostream* os) { *os << row.name; }

class DisabledFeatures : public testing::TestWithParam<DisabledRow> {};

TEST_P(DisabledFeatures, ReadFromTheServiceForm) {
  const DisabledRow& row = GetParam();
  Json settings = customSettings();
  // A discarded value is the parser's marker for "no value" and not something to store under a
  // key, so this row erases the key instead of assigning it.
  if (row.value.is_discarded()) {
    settings.erase("disabled_features");
  } else {
    settings["disabled_features"] = row.value;
  }
  if (row.ids) {
    EXPECT_EQ(AppCustomizationModel::fromJson(settings).disabledFeatures, *row.ids);
  } else {
    // Any standard exception passes, so the rows pin that the read fails and not which type
    // reports it.
    EXPECT_THROW(AppCustomizationModel::fromJson(settings), std::exception);
  }
}

// The service sends the list as text inside a JSON string, and single quotes are not valid JSON,
// yet "['33','38']" has to read as 33 and 38 in that order. Elements must be quoted integers:
// "['33', 38]" fails as a whole instead of yielding just 33. Empty text, "[]" and an empty JSON
// list give no ids, while null or a missing key is an error.
INSTANTIATE_TEST_SUITE_P(
    AppCustomizationModel, DisabledFeatures,
    testing::Values(
        DisabledRow{"empty text", "", QList<int>{}}, DisabledRow{"empty bracketed list", "[]", QList<int>{}},
        DisabledRow{"single-quoted numbers in order", "['33','38']", QList<int>{33, 38}},
        DisabledRow{"order kept", "['38', '33', '20']", QList<int>{38, 33, 20}},
        DisabledRow{"double quotes", R"(["59"])", QList<int>{59}},
        DisabledRow{"an empty JSON list counts as an empty value", Json::array(), QList<int>{}},
        DisabledRow{"an element written as a bare number", "[33]", std::nullopt},
        DisabledRow{"a bare number among texts", "['33', 38]", std::nullopt},
        DisabledRow{"an element that is no integer", "['33','x']", std::nullopt},
        DisabledRow{"a fraction", "['3.5']", std::nullopt}, DisabledRow{"a text that is no list", "33", std::nullopt},
        DisabledRow{"a text that is no JSON", "[33", std::nullopt}, DisabledRow{"null", nullptr, std::nullopt},
        DisabledRow{"missing", Json(Json::value_t::discarded), std::nullopt},
        DisabledRow{"a JSON list of texts rather than a text", Json::array({"33"}), std::nullopt}),
    [](const testing::TestParamInfo<DisabledRow>& info) {
      // Test names may hold only letters, digits and underscores, so "a fraction" becomes
      // "a_fraction". Two rows whose names differ just in punctuation would collide, and
      // GoogleTest refuses duplicates. The cast is needed because isalnum is undefined for
      // negative char values.
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// The disabled features are left out here because the parameterised rows above cover them. The
// list comparisons also pin the order of e-mails and phones.
TEST(AppCustomizationModel, ReadsEveryFieldOfTheServiceForm) {
  Json settings = customSettings("Kelvora CBT");
  const AppCustomizationModel model = AppCustomizationModel::fromJson(settings);
  EXPECT_EQ(model.appName, "Kelvora CBT");
  EXPECT_EQ(model.companyName, "Kelvora Learning");
  EXPECT_EQ(model.about, "About us");
  EXPECT_EQ(model.emails, (QStringList{"help@example.com", "info@example.com"}));
  EXPECT_EQ(model.phones, (QStringList{"0801", "0802"}));
  EXPECT_EQ(model.website, "https://example.com");
  EXPECT_EQ(model.appLogo, "logos/app.png");
}

// Rows that read expect the field to come out as an empty text; the others expect the whole read
// to throw.
struct ServiceFormRow {
  const char* name;
  const char* key;
  Json value;  // discarded: the key is left out
  bool reads;
};

// The two kinds of field differ on purpose in these rows: a null text, or a missing logo, is read
// as empty, but a missing or null list fails the read, as does a value of the wrong type.
TEST(AppCustomizationModel, ServiceFormNullTextsAreEmptyAndListsAreRequired) {
  const Json gone(Json::value_t::discarded);
  const std::vector<ServiceFormRow> rows{
      {"null app name", "app_name", nullptr, true},
      {"null company name", "company_name", nullptr, true},
      {"null about", "about", nullptr, true},
      {"null website", "website", nullptr, true},
      {"null logo", "app_logo", nullptr, true},
      {"missing logo", "app_logo", gone, true},
      {"a number for a text", "app_name", 5, false},
      {"missing e-mails", "emails", gone, false},
      {"null e-mails", "emails", nullptr, false},
      {"a text for the e-mails", "emails", "help@example.com", false},
      {"a number among the phones", "phones", Json::array({"0801", 802}), false},
      {"missing phones", "phones", gone, false},
  };
  for (const ServiceFormRow& row : rows) {
    SCOPED_TRACE(row.name);
    Json settings = customSettings("Kelvora");
    settings["company_name"] = "Company";
    if (row.value.is_discarded()) {
      settings.erase(row.key);
    } else {
      settings[row.key] = row.value;
    }
    // A failed read leaves no model whose fields could be compared, so the row ends here.
    if (!row.reads) {
      EXPECT_THROW(AppCustomizationModel::fromJson(settings), std::exception);
      continue;
    }
    // Going through the cached form lets one lookup by row.key serve whichever field the row
    // names, since both forms use the same keys. It also shows that a null text is written back as
    // "" and not as null.
    const Json fields = fieldsOf(AppCustomizationModel::fromJson(settings));
    EXPECT_EQ(fields[row.key], "");
    // The other fields are untouched.
    for (const char* other : {"app_name", "company_name", "website"}) {
      // The key under test is skipped because it is expected to be empty. The std::string makes
      // this a comparison of characters; two const char pointers would be compared by address.
      if (std::string(other) != row.key) {
        EXPECT_NE(fields[other], "") << other;
      }
    }
  }
}

TEST(AppCustomizationModel, CachedFormHasTheEightKeysInOrderWithIntegerIds) {
  const AppCustomizationModel model = AppCustomizationModel::fromJson(customSettings("Kelvora CBT"));
  // Comparing the dumped text and not the parsed objects pins the key order and the compact layout
  // as well. The ids change form on the way: the service's "['33','38']" is cached as [33,38].
  EXPECT_EQ(model.toJson().dump(),
            R"({"app_name":"Kelvora CBT","company_name":"Kelvora Learning","about":"About us",)"
            R"("disabled_features":[33,38],"emails":["help@example.com","info@example.com"],)"
            R"("phones":["0801","0802"],"website":"https://example.com","app_logo":"logos/app.png"})");
}

TEST(AppCustomizationModel, BothFormsRoundTrip) {
  // The sources cover a usual reply, one with null texts and empty lists, and one with non-ASCII
  // letters, escaped quotes and a line break, which must survive being dumped and parsed.
  const std::vector<Json> sources{
      customSettings("Kelvora CBT"),
      Json::parse(R"({"app_name":null,"company_name":null,"about":null,"disabled_features":"",
                      "emails":[],"phones":[],"website":null,"app_logo":null})"),
      Json::parse(R"({"app_name":"Ünïcödé ✓","company_name":"A, B & \"C\"","about":"line 1\nline 2",
                      "disabled_features":"['70','20']","emails":["a@b.c"],"phones":["+234 (0) 1"],
                      "website":"","app_logo":"x/y.png"})"),
  };
  for (const Json& source : sources) {
    SCOPED_TRACE(source.dump());
    const AppCustomizationModel read = AppCustomizationModel::fromJson(source);
    // The cached form, not the source, is what later reads are compared with: null texts have
    // become "" and the quoted ids integers, so source and cached differ by design.
    const Json cached = read.toJson();
    // Cached data needs its own reader, because fromLocalJson expects integer ids and rejects the
    // quoted text that fromJson takes.
    const AppCustomizationModel again = AppCustomizationModel::fromLocalJson(cached);
    EXPECT_EQ(fieldsOf(again), cached);
    EXPECT_EQ(again.disabledFeatures, read.disabledFeatures);
    EXPECT_EQ(again.emails, read.emails);
    // And the cached form's text, parsed again, reads the same.
    EXPECT_EQ(fieldsOf(AppCustomizationModel::fromLocalJson(Json::parse(cached.dump()))), cached);
  }
}

TEST(AppCustomizationModel, CachedFormRejectsWhatItNeverWrites) {
  // Each row alters one key of this valid object, so a throw can be put down to that key alone.
  const Json good = AppCustomizationModel::fromJson(customSettings()).toJson();
  struct Row {
    const char* key;
    Json value;
    bool reads;
  };
  // Null is accepted for the first three texts but not for the website or the logo, unlike in the
  // service form, where a null reads as empty for all five. The ids must be JSON integers: 33
  // reads, while 33.0 is a floating-point value and fails despite being equal.
  const std::vector<Row> rows{
      {"app_name", nullptr, true},
      {"company_name", nullptr, true},
      {"about", nullptr, true},
      {"disabled_features", Json::array({33}), true},
      {"disabled_features", "['33']", false},
      {"disabled_features", Json::array({"33"}), false},
      {"disabled_features", Json::array({33.0}), false},
      {"disabled_features", nullptr, false},
      {"emails", Json::array({1}), false},
      {"phones", nullptr, false},
      {"website", nullptr, false},
      {"app_logo", nullptr, false},
      {"app_name", 1, false},
  };
  for (const Row& row : rows) {
    // Several rows share a key, so the value is added to tell them apart in a failure message.
    SCOPED_TRACE(std::string(row.key) + " = " + row.value.dump());
    // A fresh copy per row keeps one row's change from leaking into the next.
    Json cached = good;
    cached[row.key] = row.value;
    if (row.reads) {
      EXPECT_NO_THROW(AppCustomizationModel::fromLocalJson(cached));
    } else {
      EXPECT_THROW(AppCustomizationModel::fromLocalJson(cached), std::exception);
    }
  }
}

}  // namespace app_customization_model_test
