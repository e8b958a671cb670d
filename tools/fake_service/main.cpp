// The local stand-in of the web service: serves the JSON files of a data folder by method and
// path (<data>/<METHOD>/<path>.json, the query ignored), and answers the reachability probes
// on a port of their own.
//
//   fake_service --port 8765 --probe-port 8766 --data tools/fake_service/data

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "support/fake_service.h"

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) { stopRequested = true; }

}  // namespace

int main(int argc, char** argv) {
  int port = 8765;
  int probePort = 8766;
  std::filesystem::path data = "tools/fake_service/data";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--port") {
      port = std::atoi(argv[i + 1]);
    } else if (option == "--probe-port") {
      probePort = std::atoi(argv[i + 1]);
    } else if (option == "--data") {
      data = argv[i + 1];
    } else {
      std::cerr << "unknown option " << option << "\n";
      return 2;
    }
  }
  data = std::filesystem::absolute(data);

  FakeService service(port);
  if (!service.isListening()) {
    std::cerr << "fake_service: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  service.serveDataFolder(data.string());

  FakeService probes(probePort);
  if (!probes.isListening()) {
    std::cerr << "fake_service: cannot listen on 127.0.0.1:" << probePort << "\n";
    return 1;
  }
  probes.setFallback([](const RecordedRequest&) { return std::optional<FakeReply>(FakeReply::text(200, "", "text/plain")); });

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::cout << "fake_service: serving " << data << " on " << service.baseUrl() << ", probes on port " << probePort
            << std::endl;
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
