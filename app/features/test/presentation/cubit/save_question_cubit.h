#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/cubit.h"
#include "features/test/domain/usecases/clear_question.h"
#include "features/test/domain/usecases/delete_question.h"
#include "features/test/domain/usecases/get_saved_questions.h"
#include "features/test/domain/usecases/save_question.h"

class SystemUserCubit;

// Nothing loaded yet.
struct SaveQuestionInitial {
  bool operator==(const SaveQuestionInitial&) const = default;
};

// A save or delete finished; `message` is shown in a snack bar. A repeated save message carries
// `revision` 2 so that the second one still shows; a third equal one does not.
struct SaveQuestionSaved {
  QString message;
  int revision = 0;

  bool operator==(const SaveQuestionSaved&) const = default;
};

// The bookmarks; two lists are equal when they hold the same questions in the same order.
struct SaveQuestionLoaded {
  QList<QuestionEntity> questions;

  bool operator==(const SaveQuestionLoaded& other) const;
};

// The bookmarks were cleared.
struct SaveQuestionCleared {
  bool operator==(const SaveQuestionCleared&) const = default;
};

// A use case failed; every failure equals every other, so a second one in a row is not shown.
struct SaveQuestionFailure {
  QString message;

  bool operator==(const SaveQuestionFailure&) const { return true; }
};

using SaveQuestionState =
    std::variant<SaveQuestionInitial, SaveQuestionSaved, SaveQuestionLoaded, SaveQuestionCleared, SaveQuestionFailure>;

// The app-wide holder of the bookmarked questions: save, list, delete and clear.
class SaveQuestionCubit : public Cubit<SaveQuestionState> {
 public:
  SaveQuestionCubit(std::shared_ptr<ClearQuestion> clearQuestion, std::shared_ptr<DeleteQuestion> deleteQuestion,
                    std::shared_ptr<GetSavedQuestions> getSavedQuestions, std::shared_ptr<SaveQuestion> saveQuestion,
                    std::shared_ptr<SystemUserCubit> systemUserCubit);

  // Bookmarks the question for the signed-in system user; only the question id of `params` is
  // read. Publishes the store's text once the row is written.
  QCoro::Task<> saveQuestion(SaveQuestionParams params);
  // SaveQuestionCleared, then an empty SaveQuestionLoaded; when the store fails, SaveQuestionFailure
  // and then that user's (or everybody's) bookmarks as they are stored.
  QCoro::Task<> clearSavedQuestions(std::optional<qint64> id = std::nullopt);
  QCoro::Task<> getSavedQuestions(std::optional<qint64> id = std::nullopt);
  // SaveQuestionSaved with the store's text, then the loaded list without that question; when the
  // store fails, SaveQuestionFailure and then the last listing read again (if a list was shown).
  QCoro::Task<> deleteQuestion(DeleteQuestionParams params);

 private:
  // Publishes the stored list (nothing when the read fails: the failure is already shown).
  QCoro::Task<> relist(std::optional<qint64> id);

  std::optional<qint64> listedFor_;  // whose bookmarks the last listing asked for
  std::shared_ptr<ClearQuestion> clearQuestion_;
  std::shared_ptr<DeleteQuestion> deleteQuestion_;
  std::shared_ptr<GetSavedQuestions> getSavedQuestions_;
  std::shared_ptr<SaveQuestion> saveQuestion_;
  std::shared_ptr<SystemUserCubit> systemUserCubit_;
};
