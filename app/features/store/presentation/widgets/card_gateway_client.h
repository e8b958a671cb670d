#pragma once

#include <QString>
#include <QUrl>

#include "features/store/domain/repositories/card_gateway.h"

// Where the card gateway lives and the key it knows the program by: its public key alone.
struct CardGatewaySettings {
  QString host;
  QString publicKey;
  // The web site, where a finished checkout returns.
  QString redirectUrl;

  static CardGatewaySettings fromBuild();
};

// The card gateway's client of our own: posts the charge to the gateway's checkout service,
// shows the checkout page it answers with in the embedded web view on a side sheet, and reads
// the outcome from the address the page returns to.
class CardGatewayClient : public CardGateway {
 public:
  explicit CardGatewayClient(CardGatewaySettings settings = CardGatewaySettings::fromBuild());

  bool available() const override { return !settings_.publicKey.isEmpty(); }
  QString redirectUrl() const override { return settings_.redirectUrl; }
  QCoro::Task<CardChargeResponse> charge(CardChargeRequest request, QWidget* context) override;

  // Whether a page's address is the redirect address: the same scheme, host, port and path.
  static bool reachesRedirect(const QUrl& url, const QUrl& redirect);
  // A price as a real number's text: 2500 is "2500.0", 1000.01 stays "1000.01".
  static QString realText(double value);

 private:
  // The checkout page's link; raises ServerException with the member's notice.
  QCoro::Task<QUrl> createCheckout(CardChargeRequest request) const;

  CardGatewaySettings settings_;
};
