#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

#include "core/state/bloc.h"
#include "features/study/domain/usecases/get_novels.h"

// Loads the novels, afresh: the search result and the chosen novel and chapter go.
struct FetchNovels {
  bool operator==(const FetchNovels&) const = default;
};
// Chooses the novel whose summary is shown.
struct SetNovel {
  novels::Novel novel;
  bool operator==(const SetNovel&) const = default;
};
// Searches the titles; the sender lower-cases the query.
struct FilterNovels {
  QString query;
  bool operator==(const FilterNovels&) const = default;
};
// Chooses the chapter whose summary is shown.
struct SetNovelChapter {
  novels::NovelChapter chapter;
  bool operator==(const SetNovelChapter&) const = default;
};

using NovelsEvent = std::variant<FetchNovels, SetNovel, FilterNovels, SetNovelChapter>;

struct NovelsInitial {
  bool operator==(const NovelsInitial&) const = default;
};
struct NovelsLoading {
  bool operator==(const NovelsLoading&) const = default;
};
struct NovelsError {
  QString message;
  bool operator==(const NovelsError&) const = default;
};
struct NovelsLoaded {
  QList<novels::Novel> novels;
  QList<novels::Novel> filteredNovels;
  std::optional<novels::Novel> details;
  std::optional<novels::NovelChapter> chapter;

  // An absent change keeps its field; `novels` never changes, and a choice is cleared only by a
  // new load.
  struct Changes {
    std::optional<QList<novels::Novel>> filteredNovels;
    std::optional<novels::Novel> details;
    std::optional<novels::NovelChapter> chapter;
  };
  NovelsLoaded copyWith(Changes changes) const;

  // Whether the chosen novel has chapters of its own among those it carries.
  bool hasChapters() const;
  // The title of the chosen novel's chapter numbered 0 (its introduction); empty without one.
  QString novelTitle() const;

  bool operator==(const NovelsLoaded&) const = default;
};

using NovelsState = std::variant<NovelsInitial, NovelsLoading, NovelsError, NovelsLoaded>;

// The app-wide holder of the novels, the search result and the chosen novel and chapter. Loads
// run side by side; the one that ends last is shown, and none ends without a loaded or an error
// state.
class NovelsBloc : public Bloc<NovelsEvent, NovelsState> {
 public:
  explicit NovelsBloc(std::shared_ptr<GetNovels> getNovels);

 private:
  std::shared_ptr<GetNovels> getNovels_;
};
