#pragma once

// The groups feature over real parts: the fake service on loopback, the session store in a
// temporary folder (through the sign-in tests' fixture), and the real data source, repository,
// use cases and holders. Use cases can be held after their reply has arrived (the chat tests'
// Held), so a test decides the order in which overlapping replies land.

#include <string>

#include "../chat/chat_fixture.h"
#include "features/groups/data/datasources/group_remote_datasource_impl.h"
#include "features/groups/data/models/group_model.h"
#include "features/groups/data/repositories/group_repository_impl.h"
#include "features/groups/presentation/bloc/featured_group_bloc.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/groups/presentation/cubit/group_details_cubit.h"

using HeldGetGroups = Held<GetGroups, GroupFeatured, GroupParams>;
using HeldGetGroup = Held<GetGroup, GroupData, GroupParam>;
using HeldGroupAction = Held<GroupAction, QString, GroupActionParams>;

// A group row as the service sends it: an open group without picture, institution or admin.
inline Json groupJson(int id, const std::string& title = "") {
  return Json{{"id", id},
              {"title", title.empty() ? "Group " + std::to_string(id) : title},
              {"slug", "group-" + std::to_string(id)},
              {"description", "About group " + std::to_string(id)},
              {"image", nullptr},
              {"members_count", 3},
              {"group_type", "open"},
              {"is_member", nullptr},
              {"created_at", nullptr},
              {"institution_id", nullptr},
              {"created_by", 70},
              {"is_featured", 0},
              {"is_kelvora", 0},
              {"show_phone", 1},
              {"show_email", 0},
              {"institution", nullptr},
              {"user", nullptr},
              {"achieved_comments_at", nullptr},
              {"review_status", nullptr}};
}

// The list reply with rows `first` .. `first + count - 1`.
inline std::string groupsReply(int first, int count, const std::vector<Json>& featured = {}) {
  Json groups = Json::array();
  for (int id = first; id < first + count; ++id) groups.push_back(groupJson(id));
  Json featuredList = Json::array();
  for (const Json& row : featured) featuredList.push_back(row);
  return Json{{"status", 1}, {"data", {{"groups", groups}, {"featured_groups", featuredList}}}}.dump();
}

// The details reply of one group.
inline std::string detailsReply(const Json& group) {
  const Json page = {{"data", Json::array()},
                     {"current_page", 1},
                     {"next_page_url", nullptr},
                     {"prev_page_url", nullptr},
                     {"total", 0}};
  return Json{{"status", 1},
              {"data",
               {{"members", page},
                {"comment_images", page},
                {"group", group},
                {"has_applied", 0},
                {"is_group_admin", 0},
                {"strict_mode", 0}}}}
      .dump();
}

struct GroupFixture : AuthFixture {
  std::shared_ptr<GroupRemoteDatasource> groupRemote = std::make_shared<GroupRemoteDatasourceImpl>(session);
  std::shared_ptr<GroupRepository> groupRepository = std::make_shared<GroupRepositoryImpl>(groupRemote);
  std::shared_ptr<HeldGetGroups> getGroups = std::make_shared<HeldGetGroups>(groupRepository);
  std::shared_ptr<HeldGetGroup> getGroup = std::make_shared<HeldGetGroup>(groupRepository);
  std::shared_ptr<HeldGroupAction> groupAction = std::make_shared<HeldGroupAction>(groupRepository);
  std::shared_ptr<FeaturedGroupBloc> featured = std::make_shared<FeaturedGroupBloc>(getGroups);
  std::shared_ptr<GroupBloc> groups = std::make_shared<GroupBloc>(std::make_shared<CreateGroup>(groupRepository),
                                                                  getGroup, getGroups, groupAction, featured);
  std::shared_ptr<GroupDetailsCubit> details =
      std::make_shared<GroupDetailsCubit>(getGroup, std::make_shared<GetGroupPage>(groupRepository));
};
