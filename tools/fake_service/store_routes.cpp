/*
 * Serves a demo shop: a fixed catalogue, paged material and booklet lists, orders, payment checks
 * and PDF downloads. The lists are built once, on first use, and only read after that; what
 * changes is the order table and the record of checkouts in State, guarded by its mutex. A
 * checkout turns the posted cart into a new order and returns its id, which the order route then
 * looks up in the same table. Apart from downloads, the handlers first wait on a text key, through
 * which tests hold or fail requests.
 */
#include "store_routes.h"

#include "auth_routes.h"
#include "held_requests.h"
#include "route_helpers.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

using Json = nlohmann::ordered_json;

namespace {

using route_helpers::kClock;
using route_helpers::kDemoMember;
using route_helpers::lower;
using route_helpers::queryNumber;
using route_helpers::reply;
using route_helpers::signedIn;
using route_helpers::unauthenticated;

// Stands between the gateway name and the rest of the path, giving prefixes such as
// "/api/orders/flutterwave/callback/".
const std::string kCallbackInfix = "/callback/";

Json item(int id, const std::string& title, const std::string& slug, double price, const std::string& type,
          std::optional<int> quantity) {
  // The keys keep this order in the reply because ordered_json preserves insertion order.
  Json row{{"id", id},
           {"title", title},
           {"price", price},
           {"features", "<ul><li>Instant access after payment</li><li>Support by e-mail</li></ul>"},
           {"item_type", type},
           {"description", "<p>" + title + " from the Kelvora store.</p>"},
           {"metadata", nullptr},
           {"image", "shop/" + slug + ".png"},
           {"slug", slug}};
  // Without a quantity the key is left out altogether, not sent as null or 0.
  if (quantity) row["item_qty"] = *quantity;
  return row;
}

// A product whose description runs past 300 characters and whose features run past 250, so its
// page cuts both short and offers the whole texts in a sheet.
Json longItem() {
  Json row = item(5192, "JAMB Complete Revision Pack", "jamb-complete-revision-pack", 4999.99, "materials", 25);
  row["description"] =
      "<h1>Everything for the UTME in one pack</h1>"
      "<p>The JAMB Complete Revision Pack gathers the past questions of the last fifteen years for "
      "Mathematics, English, Physics, Chemistry and Biology, each answer explained step by step. "
      "Formulas such as $x^2 + 2x + 1 = 0$ are worked through in full. Timed mock tests mirror the "
      "CBT centre, and a study plan spreads the work over twelve weeks before the examination. "
      "Read more on <a href=\"https://example.com/jamb-pack\">the pack's page</a>.</p>";
  row["features"] =
      "<ul><li>Fifteen years of past questions in five subjects</li>"
      "<li>Every answer explained, step by step</li>"
      "<li>Ten timed mock tests like the CBT centre's</li>"
      "<li>A twelve-week study plan with weekly goals</li>"
      "<li>Free updates when the syllabus changes</li></ul>";
  return row;
}

// The sixteen ids run from 5177 to 5192 without a gap. The first row doubles as the fallback of
// itemById, and the demo orders look up 5177, 5180, 5181 and 5182, so those ids must stay.
Json buildItems() {
  return Json::array({
      item(5177, "Join the JAMB WhatsApp group", "join-the-jamb-whatsapp-group", 1000, "whats_app_group", 1),
      item(5178, "Post-UTME screening form guide", "post-utme-form-guide", 1500, "putme", std::nullopt),
      item(5179, "IJMB application form", "ijmb-application-form", 25000, "ijmb_form", 1),
      item(5180, "Video lessons: one term", "video-lessons-one-term", 3500, "video_subscription", std::nullopt),
      item(5181, "JAMB Mathematics booklet", "jamb-mathematics-booklet", 1200, "materials", 50),
      item(5182, "JAMB English booklet", "jamb-english-booklet", 1200, "materials", 50),
      item(5183, "JAMB Physics booklet", "jamb-physics-booklet", 1200, "materials", 40),
      item(5184, "JAMB Chemistry booklet", "jamb-chemistry-booklet", 1200, "materials", std::nullopt),
      item(5185, "JAMB Biology booklet", "jamb-biology-booklet", 1200, "materials", 35),
      item(5186, "WAEC Economics booklet", "waec-economics-booklet", 900.5, "materials", 20),
      item(5187, "NECO Government booklet", "neco-government-booklet", 900, "materials", std::nullopt),
      item(5188, "Use of English drills", "use-of-english-drills", 700, "materials", 100),
      item(5189, "Post-UTME past questions pack", "post-utme-past-questions-pack", 2500, "putme", 10),
      item(5190, "Video lessons: one year", "video-lessons-one-year", 9000, "video_subscription", 1),
      item(5191, "WAEC WhatsApp revision group", "waec-whatsapp-revision-group", 800, "whats_app_group", std::nullopt),
      longItem(),
  });
}

const std::vector<std::pair<int, std::string>> kCategories{
    {1, "Engineering"}, {2, "Sciences"}, {3, "Management"}, {4, "Education"}};
const std::vector<std::pair<int, std::string>> kFaculties{
    {21, "Faculty of Engineering"}, {22, "Faculty of Science"}, {23, "Faculty of Social Sciences"}};
const std::vector<std::pair<int, std::string>> kCourses{{11, "Computer Science"},
                                                        {12, "Electrical Engineering"},
                                                        {13, "Accounting"},
                                                        {14, "Microbiology"},
                                                        {15, "Economics"}};
// Each entry holds id, title and acronym. The ids are not consecutive, so a school is picked by
// its position in the list and filtered by its id.
const std::vector<std::tuple<int, std::string, std::string>> kSchools{{5, "University of Lagos", "UNILAG"},
                                                                      {8, "University of Ibadan", "UI"},
                                                                      {13, "Obafemi Awolowo University", "OAU"},
                                                                      {21, "University of Nigeria, Nsukka", "UNN"}};
const std::vector<std::string> kMaterialTopics{"Design of a campus energy monitor",
                                               "Inventory records for a small pharmacy",
                                               "Bacteria in well water of a market town",
                                               "Savings habits of market traders",
                                               "A timetable planner for secondary schools",
                                               "Solar dryers for cassava chips",
                                               "Cash flow of family businesses",
                                               "Malaria prevention in boarding schools",
                                               "Road traffic at a busy junction",
                                               "Mobile money among students"};
const std::vector<std::string> kBookletSubjects{"Mathematics", "English Language", "Physics",    "Chemistry",
                                                "Biology",     "Economics",        "Government", "Literature"};

// The index wraps round, so any row number gives a school: 7 % 4 = 3 picks UNN.
Json school(std::size_t index) {
  const auto& [id, title, acronym] = kSchools[index % kSchools.size()];
  return Json{{"id", id}, {"title", title}, {"acronym", acronym}};
}

Json buildMaterials() {
  Json rows = Json::array();
  // Every field follows from the row number. Row 7 is "Malaria prevention in boarding schools (7)"
  // at 3000 + 2 * 500 = 4000, in category 4, faculty 22, course 13 and school 21. Categories and
  // schools are both picked by the number modulo 4, so category 2 goes with school 8 and a filter
  // for category 2 and school 5 finds nothing. Adding to either list changes these pairs.
  for (int i = 1; i <= StoreRoutes::kMaterialCount; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    Json row{{"id", i},
             {"title", kMaterialTopics[n % kMaterialTopics.size()] + " (" + std::to_string(i) + ")"},
             {"introduction", "<p>Chapters one to five with questionnaire and references.</p>"},
             {"slug", "project-material-" + std::to_string(i)},
             {"features", "<ul><li>Five chapters</li><li>References</li></ul>"},
             {"price", 3000 + (i % 5) * 500},
             {"category_id", kCategories[n % kCategories.size()].first},
             {"faculty_id", kFaculties[n % kFaculties.size()].first},
             {"course_id", kCourses[n % kCourses.size()].first},
             {"institution", school(n)}};
    // Some rows come without a price or a school, as some of the service's do.
    if (i % 13 == 0) row.erase("price");
    // The key stays with a null value, so code that reads a material's school must test for null
    // first, as materialPage does.
    if (i % 11 == 0) row["institution"] = nullptr;
    rows.push_back(std::move(row));
  }
  return rows;
}

Json buildBooklets() {
  Json rows = Json::array();
  // Row 1 has id 101 and the title "UI post-UTME English Language past questions". Every booklet
  // has a school, which is why bookletPage filters without a null test. With four schools and
  // eight subjects, each subject falls to a single school.
  for (int i = 1; i <= StoreRoutes::kBookletCount; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    const Json institution = school(n);
    Json row{{"id", 100 + i},
             {"title", institution["acronym"].get<std::string>() + " post-UTME " +
                           kBookletSubjects[n % kBookletSubjects.size()] + " past questions"},
             {"introduction", "<p>Past questions with answers, year by year.</p>"},
             {"slug", "post-utme-booklet-" + std::to_string(i)},
             {"features", "<ul><li>Answers explained</li></ul>"},
             {"price", 1500},
             {"institution", institution}};
    rows.push_back(std::move(row));
  }
  return rows;
}

// Gives one object keyed by the id as text, such as {"11": "Computer Science"}, where idTitleList
// gives an array of objects. A materials reply uses both forms, so a client has to read both.
Json idTitleObject(const std::vector<std::pair<int, std::string>>& rows) {
  Json object = Json::object();
  for (const auto& [id, title] : rows) object[std::to_string(id)] = title;
  return object;
}

Json idTitleList(const std::vector<std::pair<int, std::string>>& rows) {
  Json list = Json::array();
  for (const auto& [id, title] : rows) list.push_back(Json{{"id", id}, {"title", title}});
  return list;
}

// One page of `rows` with the paginator's keys, as the service sends it.
Json paginated(const Json& rows, int page, const std::string& path) {
  const int total = static_cast<int>(rows.size());
  // Rounds the page count up: at 10 rows to a page, 21 rows would give (21 + 9) / 10 = 3. The max
  // keeps an empty result at one page.
  const int last = std::max(1, (total + StoreRoutes::kMaterialPage - 1) / StoreRoutes::kMaterialPage);
  // Pages count from 1 and offsets from 0, hence page - 1. The product is taken in 64 bits because
  // a page number from the query can have nine digits.
  Json data =
      pageOf(rows, static_cast<std::int64_t>(page - 1) * StoreRoutes::kMaterialPage, StoreRoutes::kMaterialPage);
  const std::string base = "http://127.0.0.1:8765" + path + "?page=";
  // The total counts all the filtered rows, not those on this page. The next link is null from the
  // last page on, and the previous link is null on page 1.
  return Json{{"current_page", page},
              {"data", std::move(data)},
              {"next_page_url", page < last ? Json(base + std::to_string(page + 1)) : Json(nullptr)},
              {"prev_page_url", page > 1 ? Json(base + std::to_string(page - 1)) : Json(nullptr)},
              {"total", total}};
}

// Both sides are lowered, so "SOLAR" finds "Solar dryers for cassava chips (5)". An empty keyword
// matches every row.
bool matches(const Json& row, const std::string& keyword) {
  return keyword.empty() || lower(row["title"].get<std::string>()).find(lower(keyword)) != std::string::npos;
}

Json order(std::int64_t id, const std::string& code, const std::string& payment, const std::string& status,
           const Json& main, const Json& items, double price, const Json& payments) {
  Json row{{"items", items}};
  // A null argument leaves "payments" out, as in order 6, while an empty array is sent as such, as
  // in order 1042.
  if (!payments.is_null()) row["payments"] = payments;
  // A null main gives the type "shop", item id 0 and a null "item", as in order 78. The creation
  // time lies one hour before kClock for each unit of the id, so order 5 is five hours old and
  // higher ids are older.
  row.update(Json{{"id", id},
                  {"item_type", main.is_null() ? Json("shop") : main["item_type"]},
                  {"item_id", main.is_null() ? 0 : main["id"].get<int>()},
                  {"order_code", code},
                  {"user_id", kDemoMember},
                  {"name", "Ada Obi"},
                  {"email", "ada@example.com"},
                  {"phone", "08030000000"},
                  {"price", price},
                  {"payment_status", payment},
                  {"order_status", status},
                  {"created_at", kClock - id * 3600LL},
                  {"created_by", kDemoMember},
                  {"item", main}});
  return row;
}

// An unknown id gives the first catalogue item, not an error, so a caller that must know compares
// the id of the result, as checkout does. The reference points into the static catalogue and stays
// valid while the program runs.
const Json& itemById(int id) {
  for (const Json& row : StoreRoutes::items())
    if (row["id"] == id) return row;
  return StoreRoutes::items()[0];
}

std::map<std::int64_t, Json> demoOrderTable() {
  const Json& group = itemById(5177);
  const Json& video = itemById(5180);
  const Json& maths = itemById(5181);
  const Json& english = itemById(5182);
  const Json cards = Json::array({"flutterwave", "transfer", "rechargeCard"});
  std::map<std::int64_t, Json> orders;
  orders[5] = order(5, "ORD-5", "unpaid", "pending", maths, Json::array(), 1200, cards);
  // The price is passed in, not summed by order, so it has to be kept in step with the items: 1200
  // + 1200 + 1000 = 3400.
  orders[6] = order(6, "ORD-6", "unpaid", "pending", maths, Json::array({maths, english, group}), 3400, nullptr);
  orders[7] = order(7, "PAY-C-7", "unpaid", "pending", english, Json::array(), 1200, Json::array({"transfer"}));
  // The payments list mixes a number with a name, so a client meets an entry that is not text.
  orders[8] = order(8, "ORD-8", "paid", "processing", video, Json::array(), 3500, Json::array({5, "paystack"}));
  orders[77] = order(77, "ORD-77", "paid", "completed", maths, Json::array({maths, english}), 2400, cards);
  orders[78] = order(78, "ORD-78", "unpaid", "pending", nullptr, Json::array(), 900, cards);
  // Every mix of methods the payment page offers.
  orders[3] = order(3, "ORD-3", "unpaid", "pending", english, Json::array(), 800,
                    Json::array({"paystack", "flutterwave", "transfer"}));
  orders[9] =
      order(9, "ORD-9", "unpaid", "pending", maths, Json::array(), 2500, Json::array({"paystack", "flutterwave"}));
  orders[10] = order(10, "ORD-10", "unpaid", "pending", maths, Json::array(), 1000.01, Json::array({"paystack"}));
  orders[11] =
      order(11, "ORD-11", "unpaid", "pending", video, Json::array(), 5000, Json::array({"googlePay", "applePay"}));
  orders[1042] = order(1042, "C-1042", "paid", "completed", group, Json::array(), 1000, Json::array());
  // The details page's cases: a transfer awaiting its receipt, a payment status that is neither
  // paid nor unpaid, and paid material orders whose main item is the JAMB WhatsApp group (its
  // slug at the start, and further on only).
  orders[57] = order(57, "ORD-57", "unpaid", "pending", english, Json::array({english, maths}), 2400, cards);
  orders[58] = order(58, "ORD-58", "pending", "pending", english, Json::array(), 1200, cards);
  orders[59] = order(59, "ORD-59", "paid", "completed", group, Json::array({group, maths}), 2200, cards);
  // The order took "whats_app_group" from its main item. Only the order's own type changes here;
  // the nested item keeps its type.
  orders[59]["item_type"] = "materials";
  Json renamed = group;
  // renamed is a copy, so the catalogue's own slug stays as it was.
  renamed["slug"] = "how-to-join-the-jamb-whatsapp-group";
  orders[60] = order(60, "ORD-60", "paid", "completed", renamed, Json::array(), 1000, cards);
  orders[60]["item_type"] = "materials";
  // The rest of the member's order list: items the catalogue no longer sells, one order of three.
  const Json lessons = item(13, "Video lessons: a month of SSCE Mathematics", "video-lessons-ssce-mathematics", 2500,
                            "video_subscription", 1);
  // These items are built here because their ids are not in the catalogue, where itemById would
  // answer with the first item instead.
  const Json physics = item(11, "JAMB Physics booklet", "jamb-physics-booklet", 1500, "materials", 1);
  const Json form = item(12, "Post-UTME form guide", "post-utme-form-guide", 2000, "materials", 1);
  const Json online = Json::array({"flutterwave", "bank_transfer"});
  // The three prices add up to 2500 + 1500 + 2000 = 6000. The main item is a video subscription,
  // so the loop below has to set this order's type to "materials".
  orders[79] = order(79, "ORD-79", "unpaid", "pending", lessons, Json::array({lessons, physics, form}), 6000, online);
  orders[80] = order(80, "ORD-80", "unpaid", "pending", form, Json::array(), 2000, online);
  for (const std::int64_t id : {79, 80}) orders[id]["item_type"] = "materials";
  return orders;
}

}  // namespace

