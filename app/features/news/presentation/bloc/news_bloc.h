#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <variant>

#include "core/common/paging/paged_list.h"
#include "core/state/bloc.h"
#include "features/news/domain/usecases/get_new.h"
#include "features/news/domain/usecases/get_news_detail.h"

// Asks one page of posts: `offset` 0 starts the list afresh, a later offset continues it.
struct GetNews {
  int limit = 22;
  int offset = 0;
  std::optional<qint64> categoryId;
  std::optional<qint64> schoolId;

  bool operator==(const GetNews&) const = default;
};

// Asks the full text of one post.
struct GetNewsDetails {
  qint64 id = 0;

  bool operator==(const GetNewsDetails&) const = default;
};

using NewsEvent = std::variant<GetNews, GetNewsDetails>;

struct NewsInitial {
  bool operator==(const NewsInitial&) const = default;
};
struct NewsLoading {
  bool operator==(const NewsLoading&) const = default;
};
// The posts so far. `loadingMore` while the next page is on its way; `pageError` when it failed,
// the posts staying in place so that the foot can ask that page again.
struct NewsLoaded {
  QList<News> posts;
  bool hasMore = true;
  Post latestNewsCaption;
  bool loadingMore = false;
  std::optional<QString> pageError;

  bool operator==(const NewsLoaded&) const = default;
};
struct NewsErrors {
  QString message;

  bool operator==(const NewsErrors&) const = default;
};
// The details states; the list views ignore them and keep their last list.
struct NewsDetailsLoading {
  bool operator==(const NewsDetailsLoading&) const = default;
};
struct NewsDetailsLoaded {
  NewsDetails details;

  bool operator==(const NewsDetailsLoaded&) const = default;
};
struct NewsDetailsErrors {
  QString message;

  bool operator==(const NewsDetailsErrors&) const = default;
};

// Published by identity: every state reaches the views; operator== is for readers and tests.
using NewsState = std::variant<NewsInitial, NewsLoading, NewsLoaded, NewsErrors, NewsDetailsLoading, NewsDetailsLoaded,
                               NewsDetailsErrors>;

bool isNewsDetail(const NewsState& state);

// What one list of posts is asked with; two queries with the same limit, category and school
// continue one list.
struct NewsQuery {
  int limit = 22;
  std::optional<qint64> categoryId;
  std::optional<qint64> schoolId;
  // The page the list started at: its first reply always leaves room for more.
  int firstPage = 1;
  // Which refresh asked; a reply of an older one is not this list's.
  quint64 serial = 0;

  bool sameList(const NewsQuery& other) const;
};

// The app-wide news list and the post open in the details page, shared by the home strip and
// the news pages. A reply that answers a replaced list or an older post is dropped.
class NewsBloc : public Bloc<NewsEvent, NewsState> {
 public:
  // A later page with fewer posts than this is the last; it does not follow the request's limit.
  static constexpr int kFullPage = 22;

  NewsBloc(std::shared_ptr<GetNew> getNew, std::shared_ptr<GetNewsDetail> getNewsDetail);

  // The list as a paged list, for the list views' status list binding.
  const PagedList<News, NewsQuery>& pages() const { return *pages_; }
  // The last list, kept while a post is open; none before the first page arrived.
  std::optional<NewsLoaded> lastList() const;

 private:
  void onGetNews(const GetNews& event);
  void publishList();

  std::shared_ptr<GetNew> getNew_;
  std::shared_ptr<GetNewsDetail> getNewsDetail_;
  PagedList<News, NewsQuery>* pages_;
  Post caption_;
  quint64 serial_ = 0;
  quint64 detailsSerial_ = 0;
};
