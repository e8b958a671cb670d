/*
 * Ties four route names to functions that build their pages when a route is matched. Each builder
 * creates a new widget under the match's host and takes its texts from the route's parameters by
 * name, so those names must agree with the router's. The holders a page needs are read from the
 * host or left to the page to look up.
 */
#include "features/community_questions/presentation/pages/register_question_pages.h"

#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/community_questions/presentation/bloc/school_question_bloc.h"
#include "features/community_questions/presentation/pages/answers_page.h"
#include "features/community_questions/presentation/pages/create_question.h"
#include "features/community_questions/presentation/pages/question_page.h"
#include "features/community_questions/presentation/pages/user_question_page.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"

void registerQuestionPages(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("QuestionPage"), [](const RouteMatch& match) -> QWidget* {
    return new QuestionPage(match.params.value(QStringLiteral("type")).toString(), match.host);
  });
  router.setPageBuilder(QStringLiteral("CreateQuestion"), [](const RouteMatch& match) -> QWidget* {
    return new questions::CreateQuestion(match.params.value(QStringLiteral("id")).toString(), match.host,
                                         read<SchoolQuestionBloc>(match.host), read<FilterdataCubit>(match.host),
                                         read<AuthBloc>(match.host));
  });
  router.setPageBuilder(QStringLiteral("AnswersPage"), [](const RouteMatch& match) -> QWidget* {
    // The opener may give the question along, to stand at the top of its answers.
    std::optional<AnsweredQuestion> question;
    // Without this test, an extra of another type would yield a default AnsweredQuestion, and the
    // page would receive an empty question instead of none.
    if (match.extra.canConvert<AnsweredQuestion>()) question = match.extra.value<AnsweredQuestion>();
    // Both parameters are passed on as text; this function does not check or convert them.
    return AnswersPage::create(match.params.value(QStringLiteral("id")).toString(),
                               match.params.value(QStringLiteral("answer")).toString(), match.host,
                               std::move(question));
  });
  router.setPageBuilder(QStringLiteral("UserQuestionPage"),
                        [](const RouteMatch& match) -> QWidget* { return new UserQuestionPage(match.host); });
}
