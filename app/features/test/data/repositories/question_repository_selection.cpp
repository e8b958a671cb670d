// The exam draws and the bank's exam years, as the use cases see them: any error of the draw is
// the Failure "err", which the question state holder shows as its error state.

#include <QtDebug>
#include <exception>

#include "features/test/data/repositories/question_repository_impl.h"

namespace {

const char* const kDrawFailed = "err";

// Rethrows the captured exception to recover its type, since an exception_ptr cannot be inspected
// directly. The pointer must hold an exception: rethrowing a null one is undefined.
QString describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const DatabaseException& e) {
    return e.message;
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

// Takes the task by value so that it lives in this coroutine's frame; a reference would dangle
// once the calling method had returned. An error thrown inside the draw's coroutine surfaces at
// the co_await, so the wait has to stay within the try.
QCoro::Task<Result<QuestionsBySubject>> drawn(QCoro::Task<QuestionsBySubject> draw) {
  std::exception_ptr error;
  try {
    QuestionsBySubject questions = co_await std::move(draw);
    co_return questions;
  } catch (...) {
    error = std::current_exception();
  }
  // The error's own text goes to the log only, because the caller receives the fixed code.
  qWarning().noquote() << "The exam draw failed:" << describe(error);
  co_return std::unexpected(Failure{QString::fromLatin1(kDrawFailed)});
}

// Same wait as drawn, but the Failure carries the text from describe and nothing is logged.
QCoro::Task<Result<QList<int>>> years(QCoro::Task<QList<int>> read) {
  std::exception_ptr error;
  try {
    QList<int> found = co_await std::move(read);
    co_return found;
  } catch (...) {
    error = std::current_exception();
  }
  co_return std::unexpected(Failure{describe(error)});
}

}  // namespace

QCoro::Task<Result<QuestionsBySubject>> QuestionRepositoryImpl::getJambRandomQuestions(GetJambQuestionsParams params) {
  return drawn(localDatasource_->getRandomQuestion(std::move(params)));
}

QCoro::Task<Result<QuestionsBySubject>> QuestionRepositoryImpl::getWaecNecoRandomQuestions(ExamMode mode,
                                                                                           QList<Subject> subjects,
                                                                                           Simulator simulator) {
  return drawn(localDatasource_->getRandomWaecNecoQuestion(std::move(mode), std::move(subjects), simulator));
}

QCoro::Task<Result<QList<int>>> QuestionRepositoryImpl::getExamYear() {
  return years(localDatasource_->getExamYears());
}
