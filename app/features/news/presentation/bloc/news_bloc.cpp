/*
 * Runs two separate requests behind one published state: a paged list of posts and the single post
 * opened for reading. A GetNews event either continues the existing PagedList or refreshes it
 * under a new serial, and the list's own change signal leads to publishList, which publishes the
 * outcome. A GetNewsDetails event publishes its loading, loaded or error state directly. Because
 * both write the same state, lastList rebuilds the list from the pages instead of reading it back
 * from the state.
 */
#include "features/news/presentation/bloc/news_bloc.h"

#include <QPointer>
#include <utility>

bool isNewsDetail(const NewsState& state) {
  return std::holds_alternative<NewsDetailsLoading>(state) || std::holds_alternative<NewsDetailsLoaded>(state) ||
         std::holds_alternative<NewsDetailsErrors>(state);
}

bool NewsQuery::sameList(const NewsQuery& other) const {
  // A missing id, 0 and a negative id all mean no filter, so a query with category 0 continues a
  // list that was asked without a category.
  auto filter = [](std::optional<qint64> id) { return id && *id > 0 ? *id : 0; };
  return limit == other.limit && filter(categoryId) == filter(other.categoryId) &&
         filter(schoolId) == filter(other.schoolId);
}

NewsBloc::NewsBloc(std::shared_ptr<GetNew> getNew, std::shared_ptr<GetNewsDetail> getNewsDetail)
    : Bloc(NewsInitial{}, EventHandling::Concurrent, PublishRule::Every),
      getNew_(std::move(getNew)),
      getNewsDetail_(std::move(getNewsDetail)) {
  // A reply can arrive after the bloc is gone, so the fetch has its own share of the use case and
  // tests this guarded pointer before touching members.
  QPointer<NewsBloc> self(this);
  auto fetch = [self, getNew = getNew_](NewsQuery query, int page) -> QCoro::Task<Result<Page<News>>> {
    // Pages count from 1: with a limit of 22, page 3 asks from offset 44.
    NewParams params{query.limit, (page - 1) * query.limit, query.categoryId, query.schoolId};
    Result<NewsFull> reply = co_await getNew->call(std::move(params));
    if (!reply) co_return std::unexpected(reply.error());
    // The caption belongs to the list only while no later refresh replaced it.
    if (self && query.serial == self->serial_) self->caption_ = reply->latestNewsCaption;
    Page<News> rows;
    // With a first page of 3, a reply of 5 posts on page 3 still leaves more to ask, while 21
    // posts on page 4 end the list.
    const bool more = page == query.firstPage || reply->posts.size() >= kFullPage;
    rows.rows = std::move(reply->posts);
    // Only a mark that more may follow; the fetch works out its offset from the page number, not
    // from this text.
    if (more) rows.nextPageUrl = QStringLiteral("more");
    co_return rows;
  };
  pages_ = new PagedList<News, NewsQuery>(std::move(fetch), more_rules::nextPageUrl<News>(), this);
  connect(pages_, &PagedListNotifier::changed, this, &NewsBloc::publishList);

  on<GetNews>([this](GetNews event, Emitter) -> QCoro::Task<> {
    onGetNews(event);
    co_return;
  });
  on<GetNewsDetails>([this](GetNewsDetails event, Emitter publish) -> QCoro::Task<> {
    const quint64 asked = ++detailsSerial_;
    auto usecase = getNewsDetail_;
    publish(NewsDetailsLoading{});
    Result<NewsDetails> result = co_await usecase->call(NewDetailsParams{event.id});
    // The closed test comes first because detailsSerial_ belongs to the bloc.
    if (publish.isClosed() || asked != detailsSerial_) co_return;  // gone, or another post is open now
    if (result)
      publish(NewsDetailsLoaded{std::move(*result)});
    else
      publish(NewsDetailsErrors{result.error().message});
  });
}

void NewsBloc::onGetNews(const GetNews& event) {
  NewsQuery query{event.limit > 0 ? event.limit : kFullPage, event.categoryId, event.schoolId};
  const bool continues = event.offset > 0 && pages_->isStarted() && pages_->query().sameList(query);
  if (continues) {
    // One next page at a time, none after the last; a failed page is asked again.
    if (pages_->failure())
      pages_->retry();
    else
      pages_->next();
    return;
  }
  // With a limit of 22, offset 44 gives page 3; offset 50 gives page 3 too, as the division drops
  // the remainder.
  query.firstPage = event.offset / query.limit + 1;
  // Raised before the refresh, so a late reply to the previous query no longer matches and cannot
  // overwrite the caption.
  query.serial = ++serial_;
  if (!std::holds_alternative<NewsLoaded>(state())) publish(NewsLoading{});
  const int firstPage = query.firstPage;
  pages_->refresh(std::move(query), firstPage);
}

std::optional<NewsLoaded> NewsBloc::lastList() const {
  // No rows counts as a list only once a load has finished without failure; then the result is a
  // NewsLoaded with no posts.
  if (pages_->rows().isEmpty() && (!pages_->isStarted() || pages_->isLoading() || pages_->failure()))
    return std::nullopt;
  NewsLoaded list;
  list.posts = pages_->rows();
  list.hasMore = pages_->hasMore();
  list.latestNewsCaption = caption_;
  list.loadingMore = pages_->isLoading();
  if (pages_->failure()) list.pageError = pages_->failure()->message;
  return list;
}

void NewsBloc::publishList() {
  if (pages_->rows().isEmpty()) {
    // A first page on its way: the list on display stays until its reply.
    if (pages_->isLoading()) return;
    if (pages_->failure()) {
      publish(NewsErrors{pages_->failure()->message});
      return;
    }
  }
  // A failure with rows already present arrives here and travels as pageError, not as NewsErrors.
  if (auto list = lastList()) publish(std::move(*list));
}
