/*
 * Turns changes of the shared order state into what the user sees: a snack bar for an error, the
 * payment page for a created order. Other states are ignored.
 */
#include "features/store/presentation/widgets/store_order_listener.h"

#include <QWidget>

#include "core/common/widgets/snack_bar.h"
#include "core/router/navigation.h"
#include "features/store/presentation/cubit/store_order_cubit.h"

StoreOrderListener::StoreOrderListener(std::shared_ptr<StoreOrderCubit> orders, QWidget* view, Navigation* router)
    : QObject(view), orders_(std::move(orders)), view_(view), router_(router) {
  setObjectName(QStringLiteral("storeOrderListener"));
  if (orders_) connect(orders_.get(), &StateNotifier::changed, this, &StoreOrderListener::onState);
}

void StoreOrderListener::onState() {
  const StoreOrderState& state = orders_->state();
  if (const auto* refused = std::get_if<StoreOrderError>(&state)) {
    // The view and the router are guarded pointers that turn null when their object is deleted, so
    // a late change does nothing.
    if (view_) showSnackBar(view_, refused->message);
    return;
  }
  if (const auto* created = std::get_if<StoreOrderCreated>(&state)) {
    if (router_)
      router_->pushNamed(QStringLiteral("store-payment"),
                         {{QStringLiteral("orderId"), QString::number(created->orderId)}});
  }
}
