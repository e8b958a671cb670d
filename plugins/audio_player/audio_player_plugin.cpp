// Audio playback of short sounds. The machine may have no audio device: playing is best-effort.

#include "audio_player/audio_player_plugin.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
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

}  // namespace

void AudioPlayerPluginRegisterWithRegistrar(PluginRegistrar* registrar) {
  // Made at the first call: opening the audio system is slow and most runs play nothing.
  auto holder = std::make_shared<std::unique_ptr<Player>>();
  plugin::answerOn(registrar, QStringLiteral("kelvora/audio_player"), [holder](const MethodCall& call) -> MethodResult {
    if (!*holder) *holder = std::make_unique<Player>();
    Player* player = holder->get();
    const QVariantMap a = plugin::args(call);
    if (call.method == QLatin1String("play")) {
      // Without an output device the media back end's renderer writes into a sink that never
      // opened and ends the program; there is nothing to hear anyway.
      if (QMediaDevices::defaultAudioOutput().isNull()) return plugin::ok(false);
      player->player.setSource(sourceOf(a.value(QStringLiteral("source")).toString()));
      player->player.play();
      return plugin::ok(true);
    }
    if (call.method == QLatin1String("stop")) {
      player->player.stop();
      return plugin::ok(true);
    }
    if (call.method == QLatin1String("setVolume")) {
      player->output.setVolume(a.value(QStringLiteral("volume")).toFloat());
      return plugin::ok(true);
    }
    return methodNotImplemented(QStringLiteral("audio_player"), call.method);
  });
}
