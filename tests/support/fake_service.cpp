/*
 * Runs an HTTP server on a loopback port that answers with replies set by the test and records
 * what it receives. A request goes through Private::handle, which copies it, asks answer() for a
 * reply, adjusts the reply's texts and sends it whole, slowly, in part or not at all. Server
 * threads and the test's thread share the routes, handlers and recorded requests under one mutex,
 * which is released before a handler is called. Stopping first wakes the replies that wait, then
 * closes connections and joins the thread.
 */
#include "support/fake_service.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts matter because tolower is undefined for negative values.
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Ports are stored in network byte order, hence ntohs. Other address families give -1, which
// matches no real port.
int portOf(sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6&>(address).sin6_port);
  return -1;
}

// Shuts the server's sockets of this process whose own port is `localPort` and, when given, whose
// peer's port is `remotePort`: the server library does not hand its sockets to handlers. One
// connection closed before any reply byte shows a client what a reset after the request looks like.
// All of them at the end: a client that connected and went away before sending (a reachability probe
// cut short once another answered) holds a server thread in its wait for a request for seconds, and
// stopping the server waits for that thread.
void shutDownConnections(int localPort, std::optional<int> remotePort = std::nullopt) {
  // Tries descriptor numbers one by one, starting after the three standard streams.
  for (int fd = 3; fd < 4096; ++fd) {
    sockaddr_storage local{}, peer{};
    socklen_t localLength = sizeof local, peerLength = sizeof peer;
    // Fails for numbers that are not open or not sockets, which are passed over.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0) continue;
    // The listening socket has no peer, so it fails here and is left alone.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) continue;
    if (portOf(local) != localPort || (remotePort && portOf(peer) != *remotePort)) continue;
    ::shutdown(fd, SHUT_RDWR);
    // The two ports together name one loopback connection, so the search can end.
    if (remotePort) return;
  }
}

// Compresses `count` bytes: `plain` over and over, or once when `count` is its size.
std::string deflateStream(std::string_view plain, std::size_t count, int windowBits) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out;
  char buffer[64 * 1024];
  std::size_t left = count;
  int flush = Z_NO_FLUSH;
  do {
    // New input is given only once the last piece is used up. With a 1 MB plain and a count of 3
    // MB, the same bytes are handed over three times.
    if (stream.avail_in == 0 && left > 0) {
      const std::size_t piece = std::min(left, plain.size());
      // zlib declares its input pointer without const but does not write through it.
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
      stream.avail_in = static_cast<uInt>(piece);
      left -= piece;
    }
    // Z_FINISH starts with the last piece and is repeated until deflate leaves room in the buffer;
    // a full buffer may mean that more output is waiting.
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    deflate(&stream, flush);
    out.append(buffer, sizeof buffer - stream.avail_out);
  } while (!(flush == Z_FINISH && stream.avail_out != 0));
  deflateEnd(&stream);
  return out;
}

// zlib picks the wrapper from this number: 16 more means gzip, the plain value a zlib header, and
// a negative one no header at all.
int windowBitsOf(Compression how) {
  switch (how) {
    case Compression::gzip: return MAX_WBITS + 16;
    case Compression::deflate: return MAX_WBITS;
    case Compression::rawDeflate: return -MAX_WBITS;
  }
  return MAX_WBITS;
}

// Whether a text is a number or a date sent as text: digits and the marks between them only.
bool numberOrDate(const std::string& text) {
  // "2024-05-01 10:00" passes and "10 kg" does not. An empty text passes too, so the caller tests
  // for that itself.
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '.' || c == ' ' || c == 'T' || c == 'Z' || c == '+' ||
           c == '/';
  });
}

// Swells the texts of `value`: in every object, and in each array's first `records` elements. Past
// `budget` bytes added, texts are left as they are.
void inflate(nlohmann::ordered_json& value, std::size_t bytes, std::size_t records, std::size_t& budget) {
  if (value.is_string()) {
    std::string& text = value.get_ref<std::string&>();
    // Numbers and dates sent as text keep their form. The budget is checked before a text grows,
    // so the last one may run past it.
    if (text.empty() || numberOrDate(text) || budget == 0) return;
    static const std::string kWords = " swollen text from the service";
    // Whole phrases of 30 bytes are added while they fit: a 4-byte text with a limit of 100 grows
    // to 94.
    const std::size_t was = text.size();
    while (text.size() + kWords.size() <= bytes) text += kWords;
    // Limited to what is left, as an unsigned budget would wrap round to a huge number below zero.
    budget -= std::min(budget, text.size() - was);
    return;
  }
  if (value.is_object()) {
    for (auto& [key, field] : value.items()) inflate(field, bytes, records, budget);
    return;
  }
  if (value.is_array())
    for (std::size_t i = 0; i < std::min(records, value.size()); ++i) inflate(value[i], bytes, records, budget);
}

