/*
 * Holds two preference stores, one in memory and one over an ini file, to the same contract, then
 * checks a few rules of the file-backed store alone. The typed tests write through store_ and hand
 * their expectations to inEveryStore, which runs them on that store and, where reopen returns one,
 * on a second store over a copy of the saved file. A value that reads well from the live store but
 * is damaged on disk therefore fails in the second pass. Writes reach the disk in the background,
 * so a file is copied or read only after waiting for them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <cmath>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "core/storage/memory_preference_store.h"
#include "core/storage/qt_print.h"
#include "core/storage/settings_preference_store.h"
#include "support/temp_dir.h"

namespace preference_store_test {

// The implementations under test: how to make one, and how to open what it saved in another.
struct InMemory {
  static std::unique_ptr<PreferenceStore> open(const TestDir&) { return std::make_unique<MemoryPreferenceStore>(); }
  // The null result makes inEveryStore skip its second pass for this kind.
  static std::unique_ptr<PreferenceStore> reopen(const TestDir&, int) { return nullptr; }  // keeps nothing
};

struct IniFile {
  // Both open and reopen take the path from here, so the copy is made from the very file the store
  // writes.
  static QString path(const TestDir& dir) { return dir.filePath(QStringLiteral("prefs/settings.ini")); }
  static std::unique_ptr<PreferenceStore> open(const TestDir& dir) {
    return std::make_unique<SettingsPreferenceStore>(path(dir));
  }
  // Reads the file under a name never opened before, so that Qt's in-process cache of ini
  // files cannot answer in place of what is on disk.
  static std::unique_ptr<PreferenceStore> reopen(const TestDir& dir, int serial) {
    // The writes go to the disk on a thread of their own: the copy is taken once they are there.
    SettingsPreferenceStore::waitUntilAllSaved();
    // QFile::copy does not overwrite an existing file, so each reopening within a test needs its
    // own serial. With a repeated name the new store would read the older copy.
    const QString copy = dir.filePath(QStringLiteral("reopened-%1.ini").arg(serial));
    QFile::copy(path(dir), copy);
    return std::make_unique<SettingsPreferenceStore>(copy);
  }
};

// Kind supplies two static functions: open makes the store under test, and reopen gives a store
// over what was saved, or null. GoogleTest builds a new fixture for each test, so no stored value
// passes from one test to the next.
template <class Kind>
class PreferenceStoreTest : public ::testing::Test {
 protected:
  // Runs the check on the store and, for a kind that persists, on a new store over its file.
  template <class Check>
  void inEveryStore(Check check) {
    {
      SCOPED_TRACE("the store written to");
      check(*store_);
    }
    // The counter goes up before the call, so a test that checks twice reads reopened-1.ini and
    // then reopened-2.ini, each holding what was saved by that moment.
    if (const auto reopened = Kind::reopen(dir_, ++reopenCount_)) {
      SCOPED_TRACE("a new store over its file");
      check(*reopened);
    }
  }

  // Must stay above store_: members are initialised in declaration order and open needs the
  // directory. Destruction runs in reverse, so the store goes before the directory does.
  TestDir dir_;
  std::unique_ptr<PreferenceStore> store_ = Kind::open(dir_);
  int reopenCount_ = 0;
};

using Kinds = ::testing::Types<InMemory, IniFile>;
// Each TYPED_TEST below runs once per type in Kinds. The fixture's base depends on the type
// parameter, which is why the test bodies reach its members through this->.
TYPED_TEST_SUITE(PreferenceStoreTest, Kinds);

using Written = std::variant<QString, qint64, bool, double, QStringList>;

// What each typed getter gives for the written value; unset means nullopt.
struct Reads {
  // Rows name only the getters that should answer. A field left out stays nullopt and is checked
  // just as strictly, so a getter that answers when it should not fails the row.
  std::optional<QString> string;
  std::optional<qint64> integer;
  std::optional<bool> boolean;
  std::optional<double> number;
  std::optional<QStringList> list;
};

struct ValueRow {
  const char* name;
  QString key;
  Written value;
  Reads reads;
};

// Decodes as UTF-8, which the naira sign and the emoji in the rows need. It reads up to the first
// NUL, so a text containing one cannot be made by a single call.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kQuestionLog = s(R"({"lastUpdateDate":1700000000,"questionProgress":3})");
// Joined from 6 + 1 + 5 = 12 characters. A store that cut the text at the NUL would give back just
// "before".
const QString kWithNul = s("before") + QChar(u'\0') + s("after");
const double kInf = std::numeric_limits<double>::infinity();
// This is 2^63 - 1, which a double cannot hold exactly: double(kMaxInt) rounds up to 2^63. Its row
// thus expects the exact integer from getInt and the rounded value from getDouble, so an integer
// that went through a double on its way would be caught.
const qint64 kMaxInt = std::numeric_limits<qint64>::max();
const qint64 kMinInt = std::numeric_limits<qint64>::min();
// Separators, quotes, escapes, line breaks, outer spaces and an empty text sit in one list, so an
// element that is split, trimmed or dropped shifts or changes the result.
const QStringList kTrickyTexts{
    s("₦1,500.00"), s("a, b"),       s("x=y"),        s("say \"hi\""), s("line1\nline2"),
    kQuestionLog,   s("@Invalid()"), s("  padded  "), s(""),           s("C:\\Users\\Public")};

// The expectations follow the value's text, not the type it was written as. The text "42" reads as
// string, integer and number, and the double 2.0 has the text "2", so it reads as an integer too.
// 1e300 is beyond qint64 and gives no integer. Just "true" and "false" read as booleans, and a
// list answers to getStringList alone. The rows use the constants above, which are initialised in
// order of definition, so the table must stay below them.
const std::vector<ValueRow> kValueRows = {
    {"token", s("TOKEN"), s("17|aBcD3fGh"), {.string = s("17|aBcD3fGh")}},
    {"empty text", s("k"), s(""), {.string = s("")}},
    {"text that is an integer", s("k"), s("42"), {.string = s("42"), .integer = 42, .number = 42.0}},
    {"text that is a fraction", s("k"), s("4.5"), {.string = s("4.5"), .number = 4.5}},
    {"text that is a word", s("k"), s("abc"), {.string = s("abc")}},
    {"text true", s("k"), s("true"), {.string = s("true"), .boolean = true}},
    {"naira amount", s("k"), s("₦1,500.00"), {.string = s("₦1,500.00")}},
    {"commas", s("k"), s("a,b,,c"), {.string = s("a,b,,c")}},
    {"equals and semicolon", s("k"), s("a=b;c"), {.string = s("a=b;c")}},
    {"quotes", s("k"), s("say \"hi\" and 'bye'"), {.string = s("say \"hi\" and 'bye'")}},
    {"line breaks and tab", s("k"), s("one\ntwo\r\n\tthree"), {.string = s("one\ntwo\r\n\tthree")}},
    {"JSON text", s("QUESTION_LOG"), kQuestionLog, {.string = kQuestionLog}},
    {"looks like a Qt type", s("k"), s("@Invalid()"), {.string = s("@Invalid()")}},
    {"spaces around", s("k"), s("  padded  "), {.string = s("  padded  ")}},
    {"backslashes", s("k"), s("C:\\Users\\Public"), {.string = s("C:\\Users\\Public")}},
    {"hash", s("k"), s("#not a comment"), {.string = s("#not a comment")}},
    {"NUL character", s("k"), kWithNul, {.string = kWithNul}},
    {"beyond the BMP", s("k"), s("🎓 done"), {.string = s("🎓 done")}},
    {"time stamp",
     s("QUESTION_REF_LOG"),
     qint64{1700000000},
     {.string = s("1700000000"), .integer = 1700000000, .number = 1.7e9}},
    {"negative integer", s("k"), qint64{-5}, {.string = s("-5"), .integer = -5, .number = -5.0}},
    {"largest integer",
     s("k"),
     kMaxInt,
     {.string = s("9223372036854775807"), .integer = kMaxInt, .number = double(kMaxInt)}},
    {"smallest integer",
     s("k"),
     kMinInt,
     {.string = s("-9223372036854775808"), .integer = kMinInt, .number = double(kMinInt)}},
    {"true", s("ONBOARD"), true, {.string = s("true"), .boolean = true}},
    {"false", s("k"), false, {.string = s("false"), .boolean = false}},
    {"fraction", s("k"), 0.1, {.string = s("0.1"), .number = 0.1}},
    {"whole double", s("k"), 2.0, {.string = s("2"), .integer = 2, .number = 2.0}},
    {"huge double", s("k"), 1e300, {.string = s("1e+300"), .number = 1e300}},
    {"tiniest double", s("k"), 5e-324, {.string = s("5e-324"), .number = 5e-324}},
    {"infinity", s("k"), -kInf, {.string = s("-inf"), .number = -kInf}},
    {"clicked ids",
     s("clicked_ids"),
     QStringList{s("12"), s("15"), s("7")},
     {.list = QStringList{s("12"), s("15"), s("7")}}},
    {"empty list", s("k"), QStringList{}, {.list = QStringList{}}},
    {"one-element list", s("k"), QStringList{s("12")}, {.list = QStringList{s("12")}}},
    {"list of one empty text", s("k"), QStringList{s("")}, {.list = QStringList{s("")}}},
    {"list of two empty texts", s("k"), QStringList{s(""), s("")}, {.list = QStringList{s(""), s("")}}},
    {"list of one tricky text", s("k"), QStringList{s("₦1,500.00")}, {.list = QStringList{s("₦1,500.00")}}},
    {"list of tricky texts", s("k"), kTrickyTexts, {.list = kTrickyTexts}},
};

// A variant holds one alternative at a time, so exactly one of these branches runs and picks the
// setter for that type.
void write(PreferenceStore& store, const QString& key, const Written& value) {
  if (const auto* v = std::get_if<QString>(&value)) store.setString(key, *v);
  if (const auto* v = std::get_if<qint64>(&value)) store.setInt(key, *v);
  if (const auto* v = std::get_if<bool>(&value)) store.setBool(key, *v);
  if (const auto* v = std::get_if<double>(&value)) store.setDouble(key, *v);
  if (const auto* v = std::get_if<QStringList>(&value)) store.setStringList(key, *v);
}

// Comparing optionals checks both presence and value. The last check demands that the key exists,
// so this cannot be used for an absent key.
void expectReads(const PreferenceStore& store, const QString& key, const Reads& reads) {
  EXPECT_EQ(store.getString(key), reads.string);
  EXPECT_EQ(store.getInt(key), reads.integer);
  EXPECT_EQ(store.getBool(key), reads.boolean);
  EXPECT_EQ(store.getDouble(key), reads.number);
  EXPECT_EQ(store.getStringList(key), reads.list);
  EXPECT_TRUE(store.containsKey(key));
}

TYPED_TEST(PreferenceStoreTest, EveryGetterReadsWhatWasWrittenOrNothing) {
  // The store is not cleared between rows, and most rows share the key "k". Each write must
  // therefore fully replace the one before: after the "infinity" row, "empty list" expects no
  // string and no number left over.
  for (const ValueRow& row : kValueRows) {
    SCOPED_TRACE(row.name);
    write(*this->store_, row.key, row.value);
    this->inEveryStore([&](const PreferenceStore& store) { expectReads(store, row.key, row.reads); });
  }
}

// Kept out of the table because NaN compares unequal to itself, so expectReads would fail even on
// a correct result.
TYPED_TEST(PreferenceStoreTest, NotANumberReadsBackAsNotANumber) {
  this->store_->setDouble(QStringLiteral("k"), std::numeric_limits<double>::quiet_NaN());
  this->inEveryStore([](const PreferenceStore& store) {
    const auto value = store.getDouble(QStringLiteral("k"));
    // Guards the dereference below. A failed ASSERT leaves just the lambda, so the other store is
    // still checked.
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(std::isnan(*value));
    EXPECT_EQ(store.getInt(QStringLiteral("k")), std::nullopt);
  });
}

TYPED_TEST(PreferenceStoreTest, AbsentKeyReadsAsNothing) {
  this->store_->setString(QStringLiteral("TOKEN"), QStringLiteral("t"));
  this->inEveryStore([](const PreferenceStore& store) {
    // The present key proves that the store, reopened or not, holds data. Without it, an empty
    // store would satisfy the absence checks too.
    expectReads(store, QStringLiteral("TOKEN"), {.string = QStringLiteral("t")});
    const QString absent = QStringLiteral("USER_DATA");
    EXPECT_FALSE(store.containsKey(absent));
    EXPECT_EQ(store.getString(absent), std::nullopt);
    EXPECT_EQ(store.getInt(absent), std::nullopt);
    EXPECT_EQ(store.getBool(absent), std::nullopt);
    EXPECT_EQ(store.getDouble(absent), std::nullopt);
    EXPECT_EQ(store.getStringList(absent), std::nullopt);
  });
}

// Goes from list to integer and back, since a list and a plain value answer to different getters:
// whichever was written last must hide the other completely.
TYPED_TEST(PreferenceStoreTest, AnotherTypeReplacesTheValue) {
  const QString key = QStringLiteral("clicked_ids");
  this->store_->setStringList(key, {QStringLiteral("1"), QStringLiteral("2")});
  this->store_->setInt(key, 7);
  this->inEveryStore([&](const PreferenceStore& store) {
    expectReads(store, key, {.string = QStringLiteral("7"), .integer = 7, .number = 7.0});
  });
  this->store_->setStringList(key, {QStringLiteral("3")});
  this->inEveryStore([&](const PreferenceStore& store) { expectReads(store, key, {.list = QStringList{"3"}}); });
}

// Keys that an ini file or QSettings could take apart, merge or misread.
const QStringList kTrickyKeys{
    QStringLiteral("TOKEN"),   QStringLiteral("client_id"), QStringLiteral("a/b"),        QStringLiteral("a//b"),
    QStringLiteral("/lead"),   QStringLiteral("trail/"),    QStringLiteral("a\\b"),       QStringLiteral("a%2Fb"),
    QStringLiteral("100%"),    QStringLiteral("General"),   QStringLiteral("with space"), QStringLiteral("a=b"),
    QStringLiteral("[group]"), QStringLiteral(";x"),        QStringLiteral("#x"),         QString::fromUtf8("ключ"),
    QStringLiteral("a"),
};

TYPED_TEST(PreferenceStoreTest, KeysAreKeptExactlyAsGiven) {
  // All keys live in the store together, so two that were merged would show up as a missing key or
  // a wrong value. Raw QSettings treats "/" as a group separator and collapses "a//b" into "a/b".
  // Each value repeats its key, which tells which entry was really read.
  for (const QString& key : kTrickyKeys) this->store_->setString(key, QStringLiteral("value of ") + key);
  this->inEveryStore([](const PreferenceStore& store) {
    // keys() must come back sorted, by character code: "#x" is first, "TOKEN" precedes "a", and
    // the Cyrillic key is last. The copy is sorted because kTrickyKeys itself is in another order.
    QStringList expected = kTrickyKeys;
    expected.sort();
    EXPECT_EQ(store.keys(), expected);
    for (const QString& key : kTrickyKeys) {
      SCOPED_TRACE(key.toStdString());
      EXPECT_EQ(store.getString(key), QStringLiteral("value of ") + key);
    }
  });

  // Removes the key whose neighbours are easiest to take along: 17 keys become 16, and both "a//b"
  // and "a" keep their values.
  this->store_->remove(QStringLiteral("a/b"));
  this->inEveryStore([](const PreferenceStore& store) {
    EXPECT_FALSE(store.containsKey(QStringLiteral("a/b")));
    EXPECT_EQ(store.keys().size(), kTrickyKeys.size() - 1);
    EXPECT_EQ(store.getString(QStringLiteral("a//b")), QStringLiteral("value of a//b"));
    EXPECT_EQ(store.getString(QStringLiteral("a")), QStringLiteral("value of a"));
  });
}

TYPED_TEST(PreferenceStoreTest, RemoveDropsOnlyThatKey) {
  this->store_->setString(QStringLiteral("TOKEN"), QStringLiteral("t"));
  this->store_->setString(QStringLiteral("USER_DATA"), QStringLiteral("{}"));
  this->store_->setBool(QStringLiteral("ONBOARD"), true);
  this->store_->remove(QStringLiteral("TOKEN"));
  // Removing a key that was never written must change nothing.
  this->store_->remove(QStringLiteral("never-written"));
  this->inEveryStore([](const PreferenceStore& store) {
    EXPECT_FALSE(store.containsKey(QStringLiteral("TOKEN")));
    EXPECT_EQ(store.getString(QStringLiteral("TOKEN")), std::nullopt);
    // Upper-case names in sorted order, not in the order of writing.
    EXPECT_EQ(store.keys(), (QStringList{QStringLiteral("ONBOARD"), QStringLiteral("USER_DATA")}));
  });
}

TYPED_TEST(PreferenceStoreTest, ClearDropsEverything) {
  this->store_->setString(QStringLiteral("theme"), QStringLiteral("dark"));
  this->store_->setStringList(QStringLiteral("clicked_ids"), {QStringLiteral("1")});
  this->store_->clear();
  this->inEveryStore([](const PreferenceStore& store) {
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_FALSE(store.containsKey(QStringLiteral("theme")));
    EXPECT_EQ(store.getStringList(QStringLiteral("clicked_ids")), std::nullopt);
  });
  // A cleared store must go on taking writes, also under a key it held before.
  this->store_->setString(QStringLiteral("theme"), QStringLiteral("light"));
  this->inEveryStore([](const PreferenceStore& store) {
    EXPECT_EQ(store.getString(QStringLiteral("theme")), QStringLiteral("light"));
  });
}

// Writes and removal under an empty key must be ignored. The keys() check also rules out that the
// value was filed under some substitute name.
TYPED_TEST(PreferenceStoreTest, EmptyKeyIsNotAKey) {
  this->store_->setString(QString(), QStringLiteral("lost"));
  this->store_->setStringList(QString(), {QStringLiteral("lost")});
  this->store_->remove(QString());
  this->inEveryStore([](const PreferenceStore& store) {
    EXPECT_FALSE(store.containsKey(QString()));
    EXPECT_EQ(store.getString(QString()), std::nullopt);
    EXPECT_EQ(store.getStringList(QString()), std::nullopt);
    EXPECT_TRUE(store.keys().isEmpty());
  });
}

// Covers a write, a list, a removal and an integer, so the copy must show the removal as well: two
// of the three keys remain.
TEST(SettingsPreferenceStore, WritesTheFileAtOnce) {
  TestDir dir;
  SettingsPreferenceStore store(dir.filePath(QStringLiteral("settings.ini")));
  store.setString(QStringLiteral("TOKEN"), QStringLiteral("t1"));
  store.setStringList(QStringLiteral("clicked_ids"), {QStringLiteral("9")});
  store.remove(QStringLiteral("TOKEN"));
  store.setInt(QStringLiteral("QUESTION_REF_LOG"), 1700000000);

  // The store is still open: only what already reached the disk is in a copy of the file, once
  // the writes that went to the disk on their own thread have ended.
  store.waitUntilSaved();
  const QString copy = dir.filePath(QStringLiteral("copy.ini"));
  // Stops the test here if there is no file to copy, since the reads below would say nothing about
  // the disk.
  ASSERT_TRUE(QFile::copy(store.filePath(), copy));
  SettingsPreferenceStore fromDisk(copy);
  EXPECT_EQ(fromDisk.keys(), (QStringList{QStringLiteral("QUESTION_REF_LOG"), QStringLiteral("clicked_ids")}));
  EXPECT_EQ(fromDisk.getInt(QStringLiteral("QUESTION_REF_LOG")), 1700000000);
  EXPECT_EQ(fromDisk.getStringList(QStringLiteral("clicked_ids")), QStringList{QStringLiteral("9")});
}

// There is no wait for the disk between the calls: a write or removal through one store must be
// visible through the other immediately, in both directions.
TEST(SettingsPreferenceStore, StoresOverOneFileSeeEachOthersWrites) {
  TestDir dir;
  const QString path = dir.filePath(QStringLiteral("settings.ini"));
  SettingsPreferenceStore first(path);
  SettingsPreferenceStore second(path);
  first.setString(QStringLiteral("TOKEN"), QStringLiteral("t1"));
  EXPECT_EQ(second.getString(QStringLiteral("TOKEN")), QStringLiteral("t1"));
  second.remove(QStringLiteral("TOKEN"));
  EXPECT_FALSE(first.containsKey(QStringLiteral("TOKEN")));
}

TEST(SettingsPreferenceStore, PlainKeysAndTextsStayReadableInTheFile) {
  TestDir dir;
  const QString path = dir.filePath(QStringLiteral("deeper/folder/settings.ini"));
  SettingsPreferenceStore store(path);
  store.setString(QStringLiteral("theme"), QStringLiteral("dark"));
  store.setString(QStringLiteral("a/b"), QStringLiteral("x"));
  store.waitUntilSaved();

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  // The line breaks on both sides pin the whole line: the key starts it unescaped, and the value
  // ends it without quotes or a type marker.
  EXPECT_TRUE(text.contains("\ntheme=dark\n")) << text.toStdString();
  EXPECT_FALSE(text.contains("[a]")) << text.toStdString();  // "a/b" did not become a group
}

}  // namespace preference_store_test
