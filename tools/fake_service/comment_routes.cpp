/*
 * Serves the comment calls of the demo from memory: pages of threads, new comments and replies
 * with pictures, ratings and reports. The constructor seeds one State and registers handlers that
 * share its ownership, so the data lasts as long as they do. A State method takes the mutex,
 * builds its reply and lets go; `finish` then hands that reply to the test's tweak. Threads list
 * only comment ids, while the comments themselves sit in one map across threads. Posting also
 * registers routes, for the replies of the new comment and for its pictures.
 */
#include "comment_routes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "fake_service/demo_question_routes.h"
#include "fake_service/demo_routes.h"
#include "fake_service/route_helpers.h"

using Json = nlohmann::ordered_json;

namespace {

using route_helpers::percentEncoded;

// The demo groups, each with its conversation.
constexpr long long kDemoGroupCount = 56;

// The rating and report paths below start with this prefix too. They stay clear of the
// constructor's prefix route, which covers only what follows "question/".
const std::string kThreadPrefix = "/api/comments/v2/";
const std::string kRepliesPrefix = "/api/comments/replies/";
const std::string kRatePath = "/api/comments/v2/p/rate_post";
const std::string kReportPath = "/api/comments/v2/p/report";
const std::string kRefusal = R"({"message":"Unauthenticated."})";

// A 1 x 1 picture, the demo comments' attachment.
const unsigned char kPixelPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                                   0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
                                   0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x08,
                                   0xD7, 0x63, 0x68, 0x60, 0xF8, 0x0F, 0x00, 0x02, 0x03, 0x01, 0x80, 0x2B, 0x1E, 0x9E,
                                   0x4B, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Without a photo, `member` sends a null `image` but still fills `image_url`, with the address of
// a placeholder.
struct Author {
  long long id;
  std::string name;
  std::string slug;
  bool hasPhoto;
};

// The demo members who write the demo comments.
const Author kAuthors[] = {
    {1, "Ada Obi", "ada", true},
    {57, "Tunde Bakare", "tunde-bakare", false},
    {58, "Chioma Eze", "chioma-eze", false},
    {59, "Ibrahim Musa", "ibrahim-musa", false},
};

// A `parentId` of 0 marks a top-level comment, so 0 can't serve as the id of a real one.
struct StoredComment {
  long long id = 0;
  long long parentId = 0;
  std::string body;
  long long userId = 1;
  long long postedAt = 0;  // seconds; orders the thread and splits it at the archive marker
  long long likes = 0;
  long long dislikes = 0;
  std::vector<std::string> pictures;  // paths under the host
  std::vector<long long> replies;
};

// `kind` and `id` repeat the thread's key in `State::threads`, so that `add` can fill `threadOf`
// from the thread alone. Replies are not listed in `comments`; they hang on their parent.
struct Thread {
  std::string kind;
  long long id = 0;
  std::vector<long long> comments;  // top level, in posting order
};

// A whole number from the wire, or none for a missing or malformed one.
std::optional<long long> numberFrom(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The number must use up the whole text: "12" gives 12, while "12a", "+5", " 5", an empty text
  // and a value too large for long long give none. "-3" passes, so a caller that needs a positive
  // number has to check or clamp it.
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

// Formats in UTC, so the text doesn't change with the time zone of the machine: 0 gives "01 Jan
// 1970, 00:00".
std::string displayTime(long long seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%d %b %Y, %H:%M", &parts);
  return text;
}

// A base name that stays one path segment: letters, digits, dot, dash and underscore only.
std::string commentPictureName(const std::string& name) {
  // Both slashes end a folder name, so "C:\pics\my photo.png" is cut to "my photo.png" here and
  // becomes "my_photo.png" in the loop below.
  std::string base = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
  std::string out;
  // The bytes are read as unsigned because `isalnum` is undefined for negative values, which bytes
  // above 127 can be as plain char.
  for (const unsigned char c : base) out += (std::isalnum(c) || c == '.' || c == '-' || c == '_') ? char(c) : '_';
  while (!out.empty() && out.front() == '.') out.erase(out.begin());
  // A name of dots alone, such as "..", has lost them all by now and becomes "picture".
  return out.empty() ? "picture" : out;
}

// The 401 reply is returned in either case; `refused` tells the caller whether to send it. The
// header must start with "Bearer " and carry something other than "null" after it. Which token it
// is doesn't matter, and a posted comment is credited to member 1 whatever the token.
FakeReply refusedUnlessMember(const RecordedRequest& request, bool& refused) {
  const std::string header = request.header("Authorization").value_or("");
  const std::string prefix = "Bearer ";
  refused = header.rfind(prefix, 0) != 0 || header.size() == prefix.size() || header == "Bearer null";
  return FakeReply::json(401, kRefusal);
}

}  // namespace

// `mutex` guards the maps, the counters and `tweak`. It isn't recursive: `finish`, `threadPage`,
// `repliesPage`, `post`, `rate` and `report` lock it themselves and must be called without it,
// while `commentJson`, `paginator`, `add` and `questionThread` rely on the caller to hold it.
// `seed` needs no lock because it runs before the routes exist.
struct CommentRoutes::State {
  FakeService* service = nullptr;
  std::string host;
  mutable std::mutex mutex;
  std::map<std::pair<std::string, long long>, Thread> threads;
  std::map<long long, StoredComment> comments;
  // Leads from a comment back to its thread's key. `post` uses it to turn down a parent from
  // another thread, `commentJson` to name the thread in the reply.
  std::map<long long, std::pair<std::string, long long>> threadOf;
  // Numbers the posted comments. `seed` counts its own ids from 1001 and leaves this counter
  // alone.
  long long nextId = 5000;
  std::size_t reports = 0;
  Tweak tweak;

