/*
 * Fetches questions, passages, counts, topics and subjects from the service and queues question
 * pictures for the image cache. Public methods only build a request and pass it to fetchPage,
 * fetchCount, fetchTopic or remoteCall. A page travels as raw bytes to parsePage on a pool thread,
 * then back to fetchPage, which queues its pictures and only afterwards raises a refusal or decode
 * error. Failures caught in fetchPage and fetchTopic go through remote::translate with the call's
 * policy. Datasources built without a picture queue of their own share one.
 */
#include "features/test/data/datasources/question_remote_datasource_impl.h"

#include <QDebug>
#include <QFuture>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/apis/service_address.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/network/remote_call.h"
#include "core/utils/future_result.h"
#include "features/auth/data/datasources/auth_user_data_local_source.h"

// ---- QuestionImagePrecache ----

struct QuestionImagePrecache::State {
  // When empty, pump goes to NetworkImageCache instead.
  Fetch fetch;
  int maxInFlight = kMaxInFlight;
  // Raised when pump starts a request and lowered by that request's finished signal.
  int inFlight = 0;
  // Addresses are never taken out, so a picture is queued at most once in the life of this state,
  // even if its download fails.
  QSet<QString> seen;
  std::deque<QUrl> waiting;
};

// The static local is built on the first call and shared by every later caller, so one limit and
// one list of seen pictures cover them all.
std::shared_ptr<QuestionImagePrecache> QuestionImagePrecache::shared() {
  static const auto precache = std::make_shared<QuestionImagePrecache>();
  return precache;
}

QuestionImagePrecache::QuestionImagePrecache(Fetch fetch, int maxInFlight) : state_(std::make_shared<State>()) {
  state_->fetch = std::move(fetch);
  // At least one slot is needed: with a limit of 0 the loop in pump would never run and every
  // picture would wait forever.
  state_->maxInFlight = std::max(1, maxInFlight);
}

// The state has no lock, so this method and the finished handlers must run on the same thread.
// Missing or blank names and invalid addresses are dropped without being remembered.
void QuestionImagePrecache::add(const QString& folder, const std::optional<QString>& fileName) {
  if (!fileName || fileName->trimmed().isEmpty()) return;
  const QUrl url = NetworkImage::storageUrl(folder, *fileName);
  if (!url.isValid()) return;
  // The key is the full address, so the same file name in the question folder and the answer
  // folder counts as two pictures.
  const QString key = url.toString();
  if (state_->seen.contains(key)) return;
  state_->seen.insert(key);
  state_->waiting.push_back(url);
  pump(state_);
}

int QuestionImagePrecache::inFlight() const { return state_->inFlight; }

qsizetype QuestionImagePrecache::waiting() const { return static_cast<qsizetype>(state_->waiting.size()); }

// Starts waiting pictures, oldest first, until the slots are full or the queue is empty. With a
// limit of 2 and five pictures waiting, two start now and three wait; each one that finishes calls
// back here and lets the next one start. It works on the state alone, so the callback needs no
// pointer to the precache object.
void QuestionImagePrecache::pump(const std::shared_ptr<State>& state) {
  while (state->inFlight < state->maxInFlight && !state->waiting.empty()) {
    const QUrl url = state->waiting.front();
    state->waiting.pop_front();
    ImageRequest* request = nullptr;
    if (state->fetch) {
      request = state->fetch(url);
    } else if (!NetworkImageCache::instance().cached(url)) {
      request = NetworkImageCache::instance().request(url);
    }
    // A cached picture, or a fetch that returns no request, takes no slot; the loop goes straight
    // on to the next one.
    if (!request) continue;
    ++state->inFlight;
    // The handler holds the state weakly, so a running download does not keep a discarded queue
    // alive. The slot is released before pump is called, otherwise a full queue would find no room
    // to continue.
    QObject::connect(request, &ImageRequest::finished, request, [weak = std::weak_ptr<State>(state)] {
      if (const auto alive = weak.lock()) {
        --alive->inFlight;
        pump(alive);
      }
    });
  }
}

