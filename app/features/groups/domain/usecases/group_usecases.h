/*
 * Gives each groups operation an object with a single call that takes one parameter struct, so the
 * state holders can be handed just the operations they need. A call unpacks its struct, forwards
 * the fields to the shared repository and returns the repository's task as it is, failures
 * included. The use cases keep nothing between calls, and the structs compare by value.
 */
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "core/usecase/usecase.h"
#include "features/groups/domain/repositories/group_repository.h"

// One page of the group directory.
struct GroupParams {
  // Every caller passes 22.
  qint64 limit = 22;
  // Counts rows, not pages: the third page of 22 starts at 44.
  qint64 offset = 0;
  // None leaves the keyword out of the request, while an empty text is still sent.
  std::optional<QString> keyword;
  // An institution id.
  std::optional<qint64> school;
  // None sends no filter at all.
  std::optional<GroupSort> filter;
  bool operator==(const GroupParams&) const = default;
};

struct GroupParam {
  QString slug;
  bool operator==(const GroupParam&) const = default;
};

// GroupBloc fills this struct by position, so the order of its members matters: showEmail and
// showPhone, if exchanged, would swap their meaning without a compile error.
struct CreateGroupParams {
  QString title;
  QString description;
  // None leaves the institution out of the form.
  std::optional<qint64> institutionId;
  GroupType groupType = GroupType::open;
  bool showEmail = false;
  bool showPhone = false;
  // The path of a local picture file.
  std::optional<QString> image;
  bool operator==(const CreateGroupParams&) const = default;
};

// Slug stands first here, while the repository takes the action first; both are texts, so the
// compiler does not catch a mix-up.
struct GroupActionParams {
  QString slug;
  // The only action is "join_group".
  QString action = QStringLiteral("join_group");
  // Sent as `share_contact` only when given.
  std::optional<bool> shareContact;
  bool operator==(const GroupActionParams&) const = default;
};

class GetGroups : public UseCase<GroupFeatured, GroupParams> {
 public:
  explicit GetGroups(std::shared_ptr<GroupRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<GroupFeatured>> call(GroupParams params) override {
    // The struct's order differs from the repository's: filter and school go first here, and limit
    // must stay ahead of offset, as both are plain numbers.
    return repository_->getGroups(params.filter, params.school, params.limit, params.offset, params.keyword);
  }

 private:
  std::shared_ptr<GroupRepository> repository_;
};

// A further page of a group's members or gallery: the link the previous page gave.
struct GroupPageParam {
  QString pageUrl;
  bool operator==(const GroupPageParam&) const = default;
};

// Answers with the same full details as GetGroup, not with a bare list.
class GetGroupPage : public UseCase<GroupData, GroupPageParam> {
 public:
  explicit GetGroupPage(std::shared_ptr<GroupRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<GroupData>> call(GroupPageParam params) override {
    return repository_->getGroupPage(params.pageUrl);
  }

 private:
  std::shared_ptr<GroupRepository> repository_;
};

// Also used by GroupBloc after a join, to read what the service made of the membership.
class GetGroup : public UseCase<GroupData, GroupParam> {
 public:
  explicit GetGroup(std::shared_ptr<GroupRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<GroupData>> call(GroupParam params) override { return repository_->getGroup(params.slug); }

 private:
  std::shared_ptr<GroupRepository> repository_;
};

// Brings only the service's message and no group, so whoever needs the new membership has to ask
// for the group again.
class GroupAction : public UseCase<QString, GroupActionParams> {
 public:
  explicit GroupAction(std::shared_ptr<GroupRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<QString>> call(GroupActionParams params) override {
    return repository_->groupAction(params.action, params.slug, params.shareContact);
  }

 private:
  std::shared_ptr<GroupRepository> repository_;
};

// Gives the service's message, not the new group; GroupBloc therefore marks its directory for a
// reload.
class CreateGroup : public UseCase<QString, CreateGroupParams> {
 public:
  explicit CreateGroup(std::shared_ptr<GroupRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<Result<QString>> call(CreateGroupParams params) override {
    return repository_->createGroup(params.title, params.description, params.institutionId, params.groupType,
                                    params.showEmail, params.showPhone, params.image);
  }

 private:
  std::shared_ptr<GroupRepository> repository_;
};