  // Copies the tweak under the lock and runs it after release. A tweak that sleeps therefore
  // doesn't hold up other requests, and one that calls `setTweak` or `reportCount` doesn't
  // deadlock.
  FakeReply finish(const RecordedRequest& request, FakeReply reply) {
    Tweak change;
    {
      std::lock_guard lock(mutex);
      change = tweak;
    }
    if (change) change(request, reply);
    return reply;
  }

  Json member(long long id) const {
    // An id that isn't among the authors falls back to the first one, so the reply always has a
    // poster.
    const Author* found = &kAuthors[0];
    for (const Author& m : kAuthors)
      if (m.id == id) found = &m;
    const std::string photo = found->hasPhoto ? "ada.png" : "cache/40_0_no_image_placeholder.png";
    return Json{{"id", found->id},
                {"display_name", found->name},
                {"image", found->hasPhoto ? Json(photo) : Json(nullptr)},
                {"slug", found->slug},
                {"image_url", host + "/storage/members/" + photo},
                {"profile_url", host + "/members/" + found->slug}};
  }

  // Calls itself for the replies. The depth stays at two levels because `post` and `seed` attach
  // replies only to top-level comments. An unknown id throws from `at`.
  Json commentJson(long long id) const {
    const StoredComment& c = comments.at(id);
    const auto& [kind, target] = threadOf.at(id);
    Json images = Json::array();
    for (const std::string& path : c.pictures) images.push_back(Json{{"url", host + path}});
    Json replies = Json::array();
    for (long long reply : c.replies) replies.push_back(commentJson(reply));
    return Json{{"id", c.id},
                {"comment", c.body},
                {"user_id", c.userId},
                {"parent_id", c.parentId},
                {"quote_id", nullptr},
                {"is_following", false},
                {"created_at", displayTime(c.postedAt)},
                {"like_ratings_count", c.likes},
                {"dislike_ratings_count", c.dislikes},
                {"commentable_type", kind},
                {"commentable_id", target},
                {"posted_by", member(c.userId)},
                {"images", images},
                {"replies", replies}};
  }

