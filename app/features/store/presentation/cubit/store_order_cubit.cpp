/*
 * Runs the order calls, publishing a loading state before each wait and the outcome after it. Each
 * coroutine first copies its use case pointer and takes a weak pointer to the cubit, so a call can
 * finish after the cubit is gone. Late replies are dropped in two ways: createOrder and
 * verifyOrder compare the sign-out count taken before the wait, getOrder compares its own number
 * with latestFetch_.
 */
#include "features/store/presentation/cubit/store_order_cubit.h"

#include <QPointer>
#include <utility>

#include "core/state/sign_out_count.h"

StoreOrderCubit::StoreOrderCubit(std::shared_ptr<CreateOrder> createOrder, std::shared_ptr<GetOrder> getOrder,
                                 std::shared_ptr<VerifyOrder> verifyOrder)
    : Cubit(StoreOrderInitial{}, PublishRule::Every),
      createOrder_(std::move(createOrder)),
      getOrder_(std::move(getOrder)),
      verifyOrder_(std::move(verifyOrder)) {}

QCoro::Task<std::optional<qint64>> StoreOrderCubit::createOrder(CreateOrderParam param, qint64 id) {
  QPointer<StoreOrderCubit> self(this);
  const std::shared_ptr<CreateOrder> usecase = createOrder_;
  const quint64 signOuts = signOutCount();
  publish(StoreOrderLoading{id});
  Result<qint64> result = co_await usecase->call(std::move(param));
  const bool shown = self && signOutCount() == signOuts;  // not after the member has left
  if (!result) {
    if (shown) self->publish(StoreOrderError{result.error().message});
    co_return std::nullopt;
  }
  // The id is returned even when publishing is skipped, so the caller still learns of an order
  // that was created.
  if (shown) self->publish(StoreOrderCreated{*result});
  co_return *result;
}

QCoro::Task<> StoreOrderCubit::getOrder(qint64 id) {
  QPointer<StoreOrderCubit> self(this);
  const std::shared_ptr<GetOrder> usecase = getOrder_;
  // Asking for order 7 and then 9 numbers the fetches 1 and 2; when 7's reply comes, latestFetch_
  // is 2 and the reply is dropped.
  const quint64 asked = ++latestFetch_;
  publish(StoreOrderLoading{0});
  GetOrderParam param{id};
  Result<OrderEntity> result = co_await usecase->call(std::move(param));
  if (!self || asked != self->latestFetch_) co_return;  // gone, or another order was asked since
  if (result)
    self->publish(StoreOrderFetched{std::move(*result), id});
  else
    self->publish(StoreOrderError{result.error().message});
}

QCoro::Task<> StoreOrderCubit::verifyOrder(QString orderCode, QString transactionId, QString gateway) {
  QPointer<StoreOrderCubit> self(this);
  const std::shared_ptr<VerifyOrder> usecase = verifyOrder_;
  const quint64 signOuts = signOutCount();
  publish(StoreOrderVerifyLoading{});
  VerifyOrderParam param{std::move(orderCode), std::move(transactionId), std::move(gateway)};
  Result<bool> result = co_await usecase->call(std::move(param));
  if (!self || signOutCount() != signOuts) co_return;
  if (result)
    self->publish(StoreOrderVerified{});
  else
    self->publish(StoreOrderVerifyFailed{{}, result.error().message});
}

// Raising the number affects fetches only; checkouts and verifications rely on the sign-out count,
// which is not changed here.
void StoreOrderCubit::reset() {
  ++latestFetch_;  // a fetch still on its way is the last member's
  publish(StoreOrderInitial{});
}
