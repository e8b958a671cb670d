#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "features/news/presentation/bloc/news_bloc.h"

#include "core/router/navigation.h"
class StatusListView;

// The posts of the app-wide NewsBloc in a status list view, for the news pages: one NewsCard per
// post with the foot row, the loader, the failure (or nothing), and nothing before the first
// request. The details states leave the view as it was.
//
// It also asks the pages: the next page only when more may come and none is on its way, the
// failed page again after a failure, and page 1 when the holder's list is another list than
// this page's. So the page asked next moves on only when a page has arrived.
class NewsListBinding : public QObject {
  Q_OBJECT

 public:
  NewsListBinding(StatusListView* view, std::shared_ptr<NewsBloc> bloc, bool showsFailure);

  void setRouter(Navigation* router) { router_ = router; }
  // The list this page shows: the category and school (none for 0).
  void setFilter(std::optional<qint64> categoryId, std::optional<qint64> schoolId);
  // Starts this page's list afresh from page 1.
  void getFirst();
  // Asks the page that comes next (or failed); returns whether a request went out.
  bool getNext();
  // The posts on display.
  const QList<News>& posts() const { return posts_; }

  void render();

 private:
  NewsQuery query() const;

  QPointer<StatusListView> view_;
  std::shared_ptr<NewsBloc> bloc_;
  bool showsFailure_;
  QPointer<Navigation> router_;
  std::optional<qint64> categoryId_;
  std::optional<qint64> schoolId_;
  QList<News> posts_;
};

// An id given as decimal text; a text that is not a whole decimal number counts as 0.
qint64 newsIdFromText(const QString& text);
