#include "features/study/presentation/bloc/video_bloc.h"

#include <utility>

bool isVideoDetailState(const VideoState& state) {
  return std::holds_alternative<VideoDetailLoading>(state) || std::holds_alternative<VideoDetailLoaded>(state) ||
         std::holds_alternative<VideoDetailError>(state);
}

VideoBloc::VideoBloc(std::shared_ptr<GetVideo> getVideo, std::shared_ptr<GetVideos> getVideos,
                     std::shared_ptr<GetVideosData> getVideosData)
    : Bloc(VideoInitial{}, EventHandling::Concurrent, PublishRule::Every),
      getVideo_(std::move(getVideo)),
      getVideos_(std::move(getVideos)),
      getVideosData_(std::move(getVideosData)) {
  auto fetch = [this, getVideos = getVideos_, getVideosData = getVideosData_](
                   VideoQuery query, int page) -> QCoro::Task<Result<Page<Video, VideoPageMeta>>> {
    Page<Video, VideoPageMeta> result;
    result.meta.first = page == 1;
    // A next page keeps the subjects of its list's first page.
    if (!result.meta.first) result.meta.subjects = pages_->meta().subjects;
    VideoParams params{kPageSize, (page - 1) * kPageSize, query.subjectId, query.sort};
    Result<QList<Video>> videos = co_await getVideos->call(std::move(params));
    if (!videos) co_return std::unexpected(videos.error());
    result.rows = std::move(*videos);
    if (result.meta.first) {
      NoParam none;
      Result<QList<VideoData>> subjects = co_await getVideosData->call(none);
      if (!subjects) co_return std::unexpected(subjects.error());
      result.meta.subjects = QList<VideoData>{VideoData{0, QStringLiteral("All")}} + *subjects;
    }
    co_return result;
  };
  // The first page always leaves room for more; a next page does while it is full.
  MoreRule<Video, VideoPageMeta> more = [](const Page<Video, VideoPageMeta>& page) {
    return page.meta.first || page.rows.size() >= kPageSize;
  };
  pages_ = new Pages(std::move(fetch), std::move(more), this);
  connect(pages_, &PagedListNotifier::changed, this, &VideoBloc::publishList);

  on<FetchVideos>([this](FetchVideos event, Emitter) -> QCoro::Task<> {
    onFetchVideos(event);
    co_return;
  });
  on<FetchVideosData>([](FetchVideosData, Emitter) -> QCoro::Task<> { co_return; });
  on<FetchVideo>([this](FetchVideo event, Emitter publish) -> QCoro::Task<> {
    const quint64 asked = ++detailSerial_;
    auto usecase = getVideo_;
    detailState_ = VideoDetailLoading{};
    publish(VideoDetailLoading{});
    // A named local: g++ 12 destroys a temporary built inside co_await twice.
    VideoDetailsParams params{event.id};
    Result<VideoDetails> result = co_await usecase->call(std::move(params));
    if (publish.isClosed() || asked != detailSerial_) co_return;  // gone, or another video asked since
    if (result)
      detailState_ = VideoDetailLoaded{std::move(*result)};
    else
      detailState_ = VideoDetailError{result.error().message};
    publish(detailState_);
  });
}

void VideoBloc::onFetchVideos(const FetchVideos& event) {
  VideoQuery query{event.subjectId, event.sort};
  if (event.offset > 0) {
    // A next page continues only the list held; the paged list knows its own offset. A failed
    // next page is asked again.
    if (!pages_->isStarted() || !(pages_->query() == query)) return;
    if (pages_->failure() && !pages_->failedOnFirstPage())
      pages_->retry();
    else
      pages_->next();
    return;
  }
  pages_->refresh(std::move(query));
}

void VideoBloc::publishList() {
  if (!pages_->isStarted()) return;
  if (pages_->isLoading()) {
    // Asking a next page changes nothing on screen; a list started afresh shows its ring.
    if (!pages_->rows().isEmpty()) return;
    listState_ = VideoLoading{};
  } else if (pages_->rows().isEmpty() && pages_->failure()) {
    listState_ = VideoError{pages_->failure()->message};
  } else {
    // A failed next page keeps the videos; the page shows its failure at the foot.
    listState_ = VideosLoaded{pages_->rows(), pages_->hasMore(), pages_->meta().subjects};
  }
  publish(listState_);
}
