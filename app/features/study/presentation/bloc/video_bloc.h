#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>

#include "core/common/paging/paged_list.h"
#include "core/state/bloc.h"
#include "features/study/domain/usecases/get_video.h"
#include "features/study/domain/usecases/get_videos.h"
#include "features/study/domain/usecases/get_videos_data.h"

// Asks one page of lesson videos: offset 0 starts a list afresh, a later offset continues it.
struct FetchVideos {
  int limit = 22;
  int offset = 0;
  int subjectId = 0;  // 0: all subjects
  QString sort;

  bool operator==(const FetchVideos&) const = default;
};
// The subjects come with every first page; this event asks nothing.
struct FetchVideosData {
  bool operator==(const FetchVideosData&) const = default;
};
struct FetchVideo {
  QString id;

  bool operator==(const FetchVideo&) const = default;
};

using VideoEvent = std::variant<FetchVideos, FetchVideosData, FetchVideo>;

struct VideoInitial {
  bool operator==(const VideoInitial&) const = default;
};
struct VideoLoading {
  bool operator==(const VideoLoading&) const = default;
};
// The videos so far, whether more pages may follow, and the subjects with "All" (id 0) first.
struct VideosLoaded {
  QList<Video> videos;
  bool hasMore = false;
  QList<VideoData> subjects;

  bool operator==(const VideosLoaded&) const = default;
};
struct VideoError {
  QString message;

  bool operator==(const VideoError&) const = default;
};
struct VideoDetailLoading {
  bool operator==(const VideoDetailLoading&) const = default;
};
struct VideoDetailLoaded {
  VideoDetails details;

  bool operator==(const VideoDetailLoaded&) const = default;
};
struct VideoDetailError {
  QString message;

  bool operator==(const VideoDetailError&) const = default;
};

// Published by identity: every state reaches the views.
using VideoState = std::variant<VideoInitial, VideoLoading, VideosLoaded, VideoError, VideoDetailLoading,
                                VideoDetailLoaded, VideoDetailError>;

bool isVideoDetailState(const VideoState& state);

// What one lesson list is asked with; a different subject or order is another list.
struct VideoQuery {
  int subjectId = 0;
  QString sort;

  bool operator==(const VideoQuery&) const = default;
};

// What a page carries besides its videos: whether it is a list's first page, and the subjects.
struct VideoPageMeta {
  bool first = false;
  QList<VideoData> subjects;
};

// The app-wide holder of the lesson list and of the details shown beside it. The two are kept
// apart, so details fetched meanwhile neither replace the list nor make its next page start it
// over; the list lives in a paged list with one next page on its way at a time, none after the
// last, and a reply for a subject or order replaced since is dropped.
class VideoBloc : public Bloc<VideoEvent, VideoState> {
 public:
  static constexpr int kPageSize = GetVideos::kPageSize;
  using Pages = PagedList<Video, VideoQuery, VideoPageMeta>;

  VideoBloc(std::shared_ptr<GetVideo> getVideo, std::shared_ptr<GetVideos> getVideos,
            std::shared_ptr<GetVideosData> getVideosData);

  // The list part: VideoInitial, VideoLoading, VideosLoaded or VideoError.
  const VideoState& listState() const { return listState_; }
  // The details part: VideoInitial or one of the three detail states.
  const VideoState& detailState() const { return detailState_; }
  // The list as a paged list: its query, and the failure of a next page.
  const Pages& pages() const { return *pages_; }

 private:
  void onFetchVideos(const FetchVideos& event);
  void publishList();

  std::shared_ptr<GetVideo> getVideo_;
  std::shared_ptr<GetVideos> getVideos_;
  std::shared_ptr<GetVideosData> getVideosData_;
  Pages* pages_;
  VideoState listState_ = VideoInitial{};
  VideoState detailState_ = VideoInitial{};
  quint64 detailSerial_ = 0;
};
