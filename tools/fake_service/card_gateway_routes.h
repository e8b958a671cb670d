#pragma once

// The card gateway and the service's hosted payment page, as the fake service serves them.
//  - the gateway's checkout "/card-gateway/v3/payments" (POST, JSON, "Authorization: Bearer" the
//    demo public key) answers {"status":"success","data":{"link":...}} with a checkout page of
//    ours, "/card-gateway/checkout/<ref>", whose "Pay" and "Cancel" links return to the charge's
//    redirect address with "status", "tx_ref" and (when paid) "transaction_id" in the query. The
//    transaction ids begin "FLW-OK", which the service's verification accepts;
//  - the hosted payment page "/orders/make-payment-desktop/<code>" with a "Pay" link to the
//    service's feedback page "/orders/payment-feedback/<code>".

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_service.h"

class CardGatewayRoutes {
 public:
  static inline const std::string kCheckoutPath = "/card-gateway/v3/payments";
  static inline const std::string kPagePrefix = "/card-gateway/checkout/";
  static inline const std::string kHostedPrefix = "/orders/make-payment-desktop/";
  static inline const std::string kFeedbackPrefix = "/orders/payment-feedback/";
  // The public key the program is built with by default; any other is refused.
  static inline const std::string kDemoPublicKey = "FLWPUBK_TEST-0123456789abcdef0123456789abcdef-X";

  explicit CardGatewayRoutes(FakeService& service);

  // The JSON bodies of the checkouts asked for, in order.
  std::vector<nlohmann::ordered_json> checkouts() const;
  // The transaction id "Pay" gives the charge with this reference.
  static std::string transactionFor(const std::string& txRef);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
