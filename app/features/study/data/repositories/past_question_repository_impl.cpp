/*
 * Serves questions, filter options and exam years from the local source, and videos with their
 * filter from the remote one. Each method starts the source's read and passes the task to guarded,
 * which awaits it and turns a value or an exception into a Result. No connection check is made and
 * nothing is stored here.
 */
#include "features/study/data/repositories/past_question_repository_impl.h"

#include <QtDebug>
#include <exception>

#include "core/data/datasources/database/database_exception.h"
#include "core/error/server_exception.h"

namespace {

// Rethrows the stored exception so that the handlers can sort it by type. The first matching
// handler wins, so the two specific types must stay ahead of std::exception, and the catch-all
// last.
QString describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ServerException& e) {
    return e.message;
  } catch (const DatabaseException& e) {
    return e.message;
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

// Awaits a source's read; a database error is turned into a Failure too, so a page request
// that cannot read the bank answers hasError instead of leaving the caller waiting.
template <class T>
QCoro::Task<Result<T>> guarded(QCoro::Task<T> read) {
  // The exception is carried out of the handler so that describing, logging and answering happen
  // in one place after the try block. That code is reached only when the read threw.
  std::exception_ptr error;
  try {
    // A task can be moved but not copied. The coroutine took it by value, so its own frame keeps
    // the read alive until it finishes.
    T value = co_await std::move(read);
    co_return value;
  } catch (...) {
    error = std::current_exception();
  }
  const QString message = describe(error);
  qWarning().noquote() << "A past-question read failed:" << message;
  co_return std::unexpected(Failure{message});
}

}  // namespace

QCoro::Task<Result<PastQuestion>> PastQuestionRepositoryImpl::getPastQuestions(QString type, int limit, qint64 novelId,
                                                                               int offset, QString search,
                                                                               QString questionType, qint64 subject,
                                                                               qint64 topic, int examYear) {
  // This is no coroutine itself: it returns the guarded task at once, and guarded uses no member
  // of the repository while it waits.
  return guarded(local_->getPastQuestions(std::move(type), limit, novelId, offset, std::move(search),
                                          std::move(questionType), subject, topic, examYear));
}

QCoro::Task<Result<FilterOptions>> PastQuestionRepositoryImpl::getFilterOptions(qint64 subjectId) {
  return guarded(local_->getFilterOptions(subjectId));
}

QCoro::Task<Result<QList<int>>> PastQuestionRepositoryImpl::getExamYear() { return guarded(local_->getExamYears()); }

QCoro::Task<Result<VideoFilter>> PastQuestionRepositoryImpl::getVideoFilter() { return guarded(remote_->getFilters()); }

QCoro::Task<Result<QList<PastQuestionVideo>>> PastQuestionRepositoryImpl::getVideos(int limit, int offset, QString sort,
                                                                                    qint64 subjectId, QString examType,
                                                                                    std::optional<int> examYear) {
  // The year stays optional all the way to the source, so an absent year is passed on as absent
  // and not as 0.
  return guarded(remote_->getVideos(limit, offset, std::move(sort), subjectId, std::move(examType), examYear));
}
