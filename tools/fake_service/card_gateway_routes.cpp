/*
 * Plays a card checkout from charge to return, plus a separate pair of order pages. `create`
 * checks and stores a charge and answers with a link; opening that link reaches `checkoutPage`,
 * which finds the charge by its reference and shows the page or redirects back to the shop. A
 * checkout page therefore exists only after a successful `create` for that reference. The order
 * pages keep no state and answer for whatever code the path carries.
 */
#include "fake_service/card_gateway_routes.h"

#include <map>
#include <mutex>

#include "fake_service/route_helpers.h"
#include "fake_service/web_player_route.h"

namespace {

using Json = nlohmann::ordered_json;
using route_helpers::percentEncoded;
using route_helpers::reply;

// Inserts both arguments as they are, because `body` is markup. Callers must escape variable text
// before passing it in.
std::string page(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title><style>body{font-family:sans-serif;margin:0;background:#f4f4f6;color:#141419;display:flex;"
         "align-items:center;justify-content:center;height:100vh}main{background:#fff;border-radius:12px;"
         "padding:32px;min-width:320px;text-align:center}a{display:inline-block;margin:12px 8px 0;padding:12px "
         "24px;border-radius:8px;text-decoration:none;font-weight:600}a.pay{background:#b70c01;color:#fff}"
         "a.cancel{background:#e9e9ed;color:#141419}</style></head><body><main>" +
         body + "</main></body></html>";
}

}  // namespace

struct CardGatewayRoutes::State {
  mutable std::mutex mutex;
  std::vector<Json> checkouts;
  // Holds the latest charge for each reference, whereas `checkouts` keeps them all: two charges
  // with the same reference leave two entries there and one here.
  std::map<std::string, Json> byRef;

  FakeReply create(const RecordedRequest& request) {
    if (request.header("Authorization").value_or("") != "Bearer " + kDemoPublicKey)
      return reply(401, Json{{"status", "error"}, {"message", "Invalid authorization key"}, {"data", nullptr}});
    Json body = Json::parse(request.body, nullptr, false);
    // The object test must come first, since indexing an array or a string by key throws. On an
    // object a missing key reads as null and fails its type test. The amount has to be a JSON
    // string: "5000" passes, the number 5000 gets a 400.
    if (!body.is_object() || !body["tx_ref"].is_string() || !body["amount"].is_string() ||
        !body["redirect_url"].is_string() || !body["customer"].is_object())
      return reply(400, Json{{"status", "error"}, {"message", "Invalid charge request"}, {"data", nullptr}});
    const std::string ref = body["tx_ref"].get<std::string>();
    // Building the link from the Host header sends the browser back to the address and port the
    // client itself used.
    const std::string host = request.header("Host").value_or("127.0.0.1");
    std::lock_guard lock(mutex);
    checkouts.push_back(body);
    byRef[ref] = body;
    return reply(200, Json{{"status", "success"},
                           {"message", "Hosted Link"},
                           {"data", {{"link", "http://" + host + kPagePrefix + percentEncoded(ref)}}}});
  }

  FakeReply checkoutPage(const RecordedRequest& request) {
    // Relies on the path starting with kPagePrefix, which the prefix registration provides. What
    // remains is split at the first slash: "T1/pay" gives reference "T1" and action "pay", and
    // plain "T1" leaves the action empty.
    std::string rest = request.path.substr(kPagePrefix.size());
    std::string action;
    if (const auto slash = rest.find('/'); slash != std::string::npos) {
      action = rest.substr(slash + 1);
      rest = rest.substr(0, slash);
    }
    Json charge;
    {
      std::lock_guard lock(mutex);
      const auto found = byRef.find(rest);
      if (found == byRef.end()) return FakeReply::text(404, page("Not found", "<h1>No such checkout</h1>"));
      // Copied so that the page is built without the lock, and a later `create` with the same
      // reference can't change the charge midway.
      charge = found->second;
    }
    const std::string redirect = charge["redirect_url"].get<std::string>();
    // Keeps a query the shop already has: "/done" becomes "/done?status=...", and "/done?a=1"
    // becomes "/done?a=1&status=...".
    const std::string back = redirect + (redirect.find('?') == std::string::npos ? "?" : "&");
    // Nothing is recorded on paying or cancelling, so the same checkout can be opened and answered
    // again. An action other than these two falls through to the page.
    if (action == "pay")
      return FakeReply::redirect(back + "status=successful&tx_ref=" + percentEncoded(rest) +
                                 "&transaction_id=" + percentEncoded(transactionFor(rest)));
    if (action == "cancel") return FakeReply::redirect(back + "status=cancelled&tx_ref=" + percentEncoded(rest));
    const std::string title = charge["customizations"].value("title", std::string("Payment"));
    const std::string base = kPagePrefix + percentEncoded(rest);
    return FakeReply::text(200,
                           page("Card checkout", "<h1>" + web_player_route::escaped(title) + "</h1><p>NGN " +
                                                     web_player_route::escaped(charge["amount"].get<std::string>()) +
                                                     "</p><a class=\"pay\" id=\"pay\" href=\"" + base +
                                                     "/pay\">Pay</a><a class=\"cancel\" id=\"cancel\" href=\"" + base +
                                                     "/cancel\">Cancel</a>"),
                           "text/html; charset=utf-8");
  }
};

// The checkout handlers share ownership of the State and so outlive this object; the two order
// handlers need no State and capture nothing.
CardGatewayRoutes::CardGatewayRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  auto state = state_;
  service.handle("POST", kCheckoutPath, [state](const RecordedRequest& r) { return state->create(r); });
  service.handlePrefix("GET", kPagePrefix, [state](const RecordedRequest& r) { return state->checkoutPage(r); });
  // The code is escaped where it is shown as text but percent-encoded inside the link, as each
  // place has its own special characters.
  service.handlePrefix("GET", kHostedPrefix, [](const RecordedRequest& r) {
    const std::string code = r.path.substr(kHostedPrefix.size());
    return FakeReply::text(200,
                           page("Make payment", "<h1>Order " + web_player_route::escaped(code) +
                                                    "</h1><a class=\"pay\" id=\"pay\" href=\"" + kFeedbackPrefix +
                                                    percentEncoded(code) + "\">Pay</a>"),
                           "text/html; charset=utf-8");
  });
  service.handlePrefix("GET", kFeedbackPrefix, [](const RecordedRequest& r) {
    const std::string code = r.path.substr(kFeedbackPrefix.size());
    return FakeReply::text(200,
                           page("Payment received", "<h1>Thank you</h1><p>" + web_player_route::escaped(code) + "</p>"),
                           "text/html; charset=utf-8");
  });
}

// Returns a copy taken under the lock, so the caller can read it while requests keep arriving.
std::vector<nlohmann::ordered_json> CardGatewayRoutes::checkouts() const {
  std::lock_guard lock(state_->mutex);
  return state_->checkouts;
}

// Depends on the reference alone, so the id can be worked out without paying first: "T1" gives
// "FLW-OK-T1".
std::string CardGatewayRoutes::transactionFor(const std::string& txRef) { return "FLW-OK-" + txRef; }
