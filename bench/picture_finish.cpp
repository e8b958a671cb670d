// Five large pictures (PNG noise of about 20 MB each) arriving at once in five network images on a
// shown window, over loopback against the fake service: from the first ask until every picture is
// shown, painted and kept on disk. Reported: the longest stall of the UI thread (a 1 ms timer
// records the largest gap between its ticks) and the CPU time the UI thread spent; once with the
// pictures from the network (a fresh disk cache each time), once from the disk cache (memory
// cleared).

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/apis/service_address.h"
#include "core/common/widgets/network_image/network_image.h"
#include "support/fake_service.h"
#include "ui_stall_probe.h"
#include "widget_bench_main.h"

namespace {

constexpr int kPictures = 5;

// A PNG of noise of about 20 MB: noise does not compress, so its size is about its pixels'.
const std::string& largePicture() {
  static const std::string bytes = [] {
    QImage image(2600, 2600, QImage::Format_RGB32);
    std::uint64_t seed = 88172645463325252ull;
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        line[x] = 0xff000000u | static_cast<quint32>(seed & 0xffffffu);
      }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return png.toStdString();
  }();
  return bytes;
}

double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Rig {
  FakeService service;
  ServiceAddress::Override address{QString::fromStdString(service.baseUrl())};
  QWidget window;
  std::vector<NetworkImage*> images;

  Rig() {
    for (int i = 0; i < kPictures; ++i)
      service.on("GET", "/storage/blog/large-" + std::to_string(i) + ".png",
                 FakeReply::text(200, largePicture(), "image/png"));
    auto* row = new QHBoxLayout(&window);
    for (int i = 0; i < kPictures; ++i) {
      auto* image = new NetworkImage(&window);
      image->setFixedSize(240, 160);
      image->setFit(NetworkImage::Fit::cover);
      row->addWidget(image);
      images.push_back(image);
    }
    window.resize(1280, 200);
    window.show();
  }

  bool allShown() const {
    return std::all_of(images.begin(), images.end(),
                       [](const NetworkImage* image) { return image->status() != NetworkImage::Status::loading; });
  }

  // Asks for the five, waits until they are shown and painted and the disk work is done.
  void loadAll(qint64& longest, double& cpu) {
    for (NetworkImage* image : images) image->setUrl(QUrl());
    UiStallProbe probe;
    const double cpuBefore = threadCpuMs();
    probe.start();
    for (int i = 0; i < kPictures; ++i)
      images[i]->setStoragePath(QStringLiteral("blog"), QStringLiteral("large-%1.png").arg(i));
    // Waits for events, not spinning: the probe's ticks wake it, and the CPU counted is the work's.
    while (!allShown()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.repaint();
    while (NetworkImageCache::workInHand() > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    probe.stop();
    cpu = std::max(cpu, threadCpuMs() - cpuBefore);
    longest = std::max(longest, probe.longestMs());
    for (NetworkImage* image : images)
      if (image->status() != NetworkImage::Status::loaded) std::abort();
  }
};

void BM_LargePicturesFromTheNetwork(benchmark::State& state) {
  Rig rig;
  qint64 longest = 0;
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir disk;
    NetworkImageCache::instance().setDiskCacheDirectory(disk.path());
    NetworkImageCache::instance().clearMemory();
    state.ResumeTiming();
    rig.loadAll(longest, cpu);
  }
  state.counters["picture_MB"] = static_cast<double>(largePicture().size()) / (1 << 20);
  state.counters["longest_stall_ms"] = static_cast<double>(longest);
  state.counters["ui_cpu_ms"] = cpu;
}
BENCHMARK(BM_LargePicturesFromTheNetwork)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LargePicturesFromTheDisk(benchmark::State& state) {
  Rig rig;
  QTemporaryDir disk;
  NetworkImageCache::instance().setDiskCacheDirectory(disk.path());
  NetworkImageCache::instance().clearMemory();
  qint64 unused = 0;
  double unusedCpu = 0;
  rig.loadAll(unused, unusedCpu);  // onto the disk
  qint64 longest = 0;
  double cpu = 0;
  for (auto _ : state) {
    NetworkImageCache::instance().clearMemory();
    rig.loadAll(longest, cpu);
  }
  state.counters["longest_stall_ms"] = static_cast<double>(longest);
  state.counters["ui_cpu_ms"] = cpu;
}
BENCHMARK(BM_LargePicturesFromTheDisk)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

KELVORA_WIDGET_BENCHMARK_MAIN()
