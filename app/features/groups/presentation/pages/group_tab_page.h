#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "features/groups/domain/entities/group.h"

class FeaturedGroupBloc;
class GroupBloc;
class QPushButton;
class StatusListView;

// The groups tab of the social hub: "Find Groups" with "See All" (the directory), and the first
// groups of the directory as cards, with pull-to-refresh. It asks for them when it opens.
class GroupTabPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSkeletonRows = 5;

  // Null holders: those the view tree provides.
  explicit GroupTabPage(QWidget* parent = nullptr, std::shared_ptr<FeaturedGroupBloc> featured = nullptr,
                        std::shared_ptr<GroupBloc> groups = nullptr);

  QPushButton* seeAllButton() const { return seeAll_; }
  StatusListView* listView() const { return list_; }
  const QList<Group>& groups() const { return groups_; }

  void fetch();

 private:
  void render();

  std::shared_ptr<FeaturedGroupBloc> featured_;
  std::shared_ptr<GroupBloc> bloc_;
  QPushButton* seeAll_;
  StatusListView* list_;
  QList<Group> groups_;
};