// Every object and each list's first record first, whole; then the next few records of each list
// while the reply stays well inside a client's bound (32 MB).
void inflate(nlohmann::ordered_json& value, std::size_t bytes) {
  // The largest possible budget, so the first pass is in effect unbounded.
  std::size_t whole = std::numeric_limits<std::size_t>::max();
  inflate(value, bytes, 1, whole);
  // 16 MB for the second pass. Texts swollen by the first have no room for another phrase and use
  // none of it, so it goes to the second and third records.
  std::size_t more = std::size_t{16} << 20;
  inflate(value, bytes, 3, more);
}

}  // namespace

std::string compressed(std::string_view plain, Compression how) {
  return deflateStream(plain, plain.size(), windowBitsOf(how));
}

std::string gzippedZeros(std::size_t count) {
  // One megabyte of zeros is kept and fed repeatedly, so a very large count needs no buffer of
  // that size.
  static const std::string zeros(1 << 20, '\0');
  return deflateStream(zeros, count, windowBitsOf(Compression::gzip));
}

// The body goes out as given and must already be in that encoding; this sets the header, and makes
// inflateTexts leave the body alone.
FakeReply FakeReply::encoded(int status, std::string body, std::string encoding) {
  FakeReply reply = json(status, std::move(body));
  reply.contentEncoding = std::move(encoding);
  return reply;
}

