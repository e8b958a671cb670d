/*
 * Gives tests canned replies and a ready stack to feed them to. A test takes a reply, changes the
 * part it cares about, registers it with the fake service and then asks the fixture for a
 * repository or a cubit. What the fixture hands out works on its one local source and preference
 * store, so a test can seed the store beforehand and inspect it afterwards.
 */
#pragma once

// The start-up data stack against a fake service: the real remote source, a real app-data
// store over a memory preference store, and a connection checker whose probes are up or down.

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "core/common/app_data/app_data_remote_data_source.h"
#include "core/common/app_data/app_data_repository.h"
#include "core/common/app_data/app_data_usecase.h"
#include "core/common/app_data/user_profile_usecase.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/storage/memory_preference_store.h"
#include "support/fake_service.h"
#include "support/service_with_probes.h"

// A profile reply that reads cleanly; tests change one part of it at a time.
inline Json profileReply() {
  // Parsed anew on every call, so a test may edit its copy freely. The ids 7, 70 and 9 differ, so
  // a mix-up shows. Flags such as enable_zrv are the number 1, because true would be read as
  // false.
  return Json::parse(R"({
    "status": 1, "message": "Profile",
    "data": {
      "user": {
        "id": 7, "user_id": 70, "gender": "female", "dob": 946684800, "institution_id": 3, "dept": "Physics",
        "enable_zrv": 1, "schooling_status_id": 2, "relationship_status": "single", "relationship_interest_id": 1,
        "about_me": null, "username": "ada", "email": "ada@example.com", "is_admin": false,
        "first_name": "Ada", "last_name": "Obi", "display_name": "Ada Obi", "slug": "ada-obi",
        "image": "ada.png", "earnings": 0, "is_scammer": 0, "enabled": 1, "verified": 1,
        "member": {"id": 9, "user_id": 70, "enable_zrv": 1, "schooling_status_id": 2},
        "institution": {"id": 3, "title": "University of Lagos"}
      },
      "relationship_interests": {"1": "Friendship", "2": "Study partner"},
      "relationship_statuses": {"single": "Single", "married": "Married"},
      "schooling_statuses": {"1": "Secondary school", "2": "University"},
      "current_year": "2024", "follower": 12, "following": 5, "relationship": false
    }
  })");
}

inline std::string appDataReply(const char* firstValue = "08012345678") {
  Json reply = Json::parse(R"({"status": 1, "data": [
    {"id": 1, "value": "", "field_type": "text"},
    {"id": 4, "value": "support@example.com", "field_type": "email"}]})");
  // Setting the value on the parsed reply lets dump escape it, so text holding quotes still gives
  // valid JSON.
  reply["data"][0]["value"] = firstValue;
  return reply.dump();
}

struct AppDataFixture : ServiceWithProbes {
  std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
  // Built from preferences, which must therefore stay declared above it.
  std::shared_ptr<AppDataLocalDataSourceImpl> local = std::make_shared<AppDataLocalDataSourceImpl>(preferences);

  // Makes a new repository on each call, but over the same local source, so a list stored through
  // one is found by the next.
  std::shared_ptr<AppDataRepository> repository() const {
    return std::make_shared<AppDataRepositoryImpl>(std::make_shared<AppDataRemoteDataSourceImpl>(), checker(), local);
  }

  std::unique_ptr<AppDataCubit> cubit() const {
    auto repo = repository();
    return std::make_unique<AppDataCubit>(std::make_shared<AppDataUsecase>(repo),
                                          std::make_shared<UserProfileUsecase>(repo));
  }
};