// The mutex guards checkouts, orders and nextOrder. Handlers call held.wait before they lock it;
// waiting with the lock taken would block the other checkouts and order lookups, and checkouts()
// too, until the release.
struct StoreRoutes::State {
  HeldRequests held;
  mutable std::mutex mutex;
  std::vector<std::string> checkouts;
  std::map<std::int64_t, Json> orders = demoOrderTable();
  // Has to start at a number that no demo order uses, since checkout assigns to orders[id] and
  // would replace an order already there.
  std::int64_t nextOrder = kFirstNewOrder;

  FakeReply checkout(const RecordedRequest& request) {
    if (auto failure = held.wait("checkout")) return *failure;
    if (!signedIn(request)) return unauthenticated();
    const std::optional<std::string> field = auth_routes::formValue(request.body, "items");
    // The last argument turns parse exceptions off. A missing field or broken JSON gives a
    // discarded value, which is not an array and so ends in the 422 below.
    Json lines = Json::parse(field.value_or(""), nullptr, false);
    if (!lines.is_array() || lines.empty()) return reply(422, Json{{"status", 0}, {"message", "Your cart is empty"}});
    std::lock_guard lock(mutex);
    // The field surely has a value here, because a missing one has just been answered with 422.
    // The raw text is kept, so a test sees exactly what the client sent.
    checkouts.push_back(*field);
    // Taken only after the cart is accepted, so a refused checkout uses up no number.
    const std::int64_t id = nextOrder++;
    // The order's items are the catalogue's (a material line stands for the first booklet).
    Json bought = Json::array();
    double price = 0;
    for (const Json& line : lines) {
      const int itemId = line.value("id", 0);
      // This is a copy, so it can be replaced or moved from without touching the catalogue.
      Json found = itemById(itemId);
      // A different id means itemById fell back to the first item. The line then supplies its own
      // title and price, or "Study material" and 0.0 where it names none. For a catalogue id the
      // line's price is ignored.
      if (found["id"] != itemId)
        found =
            item(itemId, line.value("title", "Study material"), "material", line.value("price", 0.0), "materials", 1);
      price += found["price"].get<double>();
      bought.push_back(std::move(found));
    }
    const Json main = bought[0];
    // The first line becomes the main item. A cart of one sends an empty "items" list; a cart of
    // two lists both there, the main one included.
    orders[id] =
        order(id, "KLV-" + std::to_string(id), "unpaid", "pending", main, bought.size() > 1 ? bought : Json::array(),
              price, Json::array({"flutterwave", "transfer", "rechargeCard"}));
    return reply(200, Json{{"status", 1}, {"message", "Order created"}, {"data", {{"order_id", id}}}});
  }