FakeReply FakeReply::json(int status, std::string body) {
  FakeReply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

FakeReply FakeReply::text(int status, std::string body, std::string contentType) {
  FakeReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.contentType = std::move(contentType);
  return reply;
}

FakeReply FakeReply::redirect(std::string location, int status) {
  FakeReply reply = json(status, "{}");
  reply.location = std::move(location);
  return reply;
}

// With the body left empty, handle() sends its own piece of unfinished JSON.
FakeReply FakeReply::dropped() {
  FakeReply reply;
  reply.dropConnection = true;
  return reply;
}

FakeReply FakeReply::stalled(std::string head) {
  FakeReply reply;
  reply.body = std::move(head);
  reply.stall = true;
  return reply;
}

// One byte per interval, the first at once: 101 bytes at 50 ms take about 5 seconds.
FakeReply FakeReply::dripping(std::string body, std::chrono::milliseconds every, std::string contentType) {
  FakeReply reply = text(200, std::move(body), std::move(contentType));
  reply.dripEvery = every;
  return reply;
}

FakeReply FakeReply::reset() {
  FakeReply reply;
  reply.resetBeforeReply = true;
  return reply;
}

// Gives the first match when a header was sent more than once.
std::optional<std::string> RecordedRequest::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (equalsIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

std::optional<std::string> RecordedRequest::queryValue(const std::string& name) const {
  for (const auto& [key, value] : query) {
    if (key == name) return value;
  }
  return std::nullopt;
}

struct FakeService::Private {
  httplib::Server server;
  std::thread thread;
  int port = -1;

  mutable std::mutex mutex;
  // Replies by method and path; served counts how many of them have gone out.
  std::map<std::pair<std::string, std::string>, std::vector<FakeReply>> routes;
  std::map<std::pair<std::string, std::string>, std::size_t> served;
  std::map<std::pair<std::string, std::string>, Handler> handlers;
  // Method, path prefix and handler, in the order added.
  std::vector<std::tuple<std::string, std::string, Handler>> prefixHandlers;
  Fallback fallback;
  std::string ownedOrigin;
  std::size_t inflatedTo = 0;
  std::vector<RecordedRequest> received;
  // Wakes stalled replies when the service stops.
  std::condition_variable stopping;
  bool stopped = false;

  // Looks in a fixed order: set replies, exact handlers, prefixes, fallback, then a 404. The
  // request is recorded first, so unanswered ones are counted too.
  FakeReply answer(const RecordedRequest& request) {
    std::unique_lock lock(mutex);
    received.push_back(request);
    // A HEAD request is answered like a GET, as servers do.
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    auto route = routes.find({method, request.path});
    // A route set with an empty list is passed over and the handlers get their turn.
    if (route != routes.end() && !route->second.empty()) {
      std::size_t& count = served[route->first];
      const auto& replies = route->second;
      // The last reply repeats: with A and B set, three requests get A, B, B.
      FakeReply reply = replies[std::min(count, replies.size() - 1)];
      ++count;
      return reply;
    }
    if (auto custom = handlers.find({method, request.path}); custom != handlers.end()) {
      // Copied so that the lock can go before the call. A handler that asks this service for its
      // requests would otherwise deadlock, and a slow one would hold up other replies.
      Handler answerWith = custom->second;
      lock.unlock();
      return answerWith(request);
    }
    for (const auto& [prefixMethod, prefix, prefixHandler] : prefixHandlers) {
      // rfind from position 0 tests whether the path starts with the prefix. The first match in
      // the order added wins, even over a longer one.
      if (prefixMethod != method || request.path.rfind(prefix, 0) != 0) continue;
      Handler answerWith = prefixHandler;
      lock.unlock();
      return answerWith(request);
    }
    Fallback handler = fallback;
    lock.unlock();
    if (handler) {
      if (auto reply = handler(request)) return *reply;
    }
    return FakeReply::json(404, R"({"message":"No such route in the fake service"})");
  }

  // Turns links to the origin set by answerAsOwn into links to this server, in the body and in the
  // redirect target.
  void rewriteOrigin(FakeReply& reply) {
    std::string origin;
    {
      std::lock_guard lock(mutex);
      origin = ownedOrigin;
    }
    const std::string own = "http://127.0.0.1:" + std::to_string(port);
    if (origin.empty() || origin == own) return;
    for (std::string* text : {&reply.body, &reply.location}) {
      // The search goes on after the inserted text. Were it to start inside, an origin ending in
      // :80 would be found again in an own address ending in :8080, without end.
      for (std::size_t at = text->find(origin); at != std::string::npos; at = text->find(origin, at + own.size()))
        text->replace(at, origin.size(), own);
    }
  }

  void inflateTexts(FakeReply& reply) {
    std::size_t bytes = 0;
    {
      std::lock_guard lock(mutex);
      bytes = inflatedTo;
    }
    if (bytes == 0 || !reply.contentEncoding.empty() || reply.contentType.find("json") == std::string::npos) return;
    // Parsed without exceptions: a body that is not valid JSON comes back discarded and is sent as
    // it was.
    auto body = nlohmann::ordered_json::parse(reply.body, nullptr, false);
    if (body.is_discarded()) return;
    inflate(body, bytes);
    reply.body = body.dump();
  }

  // The reader is null for methods registered without one; the library has then put the body in
  // req.body.
  void handle(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader) {
    RecordedRequest request;
    request.method = req.method;
    request.path = req.path;
    request.target = req.target;
    for (const auto& [key, value] : req.params) request.query.emplace_back(key, value);
    for (const auto& [key, value] : req.headers) request.headers.emplace_back(key, value);
    if (reader) {
      if (req.is_multipart_form_data()) {
        (*reader)(
            [&](const httplib::MultipartFormData& part) {
              // The library announces a part before its content, so the bytes that follow belong
              // to the last part added.
              request.parts.push_back({part.name, part.filename, part.content_type, {}});
              return true;
            },
            [&](const char* data, std::size_t length) {
              if (!request.parts.empty()) request.parts.back().content.append(data, length);
              return true;
            });
      } else {
        (*reader)([&](const char* data, std::size_t length) {
          request.body.append(data, length);
          return true;
        });
      }
    } else {
      request.body = req.body;
    }

    // A copy of the stored reply, so the changes below do not reach the next request. The mutex is
    // free by now, and a delay holds up this connection alone.
    FakeReply reply = answer(request);
    rewriteOrigin(reply);
    inflateTexts(reply);
    if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
    res.status = reply.status;
    if (reply.resetBeforeReply) {
      // The sockets are shut before a byte of the reply is written; what the library tries to send
      // afterwards goes nowhere.
      shutDownConnections(req.local_port, req.remote_port);
      return;
    }
    if (reply.stall) {
      const std::string head = reply.body;
      // The promised length is 1024 more than the head, so the client keeps waiting after it has
      // read everything sent.
      res.set_content_provider(head.size() + 1024, reply.contentType,
                               [this, head](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset == 0) return sink.write(head.data(), head.size());
                                 std::unique_lock lock(mutex);
                                 // Waiting releases the mutex, so other requests are still served;
                                 // returning false then ends the reply.
                                 stopping.wait(lock, [this] { return stopped; });
                                 return false;
                               });
      return;
    }
    if (reply.dripEvery.count() > 0) {
      const std::string body = reply.body;
      const std::chrono::milliseconds every = reply.dripEvery;
      // Here the promised length is exact, so the reply is slow but complete.
      res.set_content_provider(body.size(), reply.contentType,
                               [this, body, every](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset > 0) {
                                   std::unique_lock lock(mutex);
                                   // True means the service is stopping, which cuts the wait short
                                   // and gives up the rest.
                                   if (stopping.wait_for(lock, every, [this] { return stopped; })) return false;
                                 }
                                 return sink.write(body.data() + offset, 1);
                               });
      return;
    }
    if (reply.dropConnection) {
      // The headers promise a body; part of it goes out, then the connection closes.
      const std::string partial = reply.body.empty() ? std::string(R"({"status":1,"data":)") : reply.body;
      // Twice the real length is promised; the second call returns false, and the connection
      // closes halfway.
      res.set_content_provider(partial.size() * 2, reply.contentType,
                               [partial](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset == 0) sink.write(partial.data(), partial.size());
                                 return offset == 0;
                               });
      return;
    }
    if (!reply.location.empty()) res.set_header("Location", reply.location);
    if (!reply.contentEncoding.empty()) res.set_header("Content-Encoding", reply.contentEncoding);
    res.set_content(reply.body, reply.contentType);
  }
};

