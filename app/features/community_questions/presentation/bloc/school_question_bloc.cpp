/*
 * Serves two independent flows over one state stream: the paged question list and the posting of a
 * question. A fetch event drives pages_, whose changes onPages turns into list states, while
 * create awaits the post and publishes action states through its own emitter. A list page that
 * loads also passes its institutions and categories on to the filter data. Views tell the two
 * flows apart with isSchoolQuestionActionState.
 */
#include "features/community_questions/presentation/bloc/school_question_bloc.h"

#include <utility>

#include "core/state/start_detached.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"

bool isSchoolQuestionActionState(const SchoolQuestionState& state) {
  // The action states are named by hand: a new one added to the variant counts as a list state
  // until it is listed here.
  return std::holds_alternative<SchoolQuestionActionLoading>(state) ||
         std::holds_alternative<SchoolQuestionActionSchoolQuestionLoaded>(state) ||
         std::holds_alternative<SchoolQuestionActionSchoolQuestionCreated>(state) ||
         std::holds_alternative<SchoolQuestionActionFailure>(state);
}

SchoolQuestionBloc::SchoolQuestionBloc(std::shared_ptr<GetSchoolQuestions> getSchoolQuestions,
                                       std::shared_ptr<FilterdataCubit> filterdata,
                                       std::shared_ptr<CreateQuestion> createQuestion)
    : Bloc(SchoolQuestionInitial{}, EventHandling::Concurrent, PublishRule::Every),
      getSchoolQuestions_(std::move(getSchoolQuestions)),
      filterdata_(std::move(filterdata)),
      createQuestion_(std::move(createQuestion)) {
  auto page = [get = getSchoolQuestions_](SchoolQuestionParams query,
                                          int number) -> QCoro::Task<Result<Page<SchoolQuestion, SqData>>> {
    // The paged list hands over the same query for each page, and limit and offset are filled in
    // here from the page number: page 1 asks offset 0, page 3 asks 2 * 22 = 44.
    query.limit = kPageSize;
    query.offset = static_cast<qint64>(number - 1) * kPageSize;
    Result<SqData> reply = co_await get->call(std::move(query));
    if (!reply) co_return std::unexpected(reply.error());
    Page<SchoolQuestion, SqData> rows;
    rows.rows = std::move(reply->questions);
    // The questions now live in the rows. Clearing the list makes sure the meta moved next carries
    // none, whatever the move left behind.
    reply->questions.clear();
    rows.meta = std::move(*reply);
    co_return rows;
  };
  pages_ = new Pages(std::move(page), more_rules::fullPage<SchoolQuestion, SqData>(kPageSize), this);
  connect(pages_, &PagedListNotifier::changed, this, &SchoolQuestionBloc::onPages);
  on<FetchSchoolQuestions>([this](FetchSchoolQuestions event, Emitter) -> QCoro::Task<> {
    fetch(event);
    co_return;
  });
  on<CreateSchoolQuestion>(
      [this](CreateSchoolQuestion event, Emitter publish) { return create(std::move(event), std::move(publish)); });
}

void SchoolQuestionBloc::fetch(const FetchSchoolQuestions& event) {
  if (event.offset > 0 && pages_->isStarted()) {
    // A later page continues the list held: a failed page is asked again, else the next one.
    if (pages_->failure() && !pages_->failedOnFirstPage())
      pages_->retry();
    else
      pages_->next();
    return;
  }
  // The offset is 0 rather than event.offset, since a positive offset with no list started also
  // ends up here and has to begin at the first page.
  pages_->refresh(
      SchoolQuestionParams{kPageSize, 0, event.searchText, event.selectedFilter, event.categoryId, event.itemId});
}

void SchoolQuestionBloc::onPages() {
  if (!pages_->isStarted()) return;
  if (pages_->isLoading()) {
    // A first page on its way shows the spinner; a later one only turns the foot back into it.
    if (pages_->rows().isEmpty()) {
      publish(SchoolQuestionLoading{});
    } else if (const auto* loaded = std::get_if<SchoolQuestionLoaded>(&state()); loaded && loaded->pageError) {
      publish(SchoolQuestionLoaded{pages_->rows(), true, std::nullopt});
    }
    return;
  }
  if (const std::optional<Failure>& failure = pages_->failure()) {
    // Without rows there is nothing to keep on screen, so the failure takes the whole list's
    // place; otherwise it travels as the pageError of a loaded state.
    if (pages_->failedOnFirstPage() || pages_->rows().isEmpty()) {
      publish(SchoolQuestionFailure{failure->message});
      return;
    }
    publish(SchoolQuestionLoaded{pages_->rows(), pages_->hasMore(), failure->message});
    return;
  }
  // Reached only when the list is neither loading nor failed, so the meta comes from a page that
  // loaded. The filter data is handed over before list views hear of the new rows.
  feedFilterdata(pages_->meta());
  publish(SchoolQuestionLoaded{pages_->rows(), pages_->hasMore(), std::nullopt});
}

// Fills the filter data only while it is still in its initial state, so that pages loaded later
// leave lists already present alone.
void SchoolQuestionBloc::feedFilterdata(const SqData& data) {
  // Filter lists that failed to load are left to their own retry.
  if (!filterdata_ || !std::holds_alternative<FormdataInitial>(filterdata_->state())) return;
  // Neither hand-over is awaited. The state was tested once for both, so the categories still go
  // out if the institutions have already moved the cubit out of its initial state.
  startDetached(filterdata_->setInstitutions(data.institutions), this,
                QStringLiteral("handing the institutions to the filter data"));
  startDetached(filterdata_->setCategories(data.categories), this,
                QStringLiteral("handing the categories to the filter data"));
}

QCoro::Task<> SchoolQuestionBloc::create(CreateSchoolQuestion event, Emitter publish) {
  // The local pointer keeps the use case alive across the await, and nothing after the await
  // touches a member of the bloc. The event is taken by value for the same reason: the coroutine
  // can outlast its caller.
  auto post = createQuestion_;
  publish(SchoolQuestionActionLoading{});
  SchoolCreateQuestionParams params{event.categoryId, event.catItemId, event.question, event.sendNotification,
                                    event.findMatch};
  Result<SqCreateData> reply = co_await post->call(std::move(params));
  // The emitter may have closed while the post was awaited; the outcome is then dropped.
  if (publish.isClosed()) co_return;
  // A reply with two found items publishes both for the member to look at; a reply with none means
  // that the question was stored.
  if (!reply) {
    publish(SchoolQuestionActionFailure{reply.error().message});
  } else if (!reply->foundItems.isEmpty()) {
    publish(SchoolQuestionActionSchoolQuestionLoaded{std::move(reply->foundItems)});
  } else {
    publish(SchoolQuestionActionSchoolQuestionCreated{});
  }
}
