#include "features/groups/presentation/cubit/group_details_cubit.h"

#include <QPointer>

namespace group_details_cubit {

// The loaded details' first page of one list, when they are the details of `slug`.
template <class Row>
QCoro::Task<Result<Page<Row, QString>>> firstPage(std::optional<GroupDetailsLoaded> loaded, QString slug,
                                                  Page<Row, QString> (*pick)(const GroupDetailsLoaded&)) {
  if (!loaded || loaded->group.slug != slug) co_return std::unexpected(Failure{QStringLiteral("Unexpected Error")});
  co_return pick(*loaded);
}

Page<GroupMember, QString> membersOf(const GroupDetailsLoaded& loaded) {
  return {loaded.members.data, loaded.members.nextPageUrl.value_or(QString()),
          loaded.members.nextPageUrl.value_or(QString())};
}

Page<GroupImage, QString> imagesOf(const GroupDetailsLoaded& loaded) {
  return {loaded.commentImages.data, loaded.commentImages.nextPageUrl.value_or(QString()),
          loaded.commentImages.nextPageUrl.value_or(QString())};
}

Page<GroupMember, QString> membersOf(const GroupData& data) {
  return {data.members.data, data.members.nextPageUrl.value_or(QString()),
          data.members.nextPageUrl.value_or(QString())};
}

Page<GroupImage, QString> imagesOf(const GroupData& data) {
  return {data.commentImages.data, data.commentImages.nextPageUrl.value_or(QString()),
          data.commentImages.nextPageUrl.value_or(QString())};
}

// A further page: the details at the link, of which the one list is kept.
template <class Row>
QCoro::Task<Result<Page<Row, QString>>> laterPage(std::shared_ptr<GetGroupPage> getPage, QString link,
                                                  Page<Row, QString> (*pick)(const GroupData&)) {
  if (!getPage || link.isEmpty()) co_return std::unexpected(Failure{QStringLiteral("Unexpected Error")});
  GroupPageParam param{std::move(link)};
  Result<GroupData> reply = co_await getPage->call(std::move(param));
  if (!reply) co_return std::unexpected(reply.error());
  co_return pick(*reply);
}

}  // namespace group_details_cubit

GroupDetailsCubit::GroupDetailsCubit(std::shared_ptr<GetGroup> getGroup, std::shared_ptr<GetGroupPage> getPage)
    : Cubit(GroupDetailsInitial{}), getGroup_(std::move(getGroup)), getPage_(std::move(getPage)) {
  namespace parts = group_details_cubit;
  // The first page is the loaded details' own; a later one is read at the link the page before it
  // gave, which the list holds as its meta while one page is asked at a time.
  members_ = new GroupMemberPages(
      [this](QString slug, int page) -> QCoro::Task<Result<Page<GroupMember, QString>>> {
        if (page > 1)
          return parts::laterPage<GroupMember>(
              getPage_, members_->meta(),
              static_cast<Page<GroupMember, QString> (*)(const GroupData&)>(&parts::membersOf));
        return parts::firstPage<GroupMember>(
            first_, std::move(slug),
            static_cast<Page<GroupMember, QString> (*)(const GroupDetailsLoaded&)>(&parts::membersOf));
      },
      more_rules::nextPageUrl<GroupMember, QString>(), this);
  images_ = new GroupImagePages(
      [this](QString slug, int page) -> QCoro::Task<Result<Page<GroupImage, QString>>> {
        if (page > 1)
          return parts::laterPage<GroupImage>(
              getPage_, images_->meta(),
              static_cast<Page<GroupImage, QString> (*)(const GroupData&)>(&parts::imagesOf));
        return parts::firstPage<GroupImage>(
            first_, std::move(slug),
            static_cast<Page<GroupImage, QString> (*)(const GroupDetailsLoaded&)>(&parts::imagesOf));
      },
      more_rules::nextPageUrl<GroupImage, QString>(), this);
}

QCoro::Task<> GroupDetailsCubit::getGroup(GroupParam param) {
  publish(GroupDetailsLoading{});
  const quint64 mine = ++latest_;
  QPointer<GroupDetailsCubit> self(this);
  auto useCase = getGroup_;
  const Result<GroupData> result = co_await useCase->call(std::move(param));
  // One cubit serves every group page: a late reply for another group must not fill this one.
  if (!self || self->latest_ != mine) co_return;
  if (result) {
    const GroupData& data = *result;
    GroupDetailsLoaded loaded{data.isGroupAdmin,  data.hasApplied, data.strictMode,
                              data.commentImages, data.members,    data.group};
    // The whole lists start again from the pages just loaded, before the pages hear of them.
    self->first_ = loaded;
    self->members_->refresh(data.group.slug);
    self->images_->refresh(data.group.slug);
    self->publish(std::move(loaded));
  } else {
    self->publish(GroupDetailsError{result.error().message});
    self->members_->clear();
    self->images_->clear();
  }
}

void GroupDetailsCubit::reset() {
  ++latest_;
  first_.reset();
  members_->clear();
  images_->clear();
  publish(GroupDetailsInitial{});
}
