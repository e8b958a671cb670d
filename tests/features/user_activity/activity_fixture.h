#pragma once

// A member's activity over real parts: the fake service on loopback, the session store in a
// temporary folder, the real data source, repository and use cases. The use cases can hold a
// reply after it arrived, so a test decides the order in which overlapping replies land.

#include <string>
#include <vector>

#include "../chat/chat_fixture.h"
#include "features/user_activity/data/datasources/remote_activity_datasource_impl.h"
#include "features/user_activity/data/repositories/activity_repository_impl.h"
#include "features/user_activity/presentation/bloc/user_activity_bloc.h"

using HeldGetActivityStat = Held<GetActivityStat, ActivityStat, GetActivityStatParams>;
using HeldGetActivities = Held<GetActivities, ActivityList, GetActivitiesParams>;

// Entries as the service sends them; `extra` adds keys before the closing brace.
inline std::string examRow(int id, const std::string& subjects = R"("[1,2]")", const std::string& extra = "") {
  return R"({"id":)" + std::to_string(id) +
         R"(,"exam_id":4,"user_id":9,"exam_week":"2024-W3","mode":"practice","subjects":)" + subjects +
         R"(,"questions":"[11,12]","answers":"[1,0]","total_questions":2,"num_attempted":2,"num_correct":1,)"
         R"("score":50,"jamb_score":212.5,"total_duration":600,"time_spent":300,"time_adv":0,)"
         R"("exam_date":1700000000,"source":"cbt","title":"Mock exam")" +
         extra + "}";
}
inline std::string commentRow(int id, const std::string& extra = "") {
  return R"({"id":)" + std::to_string(id) +
         R"(,"commentable_type":"question","commentable_id":3,"comment":"<p>Yes</p>","post":)"
         R"({"id":3,"title":null,"slug":null,"question":"Why?","image":null,"created_at":1700000000},)"
         R"("user_id":9,"parent_id":null,"quote_id":null,"is_flagged":0,"notification_sent":1,)"
         R"("review_status":"approved","reward_amount":0,"ranking":0,"created_at":1700000100,"title":"On Why")" +
         extra + "}";
}
inline std::string newsRow(int id) {
  return R"({"id":)" + std::to_string(id) + R"(,"title":null,"published_at":1700000200,"image":"n.png"})";
}
inline std::string adRow(int id) {
  return R"({"id":)" + std::to_string(id) +
         R"(,"title":"Desk","slug":"desk","category_id":1,"price":5000,"description":"Wooden",)"
         R"("item_condition":"used","institution_id":2,"location":"Ibadan","show_phone":true,"send_email":null,)"
         R"("posted_by":9,"review_status":"approved","views":3,"status":"active","created_at":1700000300,)"
         R"("updated_at":null})";
}
inline std::string questionRow(int id) {
  return R"({"id":)" + std::to_string(id) +
         R"(,"cat_item_id":2,"question":"What is 2+2?","image":null,"created_at":1700000400,"title":"Sums"})";
}

struct ActivityFixture : AuthFixture {
  std::shared_ptr<RemoteActivityDatasource> activityRemote = std::make_shared<RemoteActivityDatasourceImpl>(session);
  std::shared_ptr<ActivityRepository> activityRepository = std::make_shared<ActivityRepositoryImpl>(activityRemote);
  std::shared_ptr<HeldGetActivityStat> getStat = std::make_shared<HeldGetActivityStat>(activityRepository);
  std::shared_ptr<HeldGetActivities> getActivities = std::make_shared<HeldGetActivities>(activityRepository);
  std::shared_ptr<UserActivityBloc> bloc = std::make_shared<UserActivityBloc>(getStat, getActivities);

  ActivityFixture() { storeSignedIn(); }
};
