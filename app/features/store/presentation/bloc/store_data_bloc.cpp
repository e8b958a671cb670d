/*
 * Runs catalogue fetches and publishes loading, then loaded or error, numbering the fetches so
 * that the newest one decides.
 */
#include "features/store/presentation/bloc/store_data_bloc.h"

#include <optional>
#include <utility>

StoreDataBloc::StoreDataBloc(std::shared_ptr<GetStoreData> getStoreData)
    : Bloc(StoreDataInitial{}), getStoreData_(std::move(getStoreData)) {
  on<FetchStoreData>([this](FetchStoreData, Emitter publish) -> QCoro::Task<> {
    // With two fetches under way, the first holds 1 and `latest_` is 2, so the first reply is
    // dropped whenever it arrives.
    const quint64 asked = ++latest_;
    // A copy held by the coroutine keeps the use case alive while it waits, even if the bloc goes.
    auto usecase = getStoreData_;
    publish(StoreDataLoading{});
    std::optional<Result<QList<ShopItem>>> result;
    try {
      NoParam none;
      result = co_await usecase->call(none);
    } catch (const std::exception& error) {
      // Whatever went wrong, the holder must not stay loading.
      qWarning("StoreDataBloc: the catalogue fetch failed: %s", error.what());
    }
    // isClosed() must be asked first: once the bloc is gone, reading `latest_` would touch a
    // destroyed object.
    if (publish.isClosed() || asked != latest_) co_return;  // gone, or a later fetch answers instead
    // `result` is empty after an exception and holds a Failure after a service error; both end as
    // StoreDataError.
    if (result && *result)
      publish(StoreDataLoaded{std::move(**result)});
    else
      publish(StoreDataError{});
  });
}
