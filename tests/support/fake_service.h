#pragma once

// A stand-in of the web service on 127.0.0.1: routes with canned replies, and a record of
// every request it received. Tests and the local demo service both use it.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the fake service answers to one request.
struct FakeReply {
  int status = 200;
  std::string body;
  // With a charset the reply goes out uncompressed, as the service sends it.
  std::string contentType = "application/json; charset=utf-8";
  std::chrono::milliseconds delay{0};
  // Close the connection in the middle of the reply instead of finishing it.
  bool dropConnection = false;
  // Send the headers and the body (a first part of what they promise), then nothing more until
  // the service stops.
  bool stall = false;
  // Close the connection once the request is read, before a single byte of the reply.
  bool resetBeforeReply = false;
  // Send the body one byte at a time this far apart (the headers promise it whole), until the
  // body ends or the service stops.
  std::chrono::milliseconds dripEvery{0};
  // Sent as the "Location" header when set.
  std::string location;
  // Sent as the "Content-Encoding" header when set: the body is then already encoded and goes out as
  // it is (its content type must carry a charset, or the server library would compress it again).
  std::string contentEncoding;

  static FakeReply json(int status, std::string body);
  static FakeReply text(int status, std::string body, std::string contentType = "text/html");
  static FakeReply dropped();
  static FakeReply stalled(std::string head = R"({"status":1,"data":)");
  static FakeReply reset();
  static FakeReply dripping(std::string body, std::chrono::milliseconds every = std::chrono::milliseconds(100),
                            std::string contentType = "application/json; charset=utf-8");
  static FakeReply redirect(std::string location, int status = 302);
  // A body already encoded (see compressed()), sent with "Content-Encoding: <encoding>".
  static FakeReply encoded(int status, std::string body, std::string encoding);
};

// How a service compresses a body: gzip, deflate (zlib's wrapping, as HTTP names it), or deflate
// without the wrapping (as some servers send it under "deflate").
enum class Compression { gzip, deflate, rawDeflate };

std::string compressed(std::string_view plain, Compression how);
// `count` zero bytes gzipped, made a piece at a time: a bomb that inflates to a gigabyte costs a
// megabyte here.
std::string gzippedZeros(std::size_t count);

// One part of a multipart request, as received.
struct RecordedPart {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string content;
};

// One request as the fake service received it.
struct RecordedRequest {
  std::string method;
  std::string path;
  // The path and query exactly as sent, the query's keys in the sender's order.
  std::string target;
  std::vector<std::pair<std::string, std::string>> query;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::vector<RecordedPart> parts;

  // Header names compare without regard to case, as in HTTP.
  std::optional<std::string> header(const std::string& name) const;
  std::optional<std::string> queryValue(const std::string& name) const;
};

// The fake service: binds 127.0.0.1 on the given port (0: the system chooses) and serves
// from a thread of its own until destroyed.
class FakeService {
 public:
  using Fallback = std::function<std::optional<FakeReply>(const RecordedRequest&)>;
  using Handler = std::function<FakeReply(const RecordedRequest&)>;

  explicit FakeService(int port = 0);
  ~FakeService();
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  bool isListening() const;
  int port() const;
  std::string baseUrl() const;

  // Every request with this method and path (no query) gets this reply.
  void on(const std::string& method, const std::string& path, FakeReply reply);
  // The replies are used in turn; the last one then answers every later request.
  void onSequence(const std::string& method, const std::string& path, std::vector<FakeReply> replies);
  // Every request with this method and path (no query) is answered by the handler, on the
  // service's thread; canned routes of the same path win.
  void handle(const std::string& method, const std::string& path, Handler handler);
  // Every request with this method whose path starts with `prefix` (a path that carries a value,
  // such as a code) is answered by the handler, when no route or exact handler matches.
  void handlePrefix(const std::string& method, const std::string& prefix, Handler handler);
  // Asked for requests that no route matches; without an answer the reply is 404.
  void setFallback(Fallback fallback);
  // Answers unmatched requests from <folder>/<METHOD>/<path>.json (the query ignored), as the
  // local demo service does; a path that would leave the folder gets nothing.
  void serveDataFolder(const std::string& folder);

  // Replies name this service wherever they name `origin` ("http://host:port"): the demo data's
  // addresses point at the demo port, and a service on another port answers them as its own.
  void answerAsOwn(std::string origin);

  // From now on every JSON reply comes with its texts swollen to `bytes` (0 turns it off): in every
  // object, and in the first element of every array (so that each list's fields are reached), then in
  // the next two while the swelling adds at most 16 MB (so that the reply stays inside a client's
  // bound), each string that holds a letter is followed by words until
  // it is that long. Texts of digits and date marks only (numbers and dates sent as text) and empty
  // ones stay as they are. A page given such replies shows whether any text from the service reaches
  // a label, a tooltip or a layout whole.
  void inflateTexts(std::size_t bytes);

  std::vector<RecordedRequest> requests() const;
  std::size_t requestCount() const;
  void clearRequests();

 private:
  struct Private;
  std::unique_ptr<Private> d;
};
