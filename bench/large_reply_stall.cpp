// How long the UI thread goes without a turn of its event loop while one large reply is received
// and decoded through the real remote call, over loopback against the fake service: a list of
// small records of about 20 MB, and one just under the 32 MB bound. Reported per size: the
// longest stall of the UI thread (a 1 ms timer records the largest gap between its ticks) with a
// reader that takes one value (the transport and the decode alone), and with the news list's own
// reader, whose whole list of records comes back to the UI thread; and the time that reader takes
// on its own, which is what the UI thread would pay if it read the reply itself. And the novels'
// data source, which asks for two lists in turn: a chapter list of the given size. And compressed
// replies, as a service may send them: a 20 MB news page gzipped (its posts told apart, so that it
// shrinks about as much as real text does), and a gzip bomb of about a megabyte that inflates to a
// gigabyte (the call must refuse it).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "features/news/data/models/news_model.h"
#include "features/study/data/datasources/remote_novel_datasource_impl.h"
#include "support/fake_service.h"
#include "ui_stall_probe.h"

namespace {

// A news page of about `bytes` bytes: posts as the list reader wants them.
std::string newsPage(std::size_t bytes) {
  std::string body = R"({"status":1,"message":"ok","data":{"latest_news_caption":{"id":1,"title":"First",)"
                     R"("slug":"first","image":"a.png","published_at":1700000000,"is_scholarship":0},"posts":[)";
  body.reserve(bytes + 512);
  for (int id = 1; body.size() < bytes; ++id) {
    body +=
        R"({"id":)" + std::to_string(id) +
        R"(,"title":"Registration for the mock examination opens","slug":"mock-examination-)" + std::to_string(id) +
        R"(","date_posted":"2026-12-01","image":"news/mock.png","description":"Candidates may register)"
        R"( at any centre.","published_at":1700000000,"comments_count":3,"categories":[{"id":2,"title":"Exams"}]},)";
  }
  body.pop_back();
  body += "]}}";
  return body;
}

const std::string& pageOf(std::size_t bytes) {
  static std::string twenty, nearBound;
  std::string& page = bytes < (30u << 20) ? twenty : nearBound;
  if (page.empty()) page = newsPage(bytes);
  return page;
}

std::size_t sizeOf(const benchmark::State& state) {
  // Just under the bound: the closing brackets and a little room.
  return state.range(0) == 32 ? static_cast<std::size_t>(kMaxReplyBytes) - 1024 : 20u << 20;
}

// One call per iteration; the longest stall over all of them.
template <class Parse>
void stallOfCall(benchmark::State& state, Parse parse) {
  const std::string& page = pageOf(sizeOf(state));
  FakeService service;
  service.on("GET", "/api/blog/v2", FakeReply::json(200, page));
  const QUrl url(QString::fromStdString(service.baseUrl() + "/api/blog/v2"));
  const CallPolicy policy = CallPolicy::publicCall().envelope();
  qint64 longest = 0;
  for (auto _ : state) {
    UiStallProbe probe;
    probe.start();
    auto value = QCoro::waitFor(remoteCall(HttpRequest::get(url), policy, parse));
    probe.stop();
    longest = std::max(longest, probe.longestMs());
    benchmark::DoNotOptimize(value);
  }
  state.counters["reply_MB"] = static_cast<double>(page.size()) / (1 << 20);
  state.counters["longest_stall_ms"] = static_cast<double>(longest);
}

void BM_LargeReplyStall_TransportAndDecode(benchmark::State& state) {
  stallOfCall(state, [](const RemoteReply& reply) { return reply.data().size(); });
}
BENCHMARK(BM_LargeReplyStall_TransportAndDecode)->Arg(20)->Arg(32)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LargeReplyStall_NewsListReader(benchmark::State& state) {
  stallOfCall(state, [](const RemoteReply& reply) { return NewsFullModel::fromJson(reply.data()); });
}
BENCHMARK(BM_LargeReplyStall_NewsListReader)->Arg(20)->Arg(32)->Iterations(3)->Unit(benchmark::kMillisecond);

// Whether a call on the news page succeeds; a failure is caught here, since waitFor hangs on one.
QCoro::Task<bool> newsCallSucceeds(QUrl url) {
  try {
    co_await remoteCall(HttpRequest::get(url), CallPolicy::publicCall().envelope(),
                        [](const RemoteReply& reply) { return reply.data().size(); });
    co_return true;
  } catch (const ServerException&) {
    co_return false;
  }
}

// One call per iteration on a gzipped body; the longest stall over all of them, and whether the
// calls were refused.
void stallOfGzippedCall(benchmark::State& state, const std::string& body) {
  FakeService service;
  service.on("GET", "/api/blog/v2", FakeReply::encoded(200, body, "gzip"));
  const QUrl url(QString::fromStdString(service.baseUrl() + "/api/blog/v2"));
  qint64 longest = 0;
  bool refused = false;
  for (auto _ : state) {
    UiStallProbe probe;
    probe.start();
    const bool succeeded = QCoro::waitFor(newsCallSucceeds(url));
    probe.stop();
    longest = std::max(longest, probe.longestMs());
    refused = refused || !succeeded;
  }
  state.counters["gzipped_MB"] = static_cast<double>(body.size()) / (1 << 20);
  state.counters["longest_stall_ms"] = static_cast<double>(longest);
  state.counters["refused"] = refused ? 1 : 0;
}

