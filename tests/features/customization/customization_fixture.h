/*
 * Lets a test drive the customisation cubit from service reply to published state. A test scripts
 * the reply with serve, builds a cubit or repository, awaits a call, and then compares the
 * recorded states with what storedAppName reads back. Objects built from one fixture share its
 * local store unless another is passed in, so what one writes the next can read. Recording has to
 * start before the action whose states are wanted.
 */
#pragma once

// The customisation stack against a fake service: the real remote source, the real store over
// an ini preference file in a temporary folder, and a connection checker whose probes answer
// or not.

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/error/server_exception.h"
#include "core/storage/settings_preference_store.h"
#include "features/customization/data/datasources/app_customization_local_data_source.h"
#include "features/customization/data/datasources/app_customization_remote_data_source.h"
#include "features/customization/data/repositories/app_customization_repository_impl.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "support/await.h"
#include "support/closed_port.h"
#include "support/fake_service.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

// Tests compare this with the whole failure message, so it must match the app's text letter for
// letter.
inline const QString kOops = QStringLiteral("Opps, something went wrong");
inline const char* const kStartUpData = "/api/members/start_up_data";

// The service's `custom_settings` object; tests change one key at a time.
inline Json customSettings(const std::string& appName = "Kelvora CBT") {
  // The disabled features are a string holding a single-quoted list, not a JSON list.
  Json settings = Json::parse(R"({
    "app_name": "", "company_name": "Kelvora Learning", "about": "About us",
    "disabled_features": "['33','38']",
    "emails": ["help@example.com", "info@example.com"], "phones": ["0801", "0802"],
    "website": "https://example.com", "app_logo": "logos/app.png"})");
  // Assigning the name, not splicing it into the text above, leaves any escaping to the JSON
  // library.
  settings["app_name"] = appName;
  return settings;
}

// Wraps the settings in the envelope of a successful reply; the refusal rows use status 0 instead.
inline std::string startUpReply(const Json& settings) {
  Json reply = Json::object();
  reply["status"] = 1;
  reply["message"] = "ok";
  reply["data"] = Json::object();
  reply["data"]["custom_settings"] = settings;
  return reply.dump();
}

// Member order matters: each initialiser uses the member before it, and destruction runs in
// reverse, so the folder outlives the fixture's hold on the store.
struct CustomizationFixture : ServiceWithProbes {
  TestDir dir;
  std::shared_ptr<SettingsPreferenceStore> preferences =
      std::make_shared<SettingsPreferenceStore>(dir.filePath(QStringLiteral("preferences.ini")));
  std::shared_ptr<AppCustomizationLocalDataSource> local =
      std::make_shared<AppCustomizationLocalDataSourceImpl>(preferences);

  void serve(const Json& settings) { service.on("GET", kStartUpData, FakeReply::json(200, startUpReply(settings))); }

  std::shared_ptr<AppCustomizationRepository> repository(
      std::shared_ptr<AppCustomizationLocalDataSource> store = nullptr) const {
    return std::make_shared<AppCustomizationRepositoryImpl>(
        store ? store : local, std::make_shared<AppCustomizationRemoteDataSourceImpl>(), checker());
  }

  std::unique_ptr<AppCustomizationCubit> cubit(std::shared_ptr<AppCustomizationLocalDataSource> store = nullptr) const {
    // Both use cases get the same repository, so loading and setting work on one store; a null
    // store falls back to the fixture's own there.
    auto repo = repository(std::move(store));
    return std::make_unique<AppCustomizationCubit>(std::make_shared<GetAppCustomization>(repo),
                                                   std::make_shared<SetAppCustomization>(repo));
  }

  // The app name of the stored copy; none when nothing is stored.
  std::optional<QString> storedAppName() const {
    std::optional<AppCustomizationModel> stored = awaitTask(local->getCustomization());
    if (!stored) return std::nullopt;
    return stored->appName;
  }
};

// Every state the cubit's listeners saw, in order.
struct SeenStates {
  std::vector<AppCustomizationInitial> states;
};

inline std::shared_ptr<SeenStates> record(AppCustomizationCubit& cubit) {
  auto seen = std::make_shared<SeenStates>();
  // The signal brings no state, so the listener reads it from the cubit at that moment. With the
  // cubit as context the connection ends when the cubit is destroyed, and the shared pointer keeps
  // the list alive for both sides.
  QObject::connect(&cubit, &StateNotifier::changed, &cubit,
                   [&cubit, seen] { seen->states.push_back(std::get<AppCustomizationInitial>(cubit.state())); });
  return seen;
}
