#pragma once

// The states of CommentBloc. The holder publishes every state, equal or not, so two ratings in a
// row reach the page twice. Each state names the thread it concerns, because every
// page of the program shares the one holder.

#include <QString>
#include <optional>
#include <variant>

#include "features/comment/domain/entities/comment.h"
#include "features/comment/domain/entities/thread_key.h"

// Nothing fetched yet.
struct CommentInitial {
  bool operator==(const CommentInitial&) const = default;
};

// The first page of `key` is on its way.
struct CommentLoading {
  ThreadKey key;
  bool operator==(const CommentLoading&) const = default;
};

// The thread as loaded so far, with the selected comment. A next page that failed leaves the
// loaded comments in place and says why beside them, for the list's end row.
struct CommentLoaded {
  comments::CommentData data;
  std::optional<comments::Comment> comment;
  ThreadKey key;
  std::optional<QString> nextPageError;

  // An omitted value keeps the old one.
  CommentLoaded copyWith(std::optional<comments::Comment> newComment = std::nullopt,
                         std::optional<comments::CommentData> newData = std::nullopt) const {
    CommentLoaded next = *this;
    if (newComment) next.comment = std::move(newComment);
    if (newData) next.data = std::move(*newData);
    return next;
  }
  bool operator==(const CommentLoaded&) const = default;
};

// The first page of `key` failed.
struct CommentError {
  QString message;
  ThreadKey key;
  bool operator==(const CommentError&) const = default;
};

// The base of the outcome states: the thread the outcome concerns (a post: its target; a rating
// or report: the thread held when it was sent).
struct CommentAction {
  ThreadKey key;
  bool operator==(const CommentAction&) const = default;
};

struct CommentActionLoading : CommentAction {
  bool operator==(const CommentActionLoading&) const = default;
};
struct CommentActionSuccess : CommentAction {
  bool operator==(const CommentActionSuccess&) const = default;
};
struct CommentActionError : CommentAction {
  QString message;
  bool operator==(const CommentActionError&) const = default;
};
struct CommentRateSuccess : CommentAction {
  bool operator==(const CommentRateSuccess&) const = default;
};
struct CommentRateError : CommentAction {
  QString message;
  bool operator==(const CommentRateError&) const = default;
};
struct CommentReportLoading : CommentAction {
  bool operator==(const CommentReportLoading&) const = default;
};
struct CommentReportSuccess : CommentAction {
  bool operator==(const CommentReportSuccess&) const = default;
};
struct CommentReportError : CommentAction {
  QString message;
  bool operator==(const CommentReportError&) const = default;
};

using CommentState = std::variant<CommentInitial, CommentLoading, CommentLoaded, CommentError, CommentActionLoading,
                                  CommentActionSuccess, CommentActionError, CommentRateSuccess, CommentRateError,
                                  CommentReportLoading, CommentReportSuccess, CommentReportError>;

// The outcome part of a state, or none for the thread states.
inline const CommentAction* asCommentAction(const CommentState& state) {
  return std::visit(
      [](const auto& alternative) -> const CommentAction* {
        if constexpr (std::is_base_of_v<CommentAction, std::decay_t<decltype(alternative)>>)
          return &alternative;
        else
          return nullptr;
      },
      state);
}