  // The paginator of the service over `ids`, whose next and previous addresses keep the query.
  Json paginator(const std::vector<long long>& ids, int page, const std::string& path, const std::string& pageKey,
                 const std::string& otherQuery) const {
    const int total = static_cast<int>(ids.size());
    // Rounds up, with at least one page: 45 comments give (45 + 9) / 10 = 5, and an empty thread
    // still reports a last page of 1.
    const int lastPage = std::max(1, (total + kPerPage - 1) / kPerPage);
    Json rows = Json::array();
    // Page 2 of 45 takes indexes 10 to 19, reported below as "from" 11 "to" 20. A page just past
    // the end runs no turn of this loop, which leaves "data" empty and both bounds null.
    for (int i = (page - 1) * kPerPage; i < std::min(total, page * kPerPage); ++i) rows.push_back(commentJson(ids[i]));
    auto url = [&](int p) -> Json {
      if (p < 1 || p > lastPage) return nullptr;
      // `otherQuery` is appended as it stands, so it must be empty or begin with "&".
      return host + path + "?" + pageKey + "=" + std::to_string(p) + otherQuery;
    };
    return Json{{"current_page", page},
                {"data", rows},
                {"first_page_url", url(1)},
                {"from", rows.empty() ? Json(nullptr) : Json((page - 1) * kPerPage + 1)},
                {"last_page", lastPage},
                {"last_page_url", url(lastPage)},
                {"next_page_url", url(page + 1)},
                {"path", host + path},
                {"per_page", kPerPage},
                {"prev_page_url", url(page - 1)},
                {"to", rows.empty() ? Json(nullptr) : Json((page - 1) * kPerPage + static_cast<int>(rows.size()))},
                {"total", total}};
  }

  // Stores the comment and links it in one step: into the thread's list when it is top level,
  // otherwise into its parent's replies. The parent must already be stored, or `at` throws.
  long long add(Thread& thread, StoredComment comment) {
    // An id set beforehand is kept. `seed` depends on this, and so does `post`, which has already
    // put the id into picture paths.
    comment.id = comment.id ? comment.id : nextId++;
    const long long id = comment.id;
    threadOf[id] = {thread.kind, thread.id};
    if (comment.parentId == 0)
      thread.comments.push_back(id);
    else
      comments.at(comment.parentId).replies.push_back(id);
    comments[id] = std::move(comment);
    return id;
  }

  // Sorts first, then splits at the archive marker, then cuts to the starting comment. The order
  // matters because `from_id` means a position in the sorted and split list. The thread must
  // exist, since `at` throws otherwise.
  FakeReply threadPage(const RecordedRequest& request, const std::string& kind, long long id) {
    std::lock_guard lock(mutex);
    const Thread& thread = threads.at({kind, id});
    // A missing, malformed, zero or negative page counts as page 1.
    const int page = static_cast<int>(std::max(1LL, numberFrom(request.queryValue("c_page")).value_or(1)));
    const std::string sort = request.queryValue("filter").value_or("newest");
    std::vector<long long> ids = thread.comments;
    std::stable_sort(ids.begin(), ids.end(), [&](long long a, long long b) {
      const StoredComment& x = comments.at(a);
      const StoredComment& y = comments.at(b);
      if (sort == "oldest") return x.postedAt < y.postedAt;
      // "best" ranks by likes minus dislikes and breaks ties by the newer comment. In "classroom"
      // 15, comment 36 leads with 10 - 0; comments 28 (9 - 0) and 3 (10 - 1) both score 9, so 28
      // comes next as the newer. A filter other than "oldest" or "best" sorts newest first.
      if (sort == "best" && x.likes - x.dislikes != y.likes - y.dislikes)
        return x.likes - x.dislikes > y.likes - y.dislikes;
      return x.postedAt > y.postedAt;
    });
    std::string otherQuery = "&filter=" + percentEncoded(sort);
    if (auto marker = numberFrom(request.queryValue("achieved_at"))) {
      const std::string type = request.queryValue("achieved_type").value_or("");
      otherQuery += "&achieved_at=" + std::to_string(*marker) + "&achieved_type=" + percentEncoded(type);
      std::erase_if(ids, [&](long long c) {
        // A comment posted exactly at the marker counts as old. A type other than "new" or "old"
        // removes nothing.
        const bool isNew = comments.at(c).postedAt > *marker;
        return (type == "new" && !isNew) || (type == "old" && isNew);
      });
    }
    if (auto from = numberFrom(request.queryValue("from_id"))) {
      otherQuery += "&from_id=" + std::to_string(*from);
      auto start = std::find(ids.begin(), ids.end(), *from);
      // Drops what sorts before the wanted comment, so page 1 begins with it. If the id isn't in
      // the list, perhaps because the marker removed it, the list stays whole.
      if (start != ids.end()) ids.erase(ids.begin(), start);
    }
    long long count = 0;
    // Counts the whole thread with its replies, whatever the marker and `from_id` removed, so it
    // can exceed the paginator's "total". "classroom" 1 starts with 4 top-level comments and 2
    // replies, which gives 6.
    for (long long c : thread.comments) count += 1 + static_cast<long long>(comments.at(c).replies.size());
    const std::string path = kThreadPrefix + kind + "/" + std::to_string(id);
    Json data = paginator(ids, page, path, "c_page", otherQuery);
    data["comment_count"] = count;
    return FakeReply::json(200, Json{{"status", 1}, {"message", "Comments"}, {"data", data}}.dump());
  }

