#include "features/study/data/repositories/novel_repository_impl.h"

#include <QDebug>
#include <exception>
#include <optional>

#include "core/error/server_exception.h"
#include "core/network/repository_forms.h"

namespace {

const QString kUnexpected = QStringLiteral("An unexpected error occurred");

}  // namespace

QCoro::Task<Result<QList<novels::Novel>>> NovelRepositoryImpl::getNovels() {
  // Copied before the first wait, so a repository dropped meanwhile is no danger to the call.
  const auto remote = remote_;
  const auto local = local_;
  const auto checker = connectionChecker_;
  std::optional<Failure> failure;
  try {
    const bool connected = co_await checker->isConnected();
    if (connected) {
      QList<novels::Novel> fetched = co_await remote->getNovels();
      // A reply without novels has no chapter list to keep either; the copy stays as it was.
      if (fetched.isEmpty()) co_return fetched;
      QList<novels::NovelChapter> chapters;
      for (const novels::Novel& novel : fetched) {
        if (novel.chapters) {
          chapters = *novel.chapters;
          break;
        }
      }
      co_await local->saveChapter(std::move(chapters));
      QList<novels::Novel> toKeep = fetched;
      co_await local->saveNovel(std::move(toKeep));
      co_return fetched;
    }
    QList<novels::Novel> cached = co_await local->getNovels();
    if (cached.isEmpty()) co_return std::unexpected(Failure{kNoInternetConnection});
    co_return cached;
  } catch (const ServerException& error) {
    failure = Failure{error.message};
  } catch (const std::exception& error) {
    // The database failed to keep or read the copy: the student gets one plain sentence.
    qWarning().noquote() << "novels:" << error.what();
    failure = Failure{kUnexpected};
  }
  co_return std::unexpected(std::move(*failure));
}
