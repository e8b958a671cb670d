/*
 * Turns list events into page requests, and the paged list's change signals into states. An event
 * only starts, continues or retries pages_; the reply comes back through the page function, and
 * onPages then publishes what the list holds.
 */
#include "features/community_questions/presentation/bloc/my_question_bloc.h"

MyQuestionBloc::MyQuestionBloc(std::shared_ptr<GetMyQuestions> getMyQuestions)
    : Bloc(MyQuestionInitial{}), getMyQuestions_(std::move(getMyQuestions)) {
  auto page = [get = getMyQuestions_](int, int number) -> QCoro::Task<Result<Page<SchoolQuestion>>> {
    // The first page has number 1 and so offset 0; page 2 starts at 1 * 22 = 22. The cast stands
    // before the product to keep it in 64 bits.
    MyQuestionParams params{kPageSize, static_cast<qint64>(number - 1) * kPageSize};
    Result<SqData> reply = co_await get->call(std::move(params));
    if (!reply) co_return std::unexpected(reply.error());
    Page<SchoolQuestion> rows;
    rows.rows = std::move(reply->questions);
    co_return rows;
  };
  pages_ = new PagedList<SchoolQuestion, int>(std::move(page), more_rules::fullPage<SchoolQuestion>(kPageSize), this);
  connect(pages_, &PagedListNotifier::changed, this, &MyQuestionBloc::onPages);
  on<GetMyQuestionEvents>([this](GetMyQuestionEvents event, Emitter) -> QCoro::Task<> {
    // The offset only tells a continuation from a fresh start; the list itself knows which page is
    // next. A positive offset before any start falls through to the refresh.
    if (event.offset > 0 && pages_->isStarted()) {
      if (pages_->failure() && !pages_->failedOnFirstPage())
        pages_->retry();
      else
        pages_->next();
      co_return;
    }
    // The page function ignores its int query, so the 0 merely fills the place.
    pages_->refresh(0);
    co_return;
  });
}

void MyQuestionBloc::reset() {
  pages_->clear();
  publish(MyQuestionInitial{});
}

void MyQuestionBloc::onPages() {
  if (!pages_->isStarted()) return;
  // While a later page loads, the rows already published stay; a new state goes out only to take
  // away the error of a page that is being asked again.
  if (pages_->isLoading()) {
    if (pages_->rows().isEmpty()) {
      publish(MyQuestionLoading{});
    } else if (const auto* loaded = std::get_if<MyQuestionLoaded>(&state()); loaded && loaded->pageError) {
      publish(MyQuestionLoaded{pages_->rows(), true, std::nullopt});
    }
    return;
  }
  if (const std::optional<Failure>& failure = pages_->failure()) {
    if (pages_->failedOnFirstPage() || pages_->rows().isEmpty()) {
      publish(MyQuestionError{failure->message});
      return;
    }
    publish(MyQuestionLoaded{pages_->rows(), pages_->hasMore(), failure->message});
    return;
  }
  publish(MyQuestionLoaded{pages_->rows(), pages_->hasMore(), std::nullopt});
}
