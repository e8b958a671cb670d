#pragma once

// A list that the service hands out one page at a time: the rows fetched so far, the page to ask
// next, whether more may come, and at most one request in flight. A state holder owns one and
// re-renders on `changed()`.

#include "core/error/failure.h"
#include "core/state/sign_out_count.h"
#include "core/state/start_detached.h"

#include <qcorotask.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

// One page as the service returned it. `nextPageUrl` is empty when the service names no next page.
// `meta` carries what a list reads from its pages besides the rows (counts, the paginator).
template <class Row, class Meta = std::monostate>
struct Page {
  QList<Row> rows;
  QString nextPageUrl;
  Meta meta{};
};

// Decides from the page just received whether another may follow.
template <class Row, class Meta = std::monostate>
using MoreRule = std::function<bool(const Page<Row, Meta>&)>;

// The ready-made rules, one per way the service signals the end of a list.
namespace more_rules {
// A full page (`pageSize` rows or more) means more may come; a short one is the last.
template <class Row, class Meta = std::monostate>
MoreRule<Row, Meta> fullPage(qsizetype pageSize) {
  return [pageSize](const Page<Row, Meta>& page) { return page.rows.size() >= pageSize; };
}
// Any row means more may come: only an empty page ends the list.
template <class Row, class Meta = std::monostate>
MoreRule<Row, Meta> anyRow() {
  return [](const Page<Row, Meta>& page) { return !page.rows.isEmpty(); };
}
// More comes while the service names a next page.
template <class Row, class Meta = std::monostate>
MoreRule<Row, Meta> nextPageUrl() {
  return [](const Page<Row, Meta>& page) { return !page.nextPageUrl.isEmpty(); };
}
// The list ends at the first empty page, however short the pages before it were.
template <class Row, class Meta = std::monostate>
MoreRule<Row, Meta> emptyPageEnds() {
  return anyRow<Row, Meta>();
}
}  // namespace more_rules

// The signal half: a template cannot carry Q_OBJECT.
class PagedListNotifier : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 signals:
  // Rows, loading, failure or `hasMore` changed.
  void changed();
};

template <class Row, class Query = QString, class Meta = std::monostate>
class PagedList : public PagedListNotifier {
 public:
  using PageType = Page<Row, Meta>;
  using Fetch = std::function<QCoro::Task<Result<PageType>>(Query query, int page)>;

  PagedList(Fetch fetch, MoreRule<Row, Meta> hasMoreRule, QObject* parent = nullptr)
      : PagedListNotifier(parent), fetch_(std::move(fetch)), hasMoreRule_(std::move(hasMoreRule)) {}

  // Starts the list afresh for `query` at `page` (1, or the page a page bar jumps to). Rows of an
  // earlier query go at once, and a reply still on its way for it will be dropped.
  void refresh(Query query, int page = 1) {
    ++generation_;
    query_ = std::move(query);
    started_ = true;
    rows_.clear();
    meta_ = Meta{};
    nextPage_ = page;
    hasMore_ = false;
    failure_.reset();
    ask(page, true);
  }

  // Asks the next page, only when more may come and nothing is on its way; returns whether it
  // asked. After a failed page it asks that same page again.
  bool next() {
    if (!started_ || loading_ || !hasMore_) return false;
    failure_.reset();
    ask(nextPage_, false);
    return true;
  }

  // Asks again the page whose request failed: the first page of a refresh, or the next page.
  bool retry() {
    if (!failure_ || loading_) return false;
    if (failedFirst_) {
      refresh(query_, nextPage_);
      return true;
    }
    return next();
  }

  // Forgets everything, e.g. on sign-out; a reply still on its way is dropped.
  void clear() {
    ++generation_;
    started_ = false;
    rows_.clear();
    meta_ = Meta{};
    nextPage_ = 1;
    hasMore_ = false;
    loading_ = false;
    failure_.reset();
    emit changed();
  }

  const Query& query() const { return query_; }
  // Whether a refresh has asked for the list since it was made or cleared.
  bool isStarted() const { return started_; }
  const QList<Row>& rows() const { return rows_; }
  // What the last page taken in carried besides its rows; empty before the first.
  const Meta& meta() const { return meta_; }
  // The page the next request asks.
  int nextPage() const { return nextPage_; }
  bool hasMore() const { return hasMore_; }
  bool isLoading() const { return loading_; }
  // Why the last request failed; empty once a request is asked again.
  const std::optional<Failure>& failure() const { return failure_; }
  // Whether the failure belongs to the first page of a refresh (nothing to show) or a later one.
  bool failedOnFirstPage() const { return failure_.has_value() && failedFirst_; }

 private:
  void ask(int page, bool first) {
    loading_ = true;
    emit changed();
    startDetached(load(query_, page, first, generation_, signOutCount()), this, QStringLiteral("loading a page"));
  }

  QCoro::Task<> load(Query query, int page, bool first, quint64 generation, quint64 signOuts) {
    QPointer<PagedListNotifier> self(this);
    // A copy, so that the fetch lives as long as its reply is awaited.
    Fetch fetch = fetch_;
    // A fetch that throws instead of failing still ends the request: the list must not stay loading.
    std::optional<Result<PageType>> settled;
    try {
      QCoro::Task<Result<PageType>> request = fetch(std::move(query), page);
      settled = co_await std::move(request);
    } catch (const std::exception& error) {
      qWarning("PagedList: a page fetch threw: %s", error.what());
    }
    Result<PageType> reply =
        settled ? std::move(*settled) : Result<PageType>(std::unexpected(Failure{QStringLiteral("Unexpected Error")}));
    if (!self || generation != generation_) co_return;  // a later refresh or a clear replaced it
    loading_ = false;
    if (signOuts != signOutCount()) {
      // The member who asked has left: the rows are not this user's to see.
      emit changed();
      co_return;
    }
    if (!reply) {
      failure_ = std::move(reply.error());
      failedFirst_ = first;
      if (first) nextPage_ = page;
      emit changed();
      co_return;
    }
    hasMore_ = hasMoreRule_(*reply);
    rows_.append(std::move(reply->rows));
    meta_ = std::move(reply->meta);
    nextPage_ = page + 1;
    failure_.reset();
    emit changed();
  }

  Fetch fetch_;
  MoreRule<Row, Meta> hasMoreRule_;
  Query query_{};
  QList<Row> rows_;
  Meta meta_{};
  int nextPage_ = 1;
  bool hasMore_ = false;
  bool loading_ = false;
  bool started_ = false;
  bool failedFirst_ = false;
  quint64 generation_ = 0;
  std::optional<Failure> failure_;
};
