#pragma once

// The receipts of bank transfers: POST "/api/orders/attachment/<id>", a member call with the
// picture in the multipart part "image". Each upload is recorded with its order id, file name and
// bytes; a test can make later uploads be refused, with the service's message or without one.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_service.h"

class ReceiptRoutes {
 public:
  static inline const std::string kAttachmentPrefix = "/api/orders/attachment/";
  static constexpr int kRefusalStatus = 422;

  struct Receipt {
    std::string orderId;
    std::string fileName;
    std::string contentType;
    std::string content;
  };

  // Installs the route on `service`; it stays valid after this object is gone.
  explicit ReceiptRoutes(FakeService& service);

  // The receipts taken so far, in order.
  std::vector<Receipt> receipts() const;
  // Refuses every later upload with kRefusalStatus and `message` (none: a body without one).
  void refuse(std::optional<std::string> message);
  void accept();

 private:
  struct State;
  std::shared_ptr<State> state_;
};
