#pragma once

#include <QCoroTask>
#include <QSet>
#include <QtGlobal>
#include <memory>
#include <optional>

class AuthUserDataLocalSource;
class GetAccountOrders;

// The ids of the signed-in member's paid orders, for the cart to drop the lines checked out with
// them; none for a guest, who has no orders, or when the orders cannot be had.
QCoro::Task<std::optional<QSet<qint64>>> paidOrderIds(std::shared_ptr<AuthUserDataLocalSource> session,
                                                      std::shared_ptr<GetAccountOrders> orders);
