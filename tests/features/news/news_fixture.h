#pragma once

// The news stack against the demo news of the fake service: the real data source, repository,
// use cases and holders over real HTTP on loopback.

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/error/server_exception.h"
#include "fake_service/news_routes.h"
#include "features/news/data/datasources/remote_news_datasource.h"
#include "features/news/data/models/news_model.h"
#include "features/news/data/repositories/news_repository_impl.h"
#include "features/news/presentation/bloc/news_bloc.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"
#include "support/await.h"
#include "support/service_with_probes.h"

// The real repository, counting the replies that came back, so that a test can tell when a
// reply it let go has reached the holder.
class CountingNewsRepository : public NewsRepository {
 public:
  std::shared_ptr<NewsRepository> inner =
      std::make_shared<NewsRepositoryImpl>(std::make_shared<RemoteNewsDatasourceImpl>());
  std::shared_ptr<int> answered = std::make_shared<int>(0);

  QCoro::Task<Result<FormData>> getFormData() override { return count(inner->getFormData(), answered); }
  QCoro::Task<Result<NewsFull>> getPosts(std::optional<qint64> categoryId, std::optional<qint64> schoolId, int limit,
                                         int offset) override {
    return count(inner->getPosts(categoryId, schoolId, limit, offset), answered);
  }
  QCoro::Task<Result<NewsDetails>> getDetails(qint64 id) override { return count(inner->getDetails(id), answered); }

 private:
  template <class T>
  static QCoro::Task<T> count(QCoro::Task<T> task, std::shared_ptr<int> answered) {
    T result = co_await std::move(task);
    ++*answered;
    co_return result;
  }
};

struct NewsFixture : ServiceWithProbes {
  NewsRoutes routes{service};
  std::shared_ptr<CountingNewsRepository> repository = std::make_shared<CountingNewsRepository>();

  int answered() const { return *repository->answered; }

  std::unique_ptr<FilterdataCubit> filterdata() const {
    return std::make_unique<FilterdataCubit>(std::make_shared<GetFormData>(repository));
  }
  std::unique_ptr<NewsBloc> newsBloc() const {
    return std::make_unique<NewsBloc>(std::make_shared<GetNew>(repository),
                                      std::make_shared<GetNewsDetail>(repository));
  }

  // The requests the service received for one path, in order.
  std::vector<RecordedRequest> requestsFor(const std::string& path) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }
};

// Waits, for at most a generous bound, until the condition holds; the tests assert on what
// happened, never on how long it took.
template <class Condition>
bool eventually(Condition condition) {
  return QTest::qWaitFor(condition, 20000);
}

template <class T>
bool holds(const NewsState& state) {
  return std::holds_alternative<T>(state);
}
