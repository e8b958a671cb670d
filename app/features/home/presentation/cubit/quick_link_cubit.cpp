/*
 * Keeps two lists of shortcuts in one state, filling them from the preference store or the default
 * tables. A change takes the same path for both: a helper works on a copy and answers nothing if
 * the change is not possible, then the new state is published, then it is saved. The lists are
 * empty until getLinks and getSimulatorLinks have run, so before that each index is refused.
 */
#include "features/home/presentation/cubit/quick_link_cubit.h"

#include <QLoggingCategory>
#include <algorithm>

#include "core/storage/preference_store.h"
#include "core/utils/app_tables.h"

Q_LOGGING_CATEGORY(lcQuickLinks, "kelvora.quicklinks", QtInfoMsg)

namespace {

int selected(const QList<QuickModel>& items) {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [](const QuickModel& m) { return m.isSelected; }));
}

QList<QuickModel> selectedOnly(const QList<QuickModel>& items) {
  QList<QuickModel> out;
  for (const QuickModel& item : items)
    if (item.isSelected) out.append(item);
  return out;
}

// Nothing changes when `max` are on and the entry is off: the test is for exactly `max`, so a list
// stored with more selected can still switch one on, and any entry can always be switched off.
std::optional<QList<QuickModel>> toggled(QList<QuickModel> items, int index, int max) {
  if (index < 0 || index >= items.size()) return std::nullopt;
  if (selected(items) == max && !items[index].isSelected) return std::nullopt;
  // The list came by value, so this write leaves the published state untouched.
  items[index].isSelected = !items[index].isSelected;
  return items;
}

std::optional<QList<QuickModel>> moved(QList<QuickModel> items, int oldIndex, int dropIndex) {
  // A dropIndex equal to the size is valid and means behind the last entry; oldIndex must name an
  // existing entry.
  if (oldIndex < 0 || oldIndex >= items.size() || dropIndex < 0 || dropIndex > items.size()) return std::nullopt;
  const QuickModel entry = items.takeAt(oldIndex);
  // Taking the entry out shifts those behind it down by one, so a drop further down is corrected
  // by one. In A B C D, moving 0 to 3 inserts at 2 and gives B C A D; moving 3 to 1 needs no
  // correction and gives A D B C.
  items.insert(dropIndex > oldIndex ? dropIndex - 1 : dropIndex, entry);
  return items;
}

}  // namespace

QuickLinkCubit::QuickLinkCubit(std::shared_ptr<PreferenceStore> store)
    : Cubit(QuickLinkInitial{}, PublishRule::Every), store_(std::move(store)) {}

QList<QuickModel> QuickLinkCubit::load(const QString& key, const QList<QuickModel>& table) const {
  // Having no store counts as having nothing stored.
  const std::optional<QString> text = store_ ? store_->getString(key) : std::nullopt;
  if (!text) return table;
  try {
    const Json json = Json::parse(text->toStdString());
    // Thrown into the catch below, so valid JSON of another shape ends in the default table just
    // as broken text does.
    if (!json.is_array()) throw JsonError("not an array");
    // A list shorter than the table is dropped whole, with its order and selection. One of equal
    // or greater length is taken as it stands; its entries are not compared with the table's.
    if (json.size() < static_cast<size_t>(table.size())) return table;
    QList<QuickModel> items;
    for (const Json& element : json) items.append(QuickModel::fromJson(element));
    return items;
  } catch (const std::exception& error) {
    // An unreadable value would leave the list empty for good, with no rows to restore it from:
    // the table stands in until the next change writes a sound list.
    qCDebug(lcQuickLinks) << key << "cannot be read, the default table is shown:" << error.what();
    return table;
  }
}

void QuickLinkCubit::save(const QString& key, const QList<QuickModel>& items) {
  // Without a store a change lives in the state alone and is gone at the next start.
  if (!store_) return;
  Json array = Json::array();
  for (const QuickModel& item : items) array.push_back(item.toJson());
  store_->setString(key, QString::fromStdString(array.dump()));
}

// Loading only publishes: a default table is not written to the store until something changes or a
// save is asked for.
void QuickLinkCubit::getLinks() { publish(current().copyWith(load(kItemsKey, quickLinksItems()))); }

void QuickLinkCubit::getSimulatorLinks() {
  // The nullopt in first place keeps the quick links as they are; only the simulator list is
  // replaced.
  publish(current().copyWith(std::nullopt, load(kSimulatorItemsKey, sQuickLinksItems())));
}

void QuickLinkCubit::updateToggle(int index) {
  auto next = toggled(current().items, index, kMaxLinks);
  if (!next) return;
  publish(current().copyWith(std::move(next)));
  // Must follow the publish: saving reads the list from the current state, and the other way round
  // the old list would be written.
  saveQuickLinks();
}

void QuickLinkCubit::updateSToggle(int index) {
  auto next = toggled(current().simulatorItems, index, kMaxSimulators);
  if (!next) return;
  publish(current().copyWith(std::nullopt, std::move(next)));
  saveSQuickLinks();
}

void QuickLinkCubit::updateSort(int oldIndex, int dropIndex) {
  auto next = moved(current().items, oldIndex, dropIndex);
  if (!next) return;
  // A drop on the entry's own place, such as 2 to 2 or 2 to 3, keeps the order but is still
  // published and saved.
  publish(current().copyWith(std::move(next)));
  saveQuickLinks();
}

void QuickLinkCubit::updateSSort(int oldIndex, int dropIndex) {
  auto next = moved(current().simulatorItems, oldIndex, dropIndex);
  if (!next) return;
  publish(current().copyWith(std::nullopt, std::move(next)));
  saveSQuickLinks();
}

void QuickLinkCubit::saveQuickLinks() { save(kItemsKey, current().items); }
void QuickLinkCubit::saveSQuickLinks() { save(kSimulatorItemsKey, current().simulatorItems); }

int QuickLinkCubit::count() const { return selected(current().items); }
int QuickLinkCubit::sCount() const { return selected(current().simulatorItems); }
QList<QuickModel> QuickLinkCubit::cardItems() const { return selectedOnly(current().items); }
QList<QuickModel> QuickLinkCubit::cardSItems() const { return selectedOnly(current().simulatorItems); }
