#pragma once

// What the benchmarks that start the whole program in-process share: folders of their own for the
// program's home, data and cache, and the demo service with the routes a signed-in member's walk
// reads. A build without tests reads the demo service's own addresses: it then serves on
// 127.0.0.1:8765 and 8766, which must be free.

#include <kelvora/build_settings.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <string>

#include "e2e/program_steps.h"
#include "fake_service/block_routes.h"
#include "fake_service/comment_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_group_routes.h"
#include "fake_service/demo_question_routes.h"
#include "fake_service/demo_routes.h"
#include "fake_service/event_routes.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/member_profile_routes.h"
#include "fake_service/news_routes.h"
#include "fake_service/notification_routes.h"
#include "fake_service/question_bank_routes.h"
#include "fake_service/store_routes.h"
#include "support/fake_service.h"

namespace demo_program {

// The program's home, data and cache folders inside `home`; before the application exists.
inline void useOwnFolders(const QTemporaryDir& home) {
  for (const char* name : {"home", "runtime", "config", "data", "cache"}) QDir(home.path()).mkpath(name);
  qputenv("HOME", QDir(home.path()).filePath("home").toUtf8());
  qputenv("XDG_RUNTIME_DIR", QDir(home.path()).filePath("runtime").toUtf8());
  qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
  qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
  qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath("cache").toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

// The member's session is restored: the member-only sidebar entry has dropped its padlock.
inline bool memberUnlocked(QWidget* window, const QString& title) {
  QWidget* item = program_steps::shownSidebarEntry(window, title);
  if (!item) return false;
  auto* padlock = item->findChild<QWidget*>(QStringLiteral("padlock"));
  return !padlock || !padlock->isVisibleTo(item);
}

// How the program starts: with the demo member's session stored for it to restore, or as a guest.
enum class Start { asMember, asGuest };

// The demo service with the routes the home page, the chat hub and the member's pages read, and
// the demo member's session stored for the program to restore unless it starts as a guest; after
// the application exists.
class DemoService {
 public:
  explicit DemoService(const std::string& data, Start start = Start::asMember)
      : service_(ownPorts() ? 0 : 8765), probes_(ownPorts() ? 0 : 8766) {
    if (!service_.isListening() || !probes_.isListening()) {
      std::fprintf(stderr, "the demo service's ports are taken\n");
      return;
    }
    probes_.setFallback(
        [](const RecordedRequest&) { return std::optional<FakeReply>(FakeReply::text(200, "", "text/plain")); });
    if (ownPorts()) {
      qputenv("KELVORA_SERVICE_HOST", QByteArray::fromStdString(service_.baseUrl()));
      qputenv("KELVORA_PROBE_HOST", QByteArray::fromStdString(probes_.baseUrl()));
      service_.answerAsOwn(std::string(buildSettings::serviceHost));
    }
    // In the order the routes were always installed: a later route may stand over an earlier one.
    service_.serveDataFolder(data);
    bank_.emplace(service_, loadDemoQuestionBank(data + "/question_bank"));
    demo_routes::install(service_, data);
    chat_.emplace(service_);
    groups_.emplace(service_);
    questions_.emplace(service_);
    news_.emplace(service_);
    events_.emplace(service_);
    comments_.emplace(service_);
    blocks_.emplace(service_);
    member_account_routes::install(service_);
    notification_routes::install(service_);
    profiles_.emplace(service_, data);
    store_.emplace(service_);
    home_feed_routes::install(service_);
    if (start == Start::asMember && !program_steps::storeMemberSession(data)) {
      std::fprintf(stderr, "no demo data in %s\n", data.c_str());
      return;
    }
    ready_ = true;
  }

  bool ready() const { return ready_; }
  const FakeService& service() const { return service_; }

 private:
  static bool ownPorts() { return buildSettings::addressesFromEnvironment; }

  FakeService service_;
  FakeService probes_;
  std::optional<QuestionBankRoutes> bank_;
  std::optional<DemoChatRoutes> chat_;
  std::optional<DemoGroupRoutes> groups_;
  std::optional<DemoQuestionRoutes> questions_;
  std::optional<NewsRoutes> news_;
  std::optional<EventRoutes> events_;
  std::optional<CommentRoutes> comments_;
  std::optional<BlockRoutes> blocks_;
  std::optional<MemberProfileRoutes> profiles_;
  std::optional<StoreRoutes> store_;
  bool ready_ = false;
};

}  // namespace demo_program
