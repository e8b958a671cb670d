/*
 * Checks how typed reads take values out of a JSON object by key: one that must be there, one that
 * may be absent or null, and one with a fallback. A table sends the integer cases through readInt
 * and compares what lands in its out parameter, or expects JsonError. The later tests call the
 * readers directly for other types and nested objects, then pin an error's wording. They share one
 * constant object, so editing a value in it can change several cases.
 */
#include "core/json/json_reader.h"

#include <gtest/gtest.h>

namespace json_reader_test {

// One object holds every shape a key can take; each row reads one key under one rule.
const Json kObject = Json::parse(R"({
  "int": 7, "float_int": 1.0, "big": 18446744073709551615, "text": "Ada", "null": null,
  "flag": true, "price": 1500.5, "whole_price": 1500, "list": [1, 2], "object": {"id": 1}
})");

// Absent and null count alike: Required throws, Nullable gives an empty optional, OrDefault gives
// the fallback. A value of the wrong type throws under all three.
enum class Rule { Required, Nullable, OrDefault };

struct Row {
  const char* name;
  Rule rule;
  const char* key;
  // For integers: the value read, or none for an absent result; failures are flagged.
  std::optional<qint64> expected;
  // When true, expected is not compared, because the read ends in an exception.
  bool fails;
};

// The result travels through out, so one signature serves readers that return a plain value and
// the one that returns an optional.
qint64 readInt(Rule rule, const char* key, std::optional<qint64>& out) {
  switch (rule) {
    case Rule::Required: out = json::required<qint64>(kObject, key); break;
    case Rule::Nullable: out = json::nullable<qint64>(kObject, key); break;
    // No integer in kObject is -1, so a row that reads -1 must have taken the fallback.
    case Rule::OrDefault: out = json::orDefault<qint64>(kObject, key, -1); break;
  }
  return 0;
}

TEST(JsonReader, IntegerRulesTable) {
  const Row rows[] = {
      {"required present", Rule::Required, "int", 7, false},
      {"required missing", Rule::Required, "absent", std::nullopt, true},
      {"required null", Rule::Required, "null", std::nullopt, true},
      {"required refuses 1.0", Rule::Required, "float_int", std::nullopt, true},
      {"required refuses text", Rule::Required, "text", std::nullopt, true},
      {"required out of range", Rule::Required, "big", std::nullopt, true},
      {"nullable absent", Rule::Nullable, "absent", std::nullopt, false},
      {"nullable null", Rule::Nullable, "null", std::nullopt, false},
      {"nullable present", Rule::Nullable, "int", 7, false},
      {"nullable mistyped fails", Rule::Nullable, "text", std::nullopt, true},
      {"default absent", Rule::OrDefault, "absent", -1, false},
      {"default null", Rule::OrDefault, "null", -1, false},
      {"default present", Rule::OrDefault, "int", 7, false},
      {"default mistyped still fails", Rule::OrDefault, "float_int", std::nullopt, true},
  };
  for (const Row& row : rows) {
    std::optional<qint64> out;
    if (row.fails) {
      EXPECT_THROW(readInt(row.rule, row.key, out), JsonError) << row.name;
    } else {
      EXPECT_NO_THROW(readInt(row.rule, row.key, out)) << row.name;
      EXPECT_EQ(out, row.expected) << row.name;
    }
  }
}

TEST(JsonReader, OtherTypesAndNesting) {
  EXPECT_EQ(json::required<QString>(kObject, "text"), QStringLiteral("Ada"));
  EXPECT_TRUE(json::required<bool>(kObject, "flag"));
  EXPECT_DOUBLE_EQ(json::required<double>(kObject, "price"), 1500.5);
  // 1500 is stored as an integer, yet a double read accepts it; the reverse, 1.0 read as an
  // integer, is refused in the table.
  EXPECT_DOUBLE_EQ(json::required<double>(kObject, "whole_price"), 1500.0);
  EXPECT_EQ(json::required<json::Array>(kObject, "list").size(), 2u);
  EXPECT_EQ(json::required<qint64>(json::required<json::Object>(kObject, "object"), "id"), 1);
  EXPECT_EQ(json::orDefault<QString>(kObject, "absent", QStringLiteral("none")), QStringLiteral("none"));
  EXPECT_THROW(json::required<bool>(kObject, "int"), JsonError);
  EXPECT_THROW(json::required<json::Object>(kObject, "list"), JsonError);
  // Reading a key from something that is not an object fails too.
  EXPECT_THROW(json::required<qint64>(kObject["list"], "id"), JsonError);
}

TEST(JsonReader, ErrorsNameTheKeyAndWhatWasFound) {
  try {
    json::required<qint64>(kObject, "float_int");
    // Reached only if the read did not throw.
    FAIL();
  } catch (const JsonError& e) {
    EXPECT_STREQ(e.what(), "'float_int': expected integer, found number");
  }
}

}  // namespace json_reader_test
