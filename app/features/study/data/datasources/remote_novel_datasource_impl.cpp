#include "features/study/data/datasources/remote_novel_datasource_impl.h"

#include <exception>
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

QList<novels::Novel> novelsIn(const RemoteReply& novelsReply, const RemoteReply& chaptersReply) {
  const Json& chapterList = chaptersReply.data();
  if (!chapterList.is_array()) throw JsonError("chapters: data is no list");
  const Json& novelList = novelsReply.data();
  if (!novelList.is_array()) throw JsonError("novels: data is no list");
  // Every novel carries the whole chapter list; it is read once and shared.
  QList<novels::NovelChapter> chapters;
  chapters.reserve(static_cast<qsizetype>(chapterList.size()));
  for (const Json& chapter : chapterList) chapters.append(NovelChapterModal::fromJson(chapter));
  QList<novels::Novel> list;
  list.reserve(static_cast<qsizetype>(novelList.size()));
  for (const Json& object : novelList) {
    if (!object.is_object()) throw JsonError("novels: an entry is no object");
    Json copy = object;
    copy.erase("chapters");
    novels::Novel novel = NovelModal::fromJson(copy);
    novel.chapters = chapters;
    list.append(std::move(novel));
  }
  return list;
}

}  // namespace

QCoro::Task<QList<novels::Novel>> RemoteNovelDatasourceImpl::getNovels() {
  const CallPolicy policy = novelsPolicy();
  std::exception_ptr error;
  try {
    HttpRequest novelsRequest = HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/novels")));
    CallPolicy novels = policy;
    RemoteReply novelsReply = co_await remote::exchange(std::move(novelsRequest), std::move(novels));
    HttpRequest chaptersRequest = HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/novels/chapters")));
    CallPolicy chapters = chaptersPolicy();
    RemoteReply chaptersReply = co_await remote::exchange(std::move(chaptersRequest), std::move(chapters));
    co_return novelsIn(novelsReply, chaptersReply);
  } catch (...) {
    error = std::current_exception();
  }
  throw remote::translate(error, policy);
}
