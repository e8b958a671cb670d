/*
 * Keeps the novels and the choices made among them in one state, which each handler replaces
 * whole. A fetch goes through loading to loaded or error. The filter and the two choices build on
 * a loaded state with copyWith and do nothing in another state.
 */
#include "features/study/presentation/bloc/novels_bloc.h"

#include <utility>

NovelsLoaded NovelsLoaded::copyWith(Changes changes) const {
  NovelsLoaded next = *this;
  if (changes.filteredNovels) next.filteredNovels = std::move(*changes.filteredNovels);
  if (changes.details) next.details = std::move(changes.details);
  if (changes.chapter) next.chapter = std::move(changes.chapter);
  return next;
}

bool NovelsLoaded::hasChapters() const {
  if (!details || !details->chapters) return false;
  for (const novels::NovelChapter& chapter : *details->chapters)
    if (chapter.novelId == details->id) return true;
  return false;
}

QString NovelsLoaded::novelTitle() const {
  if (!details || !details->chapters) return {};
  for (const novels::NovelChapter& chapter : *details->chapters)
    if (chapter.novelId == details->id && chapter.chapterNumber == 0) return chapter.title;
  return {};
}

NovelsBloc::NovelsBloc(std::shared_ptr<GetNovels> getNovels) : Bloc(NovelsInitial{}), getNovels_(std::move(getNovels)) {
  on<FetchNovels>([this](FetchNovels, Emitter publish) -> QCoro::Task<> {
    // The coroutine's own pointer keeps the use case alive through the wait, even if the bloc
    // goes.
    auto usecase = getNovels_;
    publish(NovelsLoading{});
    Result<QList<novels::Novel>> result = co_await usecase->call(NoParam{});
    if (publish.isClosed()) co_return;
    if (result) {
      QList<novels::Novel> list = std::move(*result);
      // Both lists start equal, so everything shows until a search.
      publish(NovelsLoaded{list, list, std::nullopt, std::nullopt});
    } else {
      publish(NovelsError{result.error().message});
    }
  });
  on<FilterNovels>([this](FilterNovels event, Emitter publish) -> QCoro::Task<> {
    const auto* loaded = std::get_if<NovelsLoaded>(&state());
    if (!loaded) co_return;
    QList<novels::Novel> found;
    for (const novels::Novel& novel : loaded->novels)
      if (novel.title.toLower().contains(event.query)) found.append(novel);
    publish(loaded->copyWith({.filteredNovels = std::move(found)}));
  });
  on<SetNovel>([this](SetNovel event, Emitter publish) -> QCoro::Task<> {
    const auto* loaded = std::get_if<NovelsLoaded>(&state());
    if (!loaded) co_return;
    publish(loaded->copyWith({.details = std::move(event.novel)}));
  });
  on<SetNovelChapter>([this](SetNovelChapter event, Emitter publish) -> QCoro::Task<> {
    const auto* loaded = std::get_if<NovelsLoaded>(&state());
    if (!loaded) co_return;
    publish(loaded->copyWith({.chapter = std::move(event.chapter)}));
  });
}
