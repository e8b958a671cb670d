/*
 * Turns the events of a comment thread into states. Fetches go through the paged list, whose
 * change signal leads back to onListChanged(), where the rows become CommentLoaded or
 * CommentError. Posting, rating and reporting await their use case and publish an outcome that
 * names a thread. Such an outcome replaces CommentLoaded as the current state, so a later fetch
 * starts afresh instead of appending.
 */
#include "features/comment/presentation/bloc/comment_bloc.h"

#include <QDebug>
#include <algorithm>
#include <utility>

namespace {

using ThreadPage = Page<comments::Comment, comments::CommentData>;

// One page of a thread for the paged list: the comments as rows, the rest of the page as meta.
QCoro::Task<Result<ThreadPage>> fetchThreadPage(std::shared_ptr<GetComments> getComments, ThreadKey key, int page) {
  // The values are matched by position: CommentParams begins with the id, ThreadKey with the kind.
  CommentParams params{key.id, key.kind, page, key.sort, key.achievedAt, key.achievedType, key.fromId};
  Result<comments::CommentData> result = co_await getComments->call(std::move(params));
  if (!result) co_return std::unexpected(std::move(result.error()));
  ThreadPage rows;
  rows.rows = std::move(result->data);
  rows.nextPageUrl = result->nextPageUrl.value_or(QString());
  // The rows have moved to `rows.rows`; clearing leaves the list surely empty, so the meta carries
  // none. The rows and the URL must be taken before the whole page is moved away.
  result->data.clear();
  rows.meta = std::move(*result);
  co_return rows;
}

}  // namespace

// `getComments_` must stay declared before `list_`: the page function copies the member, because
// the parameter has been moved from by then.
CommentBloc::CommentBloc(std::shared_ptr<GetComments> getComments, std::shared_ptr<RateComment> rateComment,
                         std::shared_ptr<ReportComment> reportComment, std::shared_ptr<CreateComment> createComment)
    : Bloc(CommentInitial{}, EventHandling::Concurrent, PublishRule::Every),
      getComments_(std::move(getComments)),
      rateComment_(std::move(rateComment)),
      reportComment_(std::move(reportComment)),
      createComment_(std::move(createComment)),
      list_(new ThreadList([getComments = getComments_](
                               ThreadKey key, int page) { return fetchThreadPage(getComments, std::move(key), page); },
                           more_rules::nextPageUrl<comments::Comment, comments::CommentData>(), this)) {
  QObject::connect(list_, &PagedListNotifier::changed, this, [this] { onListChanged(); });

  on<FetchComments>([this](FetchComments event, Emitter) -> QCoro::Task<> {
    fetch(event);
    co_return;
  });
  on<SetComment>([this](SetComment event, Emitter) -> QCoro::Task<> {
    select(event.commentId);
    co_return;
  });
  on<SaveComment>([this](SaveComment event, Emitter publish) -> QCoro::Task<> {
    qDebug() << "Comment Posting";
    // A post to the item on show takes the full held key, sort and marker included, so pages
    // comparing keys recognise the outcome. If item 7 is held, a post to item 8 of the same kind
    // gets a plain newest-first key.
    const std::optional<ThreadKey> held = heldKey();
    const ThreadKey key = held && held->isOf(event.commentable, event.id)
                              ? *held
                              : ThreadKey{event.commentable, event.id, Sort::newest, {}, {}, {}};
    // The local copy keeps the use case alive during the request. After the await only locals and
    // parameters are used, not `this`.
    std::shared_ptr<CreateComment> create = createComment_;
    publish(CommentActionLoading{{key}});
    CreateCommentParams params{event.id, event.comment, event.commentable, event.parentId, event.images};
    Result<QString> result = co_await create->call(std::move(params));
    if (result)
      publish(CommentActionSuccess{{key}});
    else
      publish(CommentActionError{{key}, result.error().message});
  });
  on<RateCommentEvent>([this](RateCommentEvent event, Emitter publish) -> QCoro::Task<> {
    // Taken before the await, so the outcome names the thread held at sending even if another is
    // fetched meanwhile; with none held it is the default key.
    const ThreadKey key = heldKey().value_or(ThreadKey{});
    std::shared_ptr<RateComment> rate = rateComment_;
    RateCommentParams params{event.rate, event.commentId};
    Result<bool> result = co_await rate->call(std::move(params));
    if (result)
      publish(CommentRateSuccess{{key}});
    else
      publish(CommentRateError{{key}, result.error().message});
  });
  on<ReportCommentEvent>([this](ReportCommentEvent event, Emitter publish) -> QCoro::Task<> {
    const ThreadKey key = heldKey().value_or(ThreadKey{});
    std::shared_ptr<ReportComment> report = reportComment_;
    publish(CommentReportLoading{{key}});
    ReportCommentParams params{event.categoryId, event.commentId, event.description};
    Result<QString> result = co_await report->call(std::move(params));
    if (result)
      publish(CommentReportSuccess{{key}});
    else
      publish(CommentReportError{{key}, result.error().message});
  });
}

