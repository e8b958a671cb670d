#include "features/test/data/datasources/remote_exam_datasource_impl.h"

#include <QStringList>
#include <stdexcept>

#include "core/apis/service_address.h"
#include "core/common/model/app_data_model.h"
#include "core/error/server_exception.h"
#include "core/network/remote_call.h"
#include "core/utils/date_utils.h"

namespace {

qint64 toId(const QString& item) {
  bool ok = false;
  const qint64 value = item.trimmed().toLongLong(&ok);
  if (!ok) throw std::runtime_error("not a question id: \"" + item.toStdString() + "\"");
  return value;
}

// Every objective question of each subject, keyed by the subject id; theory questions close a
// subject's list and are left out.
Json subjectQuestions(const ExamLogEntity& log) {
  Json list = Json::array();
  for (const ExamSubjectLogEntity& subject : log.subjectLogs) {
    Json ids = Json::array();
    if (!subject.questions.isEmpty()) {
      const QStringList items = subject.questions.split(QLatin1Char(','));
      const qsizetype kept = std::max<qsizetype>(0, items.size() - subject.totalTheoryNum);
      for (qsizetype i = 0; i < kept; ++i) ids.push_back(toId(items[i]));
    }
    Json entry = Json::object();
    entry[std::to_string(subject.subjectId)] = std::move(ids);
    list.push_back(std::move(entry));
  }
  return list;
}

// The answered objective questions with their answer and seconds, in logged order.
Json attemptedQuestions(const ExamLogEntity& log) {
  const QStringList questions = log.questions.split(QLatin1Char(','));
  const QStringList answers = log.answers.split(QLatin1Char(','));
  // A log kept without per-question times sends 0 seconds for each question.
  const QStringList times =
      log.questionTimeSpent.isEmpty() ? QStringList() : log.questionTimeSpent.split(QLatin1Char(','));
  Json attempted = Json::object();
  for (qsizetype i = 0; i < questions.size(); ++i) {
    const qint64 id = toId(questions[i]);
    if (i >= answers.size()) throw std::runtime_error("the answer list is shorter than the question list");
    const QString& answer = answers[i];
    if (answer.isEmpty() || answer == QLatin1String("-") || answer == QLatin1String(".")) continue;
    QString seconds = QStringLiteral("0");
    if (!times.isEmpty()) {
      if (i >= times.size()) throw std::runtime_error("the time list is shorter than the question list");
      seconds = times[i];
    }
    attempted[std::to_string(id)] = Json{{"answer", answer.toStdString()}, {"time_spent", seconds.toStdString()}};
  }
  return attempted;
}

}  // namespace

Json RemoteExamDatasourceImpl::uploadBody(const ExamLogEntity& log) {
  Json subjects = Json::array();
  for (const QString& id : log.subjects.split(QLatin1Char(','))) subjects.push_back(id.toStdString());
  Json body = Json::object();
  body["attempted_questions"] = attemptedQuestions(log).dump();
  body["duration"] = std::to_string(log.duration);
  body["mode"] = log.mode.toStdString();
  body["simulator"] = log.simulator.toStdString();
  body["subject_questions"] = subjectQuestions(log).dump();
  body["subjects"] = subjects.dump();
  // Only the seconds part of the span: the service has always been sent this.
  body["time_spent"] = getTimeDifferenceInSec(log.startTime, log.endTime);
  body["exam_date"] = log.examDate.toSecsSinceEpoch();
  body["source"] = AppDataModel::source.toStdString();
  return body;
}

QCoro::Task<bool> RemoteExamDatasourceImpl::sendResultOnline(ExamLogEntity log) {
  HttpRequest request = HttpRequest::post(ServiceAddress::api(QStringLiteral("/classroom/exam-completed")));
  std::optional<QString> unreadable;
  try {
    request.body = RawBody{QByteArray::fromStdString(uploadBody(log).dump()), QByteArrayLiteral("application/json")};
  } catch (const std::exception& error) {
    unreadable = QString::fromStdString(error.what());
  }
  if (unreadable) throw ServerException(QStringLiteral("Unexpected Error ") + *unreadable, 400);
  // A 200 that carries the service's refusal (status 0) is no upload: the row must stay unsent.
  CallPolicy policy = CallPolicy::member().httpStatus(HttpFailureText::HandleHttpError).envelope();
  co_return co_await remoteCall(std::move(request), std::move(policy), [](const RemoteReply&) { return true; });
}