// ---- QuestionRemoteDatasourceImpl ----

namespace {

const QString kQuestionPictures = QStringLiteral("classroom");
const QString kAnswerPictures = QStringLiteral("classroom_answers");
const QString kLimit = QStringLiteral("limit");
const QString kOffset = QStringLiteral("offset");
const QString kAppVersionKey = QStringLiteral("app_version");

enum class RemotePageKind { questions, passages };

// The pictures named by one record; either may be absent, and add ignores an absent name.
struct ImageNames {
  std::optional<QString> photo;
  std::optional<QString> answerImage;
};

// A decoded page of a list endpoint: its records, the service's refusal, or what went wrong.
struct ParsedPage {
  // Refusal and error exclude each other: parsePage returns as soon as it has read a refusal, and
  // sets error only when something threw.
  std::optional<QString> refusal;
  std::optional<std::string> error;
  QList<QuestionModel> questions;
  QList<QuestionRefModel> passages;
  // Filled for question pages only, and still usable when error is set.
  std::vector<ImageNames> images;
};

// Picture names are only hints for the cache: a key of another type counts as none.
std::optional<QString> pictureName(const Json& record, const char* key) {
  // The lookup needs a JSON object to be useful, which parsePage checks before calling.
  const auto found = record.find(key);
  if (found == record.end() || !found->is_string()) return std::nullopt;
  // The limit is measured in bytes of the stored text and tested before the conversion to QString;
  // a longer name counts as none.
  if (found->get_ref<const std::string&>().size() > json::kMaxTextBytes) return std::nullopt;
  return QString::fromStdString(found->get_ref<const std::string&>());
}

// Runs on a pool thread: the JSON decode, the envelope test and the conversion of every record.
ParsedPage parsePage(const QByteArray& body, RemotePageKind kind) {
  // Standard exceptions do not leave this function: they end up as text in page.error, and
  // fetchPage raises them again after it has queued the pictures.
  ParsedPage page;
  try {
    const Json json = json::parseReply(body);
    const Json* status = json::find(json, "status");
    // Only a numeric zero is a refusal. A reply with status 0 and message "Closed" gives the
    // refusal "Closed", while a status of "0" as text, or no status at all, goes on to the data
    // test.
    if (status && status->is_number() && status->get<double>() == 0) {
      page.refusal = json::required<QString>(json, "message");
      return page;
    }
    const Json* data = json::find(json, "data");
    if (!data || !data->is_array()) json::fail("data", "list", data);
    if (kind == RemotePageKind::questions) {
      page.questions.reserve(static_cast<qsizetype>(data->size()));
      page.images.reserve(data->size());
      for (const Json& record : *data) {
        // Every record offers its pictures before it is converted, as the service sent it.
        if (record.is_object())
          page.images.push_back({pictureName(record, "photo"), pictureName(record, "answer_image")});
        // One record that cannot be converted ends the whole page. If the third of five fails, the
        // pictures of the first three are already listed, but the caller gets no questions.
        page.questions.append(QuestionModel::fromJson(record));
      }
    } else {
      page.passages.reserve(static_cast<qsizetype>(data->size()));
      for (const Json& record : *data) page.passages.append(QuestionRefModel::fromJson(record));
    }
  } catch (const std::exception& error) {
    page.error = error.what();
  }
  return page;
}

// The bytes are moved into the job, so the pool thread owns them and shares nothing with the
// waiting coroutine.
QFuture<ParsedPage> parseOffThread(QByteArray body, RemotePageKind kind) {
  return QtConcurrent::run([body = std::move(body), kind] { return parsePage(body, kind); });
}

// A list endpoint: the reply is taken as raw bytes here and decoded on a pool thread, so a page
// of a thousand questions never holds up the UI thread.
QCoro::Task<ParsedPage> fetchPage(HttpRequest request, CallPolicy policy, RemotePageKind kind,
                                  std::shared_ptr<QuestionImagePrecache> images) {
  // A page of the bank may be megabytes on a slow line; its progress is shown.
  request.download = true;
  // Holds whatever the block throws, including the refusal and the JsonError raised below, so that
  // all of it is translated at one place after the handler.
  std::exception_ptr error;
  try {
    RemoteReply reply = co_await remote::exchange(std::move(request), policy);
    // A named future: g++ 12 destroys twice a temporary built inside a co_await expression.
    QFuture<ParsedPage> parsing = parseOffThread(std::move(reply.body), kind);
    ParsedPage page = co_await takeWhenFinished(std::move(parsing));
    // Pictures are queued before the outcome is checked, so even a page that fails to convert
    // warms the cache with the names gathered so far. Passage pages come with a null queue and
    // skip this.
    if (images) {
      for (const ImageNames& names : page.images) {
        images->add(kQuestionPictures, names.photo);
        images->add(kAnswerPictures, names.answerImage);
      }
    }
    if (page.refusal) throw ServerException(*page.refusal, 400);
    // Only the text survived the pool thread, so the error is raised again as a JsonError whatever
    // its first type was.
    if (page.error) throw JsonError(*page.error);
    co_return page;
  } catch (...) {
    error = std::current_exception();
  }
  throw remote::translate(error, policy);
}

// Keeps the questions and lets the rest of the page go; a failed fetch is rethrown at the
// co_await.
QCoro::Task<QList<QuestionModel>> questionsOf(QCoro::Task<ParsedPage> fetching) {
  ParsedPage page = co_await std::move(fetching);
  co_return std::move(page.questions);
}

QCoro::Task<QList<QuestionRefModel>> passagesOf(QCoro::Task<ParsedPage> fetching) {
  ParsedPage page = co_await std::move(fetching);
  co_return std::move(page.passages);
}

// The body stays raw because parsePage does the decoding. With the flag set, a socket failure
// loses its own wording and falls under the general unknown error; getBatchQuestionsUpdates is the
// caller that asks for this.
CallPolicy pagePolicy(bool socketFailureIsUnknown) {
  CallPolicy policy = CallPolicy::publicCall();
  policy.rawBody().failWith(CatchAll::unknownError());
  if (socketFailureIsUnknown) policy.socketFailuresAs(std::nullopt);
  return policy;
}

// For replies whose data is read directly through reply.data(), without the pool thread.
CallPolicy envelopePolicy() {
  CallPolicy policy = CallPolicy::publicCall();
  policy.envelope().failWith(CatchAll::unknownError());
  return policy;
}

// The first run of decimal digits of a successful reply; an error page may hold digits too.
qint64 countIn(const RemoteReply& reply) {
  if (reply.status != 200) throw std::runtime_error("no count in a failed reply");
  static const QRegularExpression digits(QStringLiteral("\\d+"));
  // A reply of "12 of 30" gives 12. A sign is not part of the match, so "-5" gives 5.
  const QRegularExpressionMatch match = digits.match(QString::fromUtf8(reply.body));
  bool ok = false;
  const qint64 count = match.hasMatch() ? match.captured().toLongLong(&ok) : 0;
  // This covers both a reply without digits and a number too large for qint64, such as
  // 9223372036854775808. A real 0 passes as a valid count.
  if (!ok) throw std::runtime_error("no count in the reply");
  return count;
}

// The raw body is needed because countIn searches the text itself; what countIn throws falls under
// the policy's unknown error.
QCoro::Task<qint64> fetchCount(QUrl url) {
  CallPolicy policy = CallPolicy::publicCall();
  policy.rawBody().failWith(CatchAll::unknownError());
  return remoteCall(HttpRequest::get(std::move(url)), std::move(policy), &countIn);
}

// Anything but a list is an error, while an empty list gives an empty result. One record that
// fails to convert fails the whole call.
QList<TopicModel> topicsIn(const RemoteReply& reply) {
  const Json& data = reply.data();
  if (!data.is_array()) json::fail("data", "list", &data);
  QList<TopicModel> topics;
  for (const Json& record : data) topics.append(TopicModel::fromJson(record));
  return topics;
}

TopicEntityData topicIn(const RemoteReply& reply) { return TopicEntityData{TopicModel::fromJson(reply.data())}; }

QList<QuestionSubjectModel> subjectsIn(const RemoteReply& reply) {
  const Json& data = reply.data();
  if (!data.is_array()) json::fail("data", "list", &data);
  QList<QuestionSubjectModel> subjects;
  for (const Json& record : data) subjects.append(QuestionSubjectModel::fromJson(record));
  return subjects;
}

// The session is taken by value so that it stays alive while the user is being read.
QCoro::Task<TopicEntityData> fetchTopic(std::shared_ptr<AuthUserDataLocalSource> session, qint64 topicId) {
  const CallPolicy policy = envelopePolicy();
  std::exception_ptr error;
  try {
    QList<std::pair<QString, QString>> query;
    if (session) {
      // Inside the try, so a failure to read the user is translated like a network failure.
      // Without a session, a user or a user id, the request simply goes out with no user_id.
      const std::optional<UserModel> user = co_await session->getUser();
      if (user && user->userId) query.append({QStringLiteral("user_id"), QString::number(*user->userId)});
    }
    HttpRequest request = HttpRequest::get(
        ServiceAddress::api(QStringLiteral("/classroom/v2/topic/") + ServiceAddress::segment(topicId), query));
    TopicEntityData topic = co_await remoteCall(std::move(request), policy, &topicIn);
    co_return topic;
  } catch (...) {
    error = std::current_exception();
  }
  // Translated once and kept, so the logged message is the same one the caller receives.
  ServerException failure = remote::translate(error, policy);
  qDebug() << "Topic" << topicId << "could not be fetched:" << failure.message;
  throw failure;
}

QList<std::pair<QString, QString>> pageQuery(int limit, int offset) {
  return {{kLimit, QString::number(limit)}, {kOffset, QString::number(offset)}};
}

}  // namespace

