#pragma once

// The demo store: the catalogue of "/api/shop/store-data" (16 items, among them 5177, the JAMB
// WhatsApp group, 5180, and 5192, whose description and features are long; some without
// "item_qty"), the checkout "/api/shop/checkout" (a member call; each checkout's `items` field is
// kept and becomes an order that can be fetched), the orders of "/api/orders/multi/<id>" (paid,
// unpaid and processing, single and multi-item, with every mix of `payments`: 3 offers all four methods, 9 the two
// online ones, 10 only the hosted page at 1000.01, 11 none; 78's item is gone), the card gateways' callback
// "/api/orders/<gateway>/callback/<code>?transaction_id=" (the transaction ids that begin "FLW-OK" are genuine, any
// other is refused with "status" 0), and the study materials: 60 project materials of "/api/materials" and 40 booklets
// of
// "/api/materials/post-utme-past-questions", 20 a page, read by `page`, `keyword` and the
// filters; and their files on the web site, "/download/materials/<name>": two small PDFs, the demo
// member's bought JAMB Physics notes, and one withdrawn file that answers 404 (any other name too,
// the member's WAEC English summary among them). A test can hold a request until it lets it go, or make one
// fail.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_service.h"

class StoreRoutes {
 public:
  static inline const std::string kStoreDataPath = "/api/shop/store-data";
  static inline const std::string kCheckoutPath = "/api/shop/checkout";
  static inline const std::string kOrderPrefix = "/api/orders/multi/";
  static inline const std::string kMaterialsPath = "/api/materials";
  static inline const std::string kBookletsPath = "/api/materials/post-utme-past-questions";
  static inline const std::string kDownloadPrefix = "/download/materials/";
  // The files: two that download, one that is gone.
  static inline const std::string kBookletFile = "post-utme-unilag-2023.pdf";
  static inline const std::string kProjectFile = "project-writing-guide.pdf";
  static inline const std::string kMissingFile = "withdrawn-booklet.pdf";
  // The file of the first material the demo member has bought; the second one's file is gone.
  static inline const std::string kBoughtNotesFile = "jamb-physics-notes.pdf";
  // The bytes of a file that downloads.
  static std::string pdfBytes(const std::string& name);
  static constexpr int kItemCount = 16;
  static constexpr int kMaterialCount = 60;
  static constexpr int kBookletCount = 40;
  static constexpr int kMaterialPage = 20;
  // The id the first checkout's order gets; each later one the next.
  static constexpr std::int64_t kFirstNewOrder = 9001;

  explicit StoreRoutes(FakeService& service);
  // Lets every held request go, so that the service can stop.
  ~StoreRoutes();
  StoreRoutes(const StoreRoutes&) = delete;
  StoreRoutes& operator=(const StoreRoutes&) = delete;

  // The keys of requests: "store-data", "checkout", "verify", "order=5", "materials page=2",
  // "booklets page=1".
  static std::string orderKey(std::int64_t id);
  static std::string materialsKey(int page);
  static std::string bookletsKey(int page);

  // Every later request with this key waits until release(key).
  void hold(const std::string& key);
  void release(const std::string& key);
  std::size_t heldCount(const std::string& key) const;
  // Every later request with this key gets `reply` until heal().
  void fail(const std::string& key, FakeReply reply);
  void heal();

  // The `items` field of every checkout so far, in order.
  std::vector<std::string> checkouts() const;

  // The demo data, as the service sends it.
  static const nlohmann::ordered_json& items();
  static const nlohmann::ordered_json& materials();
  static const nlohmann::ordered_json& booklets();
  // The demo orders by id, as a new service starts with them: the one table that both the
  // orders here and the member's order list answer from.
  static std::map<std::int64_t, nlohmann::ordered_json> demoOrders();

 private:
  struct State;
  std::shared_ptr<State> state_;
};
