/*
 * Fetches a member's recent exams by forwarding the member id to the repository.
 */
#pragma once

#include <QtGlobal>
#include <memory>

#include "core/usecase/usecase.h"
#include "features/ranking/domain/repositories/ranking_repository.h"

struct GetRankingProfileParams {
  qint64 id = 0;
};

// A member's recent exams.
class GetRankingProfile : public UseCase<ExamLogs, GetRankingProfileParams> {
 public:
  explicit GetRankingProfile(std::shared_ptr<RankingRepository> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<ExamLogs>> call(GetRankingProfileParams params) override {
    // The repository's task is returned as it is, so a failure reaches the caller inside the
    // Result.
    return repository_->getUserProfile(params.id);
  }

 private:
  std::shared_ptr<RankingRepository> repository_;
};