  FakeReply fetchOrder(const RecordedRequest& request) {
    const std::string text = request.path.substr(kOrderPrefix.size());
    // At most nine digits keep std::stoll in range. Other text gets its 404 before any wait or
    // token check.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
      return reply(404, Json{{"message", "Order not found"}});
    const std::int64_t id = std::stoll(text);
    // The key is made from the parsed number, so a path ending in "007" waits under "order=7".
    if (auto failure = held.wait(orderKey(id))) return *failure;
    if (!signedIn(request)) return unauthenticated();
    std::lock_guard lock(mutex);
    // Uses find because indexing the map would add an empty order for an unknown id.
    const auto found = orders.find(id);
    if (found == orders.end()) return reply(404, Json{{"message", "Order not found"}});
    return reply(200, Json{{"status", 1}, {"data", {{"order", found->second}}}});
  }

  FakeReply verify(const RecordedRequest& request) {
    if (auto failure = held.wait("verify")) return *failure;
    if (!signedIn(request)) return unauthenticated();
    const std::string transaction = request.queryValue("transaction_id").value_or("");
    const std::string receipt = auth_routes::formValue(request.body, "receipt_data").value_or("");
    // The transaction id in the query must start with "FLW-OK" and the form's receipt_data must
    // repeat it exactly: "FLW-OK-1" in both passes. Both gateways share this rule. The order table
    // is not touched, so a later fetch shows the same payment status.
    if (transaction.rfind("FLW-OK", 0) != 0 || receipt != transaction)
      return reply(200, Json{{"status", 0}, {"message", "The payment could not be verified"}});
    return reply(200, Json{{"status", 1}, {"message", "Payment verified"}});
  }

