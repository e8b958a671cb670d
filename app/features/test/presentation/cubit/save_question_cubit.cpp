/*
 * Keeps the bookmark state in step with the stored rows: each operation awaits its use case and
 * then publishes the outcome. Clearing and deleting can publish two states in a row, first the
 * notice and then the list. `listedFor_` links a listing to a later delete that fails, which reads
 * the same rows again. Each coroutine watches the cubit through a QPointer and stops if it was
 * destroyed during the await.
 */
#include "features/test/presentation/cubit/save_question_cubit.h"

#include <QPointer>

#include "features/system_user/presentation/cubit/system_user_cubit.h"

// Only ids are compared, so a changed question text alone does not make two lists differ: ids 3, 7
// equal 3, 7 but not 7, 3.
bool SaveQuestionLoaded::operator==(const SaveQuestionLoaded& other) const {
  if (questions.size() != other.questions.size()) return false;
  for (qsizetype i = 0; i < questions.size(); ++i)
    if (questions.at(i).questionId != other.questions.at(i).questionId) return false;
  return true;
}

SaveQuestionCubit::SaveQuestionCubit(std::shared_ptr<ClearQuestion> clearQuestion,
                                     std::shared_ptr<DeleteQuestion> deleteQuestion,
                                     std::shared_ptr<GetSavedQuestions> getSavedQuestions,
                                     std::shared_ptr<SaveQuestion> saveQuestion,
                                     std::shared_ptr<SystemUserCubit> systemUserCubit)
    : Cubit(SaveQuestionInitial{}),
      clearQuestion_(std::move(clearQuestion)),
      deleteQuestion_(std::move(deleteQuestion)),
      getSavedQuestions_(std::move(getSavedQuestions)),
      saveQuestion_(std::move(saveQuestion)),
      systemUserCubit_(std::move(systemUserCubit)) {}

QCoro::Task<> SaveQuestionCubit::saveQuestion(SaveQuestionParams params) {
  SaveQuestionParams request{params.questionId, std::nullopt};
  if (systemUserCubit_)
    if (const SystemUserEntity* user = signedInSystemUser(systemUserCubit_->state())) request.systemUserId = user->id;
  QPointer<SaveQuestionCubit> self(this);
  const Result<QString> result = co_await saveQuestion_->call(request);
  if (!self) co_return;
  if (!result) {
    publish(SaveQuestionFailure{result.error().message});
    co_return;
  }
  // Read after the await, so the state at this moment decides: 0 after a loaded list, 2 when a
  // save or delete notice is still the current state.
  const int revision = std::holds_alternative<SaveQuestionSaved>(state()) ? 2 : 0;
  publish(SaveQuestionSaved{*result, revision});
}

QCoro::Task<> SaveQuestionCubit::clearSavedQuestions(std::optional<qint64> id) {
  QPointer<SaveQuestionCubit> self(this);
  const Result<QString> result = co_await clearQuestion_->call(ClearQuestionParams{id});
  if (!self) co_return;
  if (result) {
    publish(SaveQuestionCleared{});
    publish(SaveQuestionLoaded{});
    co_return;
  }
  // The rows are still there: show them as stored rather than an empty list.
  publish(SaveQuestionFailure{result.error().message});
  co_await relist(id);
}

QCoro::Task<> SaveQuestionCubit::getSavedQuestions(std::optional<qint64> id) {
  // Set before the await, so a delete that fails while this listing is still running already
  // rereads for the new id.
  listedFor_ = id;
  QPointer<SaveQuestionCubit> self(this);
  const Result<QList<QuestionEntity>> result = co_await getSavedQuestions_->call(SavedQuestionsParams{id});
  if (!self) co_return;
  if (result)
    publish(SaveQuestionLoaded{*result});
  else
    publish(SaveQuestionFailure{result.error().message});
}

QCoro::Task<> SaveQuestionCubit::deleteQuestion(DeleteQuestionParams params) {
  // A copy, because the publishes below replace the state while the old list is still needed for
  // filtering.
  const SaveQuestionState before = state();
  QPointer<SaveQuestionCubit> self(this);
  const Result<QString> result = co_await deleteQuestion_->call(params);
  if (!self) co_return;
  if (!result) {
    publish(SaveQuestionFailure{result.error().message});
    // The list on screen was that of the last listing; it is shown again as stored.
    if (std::holds_alternative<SaveQuestionLoaded>(before)) co_await relist(listedFor_);
    co_return;
  }
  publish(SaveQuestionSaved{*result, 0});
  // The store is not read again: deleting 7 from 3, 7, 9 publishes 3, 9. With no list shown
  // before, the notice stays the current state.
  if (const auto* loaded = std::get_if<SaveQuestionLoaded>(&before)) {
    SaveQuestionLoaded remaining;
    for (const QuestionEntity& question : loaded->questions)
      if (question.questionId != params.questionId) remaining.questions.append(question);
    publish(std::move(remaining));
  }
}

QCoro::Task<> SaveQuestionCubit::relist(std::optional<qint64> id) {
  QPointer<SaveQuestionCubit> self(this);
  const Result<QList<QuestionEntity>> result = co_await getSavedQuestions_->call(SavedQuestionsParams{id});
  if (!self || !result) co_return;
  publish(SaveQuestionLoaded{*result});
}
