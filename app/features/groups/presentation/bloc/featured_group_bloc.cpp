/*
 * Loads the directory's first page for the short list and publishes loading, loaded or error. A
 * counter shared by the fetch handler and reset marks the newest request, so a late reply is
 * dropped.
 */
#include "features/groups/presentation/bloc/featured_group_bloc.h"

FeaturedGroupBloc::FeaturedGroupBloc(std::shared_ptr<GetGroups> getGroups) : Bloc(FeaturedGroupsInitial{}) {
  on<FetchFeaturedGroupEvent>(
      [latest = latest_, useCase = std::move(getGroups)](FetchFeaturedGroupEvent, Emitter publish) -> QCoro::Task<> {
        // Local copies live in the coroutine itself and stay valid through the wait, even if the
        // handler is gone.
        auto get = useCase;
        auto requests = latest;
        publish(FeaturedGroupsLoading{});
        // With two fetches under way the counter reads 2, so the reply to number 1 ends without
        // publishing.
        const quint64 mine = ++*requests;
        GroupParams firstPage{22, 0, std::nullopt, std::nullopt, std::nullopt};
        const Result<GroupFeatured> result = co_await get->call(std::move(firstPage));
        if (*requests != mine) co_return;
        if (result) {
          // The directory's first page, not the service's featured list.
          publish(FeaturedGroupsLoaded{result->groups});
        } else {
          publish(FeaturedGroupsError{result.error().message});
        }
      });
}

// Does nothing unless a list is loaded.
void FeaturedGroupBloc::replaceGroup(const Group& group) {
  const auto* loaded = std::get_if<FeaturedGroupsLoaded>(&state());
  if (!loaded) return;
  FeaturedGroupsLoaded next = *loaded;
  for (Group& row : next.groups)
    if (row.slug == group.slug) row = group;
  publish(std::move(next));
}

void FeaturedGroupBloc::reset() {
  ++*latest_;
  publish(FeaturedGroupsInitial{});
}
