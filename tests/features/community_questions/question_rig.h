#pragma once

// The question pages over real parts: the demo questions and filter lists of the fake service, the
// real holders, a window with the providers the pages read, and a router of its own.

#include <QLineEdit>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/common/search_debouncer.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_question_routes.h"
#include "fake_service/news_routes.h"
#include "features/community_questions/presentation/pages/register_question_pages.h"
#include "question_fixture.h"
#include "support/hand_timer.h"
#include "support/page_rig.h"

struct QuestionRig : QuestionFixture, PageRig<QuestionRig> {
  DemoQuestionRoutes demo{service};
  NewsRoutes news{service};
  std::shared_ptr<AuthBloc> authBloc = bloc();

  QuestionRig() {
    auto member = authBloc;
    auto held = questions;
    auto lists = filterdata;
    open(this,
         {
             Provider::of<AuthBloc>([member] { return member; }),
             Provider::of<FilterdataCubit>([lists] { return lists; }),
             Provider::of<SchoolQuestionBloc>([held] { return held; }),
         },
         registerQuestionPages);
  }
  ~QuestionRig() { close(OpenLayers::close); }

  void signIn() {
    storeSignedIn(QString::fromStdString(DemoChatRoutes::kDemoToken));
    authBloc->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return authBloc->isSignedIn(); }));
  }

  std::vector<RecordedRequest> requests(const std::string& method, const std::string& path) const {
    return requestsAt(service, method, path);
  }
  std::vector<std::string> listQueries() const {
    std::vector<std::string> targets;
    for (const RecordedRequest& r : requests("GET", DemoQuestionRoutes::kListPath))
      targets.push_back(r.target.substr(r.target.find('?') + 1));
    return targets;
  }
};
