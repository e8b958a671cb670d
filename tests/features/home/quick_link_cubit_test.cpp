// The quick links over a real preference file: the default tables, what is taken as stored, the
// toggle limits, the moves as a list reports drops, and what is written.

#include "features/home/presentation/cubit/quick_link_cubit.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <functional>
#include <memory>

#include "core/storage/settings_preference_store.h"
#include "core/utils/app_tables.h"
#include "support/temp_dir.h"

namespace quick_link_cubit_test {

// Runs the quick-link cubit over a preference file in a temporary folder, so that loading,
// toggling and moving are checked both in the state and in what is written. The cubit starts
// without its lists: getLinks or getSimulatorLinks must run before a toggle or a move has entries
// to work on. Members are built in order, the folder first, then the file path, the store and the
// cubit on top of it. A second store on the same file plays the restarted program.
struct Rig {
  TestDir dir;
  QString file = dir.filePath(QStringLiteral("preferences.ini"));
  std::shared_ptr<SettingsPreferenceStore> store = std::make_shared<SettingsPreferenceStore>(file);
  QuickLinkCubit cubit{store};
  int published = 0;
  QObject context;

  Rig() {
    QObject::connect(&cubit, &StateNotifier::changed, &context, [this] { ++published; });
  }

  // An empty result means that the key was never written, which is how tests tell that nothing was
  // saved.
  std::optional<QString> stored(const QString& key) const { return store->getString(key); }
  QList<int> ids() const {
    QList<int> out;
    for (const QuickModel& item : cubit.current().items) out << item.id;
    return out;
  }
};

// Builds the stored form of a list with consecutive ids, the first `selected` of them switched on.
// For example, entries(10, 5, 20) gives ids 20 to 29 with 20 to 24 selected.
QString entries(int count, int selected, int firstId = 1) {
  QStringList parts;
  for (int i = 0; i < count; ++i)
    parts << QStringLiteral(R"({"id":%1,"label":"Link %1","order":1,"isSelected":%2})")
                 .arg(firstId + i)
                 .arg(i < selected ? "true" : "false");
  return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

TEST(QuickLinkCubit, LoadsTheDefaultTableOrTheStoredListAndWritesNothingWhenLoading) {
  // Id 9 stands fifth, after 4, so from there on positions and ids differ.
  const QList<int> defaults{1, 2, 3, 4, 9, 5, 6, 7, 8};
  struct Row {
    const char* name;
    std::optional<QString> stored;
    QList<int> ids;
    int count;
  };
  // Eight entries are too few and give way to the defaults, while ten are kept as they are. The
  // last row adds a ninth entry that lacks only its label, so the length is not what gets it
  // refused.
  const std::vector<Row> rows{
      {"nothing stored", std::nullopt, defaults, 4},
      {"eight entries", entries(8, 1), defaults, 4},
      {"an empty array", QStringLiteral("[]"), defaults, 4},
      {"ten entries, as stored", entries(10, 5, 20), {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, 5},
      {"not JSON", QStringLiteral("{broken"), defaults, 4},
      {"not an array", QStringLiteral(R"({"id":1})"), defaults, 4},
      {"an element without its label",
       entries(8, 0).replace(QStringLiteral("]"), QStringLiteral(R"(,{"id":9,"order":1,"isSelected":true}])")),
       defaults, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig rig;
    if (row.stored) rig.store->setString(QuickLinkCubit::kItemsKey, *row.stored);
    rig.cubit.getLinks();
    EXPECT_EQ(rig.ids(), row.ids);
    EXPECT_EQ(rig.cubit.count(), row.count);
    // Loading publishes once, whether the stored list was taken or the defaults stepped in.
    EXPECT_EQ(rig.published, 1);
    EXPECT_EQ(rig.stored(QuickLinkCubit::kItemsKey), row.stored);  // loading writes nothing
    EXPECT_TRUE(rig.cubit.current().simulatorItems.isEmpty());
  }
  Rig rig;
  rig.cubit.getLinks();
  QList<int> cards;
  for (const QuickModel& card : rig.cubit.cardItems()) cards << card.id;
  EXPECT_EQ(cards, (QList<int>{1, 2, 3, 4}));
  rig.cubit.getSimulatorLinks();
  EXPECT_EQ(rig.cubit.current().simulatorItems, sQuickLinksItems());
  EXPECT_EQ(rig.cubit.sCount(), 2);
  EXPECT_EQ(rig.cubit.current().items.size(), 9);  // the other list stays
}

TEST(QuickLinkCubit, TogglesUnderTheLimitsAndSavesEveryEntryWithItsFourKeys) {
  Rig rig;
  rig.cubit.getLinks();
  rig.cubit.getSimulatorLinks();
  // Four selected: an unselected one stays off and nothing is written.
  rig.cubit.updateToggle(4);
  // Toggles take a position, not an id: position 4 holds id 9, which is off while four others are
  // on.
  EXPECT_EQ(rig.cubit.count(), 4);
  EXPECT_FALSE(rig.stored(QuickLinkCubit::kItemsKey));
  // A selected one goes off, is published and saved; then another can go on.
  const int before = rig.published;
  rig.cubit.updateToggle(1);
  EXPECT_EQ(rig.published, before + 1);
  EXPECT_EQ(rig.cubit.count(), 3);
  rig.cubit.updateToggle(4);
  EXPECT_EQ(rig.cubit.count(), 4);
  const Json saved = Json::parse(rig.stored(QuickLinkCubit::kItemsKey).value_or("").toStdString());
  ASSERT_EQ(saved.size(), 9u);
  for (const Json& entry : saved) {
    std::vector<std::string> keys;
    for (auto it = entry.begin(); it != entry.end(); ++it) keys.push_back(it.key());
    // The comparison covers the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "label", "order", "isSelected"}));
  }
  EXPECT_EQ(saved[1]["isSelected"], false);
  EXPECT_EQ(saved[4]["id"], 9);
  EXPECT_EQ(saved[4]["isSelected"], true);

  // Two simulators selected: a third cannot go on.
  rig.cubit.updateSToggle(2);
  EXPECT_EQ(rig.cubit.sCount(), 2);
  EXPECT_FALSE(rig.stored(QuickLinkCubit::kSimulatorItemsKey));
  rig.cubit.updateSToggle(0);
  EXPECT_EQ(rig.cubit.sCount(), 1);
  EXPECT_TRUE(rig.stored(QuickLinkCubit::kSimulatorItemsKey));

  // A list stored with five selected can still switch another on (the limit is exactly four).
  Rig five;
  five.store->setString(QuickLinkCubit::kItemsKey, entries(9, 5));
  five.cubit.getLinks();
  five.cubit.updateToggle(7);
  // Position 7 is off among the nine stored. Five is not four, so it goes on and makes six.
  EXPECT_EQ(five.cubit.count(), 6);

  // A restart reads what was saved.
  QuickLinkCubit again(std::make_shared<SettingsPreferenceStore>(rig.file));
  again.getLinks();
  EXPECT_EQ(again.current().items, rig.cubit.current().items);
}

TEST(QuickLinkCubit, MovesAnEntryToWhereTheListReportsItsDrop) {
  struct Row {
    int from, drop;
    QList<int> ids;
  };
  // A drop position is counted with the moved entry still in its old place. Dropping 0 at 2
  // therefore lands it between ids 2 and 3, at position 1, and 9 means past the end. Moving up, as
  // from 8 to 0, needs no such shift.
  const std::vector<Row> rows{
      {0, 9, {2, 3, 4, 9, 5, 6, 7, 8, 1}},
      {8, 0, {8, 1, 2, 3, 4, 9, 5, 6, 7}},
      {0, 2, {2, 1, 3, 4, 9, 5, 6, 7, 8}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.from << " to " << row.drop);
    Rig rig;
    rig.cubit.getLinks();
    rig.cubit.updateSort(row.from, row.drop);
    EXPECT_EQ(rig.ids(), row.ids);
    // Read through a new store, so the new order must have been saved and not just published.
    QuickLinkCubit again(std::make_shared<SettingsPreferenceStore>(rig.file));
    again.getLinks();
    EXPECT_EQ(again.current().items, rig.cubit.current().items);
  }
  Rig rig;
  rig.cubit.getSimulatorLinks();
  rig.cubit.updateSSort(4, 0);
  // The simulators move by the same rule in their own list: the fifth entry, id 5, comes first.
  EXPECT_EQ(rig.cubit.current().simulatorItems.front().id, 5);
}

}  // namespace quick_link_cubit_test