// A null picture queue selects the shared one, so images_ is set either way. The session may stay
// null; fetchTopic tests for it.
QuestionRemoteDatasourceImpl::QuestionRemoteDatasourceImpl(std::shared_ptr<AuthUserDataLocalSource> session,
                                                           std::shared_ptr<QuestionImagePrecache> images)
    : session_(std::move(session)), images_(images ? std::move(images) : QuestionImagePrecache::shared()) {}

// Without fromId the from_id parameter is left out entirely rather than sent as zero.
// getNewQuestionsCount sends the same two filters, so change both together or the count and the
// pages may describe different sets.
QCoro::Task<QList<QuestionModel>> QuestionRemoteDatasourceImpl::getBatchQuestions(std::optional<qint64> fromId,
                                                                                  int limit, int offset) {
  auto query = pageQuery(limit, offset);
  query.append({kAppVersionKey, kAppVersion});
  if (fromId) query.append({QStringLiteral("from_id"), QString::number(*fromId)});
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/new_question"), query));
  return questionsOf(fetchPage(std::move(request), pagePolicy(false), RemotePageKind::questions, images_));
}

QCoro::Task<QList<QuestionModel>> QuestionRemoteDatasourceImpl::getBatchQuestionsUpdates(
    std::optional<qint64> lastUpdateDate, int limit, int offset) {
  auto query = pageQuery(limit, offset);
  query.append({kAppVersionKey, kAppVersion});
  if (lastUpdateDate) query.append({QStringLiteral("update_date"), QString::number(*lastUpdateDate)});
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/updated_question"), query));
  // The true here is what makes a socket failure read as the unknown error for this method; the
  // other page fetches pass false.
  return questionsOf(fetchPage(std::move(request), pagePolicy(true), RemotePageKind::questions, images_));
}

