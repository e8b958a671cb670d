// The local stand-in of the web service: serves the JSON files of a data folder by method and
// path (<data>/<METHOD>/<path>.json, the query ignored), the question bank of a bank folder
// (default <data>/question_bank) with its paging and filters, the demo member's sign-in, the
// pictures of <data>/storage, the paged demo list of "/api/demo/items", the news with its filter
// lists, the events with their reminders, the leaderboard, the video lessons, the comment threads of
// "/api/comments/", the demo member's private messages, the community questions, the store with its
// orders, study materials, card gateway and hosted payment page, the home feed, and the members' profiles, follows and
// activity, and answers the reachability probes on a port of their own.
// --synthetic N serves a generated bank of N questions instead.
//
//   fake_service --port 8765 --probe-port 8766 --data tools/fake_service/data
//                [--question-bank <folder> | --synthetic 100000]

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "fake_service/block_routes.h"
#include "fake_service/card_gateway_routes.h"
#include "fake_service/comment_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_group_routes.h"
#include "fake_service/demo_list_route.h"
#include "fake_service/demo_question_routes.h"
#include "fake_service/demo_routes.h"
#include "fake_service/event_routes.h"
#include "fake_service/exam_result_route.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/member_profile_routes.h"
#include "fake_service/news_routes.h"
#include "fake_service/notification_routes.h"
#include "fake_service/past_question_video_routes.h"
#include "fake_service/question_bank_routes.h"
#include "fake_service/ranking_routes.h"
#include "fake_service/receipt_routes.h"
#include "fake_service/settings_routes.h"
#include "fake_service/store_routes.h"
#include "fake_service/video_routes.h"
#include "fake_service/web_player_route.h"
#include "support/fake_service.h"

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) { stopRequested = true; }

}  // namespace

int main(int argc, char** argv) {
  int port = 8765;
  int probePort = 8766;
  std::filesystem::path data = "tools/fake_service/data";
  std::filesystem::path questionBank;
  int synthetic = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--port") {
      port = std::atoi(argv[i + 1]);
    } else if (option == "--probe-port") {
      probePort = std::atoi(argv[i + 1]);
    } else if (option == "--data") {
      data = argv[i + 1];
    } else if (option == "--question-bank") {
      questionBank = argv[i + 1];
    } else if (option == "--synthetic") {
      synthetic = std::atoi(argv[i + 1]);
    } else {
      std::cerr << "unknown option " << option << "\n";
      return 2;
    }
  }
  data = std::filesystem::absolute(data);
  if (questionBank.empty()) questionBank = data / "question_bank";

  DemoQuestionBank bank;
  try {
    bank = synthetic > 0 ? synthesiseQuestionBank(synthetic, std::max(synthetic / 20, 1))
                         : loadDemoQuestionBank(questionBank.string());
  } catch (const std::exception& error) {
    std::cerr << "fake_service: " << error.what() << "\n";
    return 1;
  }
  const std::size_t questionCount = bank.questions.size();

  FakeService service(port);
  if (!service.isListening()) {
    std::cerr << "fake_service: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  service.serveDataFolder(data.string());
  QuestionBankRoutes questionRoutes(service, std::move(bank));
  exam_result_route::install(service);
  const std::shared_ptr<auth_routes::Members> members = demo_routes::install(service, data);
  DemoListRoute demoList(service);
  DemoChatRoutes demoChat(service);
  DemoGroupRoutes demoGroups(service);
  DemoQuestionRoutes demoQuestions(service);
  web_player_route::install(service);
  NewsRoutes news(service);
  EventRoutes events(service);
  RankingRoutes ranking(service);
  VideoRoutes videos(service);
  PastQuestionVideoRoutes pastQuestionVideos(service);
  CommentRoutes commentRoutes(service);
  BlockRoutes blocks(service);
  demoChat.followBlocks(blocks);
  member_account_routes::install(service, member_account_routes::kGroupCount, events.reminders());
  notification_routes::install(service);
  MemberProfileRoutes memberProfiles(service, data, members);
  StoreRoutes store(service);
  SettingsRoutes settings(service);
  ReceiptRoutes receipts(service);
  CardGatewayRoutes cardGateway(service);
  home_feed_routes::install(service);

  FakeService probes(probePort);
  if (!probes.isListening()) {
    std::cerr << "fake_service: cannot listen on 127.0.0.1:" << probePort << "\n";
    return 1;
  }
  probes.setFallback(
      [](const RecordedRequest&) { return std::optional<FakeReply>(FakeReply::text(200, "", "text/plain")); });

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::cout << "fake_service: serving " << data << " and " << questionCount << " questions on " << service.baseUrl()
            << ", probes on port " << probePort << std::endl;
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
