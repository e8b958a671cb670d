#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/common/entities/quick_model.h"
#include "core/state/cubit.h"

class PreferenceStore;

// The member's quick links and simulator shortcuts, each in display order.
struct QuickLinkInitial {
  QList<QuickModel> items;
  QList<QuickModel> simulatorItems;

  QuickLinkInitial copyWith(std::optional<QList<QuickModel>> nextItems,
                            std::optional<QList<QuickModel>> nextSimulatorItems = std::nullopt) const {
    return {nextItems ? std::move(*nextItems) : items,
            nextSimulatorItems ? std::move(*nextSimulatorItems) : simulatorItems};
  }
  bool operator==(const QuickLinkInitial&) const = default;
};

using QuickLinkState = std::variant<QuickLinkInitial>;

// Which home-page shortcuts the member shows and in what order, kept across restarts in the
// preference store. Every state is published, so the views rebuild after each change.
class QuickLinkCubit : public Cubit<QuickLinkState> {
 public:
  static inline const QString kItemsKey = QStringLiteral("QUICK_LINK_ITEMS");
  static inline const QString kSimulatorItemsKey = QStringLiteral("S_QUICK_LINK_ITEMS");
  static constexpr int kMaxLinks = 4;
  static constexpr int kMaxSimulators = 2;

  explicit QuickLinkCubit(std::shared_ptr<PreferenceStore> store);

  const QuickLinkInitial& current() const { return std::get<QuickLinkInitial>(state()); }

  // Reads the stored list, or the default table when none is stored or it is shorter than the
  // table or cannot be read.
  void getLinks();
  void getSimulatorLinks();
  // Switches one entry on or off; with exactly the most selected, an unselected one stays off.
  void updateToggle(int index);
  void updateSToggle(int index);
  // Moves an entry to where a list view reports its drop (counted before the move, 0..length).
  void updateSort(int oldIndex, int dropIndex);
  void updateSSort(int oldIndex, int dropIndex);
  void saveQuickLinks();
  void saveSQuickLinks();

  int count() const;
  int sCount() const;
  QList<QuickModel> cardItems() const;
  QList<QuickModel> cardSItems() const;

 private:
  QList<QuickModel> load(const QString& key, const QList<QuickModel>& table) const;
  void save(const QString& key, const QList<QuickModel>& items);

  std::shared_ptr<PreferenceStore> store_;
};