QCoro::Task<QList<QuestionRefModel>> QuestionRemoteDatasourceImpl::getQuestionsRef(int limit, int offset) {
  HttpRequest request = HttpRequest::get(
      ServiceAddress::api(QStringLiteral("/classroom/updated_question_ref"), pageQuery(limit, offset)));
  return passagesOf(fetchPage(std::move(request), pagePolicy(false), RemotePageKind::passages, nullptr));
}

// Sends no limit or offset, since it asks about the whole set that getBatchQuestions reads page by
// page.
QCoro::Task<qint64> QuestionRemoteDatasourceImpl::getNewQuestionsCount(std::optional<qint64> fromId) {
  QList<std::pair<QString, QString>> query;
  if (fromId) query.append({QStringLiteral("from_id"), QString::number(*fromId)});
  query.append({kAppVersionKey, kAppVersion});
  return fetchCount(ServiceAddress::api(QStringLiteral("/classroom/new_question/count"), query));
}

QCoro::Task<qint64> QuestionRemoteDatasourceImpl::getQuestionsCount(qint64 lastUpdateDate) {
  return fetchCount(ServiceAddress::api(
      QStringLiteral("/classroom/updated_question/count"),
      {{QStringLiteral("update_date"), QString::number(lastUpdateDate)}, {kAppVersionKey, kAppVersion}}));
}

