#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <variant>

#include "core/common/widgets/lists/status_list_view.h"
#include "features/community_questions/domain/entities/school_question.h"

class OverlayWidget;
class RoundedButton;

// The list area of the question pages: one `UserAnsCard` a question with 100 pixels of room
// below the last, the empty view, and the floating "Ask a Question" at the bottom centre, over
// the list. The page says what it lists and what its states mean.
class QuestionListArea : public QWidget {
  Q_OBJECT

 public:
  struct Setup {
    // The object names' stem: "<stem>List", "<stem>Empty", "<stem>ListRoom", "<stem>Ask".
    QString stem;
    QString emptyTitle;
    QString emptyLine;
    // The loaded questions, or none while the page's holder is in another state.
    std::function<const QList<SchoolQuestion>*()> loaded;
    // "Try Again" on the failed view or on a failed later page's foot.
    std::function<void()> retry;
    // The rows were scrolled to their end: the next page.
    std::function<void()> more;
    std::function<void()> ask;
  };

  QuestionListArea(Setup setup, QWidget* parent);

  StatusListView* list() const { return list_; }
  RoundedButton* askButton() const { return ask_; }

  // A dimming layer over the list and under the floating button, hidden at first.
  OverlayWidget* addOverlay(std::function<void()> onTap);

  // Shows one of the holder's list states: nothing, the spinner, the failure's message, the
  // empty view, or the cards with the foot row (the next page's spinner, "No more Data" or a
  // failed page's message); a list that continues the one shown keeps the cards built.
  template <class Initial, class Loading, class Failure, class Loaded, class State>
  void showState(const State& state) {
    if (std::holds_alternative<Initial>(state)) {
      shown_.clear();
      list_->showBlank();
    } else if (std::holds_alternative<Loading>(state)) {
      // The list starts afresh: its cards are built again when it comes.
      shown_.clear();
      list_->showLoading();
    } else if (const auto* failure = std::get_if<Failure>(&state)) {
      shown_.clear();
      list_->showFailure(failure->message);
    } else if (const auto* loaded = std::get_if<Loaded>(&state)) {
      showQuestions(loaded->questions, loaded->hasMore, loaded->pageError);
    }
  }

  // Keeps the overlay over the whole area and the button at its bottom centre, on top.
  void placeFloating();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showQuestions(const QList<SchoolQuestion>& questions, bool hasMore, const std::optional<QString>& pageError);

  StatusListView* list_ = nullptr;
  OverlayWidget* overlay_ = nullptr;
  RoundedButton* ask_ = nullptr;
  // The questions the cards were built for, to tell a continued list from a new one.
  QList<qint64> shown_;
};
