/*
 * Checks that the start-up records survive a trip through the preference store, in exactly the
 * stored form. One data source writes and a second one over the same store reads, so a value kept
 * only inside the writing object would not be found. The first test goes from the defaults of an
 * empty store to saved values and then looks at the raw keys; the second plants entries that
 * cannot be read and expects an empty list.
 */
#include "core/common/data/app_data_local_data_source.h"

#include <gtest/gtest.h>

#include "core/storage/memory_preference_store.h"
#include "support/await.h"

namespace app_data_local_data_source_test {

AppDataModel entry(qint64 id, const char* value, const char* fieldType) {
  AppDataModel model;
  model.id = id;
  model.value = value;
  model.fieldType = fieldType;
  return model;
}

// Two stores over one preference store: the store keeps nothing itself, so both see the same.
struct Stores {
  // Must stay the first member: members are initialised in order of declaration, and both data
  // sources are built from this pointer.
  std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
  AppDataLocalDataSourceImpl writer{preferences};
  AppDataLocalDataSourceImpl reader{preferences};
};

TEST(AppDataLocalDataSource, RecordsStartEmptyAndReadBackWhatWasSaved) {
  Stores stores;
  EXPECT_FALSE(awaitTask(stores.reader.hasRated()));
  EXPECT_EQ(awaitTask(stores.reader.getQuestionRefData()), 0);
  EXPECT_FALSE(awaitTask(stores.reader.getQuestionData()).has_value());
  EXPECT_TRUE(awaitTask(stores.reader.loadData()).isEmpty());

  awaitTask(stores.writer.setRated());
  awaitTask(stores.writer.saveQuestionRefData(1733011200));
  awaitTask(stores.writer.saveQuestionData(1733014800, 3));
  const QList<AppDataModel> list{entry(1, "08030000000", "phone"), entry(6, "help@k.example", "email")};
  awaitTask(stores.writer.uploadLocalAppData(list));

  EXPECT_TRUE(awaitTask(stores.reader.hasRated()));
  EXPECT_EQ(awaitTask(stores.reader.getQuestionRefData()), 1733011200);
  EXPECT_EQ(awaitTask(stores.reader.getQuestionData()), (QuestionLog{1733014800, 3}));
  EXPECT_EQ(awaitTask(stores.reader.loadData()), list);

  // The keys and forms other readers of the preference file rely on.
  EXPECT_EQ(stores.preferences->getBool("RATED"), true);
  EXPECT_EQ(stores.preferences->getInt("QUESTION_REF_LOG"), 1733011200);
  // Compared as exact text, so the key names, their order and the absence of spaces are all part
  // of the stored form.
  EXPECT_EQ(stores.preferences->getString("QUESTION_LOG"), R"({"lastUpdateDate":1733014800,"questionProgress":3})");
  EXPECT_EQ(stores.preferences->getStringList("APP_DATA"),
            (QStringList{R"({"id":1,"value":"08030000000","field_type":"phone"})",
                         R"({"id":6,"value":"help@k.example","field_type":"email"})"}));
}

TEST(AppDataLocalDataSource, AnUnreadableStoredListCountsAsNothingStored) {
  Stores stores;
  // Only the middle entry is not JSON, yet the readable first one is not returned either: the list
  // is taken whole or not at all.
  stores.preferences->setStringList("APP_DATA", {R"({"id":1,"value":"a"})", "not json", R"({"id":3})"});
  EXPECT_TRUE(awaitTask(stores.reader.loadData()).isEmpty());
  // Well-formed JSON is not enough; an entry without an id makes the list unreadable too.
  stores.preferences->setStringList("APP_DATA", {R"({"value":"no id"})"});
  EXPECT_TRUE(awaitTask(stores.reader.loadData()).isEmpty());
}

}  // namespace app_data_local_data_source_test
