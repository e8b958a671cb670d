#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>

#include "core/common/entities/subject.h"
#include "core/error/failure.h"
#include "core/usecase/usecase.h"

// What GetSubjects needs of the question repository: the subjects of study (from the service
// when online, else the local table; "No internet connection" when offline with none stored).
// The question repository implements it when the question bank lands.
class SubjectSource {
 public:
  virtual ~SubjectSource() = default;
  virtual QCoro::Task<Result<QList<Subject>>> getSubjects() = 0;
};

// The subjects of study, as the question repository gives them.
class GetSubjects : public UseCase<QList<Subject>, NoParam> {
 public:
  explicit GetSubjects(std::shared_ptr<SubjectSource> repository) : repository_(std::move(repository)) {}

  QCoro::Task<Result<QList<Subject>>> call(NoParam) override { return repository_->getSubjects(); }

 private:
  std::shared_ptr<SubjectSource> repository_;
};
