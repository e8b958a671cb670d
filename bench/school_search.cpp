// How long one keystroke of the school search takes over 1,000 schools: the filter-data holder
// narrows its full list, the school picker rebuilds its rows on the new state, and the picker is
// painted once into a frame as the screen would show it. The target is one frame, 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include "core/common/widgets/choice/searchable_choice_list.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/modal/filters/institutions_modal.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"

namespace {

constexpr int kSchools = 1000;

// The lists as the service would send them, from memory: the benchmark measures the search, not
// the network.
class SchoolsInMemory : public NewsRepository {
 public:
  QCoro::Task<Result<FormData>> getFormData() override {
    const QStringList kinds = {"University of ", "Federal Polytechnic, ", "College of Education, ",
                               "State University, ", "School of Nursing, "};
    const QStringList towns = {"Lagos",   "Ibadan",   "Kano",  "Enugu", "Jos",    "Ilorin",  "Benin",  "Owerri",
                               "Calabar", "Abeokuta", "Akure", "Yola",  "Bauchi", "Makurdi", "Sokoto", "Zaria"};
    FormData data;
    for (int i = 0; i < kSchools; ++i) {
      Institution school;
      school.id = i + 1;
      const QString town = towns.at(i % towns.size());
      school.title = kinds.at((i / towns.size()) % kinds.size()) + town + QStringLiteral(" %1").arg(i);
      school.acronym = QStringLiteral("S") + town.left(3).toUpper() + QString::number(i);
      data.institutions.append(school);
    }
    co_return data;
  }
  QCoro::Task<Result<NewsFull>> getPosts(std::optional<qint64>, std::optional<qint64>, int, int) override {
    co_return NewsFull{};
  }
  QCoro::Task<Result<NewsDetails>> getDetails(qint64) override { co_return NewsDetails{}; }
};

std::shared_ptr<FilterdataCubit> loadedCubit() {
  auto cubit = std::make_shared<FilterdataCubit>(std::make_shared<GetFormData>(std::make_shared<SchoolsInMemory>()));
  QCoro::waitFor(cubit->getData());
  return cubit;
}

const QStringList kTyped = {"u", "un", "uni", "univ", "univ", "uni", "un", "u", "", "lag", "la", "l", ""};

// One keystroke in the picker: the holder's search, the rows rebuilt, one frame painted.
void BM_SchoolKeystroke(benchmark::State& state) {
  auto cubit = loadedCubit();
  InstitutionsModal picker(cubit);
  picker.resize(450, 576);
  picker.show();
  QApplication::processEvents();
  QImage frame(picker.size(), QImage::Format_ARGB32_Premultiplied);
  QLineEdit* field = picker.list()->searchField()->lineEdit();
  int step = 0;
  for (auto _ : state) {
    field->setText(kTyped.at(step++ % kTyped.size()));
    QApplication::sendPostedEvents();
    QPainter painter(&frame);
    picker.render(&painter);
    painter.end();
  }
  state.counters["schools"] = kSchools;
}

// The holder's search alone, without the picker.
void BM_SchoolFilter(benchmark::State& state) {
  auto cubit = loadedCubit();
  int step = 0;
  for (auto _ : state) {
    cubit->filterIntitutions(kTyped.at(step++ % kTyped.size()));
    benchmark::DoNotOptimize(cubit->current().filteredInstitutions->size());
  }
}

}  // namespace

BENCHMARK(BM_SchoolFilter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SchoolKeystroke)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
