#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <utility>

class QWidget;

// One card charge as the gateway's checkout takes it.
struct CardChargeRequest {
  QString email;
  QString name;
  QString phone;
  QString txRef;
  double amount = 0;
  QString title;
  QString paymentOptions;
  QString currency;
  QString redirectUrl;
  // The gateway keeps these with the payment, in this order.
  QList<std::pair<QString, QString>> meta;
};

// How a charge ended: "successful", "cancelled" (the member closed the checkout first) or "error"
// (the member was told why), with the reference and transaction id the checkout gave back.
struct CardChargeResponse {
  QString status;
  QString txRef;
  QString transactionId;
};

// The card gateway's client: creates the checkout, shows it to the member over `context` and
// answers once it ends. A successful status is only the gateway's word through the member's
// browser, never proof of payment: the service verifies it.
class CardGateway {
 public:
  virtual ~CardGateway() = default;
  // Whether card payments are set up (the build carries a public key).
  virtual bool available() const = 0;
  // The address the checkout returns to, whose arrival ends the charge.
  virtual QString redirectUrl() const = 0;
  virtual QCoro::Task<CardChargeResponse> charge(CardChargeRequest request, QWidget* context) = 0;
};
