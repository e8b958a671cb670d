// The first sound of a run, as the question bank's download ends: from the application's "play" on
// the audio channel to its answer, the longest stall of the UI thread (a 1 ms timer records the
// largest gap between its ticks). The media system is opened once per process, so only the first
// iteration is the first sound; each later one builds a player of a fresh registration.

#include <benchmark/benchmark.h>

#include <QCoroTask>
#include <QVariantMap>
#include <QWidget>
#include <algorithm>

#include <QApplication>
#include "audio_player/audio_player_plugin.h"
#include "engine/messenger.h"
#include "engine/plugin_registrar.h"
#include "ui_stall_probe.h"

namespace {

class Registrar : public PluginRegistrar {
 public:
  Messenger* messenger() override { return &messenger_; }
  QWidget* view() override { return &view_; }

 private:
  ChannelMessenger messenger_;
  QWidget view_;
};

void playOnce(qint64& longest) {
  Registrar registrar;
  AudioPlayerPluginRegisterWithRegistrar(&registrar);
  UiStallProbe probe;
  probe.start();
  MethodCall call{QStringLiteral("play"), QVariantMap{{QStringLiteral("source"), "asset:assets/audio/done.wav"}}};
  auto answered = registrar.messenger()->invokeMethod(QStringLiteral("kelvora/audio_player"), std::move(call));
  const MethodResult result = QCoro::waitFor(std::move(answered));
  probe.stop();
  benchmark::DoNotOptimize(result);
  longest = std::max(longest, probe.longestMs());
}

void BM_FirstSound(benchmark::State& state) {
  qint64 first = 0;
  qint64 later = 0;
  bool firstDone = false;
  for (auto _ : state) {
    playOnce(firstDone ? later : first);
    firstDone = true;
  }
  state.counters["first_stall_ms"] = static_cast<double>(first);
  state.counters["later_stall_ms"] = static_cast<double>(later);
}
BENCHMARK(BM_FirstSound)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // As the program plays its sounds.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
