#pragma once

#include <QList>
#include <QtGlobal>
#include <memory>
#include <variant>

#include "core/state/bloc.h"
#include "features/store/domain/usecases/get_store_data.h"

// Refreshes the catalogue (and with it the offline copy).
struct FetchStoreData {
  bool operator==(const FetchStoreData&) const = default;
};
using StoreDataEvent = FetchStoreData;

struct StoreDataInitial {
  bool operator==(const StoreDataInitial&) const = default;
};
struct StoreDataLoading {
  bool operator==(const StoreDataLoading&) const = default;
};
// The catalogue in the service's order, or the offline copy's order when offline.
struct StoreDataLoaded {
  QList<ShopItem> items;

  bool operator==(const StoreDataLoaded&) const = default;
};
// A failed fetch or a failed replacement of the copy; the message is not kept.
struct StoreDataError {
  bool operator==(const StoreDataError&) const = default;
};

using StoreDataState = std::variant<StoreDataInitial, StoreDataLoading, StoreDataLoaded, StoreDataError>;

// The app-wide catalogue. Fetches may overlap (the splash screen, the home page, the More frame):
// only the latest one's outcome is published, so an older reply never replaces a newer catalogue.
class StoreDataBloc : public Bloc<StoreDataEvent, StoreDataState> {
 public:
  explicit StoreDataBloc(std::shared_ptr<GetStoreData> getStoreData);

 private:
  std::shared_ptr<GetStoreData> getStoreData_;
  quint64 latest_ = 0;
};
