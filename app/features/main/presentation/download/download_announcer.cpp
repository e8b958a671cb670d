#include "features/main/presentation/download/download_announcer.h"

#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include "core/common/widgets/overlay/overlay_host.h"
#include "core/platform/platform_channels.h"
#include "core/state/start_detached.h"

namespace {

// Starts the completion sound; a sound that cannot play changes nothing.
QCoro::Task<> playDone() {
  QVariantMap arguments{{QStringLiteral("source"), DownloadAnnouncer::kDoneSound}};
  QString channel = channels::audioPlayer;
  QString method = QStringLiteral("play");
  QVariant packed = std::move(arguments);
  [[maybe_unused]] MethodResult result =
      co_await invokePlatform(std::move(channel), std::move(method), std::move(packed));
}

}  // namespace

DownloadAnnouncer& DownloadAnnouncer::instance() {
  static DownloadAnnouncer* announcer = new DownloadAnnouncer;  // lives until the process ends
  return *announcer;
}

DownloadAnnouncer::DownloadAnnouncer(QObject* parent) : QObject(parent) {}

void DownloadAnnouncer::setFeed(std::shared_ptr<QuestionDownloadFeed> feed) {
  if (feed_) disconnect(feed_.get(), nullptr, this, nullptr);
  feed_ = std::move(feed);
  if (feed_) connect(feed_.get(), &QuestionDownloadFeed::progressed, this, &DownloadAnnouncer::announce);
}

void DownloadAnnouncer::attach(QWidget* frame) {
  // Every framed page brings a frame: the ones gone are forgotten here, not only at an announcement.
  std::erase_if(frames_, [](const QPointer<QWidget>& held) { return held.isNull(); });
  if (frame) frames_.emplace_back(frame);
}

int DownloadAnnouncer::frameCount() const {
  int count = 0;
  for (const auto& frame : frames_) count += frame ? 1 : 0;
  return count;
}

QWidget* DownloadAnnouncer::frame() {
  std::erase_if(frames_, [](const QPointer<QWidget>& frame) { return frame.isNull(); });
  return frames_.empty() ? nullptr : frames_.back().data();
}

QString DownloadAnnouncer::progressText(const QuestionDownloadProgress& progress) {
  if (progress.updating) return QStringLiteral("Question Updating...");
  if (progress.totalPages >= 10) {
    return QStringLiteral("Downloading questions batch %1/%2. Continue to use the app but don't close it.")
        .arg(progress.currentPage)
        .arg(progress.totalPages);
  }
  return QStringLiteral("Question Downloading... ");
}

void DownloadAnnouncer::announce(const QuestionDownloadProgress& progress) {
  QWidget* shown = frame();
  if (!shown) return;  // no frame: nobody to tell
  OverlayHost* host = OverlayHost::of(shown);
  if (!host) return;
  if (!progress.done) {
    host->queueSnackBar(progressText(progress), MessageType::success, kSnackSeconds);
    return;
  }
  startDetached(playDone(), this, QStringLiteral("playing the download sound"));
  // The completion follows at once: whatever bar is on screen then is cut short.
  QTimer::singleShot(cutShortMs_, host, [host] { host->hideCurrentSnackBar(); });
  host->queueSnackBar(kCompleteText, MessageType::success, kSnackSeconds);
}
