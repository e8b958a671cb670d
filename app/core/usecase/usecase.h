#pragma once

#include <QCoroTask>

#include "core/error/failure.h"

// The parameter object of use cases that take no input.
struct NoParam {
  bool operator==(const NoParam&) const = default;
};

// One repository operation behind a single asynchronous call.
template <class SuccessType, class Params>
class UseCase {
 public:
  virtual ~UseCase() = default;
  virtual QCoro::Task<Result<SuccessType>> call(Params params) = 0;
};
