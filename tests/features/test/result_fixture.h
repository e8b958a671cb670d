#pragma once

// The result road over real parts: a logged exam in a temporary database, the upload chain to a
// fake service that checks the body as the service does, and the demo member's token.

#include <QtTest/QTest>
#include <memory>

#include "../auth/auth_fixture.h"
#include "exam_state_fixture.h"
#include "fake_service/exam_result_route.h"
#include "features/test/data/datasources/local_result_datasource.h"
#include "features/test/data/datasources/remote_exam_datasource_impl.h"
#include "features/test/data/repositories/result_upload_repository_impl.h"
#include "features/test/domain/usecases/send_result_online.h"
#include "features/test/presentation/cubit/exam_submitter_cubit.h"

class ResultTest : public ExamStateTest {
 protected:
  void SetUp() override { exam_result_route::install(auth.service); }

  std::shared_ptr<SendResultOnline> sendResultOnline() {
    return std::make_shared<SendResultOnline>(std::make_shared<ResultUploadRepositoryImpl>(
        std::make_shared<RemoteExamDatasourceImpl>(), std::make_shared<LocalResultDatasourceImpl>(sharedDatabase())));
  }

  // A logged exam of the simulator, read back as the result page reads it.
  ExamLogEntity logged(const QString& simulator, QList<SeedSubject> subjects) {
    const qint64 id = logDirect(seedSummary(simulator, std::move(subjects)));
    return awaitTask(store()->getExamLog(id));
  }

  std::vector<RecordedRequest> uploads() const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : auth.service.requests())
      if (request.path == exam_result_route::kPath) found.push_back(request);
    return found;
  }

  std::optional<bool> submittedFlag(qint64 id) {
    for (const ExamLogData& row : logRows())
      if (row.id == id) return row.isSubmittedOnline;
    return std::nullopt;
  }

 public:
  AuthFixture auth;
};