// A news page of about `bytes` bytes whose posts differ in their words and numbers.
std::string variedNewsPage(std::size_t bytes) {
  static const char* const words[] = {
      "registration", "candidates", "examination", "centre",    "university", "admission", "screening",  "portal",
      "scholarship",  "deadline",   "results",     "students",  "school",     "federal",   "state",      "science",
      "mathematics",  "english",    "physics",     "chemistry", "biology",    "economics", "literature", "government",
      "announces",    "opens",      "closes",      "extends",   "releases",   "requires",  "applicants", "session"};
  std::string body = R"({"status":1,"message":"ok","data":{"latest_news_caption":{"id":1,"title":"First",)"
                     R"("slug":"first","image":"a.png","published_at":1700000000,"is_scholarship":0},"posts":[)";
  body.reserve(bytes + 1024);
  std::uint64_t seed = 88172645463325252ull;
  const auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  const auto sentence = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += ' ';
      text += words[next() % std::size(words)];
      if (next() % 4 == 0) text += ' ' + std::to_string(next() % 100000);
    }
    return text;
  };
  for (int id = 1; body.size() < bytes; ++id) {
    body += R"({"id":)" + std::to_string(id) + R"(,"title":")" + sentence(6) + R"(","slug":"post-)" +
            std::to_string(next() % 10000000) + R"(","date_posted":"2026-12-01","image":"news/)" +
            std::to_string(next() % 100000) + R"(.png","description":")" + sentence(24) + R"(","published_at":)" +
            std::to_string(1700000000 + next() % 10000000) + R"(,"comments_count":)" + std::to_string(next() % 50) +
            R"(,"categories":[{"id":2,"title":"Exams"}]},)";
  }
  body.pop_back();
  body += "]}}";
  return body;
}

void BM_LargeReplyStall_Gzipped(benchmark::State& state) {
  static const std::string body = compressed(variedNewsPage(20u << 20), Compression::gzip);
  stallOfGzippedCall(state, body);
}
BENCHMARK(BM_LargeReplyStall_Gzipped)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LargeReplyStall_GzipBomb(benchmark::State& state) {
  static const std::string body = gzippedZeros(std::size_t{1} << 30);
  stallOfGzippedCall(state, body);
}
BENCHMARK(BM_LargeReplyStall_GzipBomb)->Iterations(3)->Unit(benchmark::kMillisecond);

// A chapter list of about `bytes` bytes, for the novels' data source.
std::string chapterPage(std::size_t bytes) {
  std::string body = R"({"status":1,"data":[)";
  body.reserve(bytes + 512);
  for (int id = 1; body.size() < bytes; ++id) {
    body += R"({"id":)" + std::to_string(id) + R"(,"novel_id":)" + std::to_string(id % 7 + 1) +
            R"(,"chapter_number":)" + std::to_string(id) +
            R"(,"title":"The journey home","description":"Ola returns to the village after the examination.",)"
            R"("is_free":1,"updated_at":1700000000},)";
  }
  body.pop_back();
  body += "]}";
  return body;
}

void BM_LargeReplyStall_Novels(benchmark::State& state) {
  const std::string chapters = chapterPage(sizeOf(state));
  FakeService service;
  service.on("GET", "/api/classroom/novels",
             FakeReply::json(200, R"({"status":1,"data":[{"id":1,"title":"Things Fall Apart","subject_id":3},)"
                                  R"({"id":2,"title":"The Lion and the Jewel","subject_id":3}]})"));
  service.on("GET", "/api/classroom/novels/chapters", FakeReply::json(200, chapters));
  const ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  RemoteNovelDatasourceImpl source;
  qint64 longest = 0;
  for (auto _ : state) {
    UiStallProbe probe;
    probe.start();
    auto novels = QCoro::waitFor(source.getNovels());
    probe.stop();
    longest = std::max(longest, probe.longestMs());
    benchmark::DoNotOptimize(novels);
  }
  state.counters["reply_MB"] = static_cast<double>(chapters.size()) / (1 << 20);
  state.counters["longest_stall_ms"] = static_cast<double>(longest);
}
BENCHMARK(BM_LargeReplyStall_Novels)->Arg(20)->Arg(32)->Iterations(3)->Unit(benchmark::kMillisecond);

// The news list's reader alone, on a tree already decoded: what it costs the UI thread.
void BM_NewsListReaderAlone(benchmark::State& state) {
  const std::string& page = pageOf(sizeOf(state));
  const Json tree = Json::parse(page);
  qsizetype posts = 0;
  for (auto _ : state) posts = NewsFullModel::fromJson(tree.at("data")).posts.size();
  state.counters["posts"] = static_cast<double>(posts);
}
BENCHMARK(BM_NewsListReaderAlone)->Arg(20)->Arg(32)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