  // Pages the replies in the order they were added. The comment sent along carries its full list
  // of replies too, untouched by `start_id` and the page.
  FakeReply repliesPage(const RecordedRequest& request, long long commentId) {
    std::lock_guard lock(mutex);
    const StoredComment& comment = comments.at(commentId);
    std::vector<long long> ids = comment.replies;
    std::string otherQuery;
    if (auto start = numberFrom(request.queryValue("start_id"))) {
      otherQuery = "&start_id=" + std::to_string(*start);
      // Compares id values instead of looking for a position, so `start_id` works even when no
      // reply has that exact id.
      std::erase_if(ids, [&](long long c) { return c < *start; });
    }
    const int page = static_cast<int>(std::max(1LL, numberFrom(request.queryValue("page")).value_or(1)));
    const std::string path = kRepliesPrefix + std::to_string(commentId);
    Json data{{"comment", commentJson(commentId)}, {"replies", paginator(ids, page, path, "page", otherQuery)}};
    return FakeReply::json(200, Json{{"status", 1}, {"message", "Replies"}, {"data", data}}.dump());
  }

  void installReplies(long long commentId) {
    // The handler needs shared ownership of the state, which a plain `this` wouldn't give. The
    // constructor must have set `self` before the first call.
    std::shared_ptr<State> state = self.lock();
    service->handle("GET", kRepliesPrefix + std::to_string(commentId), [state, commentId](const RecordedRequest& r) {
      return state->finish(r, state->repliesPage(r, commentId));
    });
  }

  // Works in three steps: store the comment under the lock, register its routes without the lock,
  // then lock again to build the reply. The early returns inside the lock come before an id is
  // taken, so a refused post leaves nothing behind.
  FakeReply post(const RecordedRequest& request, const std::string& kind, long long id) {
    bool refused = false;
    FakeReply refusal = refusedUnlessMember(request, refused);
    if (refused) return refusal;
    std::string text;
    std::optional<std::string> parent;
    std::vector<const RecordedPart*> pictures;
    for (const RecordedPart& part : request.parts) {
      if (part.name == "comment") text = part.content;
      if (part.name == "parent_id") parent = part.content;
      // These pointers lead into `request.parts` and hold only while the request lives, which is
      // long enough for this call.
      if (part.name == "images[]") pictures.push_back(&part);
    }
    // A picture without text is enough for a comment.
    if (text.empty() && pictures.empty())
      return FakeReply::json(422, R"({"message":"The comment field is required."})");
    long long newId = 0;
    std::vector<std::pair<std::string, std::string>> served;
    {
      std::lock_guard lock(mutex);
      Thread& thread = threads.at({kind, id});
      StoredComment comment;
      comment.body = text;
      comment.userId = 1;
      comment.postedAt = static_cast<long long>(std::time(nullptr));
      // The text "null" means no parent, just as a missing part does. An empty or non-numeric text
      // is refused with 404 below.
      if (parent && *parent != "null") {
        const auto parentId = numberFrom(parent);
        if (!parentId || !comments.count(*parentId) || threadOf.at(*parentId) != std::pair{kind, id})
          return FakeReply::json(404, R"({"message":"The comment you replied to is gone."})");
        // A reply to a reply is attached to the top-level comment, which keeps threads two levels
        // deep. Answering comment 1060, itself a reply to 1059, stores 1059 as the parent.
        comment.parentId = comments.at(*parentId).parentId ? comments.at(*parentId).parentId : *parentId;
      }
      // The id is taken before `add` because the picture paths contain it.
      comment.id = nextId++;
      for (std::size_t i = 0; i < pictures.size(); ++i) {
        // The position keeps two uploads with the same file name apart: the first post's pictures
        // could be "5000-1-a.png" and "5000-2-a.png".
        const std::string path = "/storage/comments/" + std::to_string(comment.id) + "-" + std::to_string(i + 1) + "-" +
                                 commentPictureName(pictures[i]->fileName);
        comment.pictures.push_back(path);
        served.emplace_back(path, pictures[i]->content);
      }
      newId = add(thread, std::move(comment));
    }
    for (std::size_t i = 0; i < served.size(); ++i) {
      // `served` and `pictures` run in step, so index i means the same upload in both.
      const std::string type = pictures[i]->contentType.empty() ? "image/png" : pictures[i]->contentType;
      service->on("GET", served[i].first, FakeReply::text(200, served[i].second, type));
    }
    installReplies(newId);
    // The first lock ended with its block, so it is taken afresh for `commentJson`, which reads
    // the shared maps.
    std::lock_guard lock(mutex);
    return FakeReply::json(200, Json{{"status", 1}, {"message", "Post Created"}, {"data", commentJson(newId)}}.dump());
  }

