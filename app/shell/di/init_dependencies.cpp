#include "shell/di/init_dependencies.h"

#include "core/di/core_wiring.h"
#include "features/auth/auth_wiring.h"
#include "features/chat/chat_wiring.h"
#include "features/comment/comment_wiring.h"
#include "features/community_questions/community_questions_wiring.h"
#include "features/customization/customization_wiring.h"
#include "features/events/events_wiring.h"
#include "features/groups/groups_wiring.h"
#include "features/home/home_wiring.h"
#include "features/my_account/my_account_wiring.h"
#include "features/news/news_wiring.h"
#include "features/ranking/ranking_wiring.h"
#include "features/store/store_wiring.h"
#include "features/study/study_wiring.h"
#include "features/system_user/system_user_wiring.h"
#include "features/test/test_wiring.h"
#include "features/user_activity/user_activity_wiring.h"

// Each routine registers its feature's data sources, repositories and use cases as factories
// and its state holders as lazy singletons; it lives beside the feature. The features that have
// not landed yet register nothing; the comments keep their places in the order.
void initDependencies() {
  initAuth();
  initAppData();
  initRanking();
  initEvent();
  initNews();
  initStore();
  initQuestion();
  initNovels();
  initVideos();
  initGroups();
  initComments();
  initSchoolQuestions();
  initMemberAccount();
  initPastQuestions();
  initStoreMaterials();
  initChat();
  initCustomization();
  initBrochureSyllabus();
  initQuickLinks();
  initNotification();
  initFeeds();
  initSystemUser();
  initUserActivity();
  initTopic();
  initQuestionBank();
  initExam();
  initExamSetup();
  initShared();
}
