#include "features/community_questions/presentation/bloc/my_question_bloc.h"

MyQuestionBloc::MyQuestionBloc(std::shared_ptr<GetMyQuestions> getMyQuestions)
    : Bloc(MyQuestionInitial{}), getMyQuestions_(std::move(getMyQuestions)) {
  on<GetMyQuestionEvents>([this](GetMyQuestionEvents event, Emitter publish) -> QCoro::Task<> {
    auto get = getMyQuestions_;
    publish(MyQuestionLoading{});
    MyQuestionParams params{22, event.offset};
    Result<SqData> reply = co_await get->call(std::move(params));
    if (publish.isClosed()) co_return;
    if (reply) {
      publish(MyQuestionLoaded{std::move(reply->questions)});
    } else {
      publish(MyQuestionError{reply.error().message});
    }
  });
}
