// Audio playback of short sounds. The machine may have no audio device: playing is best-effort.

#include "audio_player/audio_player_plugin.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QFuture>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QPromise>
#include <QThread>
#include <QUrl>
#include <functional>
#include <memory>

#include "common/plugin_support.h"

namespace {

struct Player {
  QMediaPlayer player;
  QAudioOutput output;
  Player() { player.setAudioOutput(&output); }
};

QUrl sourceOf(const QString& source) {
  // Sounds shipped with the application live in its resources.
  if (source.startsWith(QLatin1String("asset:"))) return QUrl(QStringLiteral("qrc:/") + source.mid(6));
  return QUrl(source);
}

// The player and the thread it lives on. Opening the media system and building the player takes a
// tenth of a second and more on a busy machine: on the window's thread that held the window at the
// first sound of a run, so the player is built and used on a thread of its own, at the first call
// (most runs play nothing).
class SoundThread {
 public:
  SoundThread() {
    thread_.setObjectName(QStringLiteral("kelvora sounds"));
    context_ = new QObject;
    context_->moveToThread(&thread_);
    // The player goes with its thread's end, on that thread.
    QObject::connect(&thread_, &QThread::finished, context_, [this] {
      player_.reset();
      context_->deleteLater();
    });
    // The program's end stops the thread before the application goes.
    if (auto* app = QCoreApplication::instance())
      quitting_ = QObject::connect(app, &QCoreApplication::aboutToQuit, [this] { stop(); });
  }
  ~SoundThread() {
    QObject::disconnect(quitting_);
    stop();
  }
  SoundThread(const SoundThread&) = delete;
  SoundThread& operator=(const SoundThread&) = delete;

  // Runs `job` with the player on its thread (the player built first if need be); the future
  // holds its answer.
  QFuture<MethodResult> run(std::function<MethodResult(Player&)> job) {
    auto promise = std::make_shared<QPromise<MethodResult>>();
    QFuture<MethodResult> answer = promise->future();
    promise->start();
    if (!started_) {
      started_ = true;
      thread_.start();
    }
    if (!thread_.isRunning()) {
      promise->addResult(plugin::ok(false));
      promise->finish();
      return answer;
    }
    QMetaObject::invokeMethod(
        context_,
        [this, promise, job = std::move(job)] {
          if (!player_) player_ = std::make_unique<Player>();
          promise->addResult(job(*player_));
          promise->finish();
        },
        Qt::QueuedConnection);
    return answer;
  }

 private:
  void stop() {
    if (!started_) {
      // Never started: the context goes here, with nothing on it.
      started_ = true;
      delete context_;
      return;
    }
    thread_.quit();
    thread_.wait();
  }

  QThread thread_;
  bool started_ = false;
  QObject* context_ = nullptr;
  std::unique_ptr<Player> player_;
  QMetaObject::Connection quitting_;
};

MethodResult handle(Player& player, const MethodCall& call) {
  const QVariantMap a = plugin::args(call);
  if (call.method == QLatin1String("play")) {
    // Without an output device the media back end's renderer writes into a sink that never
    // opened and ends the program; there is nothing to hear anyway.
    if (QMediaDevices::defaultAudioOutput().isNull()) return plugin::ok(false);
    player.player.setSource(sourceOf(a.value(QStringLiteral("source")).toString()));
    player.player.play();
    return plugin::ok(true);
  }
  if (call.method == QLatin1String("stop")) {
    player.player.stop();
    return plugin::ok(true);
  }
  player.output.setVolume(a.value(QStringLiteral("volume")).toFloat());
  return plugin::ok(true);
}

}  // namespace

void AudioPlayerPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  auto sounds = std::make_shared<SoundThread>();
  registrar->messenger()->setMethodHandler(
      QStringLiteral("kelvora/audio_player"), [sounds](MethodCall call) -> QCoro::Task<MethodResult> {
        const bool known = call.method == QLatin1String("play") || call.method == QLatin1String("stop") ||
                           call.method == QLatin1String("setVolume");
        if (!known) co_return methodNotImplemented(QStringLiteral("audio_player"), call.method);
        QFuture<MethodResult> answer = sounds->run([call](Player& player) { return handle(player, call); });
        // Awaited as a plain future: one dropped as the program ends holds no answer.
        QFuture<void> done(answer);
        co_await done;
        if (answer.resultCount() == 0) co_return plugin::ok(false);
        MethodResult result = answer.result();
        co_return result;
      });
}
