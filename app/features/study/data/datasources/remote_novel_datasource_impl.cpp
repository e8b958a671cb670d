#include "features/study/data/datasources/remote_novel_datasource_impl.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "core/apis/service_address.h"
#include "core/network/remote_call.h"
#include "features/study/data/models/novel_modal.h"

namespace {

CallPolicy novelsPolicy() {
  CallPolicy policy = CallPolicy::publicCall();
  policy.envelope().failWith(CatchAll::anUnexpectedErrorOccurred(false));
  return policy;
}

// The chapters reply is read, never judged: its "status" is not looked at.
CallPolicy chaptersPolicy() {
  CallPolicy policy = CallPolicy::publicCall();
  policy.failWith(CatchAll::anUnexpectedErrorOccurred(false));
  return policy;
}

// The chapter list and the novel list are each read where their reply is decoded, off the UI
// thread; only the sharing of the one chapter list among the novels is left to the call.
QList<novels::NovelChapter> chaptersIn(const RemoteReply& chaptersReply) {
  const Json& chapterList = chaptersReply.data();
  if (!chapterList.is_array()) throw JsonError("chapters: data is no list");
  QList<novels::NovelChapter> chapters;
  chapters.reserve(static_cast<qsizetype>(chapterList.size()));
  for (const Json& chapter : chapterList) chapters.append(NovelChapterModal::fromJson(chapter));
  return chapters;
}

QList<novels::Novel> novelsIn(const RemoteReply& novelsReply) {
  const Json& novelList = novelsReply.data();
  if (!novelList.is_array()) throw JsonError("novels: data is no list");
  QList<novels::Novel> list;
  list.reserve(static_cast<qsizetype>(novelList.size()));
  for (const Json& object : novelList) {
    if (!object.is_object()) throw JsonError("novels: an entry is no object");
    // Every novel carries the whole chapter list; the call shares the one read from its own reply.
    Json copy = object;
    copy.erase("chapters");
    list.append(NovelModal::fromJson(copy));
  }
  return list;
}

}  // namespace

QCoro::Task<QList<novels::Novel>> RemoteNovelDatasourceImpl::getNovels() {
  const CallPolicy policy = novelsPolicy();
  std::exception_ptr error;
  try {
    HttpRequest novelsRequest = HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/novels")));
    auto novelList = std::make_shared<std::optional<QList<novels::Novel>>>();
    RemoteReply novelsReply = co_await remote::exchange(std::move(novelsRequest), policy,
                                                        remote::readerInto<QList<novels::Novel>>(novelList, novelsIn));
    const remote::FreeWhenDone novelsFreed(novelsReply);
    HttpRequest chaptersRequest = HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/novels/chapters")));
    auto chapterList = std::make_shared<std::optional<QList<novels::NovelChapter>>>();
    RemoteReply chaptersReply =
        co_await remote::exchange(std::move(chaptersRequest), chaptersPolicy(),
                                  remote::readerInto<QList<novels::NovelChapter>>(chapterList, chaptersIn));
    const remote::FreeWhenDone chaptersFreed(chaptersReply);
    QList<novels::Novel> list = std::move(**novelList);
    for (novels::Novel& novel : list) novel.chapters = **chapterList;
    co_return list;
  } catch (...) {
    error = std::current_exception();
  }
  throw remote::translate(error, policy);
}
