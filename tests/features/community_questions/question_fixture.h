#pragma once

// The community questions over real parts: the fake service on loopback, the session store in a
// temporary folder (through the sign-in tests' fixture), and the real data source, repository,
// use cases and holders. The list use case can be held after its reply has arrived (the chat
// tests' Held), so a test decides the order in which overlapping replies land.

#include <string>

#include "../chat/chat_fixture.h"
#include "features/community_questions/data/datasources/school_question_remote_datasource_impl.h"
#include "features/community_questions/data/repositories/school_question_repository_impl.h"
#include "features/community_questions/presentation/bloc/my_question_bloc.h"
#include "features/community_questions/presentation/bloc/school_question_bloc.h"
#include "features/news/data/datasources/remote_news_datasource.h"
#include "features/news/data/repositories/news_repository_impl.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"

using HeldGetSchoolQuestions = Held<GetSchoolQuestions, SqData, SchoolQuestionParams>;

// A question object as the service sends it.
inline Json questionJson(int id, const std::string& title = "", const std::string& itemTitle = "UNILAG") {
  return Json{{"question_id", id},
              {"title", title.empty() ? "Question " + std::to_string(id) : title},
              {"description", "About question " + std::to_string(id)},
              {"url", "/questions/" + std::to_string(id)},
              {"date_posted", "2 days ago"},
              {"total_answers", id % 4},
              {"category_id", 1},
              {"category_title", "School Based"},
              {"item_id", 3},
              {"item_title", itemTitle},
              {"item_url", "/schools/3"},
              {"display_name", "Asker " + std::to_string(id)},
              {"user_image_url", "http://127.0.0.1:1/storage/members/a.png"},
              {"send_notification", true}};
}

inline std::string questionList(const std::vector<Json>& questions, const Json& items = Json::object(),
                                const Json& institutions = Json::array()) {
  Json rows = Json::array();
  for (const Json& q : questions) rows.push_back(q);
  return Json{{"status", 1},
              {"data", {{"questions", rows}, {"category", {{"items", items}, {"institutions", institutions}}}}}}
      .dump();
}

inline std::string foundItems(const std::vector<Json>& questions, int status = 1) {
  Json rows = Json::array();
  for (const Json& q : questions) rows.push_back(q);
  return Json{{"status", status}, {"message", "ok"}, {"data", {{"found_items", rows}}}}.dump();
}

struct QuestionFixture : AuthFixture {
  std::shared_ptr<SchoolQuestionRemoteDatasource> questionRemote =
      std::make_shared<SchoolQuestionRemoteDatasourceImpl>(session);
  std::shared_ptr<SchoolQuestionRepository> questionRepository =
      std::make_shared<SchoolQuestionRepositoryImpl>(questionRemote);
  std::shared_ptr<HeldGetSchoolQuestions> getQuestions = std::make_shared<HeldGetSchoolQuestions>(questionRepository);
  std::shared_ptr<FilterdataCubit> filterdata = std::make_shared<FilterdataCubit>(std::make_shared<GetFormData>(
      std::make_shared<NewsRepositoryImpl>(std::make_shared<RemoteNewsDatasourceImpl>())));
  std::shared_ptr<SchoolQuestionBloc> questions = std::make_shared<SchoolQuestionBloc>(
      getQuestions, filterdata, std::make_shared<CreateQuestion>(questionRepository));
  std::shared_ptr<MyQuestionBloc> mine =
      std::make_shared<MyQuestionBloc>(std::make_shared<GetMyQuestions>(questionRepository));
};
