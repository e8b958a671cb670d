/*
 * Answers brochure, course page and syllabus reads by asking the connection checker first and then
 * turning to either the service or the cache, not both in search of an answer. A failed service
 * call therefore does not fall back to the cache; its message becomes the Failure. Fetched
 * brochures and course pages are written to the cache by detached tasks, so the caller does not
 * wait for the write.
 */
#include "features/study/data/repositories/brochure_syllabus_repository_impl.h"

#include <QDebug>
#include <optional>
#include <utility>

#include "core/error/server_exception.h"
#include "core/network/repository_forms.h"
#include "core/state/start_detached.h"
#include "core/utils/enum_traits.h"

// The collaborators are copied before the first wait, so a repository dropped meanwhile is no
// danger to a call under way.

namespace {

// Prints the source before and after the course count of the first university faculty. The
// emptiness check is needed because front() must not be called on an empty list.
void logSource(const Brochure& brochure, const char* source) {
  qDebug().noquote() << source;
  if (!brochure.university.isEmpty()) qDebug() << brochure.university.front().courses.size();
  qDebug().noquote() << source;
}

}  // namespace

QCoro::Task<Result<Brochure>> BrochureSyllabusRepositoryImpl::getBrochure() {
  const auto remote = remote_;
  const auto local = local_;
  const auto checker = connectionChecker_;
  // Set only in the handler below. Every path through the try block that does not throw leaves by
  // co_return, so the last line can dereference it without a check.
  std::optional<Failure> failure;
  try {
    const bool connected = co_await checker->isConnected();
    if (connected) {
      Brochure brochure = co_await remote->getBrochure();
      QCoro::Task<> store = local->setBrochure(brochure);
      startDetached(std::move(store), nullptr, QStringLiteral("storing the brochure"));
      logSource(brochure, "remote");
      co_return brochure;
    }
    Brochure cached = co_await local->getBrochure();
    if (cached.polytechnic.isEmpty()) co_return std::unexpected(Failure{kNoInternetConnection});
    logSource(cached, "local");
    co_return cached;
  } catch (const ServerException& error) {
    // Only a ServerException becomes a Failure; an exception of another type leaves the task and
    // reaches whoever awaits it.
    failure = Failure{error.message};
  }
  co_return std::unexpected(std::move(*failure));
}

QCoro::Task<Result<QString>> BrochureSyllabusRepositoryImpl::getBrochureDetail(QString categorySlug, qint64 facultyId,
                                                                               qint64 courseId) {
  const auto remote = remote_;
  const auto local = local_;
  const auto checker = connectionChecker_;
  std::optional<Failure> failure;
  try {
    const bool connected = co_await checker->isConnected();
    if (connected) {
      QString html = co_await remote->getBrochureDetail(std::move(categorySlug), facultyId, courseId);
      // The page is stored under the course id alone, which is why the offline read below needs
      // neither the category slug nor the faculty.
      QCoro::Task<> store = local->setBrochureDetails(html, courseId);
      startDetached(std::move(store), nullptr, QStringLiteral("storing a course page"));
      co_return html;
    }
    const std::optional<QString> cached = co_await local->getBrochureDetails(courseId);
    // Only an absent entry counts as not cached; a stored page that is empty is still returned as
    // a success.
    if (!cached) co_return std::unexpected(Failure{kNoInternetConnection});
    co_return *cached;
  } catch (const ServerException& error) {
    failure = Failure{error.message};
  }
  co_return std::unexpected(std::move(*failure));
}

QCoro::Task<Result<QString>> BrochureSyllabusRepositoryImpl::getSyllabusDetail(ExamType examType, qint64 subjectId) {
  const auto remote = remote_;
  const auto local = local_;
  const auto checker = connectionChecker_;
  std::optional<Failure> failure;
  try {
    const bool connected = co_await checker->isConnected();
    if (connected) {
      // Unlike the two reads above, this one starts no store, so fetching a syllabus here does not
      // fill the cache that the offline branch reads.
      QString html = co_await remote->getSyllabusDetail(examType, subjectId);
      co_return html;
    }
    // A named text: g++ 12 destroys twice a temporary built inside a co_await expression.
    QString examName = enumName(examType);
    const std::optional<QString> stored = co_await local->getSyllabusDetails(subjectId, std::move(examName));
    if (!stored) co_return std::unexpected(Failure{kNoInternetConnection});
    co_return *stored;
  } catch (const ServerException& error) {
    failure = Failure{error.message};
  }
  co_return std::unexpected(std::move(*failure));
}
