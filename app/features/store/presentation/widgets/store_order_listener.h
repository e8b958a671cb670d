#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class Navigation;
class QWidget;
class StoreOrderCubit;

// The program's one listener on the order holder, alive as long as the root view: a created
// order opens its payment page, a refused one shows the refusal in a snack bar, whichever page
// started it and however that page was reached.
class StoreOrderListener : public QObject {
  Q_OBJECT

 public:
  // `view`: the root view, whose window shows the snack bars; `router`: where the payment page is
  // pushed.
  StoreOrderListener(std::shared_ptr<StoreOrderCubit> orders, QWidget* view, Navigation* router);

 private:
  void onState();

  std::shared_ptr<StoreOrderCubit> orders_;
  QPointer<QWidget> view_;
  QPointer<Navigation> router_;
};
