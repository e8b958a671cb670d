#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/common/search_debouncer.h"
#include "core/utils/enums.h"
#include "features/groups/domain/entities/group.h"

class AppTextField;
class FilterdataCubit;
class FilterGroupModal;
class GroupBloc;
class RoundedButton;
class StatusListView;

// The group directory: back and "Create Group", the search field and the round filter button, and
// the directory of the group holder a page at a time. Every request carries the whole query (the
// search text with the applied institution and sort), and the page opens on the query the holder
// keeps, so leaving and coming back finds the same list.
class GroupsDesktop : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSkeletonRows = 5;

  // Null holders: those the view tree provides; null `timer`: the event loop's.
  explicit GroupsDesktop(QWidget* parent = nullptr, std::shared_ptr<GroupBloc> bloc = nullptr,
                         std::shared_ptr<FilterdataCubit> filter = nullptr,
                         std::unique_ptr<DebounceTimer> timer = nullptr);

  AppTextField* searchField() const { return search_; }
  RoundedButton* filterButton() const { return filterButton_; }
  RoundedButton* createButton() const { return create_; }
  StatusListView* listView() const { return list_; }
  SearchDebouncer* debouncer() const { return debouncer_; }
  // The open filter sheet, if any.
  FilterGroupModal* filterSheet() const;
  // The groups the list shows now.
  const QList<Group>& groups() const { return groups_; }

  void showFilterModal();
  void openCreateGroup();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  struct Query {
    std::optional<QString> keyword;
    std::optional<qint64> school;
    std::optional<GroupSort> filter;
  };
  // The query the holder's list was last started with: what every new request keeps.
  Query heldQuery() const;
  void fetch(Query query, bool refresh);
  void search(const QString& text);
  void applyFilter();
  void nextPage();
  void retry();
  void render();
  // After the filter lists load, the sheet shows the institution and sort that are applied.
  void showAppliedChoices();
  void takeOverChoices();

  std::shared_ptr<GroupBloc> bloc_;
  std::shared_ptr<FilterdataCubit> filter_;
  AppTextField* search_;
  RoundedButton* filterButton_;
  RoundedButton* create_;
  StatusListView* list_;
  SearchDebouncer* debouncer_;
  QPointer<FilterGroupModal> sheet_;
  QList<Group> groups_;
  // What the list on show said of its next page.
  bool hasMore_ = false;
  bool pageError_ = false;
  // The sheet's choices, taken over each time it is built with the lists loaded.
  qint64 school_ = 0;
  GroupSort sort_ = GroupSort::newest;
};