  FakeReply materialPage(const RecordedRequest& request) {
    // A missing, malformed or zero page becomes 1, and the nine-digit limit of queryNumber keeps
    // the value within an int.
    const int page = static_cast<int>(std::max(1LL, queryNumber(request, "page", 1)));
    if (auto failure = held.wait(materialsKey(page))) return *failure;
    const std::string keyword = request.queryValue("keyword").value_or("");
    // For these three filters 0 means no filter, which is also what a missing or malformed value
    // gives.
    const long long category = queryNumber(request, "category_id", 0);
    const long long course = queryNumber(request, "course", 0);
    const long long schoolId = queryNumber(request, "school", 0);
    Json rows = Json::array();
    for (const Json& row : materials()) {
      if (!matches(row, keyword)) continue;
      if (category > 0 && row["category_id"] != category) continue;
      if (course > 0 && row["course_id"] != course) continue;
      // The null test has to come first, since indexing a null value of a const row by key throws.
      if (schoolId > 0 && (row["institution"].is_null() || row["institution"]["id"] != schoolId)) continue;
      rows.push_back(row);
    }
    // The choice lists are sent whole whatever the filters, so they do not shrink with the result.
    Json data{{"materials", paginated(rows, page, kMaterialsPath)},
              {"categories", idTitleList(kCategories)},
              {"faculties", idTitleList(kFaculties)},
              {"courses", idTitleObject(kCourses)}};
    return reply(200, Json{{"status", 1}, {"data", std::move(data)}});
  }