// The date travels as last_update_date here, not as the update_date of getQuestionsCount, and no
// app version is sent.
QCoro::Task<qint64> QuestionRemoteDatasourceImpl::getUpdateQuestionsRefCount(qint64 lastPassageUpdateDate) {
  return fetchCount(
      ServiceAddress::api(QStringLiteral("/classroom/updated_question_ref/count"),
                          {{QStringLiteral("last_update_date"), QString::number(lastPassageUpdateDate)}}));
}

// One fixed request from offset 0 with no paging after it, and without the app version that
// getBatchQuestions sends to the same endpoint.
QCoro::Task<QList<QuestionModel>> QuestionRemoteDatasourceImpl::getQuestions() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/new_question"),
                                                             {{kOffset, QStringLiteral("0")},
                                                              {QStringLiteral("start_year"), QStringLiteral("2000")},
                                                              {QStringLiteral("end_year"), QStringLiteral("2002")},
                                                              {kLimit, QStringLiteral("2000")}}));
  return questionsOf(fetchPage(std::move(request), pagePolicy(false), RemotePageKind::questions, images_));
}

// The request has no paging parameters, and its reply is converted by topicsIn instead of taking
// the pool thread route of the question pages.
QCoro::Task<QList<TopicModel>> QuestionRemoteDatasourceImpl::getTopics() {
  return remoteCall(HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/v2/topics-questions"))),
                    envelopePolicy(), &topicsIn);
}

QCoro::Task<TopicEntityData> QuestionRemoteDatasourceImpl::getTopic(qint64 topicId) {
  return fetchTopic(session_, topicId);
}

QCoro::Task<QList<QuestionSubjectModel>> QuestionRemoteDatasourceImpl::getSubjects() {
  return remoteCall(HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/subjects"))), envelopePolicy(),
                    &subjectsIn);
}

// Reads the endpoint of getBatchQuestions with only limit and offset, so neither a starting id nor
// the app version narrows the request.
QCoro::Task<QList<QuestionModel>> QuestionRemoteDatasourceImpl::getAllNewQuestions(int limit, int offset) {
  HttpRequest request =
      HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/new_question"), pageQuery(limit, offset)));
  return questionsOf(fetchPage(std::move(request), pagePolicy(false), RemotePageKind::questions, images_));
}

// Leaves out the date and app version of getBatchQuestionsUpdates, and also differs in keeping the
// separate wording for socket failures.
QCoro::Task<QList<QuestionModel>> QuestionRemoteDatasourceImpl::getAllUpdatedQuestions(int limit, int offset) {
  HttpRequest request =
      HttpRequest::get(ServiceAddress::api(QStringLiteral("/classroom/updated_question"), pageQuery(limit, offset)));
  return questionsOf(fetchPage(std::move(request), pagePolicy(false), RemotePageKind::questions, images_));
}

// With no date or app version in the query, it matches the unfiltered request of
// getAllUpdatedQuestions.
QCoro::Task<qint64> QuestionRemoteDatasourceImpl::getAllUpdatedQuestionsCount() {
  return fetchCount(ServiceAddress::api(QStringLiteral("/classroom/updated_question/count")));
}
