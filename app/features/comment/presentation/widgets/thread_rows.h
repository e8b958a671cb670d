#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/comment/domain/entities/comment.h"

class StatusListView;

// Shows a loaded thread in a page's list: the comments as rows (built again when the page does
// not continue the list shown), the empty view, and the foot row: the next page's spinner, "No
// more Data", or a failed next page's message. `shown` is the page's copy of the rows.
void showThreadRows(StatusListView* list, QList<comments::Comment>& shown, const comments::CommentData& data,
                    const std::optional<QString>& nextPageError);