  FakeReply bookletPage(const RecordedRequest& request) {
    const int page = static_cast<int>(std::max(1LL, queryNumber(request, "page", 1)));
    if (auto failure = held.wait(bookletsKey(page))) return *failure;
    const std::string keyword = request.queryValue("keyword").value_or("");
    const long long schoolId = queryNumber(request, "school", 0);
    Json rows = Json::array();
    for (const Json& row : booklets()) {
      if (!matches(row, keyword)) continue;
      if (schoolId > 0 && row["institution"]["id"] != schoolId) continue;
      rows.push_back(row);
    }
    // Schools go out as an object from id text to title, without the acronym.
    Json institutions = Json::object();
    for (const auto& row : kSchools) institutions[std::to_string(std::get<0>(row))] = std::get<1>(row);
    Json data{{"materials", paginated(rows, page, kBookletsPath)}, {"institutions", std::move(institutions)}};
    return reply(200, Json{{"status", 1}, {"data", std::move(data)}});
  }
};

// Each handler that needs the state holds its own shared pointer to it, so the state outlives this
// object for as long as the service keeps the handlers.
StoreRoutes::StoreRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  auto state = state_;
  service.handle("GET", kStoreDataPath, [state](const RecordedRequest&) {
    if (auto failure = state->held.wait("store-data")) return *failure;
    return reply(200, Json{{"status", 1}, {"message", "Store data"}, {"data", {{"items", items()}}}});
  });
  service.handle("POST", kCheckoutPath, [state](const RecordedRequest& r) { return state->checkout(r); });
  service.handlePrefix("GET", kOrderPrefix, [state](const RecordedRequest& r) { return state->fetchOrder(r); });
  // gateway is declared as std::string so that the path can be joined with +; two plain character
  // pointers could not be.
  for (const std::string gateway : {"flutterwave", "paystack"}) {
    service.handlePrefix("POST", "/api/orders/" + gateway + kCallbackInfix,
                         [state](const RecordedRequest& r) { return state->verify(r); });
  }
  service.handle("GET", kMaterialsPath, [state](const RecordedRequest& r) { return state->materialPage(r); });
  service.handle("GET", kBookletsPath, [state](const RecordedRequest& r) { return state->bookletPage(r); });
  service.handlePrefix("GET", kDownloadPrefix, [](const RecordedRequest& r) {
    // The file is told by its own name, whatever folders the request names before it.
    const std::string name = r.path.substr(r.path.find_last_of('/') + 1);
    FakeReply file;
    // Only the three known names are served; any other gets a 404 with an HTML body, unlike the
    // JSON refusals of the other routes.
    if (name != kBookletFile && name != kProjectFile && name != kBoughtNotesFile) {
      file.status = 404;
      file.body = "<html><body>Not Found</body></html>";
      file.contentType = "text/html; charset=utf-8";
      return file;
    }
    file.body = pdfBytes(name);
    file.contentType = "application/pdf";
    return file;
  });
}

