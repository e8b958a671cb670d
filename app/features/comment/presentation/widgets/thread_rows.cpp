/*
 * Compares a newly loaded thread with the rows on show, by id and position, to decide whether the
 * list can grow or must be rebuilt, then picks the empty view or a foot.
 */
#include "features/comment/presentation/widgets/thread_rows.h"

#include "core/common/widgets/lists/status_list_view.h"

void showThreadRows(StatusListView* list, QList<comments::Comment>& shown, const comments::CommentData& data,
                    const std::optional<QString>& nextPageError) {
  // A list that does not continue the one shown (a fresh start) builds its cards again.
  bool continues = data.data.size() >= shown.size();
  // Must run before `shown` is overwritten: 5, 7 against 5, 7, 9 continues, against 9, 5, 7 it
  // does not.
  for (int i = 0; continues && i < shown.size(); ++i) continues = shown.at(i).id == data.data.at(i).id;
  shown = data.data;
  if (!continues) list->resetRows();
  if (shown.isEmpty()) {
    list->showEmpty();
  } else if (nextPageError) {
    list->showRows(static_cast<int>(shown.size()), StatusListView::Foot::failed, *nextPageError);
  } else {
    list->showRows(static_cast<int>(shown.size()),
                   data.nextPageUrl ? StatusListView::Foot::loading : StatusListView::Foot::end);
  }
}
