#pragma once

// Ties a paged list to the status list view: the view shows the list's state, reaching the end
// of the rows asks the next page, "Try Again" asks the failed request again, and a pull to
// refresh starts the list afresh under its indicator.

#include <QPointer>
#include <functional>

#include "core/common/paging/paged_list.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/common/widgets/lists/status_list_view.h"

// Shows the list's state: the loader while a first page loads, its failure, nothing before the
// first request, the empty view after an empty answer, else its rows with the foot row (the
// failed next page with "Try Again", a spinner while more may come, else "No more Data").
template <class Row, class Query, class Meta>
void showPagedList(StatusListView* view, const PagedList<Row, Query, Meta>& list) {
  const int count = static_cast<int>(list.rows().size());
  if (count == 0) {
    if (list.isLoading()) {
      view->showLoading();
    } else if (list.failure()) {
      view->showFailure(list.failure()->message);
    } else if (!list.isStarted()) {
      view->showBlank();
    } else {
      view->showEmpty();
    }
    return;
  }
  if (list.failure()) {
    view->showRows(count, StatusListView::Foot::failed, list.failure()->message);
  } else {
    view->showRows(count,
                   list.hasMore() || list.isLoading() ? StatusListView::Foot::loading : StatusListView::Foot::end);
  }
}

// Binds `view` to `list` for as long as both live; `build` makes the widget of one row.
template <class Row, class Query, class Meta>
void bindStatusList(StatusListView* view, PagedList<Row, Query, Meta>* list,
                    std::function<QWidget*(const Row& row, int index)> build) {
  QPointer<PagedList<Row, Query, Meta>> guarded(list);
  view->setRowBuilder([guarded, build = std::move(build)](int index) -> QWidget* {
    if (!guarded || index >= guarded->rows().size()) return nullptr;
    return build(guarded->rows().at(index), index);
  });
  QObject::connect(list, &PagedListNotifier::changed, view, [view, list] { showPagedList(view, *list); });
  QObject::connect(view, &StatusListView::nextRequested, list, [list] { list->next(); });
  QObject::connect(view, &StatusListView::retryRequested, list, [list] { list->retry(); });
  showPagedList(view, *list);
}

// A pull starts `list` afresh with its query, and the indicator goes when that request ends.
template <class Row, class Query, class Meta>
void bindPullToRefresh(PullToRefresh* pull, PagedList<Row, Query, Meta>* list) {
  QObject::connect(pull, &PullToRefresh::refreshRequested, list, [list] { list->refresh(list->query()); });
  QObject::connect(list, &PagedListNotifier::changed, pull, [pull, list] {
    if (pull->isRefreshing() && !list->isLoading()) pull->finishRefresh();
  });
}