std::optional<ThreadKey> CommentBloc::heldKey() const {
  if (!list_->isStarted()) return std::nullopt;
  return list_->query();
}

// With page 3 next, a fetch of the loaded thread for page 3, or for no page, appends; one for page
// 5 restarts the list at page 5.
void CommentBloc::fetch(const FetchComments& event) {
  const ThreadKey key = event.key();
  const bool sameThread = list_->isStarted() && list_->query() == key;
  // Only a loaded thread grows: after an outcome, an error or while a first page is on its way,
  // any fetch starts afresh.
  const bool loaded = std::holds_alternative<CommentLoaded>(state());
  // A page other than the next one is a jump, never an append with a gap.
  const bool jump = event.page && *event.page != list_->nextPage();
  if (event.refetch || !sameThread || !loaded || jump) {
    page_ = event.page.value_or(1);
    targetId_ = event.id;
    // This must precede the refresh, whose result is to replace it. It also ends any selection, as
    // loadedState() then finds no CommentLoaded to copy from.
    publish(CommentLoading{key});
    list_->refresh(key, page_);
    return;
  }
  // With no next page, or one already on its way, nothing is sent.
  list_->next();
}

// Looks only among the top comments, not their embedded replies; an unknown id publishes nothing.
void CommentBloc::select(qint64 commentId) {
  const auto* loaded = std::get_if<CommentLoaded>(&state());
  if (!loaded) return;
  for (const comments::Comment& comment : loaded->data.data) {
    if (comment.id == commentId) {
      publish(loaded->copyWith(comment));
      // Leave at once: `loaded` and `comment` refer into the state just replaced.
      return;
    }
  }
}

// Joins again what fetchThreadPage() split. `nextPageError` starts out empty, so a page that
// succeeds clears an earlier error.
CommentLoaded CommentBloc::loadedState() const {
  CommentLoaded loaded;
  loaded.key = list_->query();
  loaded.data = list_->meta();
  loaded.data.targetId = loaded.key.id;
  loaded.data.data = list_->rows();
  // An appended page keeps the selection of the same thread.
  if (const auto* previous = std::get_if<CommentLoaded>(&state()); previous && previous->key == loaded.key)
    loaded.comment = previous->comment;
  return loaded;
}

// A failed first page gives CommentError, while a later failure republishes the rows with the
// reason and leaves `page_` unchanged.
void CommentBloc::onListChanged() {
  if (list_->isLoading() || !list_->isStarted()) return;
  if (const std::optional<Failure>& failure = list_->failure()) {
    if (list_->failedOnFirstPage()) {
      publish(CommentError{failure->message, list_->query()});
      return;
    }
    CommentLoaded loaded = loadedState();
    loaded.nextPageError = failure->message;
    publish(std::move(loaded));
    return;
  }
  // The page after the last one taken in while more may come, else that last page itself.
  page_ = list_->hasMore() ? list_->nextPage() : std::max(1, list_->nextPage() - 1);
  publish(loadedState());
}
