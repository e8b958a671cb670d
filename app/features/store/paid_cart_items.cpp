/*
 * Asks the account's order list which orders are paid, so that the cart can drop the lines they
 * cover.
 */
#include "features/store/paid_cart_items.h"

#include "features/auth/data/datasources/auth_user_data_local_source.h"
#include "features/my_account/domain/usecases/account_lists.h"

QCoro::Task<std::optional<QSet<qint64>>> paidOrderIds(std::shared_ptr<AuthUserDataLocalSource> session,
                                                      std::shared_ptr<GetAccountOrders> orders) {
  if (!session || !orders) co_return std::nullopt;
  const std::optional<QString> token = co_await session->getToken();
  // Tested before the fetch, so a guest causes no order request.
  if (!token || token->isEmpty()) co_return std::nullopt;
  const Result<QList<OrderEntity>> fetched = co_await orders->call(NoParam{});
  if (!fetched) co_return std::nullopt;
  // An empty set means the orders were read and none is paid; no value means that it is not known.
  // With order 5 "paid" and order 7 "unpaid" the set is {5}.
  QSet<qint64> paid;
  for (const OrderEntity& order : *fetched)
    if (order.paymentStatus == QLatin1String("paid")) paid.insert(order.id);
  co_return paid;
}