  // Each accepted call adds one. Nothing records who rated, so repeated likes add up and a like
  // doesn't take back a dislike.
  FakeReply rate(const RecordedRequest& request) {
    bool refused = false;
    FakeReply refusal = refusedUnlessMember(request, refused);
    if (refused) return refusal;
    const std::string rate = demo_routes::formValue(request.body, "rate").value_or("");
    const auto id = numberFrom(demo_routes::formValue(request.body, "comment_id"));
    std::lock_guard lock(mutex);
    if (!id || !comments.count(*id)) return FakeReply::json(404, R"({"message":"Comment not found"})");
    if (rate == "like")
      ++comments[*id].likes;
    else if (rate == "dislike")
      ++comments[*id].dislikes;
    else
      return FakeReply::json(422, R"({"message":"The rate must be like or dislike."})");
    return FakeReply::json(200, R"({"status":1,"message":"Rated"})");
  }

  // Only the number of reports is kept. A report counts once the comment exists and the category
  // parses as a number; which number it is isn't checked.
  FakeReply report(const RecordedRequest& request) {
    bool refused = false;
    FakeReply refusal = refusedUnlessMember(request, refused);
    if (refused) return refusal;
    const auto id = numberFrom(demo_routes::formValue(request.body, "comment_id"));
    const auto category = numberFrom(demo_routes::formValue(request.body, "category_id"));
    std::lock_guard lock(mutex);
    if (!id || !comments.count(*id)) return FakeReply::json(404, R"({"message":"Comment not found"})");
    if (!category) return FakeReply::json(422, R"({"message":"Choose a reason for the report."})");
    ++reports;
    return FakeReply::json(200, R"({"status":1,"message":"Report Submitted"})");
  }

