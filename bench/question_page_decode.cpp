// How long one 1000-question reply page takes to decode: JSON parsing plus the strict
// readers alone, and the whole remote call over loopback against the fake service.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <random>

#include "core/json/json_reader.h"
#include "core/network/remote_call.h"
#include "support/fake_service.h"

namespace {

// The fields a question record carries, read by the same rules the question store uses.
struct PageQuestion {
  // readQuestion() fills this struct by position. Many neighbours share a type, so a field moved
  // here but not there would still compile and hold another field's value.
  qint64 id, catId, refId, examYear, dateAdded, dateUpdated;
  QString examBody, question, optionA, optionB, optionC, optionD, optionE, correctAnswer, photo, explanation, type,
      editorImages;
  std::optional<QString> content, answerImage;
  std::optional<qint64> novelId;
  bool isHidden;
};

PageQuestion readQuestion(const Json& o) {
  using json::required;
  // The pointer is null when the key is absent. isHidden becomes true only for a number equal to
  // 0; a 1, as makePage() writes, a null, a string or a missing key all give false.
  const Json* hidden = json::find(o, "is_hidden");
  return PageQuestion{
      required<qint64>(o, "id"),
      required<qint64>(o, "cat_id"),
      required<qint64>(o, "ref_id"),
      required<qint64>(o, "exam_year"),
      required<qint64>(o, "date_added"),
      required<qint64>(o, "date_updated"),
      required<QString>(o, "exam_body"),
      required<QString>(o, "question"),
      required<QString>(o, "option_a"),
      required<QString>(o, "option_b"),
      required<QString>(o, "option_c"),
      required<QString>(o, "option_d"),
      required<QString>(o, "option_e"),
      required<QString>(o, "correct_answer"),
      required<QString>(o, "photo"),
      required<QString>(o, "explanation"),
      required<QString>(o, "type"),
      required<QString>(o, "editor_images"),
      json::nullable<QString>(o, "content"),
      json::nullable<QString>(o, "answer_image"),
      json::nullable<qint64>(o, "novel_id"),
      hidden && hidden->is_number() && hidden->get<double>() == 0,
  };
}

// Both benchmarks convert through this function: one calls it directly, the other hands it to
// remoteCall(), so their times can be compared.
std::vector<PageQuestion> readPage(const RemoteReply& reply) {
  std::vector<PageQuestion> questions;
  const Json& data = reply.data();
  // Checked first because looping over a JSON object would take its member values for questions,
  // and a null would pass as an empty page.
  if (!data.is_array()) throw JsonError("'data': expected list");
  questions.reserve(data.size());
  for (const Json& item : data) questions.push_back(readQuestion(item));
  return questions;
}

// A realistic page: HTML question text with maths, five options, an explanation; about 2 KB each.
std::string makePage(int count) {
  // A fixed seed and a plain remainder give the same words in each run; the standard distributions
  // may differ between libraries. The lambda holds the generator by reference, so each text
  // continues the sequence instead of repeating it.
  std::mt19937 random(42);
  auto words = [&](int n) {
    // The formula holds two backslashes in memory and dump() writes them as four, so the parser
    // has escapes to undo.
    static const char* vocabulary[] = {"the",
                                       "velocity",
                                       "of",
                                       "a",
                                       "particle",
                                       "is",
                                       "given",
                                       "by",
                                       "find",
                                       "value",
                                       "when",
                                       "<b>x</b>",
                                       "$\\\\frac{1}{2}mv^2$",
                                       "equation",
                                       "Lagos"};
    std::string text;
    // 15 is the length of the vocabulary; the two must change together, or the index leaves words
    // out or runs past the end.
    for (int i = 0; i < n; ++i) text += std::string(vocabulary[random() % 15]) + " ";
    return text;
  };
  // The data member starts as an explicit array, so a count of 0 still gives an empty list that
  // readPage() accepts.
  Json page = {{"status", 1}, {"message", "Questions fetched"}, {"data", Json::array()}};
  for (int i = 0; i < count; ++i) {
    // The remainders vary the records: i = 35 gives cat_id 36, ref_id 35, year 2011 and photo
    // q35.png, while i = 36 gives cat_id 37, ref_id 0, year 2012 and an empty photo.
    page["data"].push_back(Json{{"id", 100000 + i},
                                {"cat_id", 1 + i % 37},
                                {"ref_id", i % 5 == 0 ? i : 0},
                                {"exam_body", "jamb"},
                                {"exam_year", 2000 + i % 24},
                                {"question", "<p>" + words(110) + "</p>"},
                                {"option_a", words(6)},
                                {"option_b", words(6)},
                                {"option_c", words(6)},
                                {"option_d", words(6)},
                                {"option_e", ""},
                                {"correct_answer", "b"},
                                {"photo", i % 7 == 0 ? std::string("q") + std::to_string(i) + ".png" : ""},
                                {"explanation", "<p>" + words(100) + "</p>"},
                                {"is_hidden", 1},
                                {"type", "objective"},
                                {"editor_images", "[]"},
                                {"date_added", 1700000000 + i},
                                {"date_updated", 1700000000 + i},
                                {"content", nullptr},
                                {"novel_id", nullptr},
                                {"answer_image", nullptr}});
  }
  return page.dump();
}

// Built once, on the first call, which both benchmarks make before their loops, so generating the
// text is not timed and both decode the same bytes.
const std::string& page() {
  static const std::string body = makePage(1000);
  return body;
}

void BM_DecodeQuestionPage(benchmark::State& state) {
  const QByteArray body = QByteArray::fromStdString(page());
  for (auto _ : state) {
    // Parsing is inside the loop, and so is the freeing of the JSON tree and the records at the
    // end of each pass.
    RemoteReply reply{200, body, Json::parse(body.constBegin(), body.constEnd())};
    auto questions = readPage(reply);
    benchmark::DoNotOptimize(questions);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
  state.counters["page_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_DecodeQuestionPage)->Unit(benchmark::kMillisecond);

void BM_RemoteCallQuestionPage(benchmark::State& state) {
  FakeService service;
  service.on("GET", "/api/classroom/new_question", FakeReply::json(200, page()));
  const QUrl url(QString::fromStdString(service.baseUrl() + "/api/classroom/new_question"));
  for (auto _ : state) {
    auto questions = QCoro::waitFor(remoteCall(HttpRequest::get(url), CallPolicy::member().envelope(), readPage));
    // Keeps a short page from passing as a fast one.
    if (questions.size() != 1000) state.SkipWithError("wrong page size");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page().size()));
}
BENCHMARK(BM_RemoteCallQuestionPage)->Unit(benchmark::kMillisecond);

}  // namespace

// The application object comes first, since the event loop under waitFor() needs it.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