std::string StoreRoutes::pdfBytes(const std::string& name) {
  // A one-page PDF whose only text is the file's name.
  const std::string text = "BT /F1 18 Tf 72 720 Td (" + name + ") Tj ET";
  // The Length entry must equal the byte count of the stream, which is why the text is built first
  // and measured. The name stands unescaped between parentheses, so it must contain no backslash
  // or unpaired parenthesis.
  return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
         "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
         "/Resources << /Font << /F1 5 0 R >> >> >> endobj\n"
         "4 0 obj << /Length " +
         std::to_string(text.size()) + " >> stream\n" + text +
         "\nendstream endobj\n"
         "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
         "trailer << /Root 1 0 R >>\n%%EOF\n";
}

// Lets go of requests still waiting, which would otherwise keep the service's threads blocked.
StoreRoutes::~StoreRoutes() { state_->held.close(); }

// Handlers and tests build their keys with these functions, so the spelling has one home. The keys
// "checkout", "verify" and "store-data" are plain literals in the handlers.
std::string StoreRoutes::orderKey(std::int64_t id) { return "order=" + std::to_string(id); }
std::string StoreRoutes::materialsKey(int page) { return "materials page=" + std::to_string(page); }
std::string StoreRoutes::bookletsKey(int page) { return "booklets page=" + std::to_string(page); }

void StoreRoutes::hold(const std::string& key) { state_->held.hold(key); }
void StoreRoutes::release(const std::string& key) { state_->held.release(key); }
std::size_t StoreRoutes::heldCount(const std::string& key) const { return state_->held.heldCount(key); }
void StoreRoutes::fail(const std::string& key, FakeReply reply) { state_->held.fail(key, std::move(reply)); }
void StoreRoutes::heal() { state_->held.heal(); }

std::vector<std::string> StoreRoutes::checkouts() const {
  std::lock_guard lock(state_->mutex);
  return state_->checkouts;
}

// Builds a fresh table on each call, so orders made by checkouts are not in it.
std::map<std::int64_t, Json> StoreRoutes::demoOrders() { return demoOrderTable(); }

// Built at the first call, and the language guarantees that this happens once even when threads
// race. Callers get a reference to the one shared list.
const Json& StoreRoutes::items() {
  static const Json rows = buildItems();
  return rows;
}

// buildMaterials reads the name lists above, which are set up at program start, so a static
// initialiser in another source file must not call this.
const Json& StoreRoutes::materials() {
  static const Json rows = buildMaterials();
  return rows;
}

const Json& StoreRoutes::booklets() {
  static const Json rows = buildBooklets();
  return rows;
}
