// The frame's download announcements driven by the real question-bank download: the holder's
// progress states reach the announcer through the bank's feed and show as snack bars.
#include <gtest/gtest.h>

#include "core/common/widgets/snack_bar.h"
#include "features/main/presentation/download/download_announcer.h"
#include "features/test/question_bank_fixture.h"
#include "frame_fixture.h"

namespace download_announcer_test {

const QString kDownloading = QStringLiteral("Question Downloading... ");
const QString kUpdating = QStringLiteral("Question Updating...");
QString batch(int page, int pages) {
  return QStringLiteral("Downloading questions batch %1/%2. Continue to use the app but don't close it.")
      .arg(page)
      .arg(pages);
}

// The audio plug-in's channel, counting the sounds asked for.
struct Sounds {
  ChannelMessenger messenger;
  int plays = 0;
  Sounds() {
    messenger.setMethodHandler(channels::audioPlayer, [this](MethodCall call) -> QCoro::Task<MethodResult> {
      if (call.method == QLatin1String("play")) ++plays;
      co_return MethodResult(QVariant());
    });
    setPlatformMessenger(&messenger);
  }
  ~Sounds() { setPlatformMessenger(nullptr); }
};

struct AnnouncedDownload : FrameFixture {
  QuestionBankFixture bank;
  Sounds sounds;

  AnnouncedDownload() {
    // The bar on screen stays until the test moves on.
    DownloadAnnouncer::instance().setCutShortDelay(3600 * 1000);
    router.go(QStringLiteral("/main/0"));
  }
  ~AnnouncedDownload() {
    DownloadAnnouncer::instance().setFeed(nullptr);
    DownloadAnnouncer::instance().setCutShortDelay(DownloadAnnouncer::kCutShortMs);
    while (host()->queuedSnackBars() > 0 || host()->currentSnackBar()) host()->hideCurrentSnackBar();
  }
  OverlayHost* host() { return OverlayHost::of(window.get()); }
  int bars() { return host()->queuedSnackBars() + (host()->currentSnackBar() ? 1 : 0); }

  // The holder with its feed handed to the announcer, as the application wires it.
  std::shared_ptr<BatchQuestionBloc> holder(std::optional<qint64> serviceCount = std::nullopt) {
    std::function<QCoro::Task<qint64>()> count;
    if (serviceCount) count = [n = *serviceCount]() -> QCoro::Task<qint64> { co_return n; };
    auto bloc = bank.bloc(std::move(count));
    DownloadAnnouncer::instance().setFeed(std::make_shared<BatchQuestionDownloadFeed>(bloc));
    return bloc;
  }

  // Every bar in the order shown, each dismissed in turn.
  std::vector<QString> shownBars() {
    std::vector<QString> shown;
    while (SnackBar* bar = host()->currentSnackBar()) {
      shown.push_back(bar->message());
      const int before = bars();
      host()->hideCurrentSnackBar();
      if (!eventually([&] { return bars() < before; })) break;
    }
    return shown;
  }
};

TEST(DownloadAnnouncements, AFullDownloadAnnouncesEachPageThenItsEnd) {
  struct Row {
    qint64 serviceCount;  // what the service says it holds: nine or ten pages
    std::vector<QString> bars;
  };
  const Row rows[] = {
      {9000, {kDownloading, kDownloading, DownloadAnnouncer::kCompleteText}},
      {10000, {batch(1, 10), batch(2, 10), DownloadAnnouncer::kCompleteText}},
  };
  for (const Row& row : rows) {
    AnnouncedDownload f;
    f.bank.serve(QuestionBankFixture::bank(1100, 4));
    auto bloc = f.holder(row.serviceCount);
    bloc->add(FetchBatchQuestionEvent{});
    ASSERT_TRUE(waitUntil([&] { return !bloc->isRunning(); }));
    EXPECT_EQ(f.shownBars(), row.bars) << row.serviceCount;
    EXPECT_TRUE(eventually([&] { return f.sounds.plays == 1; })) << "the done sound, once";
  }
}

TEST(DownloadAnnouncements, ChangedQuestionsAnnounceUpdatingAndNoEnd) {
  AnnouncedDownload f;
  DemoQuestionBank served = QuestionBankFixture::bank(1100, 2);
  f.bank.store(served);
  awaitTask(f.bank.appData->saveQuestionData(QuestionBankFixture::kNow - 60, 1));
  for (auto& question : served.questions) question["date_updated"] = QuestionBankFixture::kNow;
  f.bank.serve(served);
  auto bloc = f.holder();
  bloc->add(FetchUpdateBatchQuestion{});
  ASSERT_TRUE(waitUntil([&] { return !bloc->isRunning(); }));
  EXPECT_EQ(f.shownBars(), (std::vector<QString>{kUpdating, kUpdating}));
  EXPECT_EQ(f.sounds.plays, 0);
}

}  // namespace download_announcer_test