FakeService::FakeService(int port) : d(std::make_unique<Private>()) {
  auto plain = [this](const httplib::Request& req, httplib::Response& res) { d->handle(req, res, nullptr); };
  auto withBody = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    d->handle(req, res, &reader);
  };
  // One request per connection: a kept-alive connection would hold up stopping the server.
  d->server.set_keep_alive_max_count(1);
  const std::string any = R"(/.*)";
  // The library sends HEAD requests to the Get handlers as well.
  d->server.Get(any, plain);
  d->server.Options(any, plain);
  d->server.Post(any, withBody);
  d->server.Put(any, withBody);
  d->server.Patch(any, withBody);
  d->server.Delete(any, plain);

  // Port 0 lets the system choose. If a given port is taken, the port stays -1, no thread starts
  // and isListening() is false.
  if (port == 0) {
    d->port = d->server.bind_to_any_port("127.0.0.1");
  } else if (d->server.bind_to_port("127.0.0.1", port)) {
    d->port = port;
  }
  if (d->port > 0) {
    // The constructor returns only once the server runs, so a test can send its first request
    // straight away.
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    while (!d->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The order matters: stopped is set under the mutex so that no waiting reply misses it, the server
// is told to stop, open connections are shut to free their threads, and the join comes before the
// state they use is destroyed.
FakeService::~FakeService() {
  {
    std::lock_guard lock(d->mutex);
    d->stopped = true;
  }
  d->stopping.notify_all();
  d->server.stop();
  if (d->port > 0) shutDownConnections(d->port);
  if (d->thread.joinable()) d->thread.join();
}

bool FakeService::isListening() const { return d->port > 0; }
int FakeService::port() const { return d->port; }
std::string FakeService::baseUrl() const { return "http://127.0.0.1:" + std::to_string(d->port); }

void FakeService::on(const std::string& method, const std::string& path, FakeReply reply) {
  // A list of one, so this reply is given to every request until the route is set again.
  onSequence(method, path, {std::move(reply)});
}

void FakeService::onSequence(const std::string& method, const std::string& path, std::vector<FakeReply> replies) {
  std::lock_guard lock(d->mutex);
  d->routes[{method, path}] = std::move(replies);
  // A route that is set again starts from its first reply.
  d->served.erase({method, path});
}

void FakeService::handle(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard lock(d->mutex);
  d->handlers[{method, path}] = std::move(handler);
}

void FakeService::handlePrefix(const std::string& method, const std::string& prefix, Handler handler) {
  std::lock_guard lock(d->mutex);
  d->prefixHandlers.emplace_back(method, prefix, std::move(handler));
}

void FakeService::setFallback(Fallback fallback) {
  std::lock_guard lock(d->mutex);
  d->fallback = std::move(fallback);
}

void FakeService::serveDataFolder(const std::string& folder) {
  // Made absolute now, so a later change of working directory does not move it.
  const std::filesystem::path root = std::filesystem::absolute(folder);
  setFallback([root](const RecordedRequest& request) -> std::optional<FakeReply> {
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    if (request.path.find("..") != std::string::npos) return std::nullopt;
    // GET /a/b reads GET/a/b.json under the root. The leading slash is cut off because joining an
    // absolute path would replace the root.
    std::ifstream in(root / method / (request.path.substr(1) + ".json"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream body;
    body << in.rdbuf();
    return FakeReply::json(200, body.str());
  });
}

void FakeService::answerAsOwn(std::string origin) {
  std::lock_guard lock(d->mutex);
  // Applied as replies go out, so it also covers routes set earlier.
  d->ownedOrigin = std::move(origin);
}

void FakeService::inflateTexts(std::size_t bytes) {
  std::lock_guard lock(d->mutex);
  d->inflatedTo = bytes;
}

// Returns a copy, since server threads may add to the list while the test reads it.
std::vector<RecordedRequest> FakeService::requests() const {
  std::lock_guard lock(d->mutex);
  return d->received;
}

std::size_t FakeService::requestCount() const {
  std::lock_guard lock(d->mutex);
  return d->received.size();
}

void FakeService::clearRequests() {
  std::lock_guard lock(d->mutex);
  // Replies already used up stay used: sequences do not start again.
  d->received.clear();
}