  // The demo threads.
  void seed() {
    // Starts 40 hours before the marker, which leaves room for the long thread: its last comment
    // comes 45 * 600 seconds, or 7.5 hours, later and is still old.
    const long long base = kArchiveMarker - 40 * 3600;
    // Finds or creates a thread. The references it returns stay valid while more threads are
    // added, because a map doesn't move its elements.
    auto thread = [&](const std::string& kind, long long id) -> Thread& {
      Thread& t = threads[{kind, id}];
      t.kind = kind;
      t.id = id;
      return t;
    };
    long long id = 1000;
    auto comment = [&](Thread& t, std::string body, long long user, long long at, long long likes = 0,
                       long long dislikes = 0, long long parent = 0) {
      StoredComment c;
      c.id = ++id;
      c.parentId = parent;
      c.body = std::move(body);
      c.userId = user;
      c.postedAt = at;
      c.likes = likes;
      c.dislikes = dislikes;
      return add(t, std::move(c));
    };
    // A long thread: five pages.
    Thread& long_ = thread("classroom", 15);
    for (int i = 1; i <= 45; ++i)
      comment(long_, "<p>Comment " + std::to_string(i) + " on the resistor question.</p>", kAuthors[i % 4].id,
              base + i * 600, (i * 7) % 11, (i * 3) % 4);
    // A thread archived at the marker: old comments before it, new ones after.
    Thread& archived = thread("classroom", 11);
    // The older remarks run from 6 hours before the marker to 1 hour before it, and the newer ones
    // from 1 to 6 hours after.
    for (int i = 1; i <= 6; ++i)
      comment(archived, "<p>Older remark " + std::to_string(i) + ".</p>", kAuthors[i % 4].id,
              kArchiveMarker - (7 - i) * 3600, i % 3);
    for (int i = 1; i <= 6; ++i)
      comment(archived, "<p>Newer remark " + std::to_string(i) + ".</p>", kAuthors[(i + 1) % 4].id,
              kArchiveMarker + i * 3600, i % 2);
    // A thread that shows what comment bodies may hold.
    Thread& rich = thread("classroom", 1);
    const long long withPicture = comment(rich, "<p>Here is my working, see the picture.</p>", 1, base + 100, 4);
    // The helper takes no pictures, so they are set on the stored comment afterwards. The
    // constructor serves this path.
    comments[withPicture].pictures = {"/storage/comments/demo-working.png"};
    const long long asked = comment(rich,
                                    "<p>Read <a href=\"https://example.com/concord\">this guide</a>, mail "
                                    "<a href=\"mailto:help@example.com\">the helpdesk</a> or "
                                    "<a href=\"/join-your-schools\">join your school</a>.</p>",
                                    57, base + 200, 2);
    comment(rich, "<p>Thanks, that helped!</p>", 58, base + 300, 1, 0, asked);
    comment(rich, "<p>Same here <img src=\"" + host + "/storage/comments/emoji-smile.png\" alt=\"smile\"></p>", 59,
            base + 400, 0, 0, asked);
    // The body goes out exactly as written here, markup included, because `commentJson` copies it
    // unchanged.
    comment(rich,
            "<p>Do not click <a href=\"javascript:alert(1)\">this</a> or <a href=\"file:///etc/passwd\">that</a>."
            "</p><script>alert('x')</script>",
            58, base + 500, 0, 3);
    comment(rich, "<p>An emoji from elsewhere <img src=\"https://elsewhere.example/emoji.png\" alt=\"wave\"></p>", 59,
            base + 600);
    // The other kinds: two short threads each.
    for (const std::string kind : {"blog", "event", "video", "topic_video", "group"}) {
      for (long long target : {1LL, 2LL}) {
        Thread& t = thread(kind, target);
        const long long first = comment(t, "<p>Very useful, thank you.</p>", 57, base + 1000 * target, 3);
        comment(t, "<p>I agree.</p>", 1, base + 1000 * target + 60, 1, 0, first);
        comment(t, "<p>When is the next one?</p>", 58, base + 1000 * target + 120);
      }
    }
    // The conversations of groups 1 and 2 go on past their archive point, at the marker, with
    // the pictures of their galleries; every other demo group has a conversation of its own, empty.
    for (long long target : {1LL, 2LL}) {
      // The loop above has already created this thread with two top-level comments and a reply, so
      // the posts below are added to them and fill a second page.
      Thread& t = thread("group", target);
      for (int i = 1; i <= 14; ++i) {
        const long long id = comment(t,
                                     "<p>Group " + std::to_string(target) + " post " + std::to_string(i) +
                                         ": who has solved last week's past questions?</p>",
                                     kAuthors[i % 4].id, kArchiveMarker + i * 1800, i % 4, i % 7 == 0 ? 1 : 0);
        // Posts 1, 6 and 11 get a picture, numbered 1 + i / 5: photos 1, 2 and 3.
        if (i % 5 == 1)
          comments[id].pictures = {"/storage/comments/group-" + std::to_string(target) + "-photo-" +
                                   std::to_string(1 + i / 5) + ".png"};
      }
    }
    // An empty thread still has to be in the map, since the constructor takes its routes from
    // there.
    for (long long target = 3; target <= kDemoGroupCount; ++target) thread("group", target);
    // The answers of the demo community questions, as many as each question's list entry counts.
    static const char* const kAnswers[] = {"<p>Check the school's admission brochure; it lists this every year.</p>",
                                           "<p>I asked the same last year: the answer is on the JAMB portal.</p>",
                                           "<p>Work through the past questions first, then this makes sense.</p>",
                                           "<p>My teacher explained it this way and it helped me a lot.</p>"};
    for (long long question = 1; question <= 2 * DemoQuestionRoutes::kQuestionsPerKind; ++question) {
      Thread& t = thread("question", question);
      // The same index picks text and author, so a given answer text always comes from the same
      // member. Question 1 starts at index 1.
      for (int n = 0; n < DemoQuestionRoutes::answerCount(question); ++n)
        comment(t, kAnswers[(question + n) % 4], kAuthors[(question + n) % 4].id, base + question * 100 + n * 60,
                n % 3);
    }
  }

