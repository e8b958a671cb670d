#pragma once

// A shared client pointed at a fake service: its own preference store, a reachability
// checker whose probes are up or down, and a token source that counts its reads.

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "core/apis/quick_api.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/error/server_exception.h"
#include "core/network/remote_call.h"
#include "core/storage/memory_preference_store.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/fake_service.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// The token source of member-only calls, while it exists.
class TokenHook {
 public:
  explicit TokenHook(std::optional<QString> token) {
    auto reads = reads_;
    setTokenSource([token, reads]() -> QCoro::Task<std::optional<QString>> {
      ++*reads;
      co_return token;
    });
  }
  ~TokenHook() { setTokenSource({}); }
  int reads() const { return *reads_; }

 private:
  std::shared_ptr<int> reads_ = std::make_shared<int>(0);
};

// What an operation ended in: its value (as text) or the exception's message.
struct Outcome {
  std::optional<QString> value;
  QString failure;
  qint64 statusCode = 0;
};

inline Outcome outcomeOf(QCoro::Task<QString> task) {
  try {
    return Outcome{awaitTask(std::move(task)), {}, 0};
  } catch (const ServerException& e) {
    return Outcome{std::nullopt, e.message, e.statusCode};
  }
}

struct QuickApiFixture : ServiceWithProbes {
  TestDir dir;  // points HOME, and so the Downloads folder, at a temporary folder
  std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();

  QuickApi api(bool probesUp = true, std::shared_ptr<AiExplanationStore> questionStore = nullptr) {
    online = probesUp;
    return QuickApi(std::make_shared<AppDataLocalDataSourceImpl>(preferences), std::move(questionStore), preferences,
                    reachability());
  }
};
