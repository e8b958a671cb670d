#pragma once

#include <QCoroTask>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include "core/state/cubit.h"
#include "features/store/domain/usecases/create_order.h"
#include "features/store/domain/usecases/get_order.h"
#include "features/store/domain/usecases/verify_order.h"

struct StoreOrderInitial {
  bool operator==(const StoreOrderInitial&) const = default;
};
// A checkout (`id`: the product whose button started it, 0 for none) or a fetch (0) is running.
struct StoreOrderLoading {
  qint64 id = 0;
  bool operator==(const StoreOrderLoading&) const = default;
};
struct StoreOrderCreated {
  qint64 orderId = 0;
  bool operator==(const StoreOrderCreated&) const = default;
};
// The order fetched, with the id it was asked by, so a page shows only the order it asked for.
struct StoreOrderFetched {
  OrderEntity order;
  qint64 id = 0;
  bool operator==(const StoreOrderFetched&) const = default;
};
struct StoreOrderError {
  QString message;
  bool operator==(const StoreOrderError&) const = default;
};
// The common base of the verification states, so that views can leave them out with one test.
struct StoreOrderVerify {
  bool operator==(const StoreOrderVerify&) const = default;
};
struct StoreOrderVerifyLoading : StoreOrderVerify {
  bool operator==(const StoreOrderVerifyLoading&) const = default;
};
struct StoreOrderVerified : StoreOrderVerify {
  bool operator==(const StoreOrderVerified&) const = default;
};
struct StoreOrderVerifyFailed : StoreOrderVerify {
  QString message;
  bool operator==(const StoreOrderVerifyFailed&) const = default;
};

using StoreOrderState =
    std::variant<StoreOrderInitial, StoreOrderLoading, StoreOrderCreated, StoreOrderFetched, StoreOrderError,
                 StoreOrderVerifyLoading, StoreOrderVerified, StoreOrderVerifyFailed>;

// Whether the state is one of the verification states.
inline bool isStoreOrderVerify(const StoreOrderState& state) {
  return std::visit([](const auto& s) { return std::is_base_of_v<StoreOrderVerify, std::decay_t<decltype(s)>>; },
                    state);
}

// The app-wide order holder: checkout, one order's fetch and a card payment's verification.
// Every state is published, equal or not. A fetch's reply (or failure) that an order asked later
// has overtaken is dropped, so a page never shows or pays an order it did not ask for.
class StoreOrderCubit : public Cubit<StoreOrderState> {
 public:
  StoreOrderCubit(std::shared_ptr<CreateOrder> createOrder, std::shared_ptr<GetOrder> getOrder,
                  std::shared_ptr<VerifyOrder> verifyOrder);

  // The created order's id, none when the service refused it.
  QCoro::Task<std::optional<qint64>> createOrder(CreateOrderParam param, qint64 id = 0);
  QCoro::Task<> getOrder(qint64 id);
  QCoro::Task<> verifyOrder(QString orderCode, QString transactionId, QString gateway);
  // Back to no order: the member's order goes with the member at sign-out, and a reply still on
  // its way is dropped.
  void reset();

 private:
  std::shared_ptr<CreateOrder> createOrder_;
  std::shared_ptr<GetOrder> getOrder_;
  std::shared_ptr<VerifyOrder> verifyOrder_;
  quint64 latestFetch_ = 0;
};