  // The thread of a question asked while the service runs, or one it never listed: empty at first.
  Thread& questionThread(long long id) {
    // Creates the thread on first use. For one that exists, only its own key is written again and
    // its comments stay.
    Thread& t = threads[{"question", id}];
    t.kind = "question";
    t.id = id;
    return t;
  }

  // Weak because a shared pointer to itself would keep the state alive for ever.
  std::weak_ptr<State> self;
};

// `host` must be set before `seed`, which writes it into a comment body, and `self` before
// `installReplies`.
CommentRoutes::CommentRoutes(FakeService& service) : state_(std::make_shared<State>()) {
  state_->service = &service;
  state_->self = state_;
  state_->host = service.baseUrl();
  state_->seed();
  std::shared_ptr<State> state = state_;
  // The length is given because the picture contains zero bytes, at which a plain C string would
  // end.
  const std::string picture(reinterpret_cast<const char*>(kPixelPng), sizeof kPixelPng);
  for (const char* path : {"/storage/comments/demo-working.png", "/storage/comments/emoji-smile.png"})
    service.on("GET", path, FakeReply::text(200, picture, "image/png"));
  for (const auto& [key, thread] : state_->threads) {
    const std::string path = kThreadPrefix + key.first + "/" + std::to_string(key.second);
    const std::string kind = key.first;
    const long long id = key.second;
    service.handle("GET", path, [state, kind, id](const RecordedRequest& r) {
      return state->finish(r, state->threadPage(r, kind, id));
    });
    service.handle("POST", path,
                   [state, kind, id](const RecordedRequest& r) { return state->finish(r, state->post(r, kind, id)); });
  }
  // Any other question's answers: a question asked here, or one of a member's activities.
  for (const char* method : {"GET", "POST"}) {
    const std::string verb = method;
    // A first GET or POST creates the thread. A seeded question gets the same answer here as from
    // its own route, because `questionThread` leaves its comments alone.
    service.handlePrefix(verb, kThreadPrefix + "question/", [state, verb](const RecordedRequest& r) {
      const std::string rest = r.path.substr(kThreadPrefix.size() + std::string("question/").size());
      const auto id = numberFrom(rest);
      if (rest.empty() || !id || *id < 1) return FakeReply::json(404, R"({"message":"Question not found"})");
      {
        // The lock has to end with this block, since `threadPage` and `post` take it again.
        std::lock_guard lock(state->mutex);
        state->questionThread(*id);
      }
      return state->finish(r, verb == "GET" ? state->threadPage(r, "question", *id) : state->post(r, "question", *id));
    });
  }
  // Covers the seeded comments, replies among them; later ones get their route from `post`.
  for (const auto& [id, comment] : state_->comments) state_->installReplies(id);
  service.handle("POST", kRatePath, [state](const RecordedRequest& r) { return state->finish(r, state->rate(r)); });
  service.handle("POST", kReportPath, [state](const RecordedRequest& r) { return state->finish(r, state->report(r)); });
}

// Replaces the earlier tweak, and an empty function switches it off. A request that has already
// copied the old one still uses it.
void CommentRoutes::setTweak(Tweak tweak) {
  std::lock_guard lock(state_->mutex);
  state_->tweak = std::move(tweak);
}

std::size_t CommentRoutes::reportCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->reports;
}
