#pragma once

// The video lessons against the demo lessons of the fake service: the real data source over a
// session store in memory, the repository, the use cases and the holder, over real HTTP on loopback.

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/storage/memory_preference_store.h"
#include "core/storage/memory_secret_store.h"
#include "fake_service/video_routes.h"
#include "features/auth/data/datasources/auth_user_data_local_source_impl.h"
#include "features/study/data/datasources/remote_video_datasource_impl.h"
#include "features/study/data/repositories/video_repository_impl.h"
#include "features/study/presentation/bloc/video_bloc.h"
#include "support/await.h"
#include "support/service_with_probes.h"

// The real repository, counting the replies that came back, so that a test can tell when a
// reply it let go has reached the holder.
class CountingVideoRepository : public VideoRepository {
 public:
  explicit CountingVideoRepository(std::shared_ptr<RemoteVideoDatasource> remote)
      : inner(std::make_shared<VideoRepositoryImpl>(std::move(remote))) {}

  std::shared_ptr<VideoRepository> inner;
  std::shared_ptr<int> answered = std::make_shared<int>(0);

  QCoro::Task<Result<QList<Video>>> getVideos(int limit, int offset, QString sort, int subjectId) override {
    return count(inner->getVideos(limit, offset, std::move(sort), subjectId), answered);
  }
  QCoro::Task<Result<QList<VideoData>>> getData() override { return count(inner->getData(), answered); }
  QCoro::Task<Result<VideoDetails>> getVideo(QString id) override {
    return count(inner->getVideo(std::move(id)), answered);
  }

 private:
  template <class T>
  static QCoro::Task<T> count(QCoro::Task<T> task, std::shared_ptr<int> answered) {
    T result = co_await std::move(task);
    ++*answered;
    co_return result;
  }
};

struct VideoFixture : ServiceWithProbes {
  VideoRoutes routes{service};
  std::shared_ptr<AuthUserDataLocalSourceImpl> session = std::make_shared<AuthUserDataLocalSourceImpl>(
      std::make_shared<MemoryPreferenceStore>(), std::make_shared<MemorySecretStore>());
  std::shared_ptr<RemoteVideoDatasourceImpl> remote = std::make_shared<RemoteVideoDatasourceImpl>(session);
  std::shared_ptr<CountingVideoRepository> repository = std::make_shared<CountingVideoRepository>(remote);

  int answered() const { return *repository->answered; }

  std::shared_ptr<VideoBloc> videoBloc() const {
    return std::make_shared<VideoBloc>(std::make_shared<GetVideo>(repository), std::make_shared<GetVideos>(repository),
                                       std::make_shared<GetVideosData>(repository));
  }

  // The request targets the service received on `path`, in order.
  std::vector<std::string> targets(const std::string& path = VideoRoutes::kListPath) const {
    std::vector<std::string> found;
    for (const RecordedRequest& request : service.requests())
      if (request.path == path) found.push_back(request.target);
    return found;
  }
};

// Waits, for at most a generous bound, until the condition holds; the tests assert on what
// happened, never on how long it took.
template <class Condition>
bool settles(Condition condition) {
  return QTest::qWaitFor(condition, 20000);
}
