/*
 * Makes single calls to the service and keeps a few of their results on the machine. A typical
 * method builds an HttpRequest, describes the treatment of failures in a CallPolicy and passes
 * both to serviceCall with a function that turns the reply into a model. Methods that need a store
 * or the network check hand a shared copy of Parts to a coroutine ending in "With", which uses
 * nothing else of the object. Downloads are saved by one ordered thread, and advert clicks share a
 * process-wide set of reports under way.
 */
#include "core/apis/quick_api.h"

#include <QDir>
#include <QFileInfo>
#include <QPair>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QtConcurrent>
#include <stdexcept>

#include "core/apis/ai_explanation_store.h"
#include "core/apis/apis.h"
#include "core/apis/service_address.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/common/model/app_data_model.h"
#include "core/di/service_locator.h"
#include "core/network/picture_part.h"
#include "core/network/reachability_checker.h"
#include "core/network/remote_call.h"
#include "core/storage/preference_store.h"
#include "core/utils/future_result.h"
#include "core/utils/ordered_thread.h"

// What the calls need besides the request itself. Each pointer may be null, and the functions
// below supply the fallbacks. The struct is shared as const, so a running call keeps its parts
// alive and unchanged even when the QuickApi is gone.
struct QuickApi::Parts {
  std::shared_ptr<AppDataLocalDataSource> appData;
  // Has no fallback: while it is null, an explanation is fetched and returned but not kept.
  std::shared_ptr<AiExplanationStore> questionStore;
  std::shared_ptr<PreferenceStore> preferences;
  std::shared_ptr<ReachabilityChecker> reachability;

  // The locator is asked at the time of the call and not at construction, so a QuickApi made
  // without a store needs a registered one only once a method uses it.
  std::shared_ptr<PreferenceStore> store() const {
    return preferences ? preferences : serviceLocator().get<PreferenceStore>();
  }
  // Without a given data source, each call makes a new one. It receives the preferences as they
  // are, null included, and not the store that store() would find.
  std::shared_ptr<AppDataLocalDataSource> appDataStore() const {
    return appData ? appData : std::make_shared<AppDataLocalDataSourceImpl>(preferences);
  }
  std::shared_ptr<ReachabilityChecker> checker() const {
    return reachability ? reachability : ReachabilityChecker::shared();
  }
};

namespace {

const QString kUnableToAccessStorage = QStringLiteral("Unable to access storage");

// Advert clicks whose report is on its way, by preference store: the id is written down only
// when the answer is in, so a second tap before then would report the click again.
QSet<QPair<const void*, QString>>& clickReportsUnderway() {
  // The store's pointer is only compared, not followed: the same advert under two stores counts as
  // two reports, while several QuickApi objects on one store share their entries.
  static QSet<QPair<const void*, QString>> underway;
  return underway;
}

// Raises an error that happened outside the request the way the request's own errors leave.
[[noreturn]] void raise(std::exception_ptr error, const CallPolicy& policy) { throw remote::translate(error, policy); }

// remoteCall, but a member's token never leaves for another host: the addresses here all
// come from the service address, and this keeps it so.
template <class Parse>
auto serviceCall(HttpRequest request, CallPolicy policy, Parse parse)
    -> QCoro::Task<std::decay_t<std::invoke_result_t<Parse, const RemoteReply&>>> {
  // Runs before remoteCall, so a refused request is not sent at all. Public calls pass whatever
  // their host, which downloads depend on. As this is a coroutine, the error reaches the caller at
  // its co_await, in the form the policy gives to a failed request.
  if (policy.memberOnly && !ServiceAddress::isServiceUrl(request.url)) {
    raise(std::make_exception_ptr(std::runtime_error("the member's token is sent to the service only")), policy);
  }
  co_return co_await remoteCall(std::move(request), std::move(policy), std::move(parse));
}

// The local operations: every error, of any kind, becomes "Unexpected Error " + its description.
[[noreturn]] void raiseLocal(std::exception_ptr error) {
  // The pointer has to be rethrown to learn the type of the error. A std::runtime_error with "disk
  // full" leaves as "Unexpected Error disk full", code 400; something not derived from
  // std::exception keeps the text set here.
  QString description = QStringLiteral("unknown error");
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    description = QString::fromUtf8(e.what());
  } catch (...) {
  }
  throw ServerException(QStringLiteral("Unexpected Error ") + description, 400);
}

// The parse step of calls that answer with success alone. It accepts whatever reply reaches it, so
// a refusal has to be raised earlier, by the call's policy.
bool succeeded(const RemoteReply&) { return true; }

HttpRequest withForm(HttpRequest request, QList<FormField> fields) {
  request.body = std::move(fields);
  return request;
}

template <class T>
QList<T> listOf(const Json& list, std::string_view name) {
  QList<T> items;
  json::forEachRecord(list, name, [&](const Json& item) { items.push_back(T::fromJson(item)); });
  return items;
}

// Names that Windows refuses or treats as devices, whatever the extension.
bool isDeviceName(const QString& name) {
  // The part before the first dot decides: "con.txt" and "LPT1.tar.gz" match, whereas
  // "console.txt" and "COM10" do not, because a dot or the end must follow the device.
  static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
  return device.match(name).hasMatch();
}

// Slashes are not listed, since cleanFileName has already split the name at them.
bool isReservedCharacter(QChar c) {
  return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("<>:\"|?*").contains(c);
}

// Windows drops trailing dots and blanks from a name, which would turn ".." back into a step up.
QString withoutTrailingDotsOrBlanks(QString name) {
  while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) name.chop(1);
  return name;
}

// A name that stays one plain file name on every platform: the last path segment that is not
// "." or "..", without the characters Windows forbids; empty when nothing is left.
QString cleanFileName(const QString& raw) {
  // The backslash separates on every platform, so a name gives the same file everywhere:
  // "a\..\b?.pdf." has "b?.pdf." as its last usable piece and ends as "b.pdf".
  static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
  QString last;
  for (const QString& piece : raw.split(separators, Qt::SkipEmptyParts)) {
    if (piece != QLatin1String(".") && piece != QLatin1String("..")) last = piece;
  }
  QString name;
  for (QChar c : std::as_const(last)) {
    if (!isReservedCharacter(c)) name += c;
  }
  // Trimming has to come last, because dropping reserved characters can bring dots to the end:
  // "..?" passes the loop as an ordinary piece, becomes ".." and is emptied here.
  return withoutTrailingDotsOrBlanks(name);
}

// Cuts a long name, keeping a short extension: file systems take 255 characters, and the
// file is first written aside under its name and a few more.
QString withinNameLimit(const QString& name) {
  constexpr qsizetype kMaxName = 200;
  constexpr qsizetype kMaxSuffix = 16;
  if (name.size() <= kMaxName) return name;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // A leading dot does not start an extension, and an ending of more than 16 characters, dot
  // included, is treated as part of the name and may be cut.
  const QString suffix = dot > 0 && name.size() - dot <= kMaxSuffix ? name.mid(dot) : QString();
  // A name of 210 characters ending in ".pdf" keeps its first 196 and the suffix, 200 in all. The
  // cut can fall just after a dot or blank, so the shortened part is trimmed again and the result
  // may be shorter.
  return withoutTrailingDotsOrBlanks(name.left(kMaxName - suffix.size())) + suffix;
}

// "<prefix>-<cleaned base name>" inside `folder`: whatever the service's name holds, the file
// lands directly in the folder, under "download" when nothing of the name is usable.
QString downloadTarget(const QString& folder, const QString& url, const QString& prefix) {
  static const QString kDefaultName = QStringLiteral("download");
  // Cleaning must follow getFileName, which decodes the segment: "x%2F..%2Fy.pdf" comes back as
  // "x/../y.pdf" and is reduced to "y.pdf". An address without a path makes getFileName throw,
  // which downloadFile turns into its own error.
  QString base = cleanFileName(QuickApi::getFileName(url));
  if (base.isEmpty()) base = kDefaultName;
  const QString cleanPrefix = cleanFileName(prefix);
  // Prefix "42" and base "notes.pdf" give "42-notes.pdf". A prefix with nothing usable in it is
  // left out together with the hyphen.
  QString name = withinNameLimit(cleanPrefix.isEmpty() ? base : cleanPrefix + QLatin1Char('-') + base);
  // Tested after prefixing and cutting, because the finished name is what counts: "NUL.pdf"
  // without a prefix becomes "_NUL.pdf", while "7-NUL.pdf" stays.
  if (isDeviceName(name)) name.prepend(QLatin1Char('_'));
  const QDir dir(folder);
  const QString target = QDir::cleanPath(dir.absoluteFilePath(name));
  // A last check on the finished path, independent of the cleaning above. A symbolic link already
  // in that place is refused too, since QSaveFile would write to the file it points to.
  if (QFileInfo(target).absolutePath() != QDir::cleanPath(dir.absolutePath()) || QFileInfo(target).isSymLink()) {
    throw std::invalid_argument("file name outside the Downloads folder");
  }
  return target;
}

// The one thread downloads are written to the disk on, in the order they came in: the flush waits
// for the disk, which must never hold the window.
QThreadPool& downloadSavingThread() {
  static QThreadPool* const pool = newOrderedThread();
  return *pool;
}

// Written aside and renamed over the old file only when complete.
// The user's own, as the program's other files: on a shared computer a bought material is not
// the other accounts' to read.
bool saveDownload(const QString& target, const QByteArray& body) {
  QSaveFile file(target);
  // The order matters: the permissions are narrowed before the first byte is written, and commit
  // is reached only after a complete write. When a step fails, the QSaveFile is destroyed
  // uncommitted, which drops the temporary file and leaves an older download as it was.
  return file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
         file.write(body) == body.size() && file.commit();
}

}  // namespace

// Blocks the calling thread until the queued writes are done. A download still being fetched has
// queued nothing yet and is not waited for.
void QuickApi::waitUntilDownloadsSaved() { downloadSavingThread().waitForDone(); }

QuickApi::QuickApi(std::shared_ptr<AppDataLocalDataSource> appData, std::shared_ptr<AiExplanationStore> questionStore,
                   std::shared_ptr<PreferenceStore> preferences, std::shared_ptr<ReachabilityChecker> reachability)
    : parts_(std::make_shared<const Parts>(
          Parts{std::move(appData), std::move(questionStore), std::move(preferences), std::move(reachability)})) {}

QCoro::Task<UserNotificationSub> QuickApi::getNotificationSub() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api("/members/v2/notification-subscription"));
  CallPolicy policy = CallPolicy::member().envelope();
  co_return co_await serviceCall(std::move(request), std::move(policy),
                                 [](const RemoteReply& reply) { return UserNotificationSub::fromJson(reply.data()); });
}

QCoro::Task<PageModel> QuickApi::getPage(QString slug) {
  HttpRequest request = HttpRequest::get(Apis::getPage(slug));
  CallPolicy policy = CallPolicy::publicCall().envelope();
  co_return co_await serviceCall(std::move(request), std::move(policy),
                                 [](const RemoteReply& reply) { return PageModel::fromJson(reply.data()); });
}

QCoro::Task<bool> QuickApi::sendScreenshot(QString orderId, QString filePath) {
  // An HTTP 200 reply with "status" 0 is a refusal too: the receipt did not arrive.
  CallPolicy policy = CallPolicy::member()
                          .httpStatus(HttpFailureText::HandleHttpError)
                          .envelope()
                          .failWith(CatchAll::unexpectedError());
  QList<MultipartPart> parts;
  std::exception_ptr error;
  // The picture is read before there is a request, so its failure would otherwise bypass the
  // policy. It is kept here and raised below, giving the caller the same form of error as a failed
  // upload.
  try {
    QString name = QStringLiteral("image");
    QString tooLarge = kScreenshotTooLarge;
    MultipartPart picture = co_await picturePart(std::move(name), std::move(filePath), std::move(tooLarge));
    parts.push_back(std::move(picture));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) raise(error, policy);
  HttpRequest request = HttpRequest::post(Apis::sendScreenshot(orderId));
  request.body = std::move(parts);
  co_return co_await serviceCall(std::move(request), std::move(policy), succeeded);
}

QCoro::Task<bool> QuickApi::deleteMessage(qint64 id) {
  HttpRequest request = HttpRequest::del(Apis::deleteMessage(id));
  CallPolicy policy =
      CallPolicy::member().httpStatus(HttpFailureText::ReplyMessage).failWith(CatchAll::unexpectedError());
  co_return co_await serviceCall(std::move(request), std::move(policy), succeeded);
}

QCoro::Task<std::optional<QuestionDetailsModel>> QuickApi::getQuestionDetails(qint64 questionId) {
  HttpRequest request = HttpRequest::get(
      ServiceAddress::api(QStringLiteral("/classroom/question_data"), {{"question_id", QString::number(questionId)}}));
  CallPolicy policy = CallPolicy::publicCall().envelope();
  // Called directly, without serviceCall: the host check there concerns member policies, and this
  // call uses a public one.
  co_return co_await remoteCallOrNull(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    return QuestionDetailsModel::fromJson(reply.data());
  });
}

// Not a coroutine itself: it copies parts_ while the object still exists and starts one that owns
// the copy. monitorClick, getRate, setRated and getAds are split for the same reason, so this must
// not be merged with its second half.
QCoro::Task<QString> QuickApi::aiExplanation(qint64 questionId, std::optional<QString> cachedText) {
  auto parts = parts_;
  return aiExplanationWith(std::move(parts), questionId, std::move(cachedText));
}

QCoro::Task<QString> QuickApi::aiExplanationWith(std::shared_ptr<const Parts> parts, qint64 questionId,
                                                 std::optional<QString> cachedText) {
  // Only a cached text makes the answer matter, so only then is the network probed.
  if (cachedText) {
    const std::shared_ptr<ReachabilityChecker> checker = parts->checker();
    const bool connected = co_await checker->hasConnection();
    // Offline, the cached text is the answer. Online it is not used: the service is asked again,
    // and a failure of that request is raised even though a cached text was given.
    if (!connected) co_return *cachedText;
  }
  CallPolicy policy = CallPolicy::member().envelope();
  HttpRequest request =
      HttpRequest::post(ServiceAddress::api("/classroom/ai/explanation/" + QString::number(questionId)));
  // serviceCall takes its policy by move, so it gets a copy; the original is still needed below to
  // translate a failure of the question store.
  CallPolicy callPolicy = policy;
  const QString text = co_await serviceCall(std::move(request), std::move(callPolicy), [](const RemoteReply& reply) {
    return json::required<QString>(reply.json, "explanation");
  });
  // An apology of the service is shown once but not kept for offline use.
  if (parts->questionStore && !text.contains(QLatin1String("unavailable at this time"))) {
    std::exception_ptr error;
    try {
      QString explanation = text;
      co_await parts->questionStore->setAiExplanation(std::move(explanation), questionId);
    } catch (...) {
      error = std::current_exception();
    }
    // An explanation that could not be stored counts as a failed call: the caller receives the
    // error and not the text.
    if (error) raise(error, policy);
  }
  co_return text;
}

QCoro::Task<bool> QuickApi::reportQuestion(QString description, qint64 questionId, qint64 subjectId) {
  HttpRequest request = withForm(
      HttpRequest::post(Apis::reportQuestion(questionId)),
      {{QStringLiteral("description"), description}, {QStringLiteral("subject_id"), QString::number(subjectId)}});
  CallPolicy policy =
      CallPolicy::member().httpStatus(HttpFailureText::ReplyMessage, "msg").failWith(CatchAll::unexpectedError());
  co_return co_await serviceCall(std::move(request), std::move(policy), succeeded);
}

QCoro::Task<BlockStatus> QuickApi::getBlockedStatus(qint64 userId) {
  HttpRequest request = HttpRequest::get(
      ServiceAddress::api(QStringLiteral("/members/v2/is-blocked"), {{"user_id", QString::number(userId)}}));
  CallPolicy policy = CallPolicy::member().envelope();
  co_return co_await serviceCall(std::move(request), std::move(policy),
                                 [](const RemoteReply& reply) { return BlockStatus::fromJson(reply.data()); });
}

QCoro::Task<bool> QuickApi::monitorClick(qint64 advertId) {
  auto parts = parts_;
  return monitorClickWith(std::move(parts), advertId);
}

// True means that this click was reported and noted now, false that it was noted before or is
// being reported. A failed report throws and leaves the id unnoted, so a later tap tries again.
QCoro::Task<bool> QuickApi::monitorClickWith(std::shared_ptr<const Parts> parts, qint64 advertId) {
  const std::shared_ptr<PreferenceStore> store = parts->store();
  const QString id = QString::number(advertId);
  if (store->getStringList(kClickedIds).value_or(QStringList()).contains(id)) co_return false;
  const QPair<const void*, QString> report(store.get(), id);
  if (clickReportsUnderway().contains(report)) co_return false;
  // Nothing is awaited between the test above and this insertion, so a second tap handled on the
  // same thread finds the entry already there.
  clickReportsUnderway().insert(report);

  HttpRequest request =
      withForm(HttpRequest::post(ServiceAddress::api("/adverts/click")), {{QStringLiteral("adsId"), id}});
  CallPolicy policy = CallPolicy::publicCall().envelope().httpStatus().failWith(CatchAll::unexpectedError());
  std::exception_ptr error;
  try {
    co_await serviceCall(std::move(request), std::move(policy), succeeded);
  } catch (...) {
    error = std::current_exception();
  }
  // Reached after success and failure alike, which is why the error is held back until the next
  // line. If the entry stayed after a failure, further taps on this advert would return false
  // until the program ends.
  clickReportsUnderway().remove(report);
  if (error) std::rethrow_exception(error);

  // Read again: another click may have been counted while this one was on its way.
  QStringList clicked = store->getStringList(kClickedIds).value_or(QStringList());
  // Suppose the list was ["3"] when advert 5 was tapped, and advert 8 was noted meanwhile: the new
  // reading gives ["3", "8"], and ["3", "8", "5"] is stored. A list kept from before the request
  // would drop the 8.
  if (!clicked.contains(id)) clicked.push_back(id);
  store->setStringList(kClickedIds, clicked);
  co_return true;
}

QCoro::Task<bool> QuickApi::logout(QString token) {
  HttpRequest request = HttpRequest::post(ServiceAddress::api("/members/v2/logout"));
  CallPolicy policy = CallPolicy::member().rawBody().withToken(std::move(token));
  co_return co_await serviceCall(std::move(request), std::move(policy), succeeded);
}

QCoro::Task<bool> QuickApi::getRate() {
  auto parts = parts_;
  return getRateWith(std::move(parts));
}

QCoro::Task<bool> QuickApi::getRateWith(std::shared_ptr<const Parts> parts) {
  std::exception_ptr error;
  try {
    // Obtained inside the try, so that a failure to make the data source is reported like a
    // failure to read from it.
    const std::shared_ptr<AppDataLocalDataSource> appData = parts->appDataStore();
    const bool rated = co_await appData->hasRated();
    co_return rated;
  } catch (...) {
    error = std::current_exception();
  }
  // Reached after a failure only, because success returns from inside the try. raiseLocal does not
  // return, so no value is needed here.
  raiseLocal(error);
}

QCoro::Task<> QuickApi::setRated() {
  auto parts = parts_;
  return setRatedWith(std::move(parts));
}

QCoro::Task<> QuickApi::setRatedWith(std::shared_ptr<const Parts> parts) {
  std::exception_ptr error;
  try {
    const std::shared_ptr<AppDataLocalDataSource> appData = parts->appDataStore();
    co_await appData->setRated();
  } catch (...) {
    error = std::current_exception();
  }
  // Success comes through here as well, unlike in getRateWith, hence the test.
  if (error) raiseLocal(error);
}

QCoro::Task<bool> QuickApi::deleteGroup(qint64 id) {
  HttpRequest request = HttpRequest::del(Apis::deleteGroup(id));
  CallPolicy policy =
      CallPolicy::member().httpStatus(HttpFailureText::ReplyMessage).failWith(CatchAll::unexpectedError());
  co_return co_await serviceCall(std::move(request), std::move(policy), succeeded);
}

QCoro::Task<bool> QuickApi::deleteOrder(qint64 id) {
  HttpRequest request = HttpRequest::del(Apis::deleteOrder(id));
  CallPolicy policy =
      CallPolicy::member().httpStatus(HttpFailureText::ReplyMessage).failWith(CatchAll::unexpectedError());
  co_return co_await serviceCall(std::move(request), std::move(policy), succeeded);
}

QCoro::Task<bool> QuickApi::removeNotification(qint64 id) {
  HttpRequest request = HttpRequest::del(ServiceAddress::api("/comments/v2/notifications/" + QString::number(id)));
  CallPolicy policy = CallPolicy::member().envelope().httpStatus().failWith(CatchAll::unexpectedError());
  co_return co_await serviceCall(std::move(request), std::move(policy), succeeded);
}

QCoro::Task<NotificationCountModel> QuickApi::getNotificationCount() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api("/notification_count"));
  CallPolicy policy = CallPolicy::member().envelope();
  co_return co_await serviceCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    return NotificationCountModel::fromJson(reply.data());
  });
}

QCoro::Task<comments_notifications::CommentResponse> QuickApi::getCommentsNotifications() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api("/comments/v2/notifications"));
  CallPolicy policy = CallPolicy::member().envelope().httpStatus().failWith(CatchAll::unexpectedError());
  co_return co_await serviceCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    return comments_notifications::CommentResponse::fromJson(reply.data());
  });
}

QCoro::Task<QList<FriendRequest>> QuickApi::getFriendRequestsNotifications() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api("/members/friend-requests"));
  CallPolicy policy = CallPolicy::member().envelope();
  co_return co_await serviceCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    return listOf<FriendRequest>(json::required<json::Array>(reply.data(), "data"), "friend requests");
  });
}

QCoro::Task<bool> QuickApi::acceptRejectFriendsRequest(QString action, qint64 id) {
  // Only the exact lower-case word "confirm" accepts the request; any other action, an empty one
  // included, ignores it.
  const QString path = action == QLatin1String("confirm") ? QStringLiteral("/members/accept-request/")
                                                          : QStringLiteral("/members/ignore-request/");
  HttpRequest request = HttpRequest::post(ServiceAddress::api(path + QString::number(id)));
  CallPolicy policy = CallPolicy::member().envelope(400);
  co_return co_await serviceCall(std::move(request), std::move(policy), succeeded);
}

QCoro::Task<QList<BlogNotificationModal>> QuickApi::getNotifications() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api("/blog/v2/notifications"));
  CallPolicy policy = CallPolicy::publicCall().envelope();
  co_return co_await serviceCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    return listOf<BlogNotificationModal>(json::required<json::Array>(reply.data(), "notifications"), "notifications");
  });
}

// The four texts have the same type, so arguments given in the wrong order still compile: the
// address comes first and the subject last, unlike in the form below.
QCoro::Task<bool> QuickApi::contactUs(QString email, QString fullName, QString message, QString subject) {
  HttpRequest request = withForm(HttpRequest::post(ServiceAddress::api("/members/contact")),
                                 {{QStringLiteral("full_name"), fullName},
                                  {QStringLiteral("subject"), subject},
                                  {QStringLiteral("email"), email},
                                  {QStringLiteral("message"), message},
                                  {QStringLiteral("source"), AppData::source}});
  CallPolicy policy = CallPolicy::publicCall()
                          .httpStatus(HttpFailureText::ReplyMessage, "msg")
                          .failWith(CatchAll::fixed(QStringLiteral("Invalid token")));
  co_return co_await serviceCall(std::move(request), std::move(policy), succeeded);
}

QCoro::Task<bool> QuickApi::unSubSms() {
  HttpRequest request = HttpRequest::post(ServiceAddress::api("/members/v2/unsubscribe-sms"));
  CallPolicy policy = CallPolicy::member().envelope(400);
  co_return co_await serviceCall(std::move(request), std::move(policy), succeeded);
}

QCoro::Task<bool> QuickApi::subUnSubPhpList(bool subscribe) {
  const QString path =
      subscribe ? QStringLiteral("/members/v2/subscribe-phplist") : QStringLiteral("/members/v2/unsubscribe-phplist");
  HttpRequest request = HttpRequest::post(ServiceAddress::api(path));
  CallPolicy policy = CallPolicy::member().envelope();
  co_return co_await serviceCall(std::move(request), std::move(policy), succeeded);
}

QCoro::Task<QString> QuickApi::downloadFile(QString url, QString prefix) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  // Checked before anything is fetched, so a machine without a usable folder costs no request.
  // mkpath also succeeds when the folder is already there.
  if (folder.isEmpty() || !QDir().mkpath(folder)) throw ServerException(kUnableToAccessStorage, 400);

  CallPolicy policy = CallPolicy::publicCall()
                          .rawBody()
                          .failWith(CatchAll::fixed(QStringLiteral("Unexpected Error:")))
                          .socketFailuresAs(QStringLiteral("No Internet Connection"));
  QString target;
  QUrl address;
  std::exception_ptr error;
  try {
    // The target is settled before the request, so an unusable name or address ends the call
    // without a download.
    target = downloadTarget(folder, url, prefix);
    // In strict mode a malformed address is not repaired but leaves an empty scheme, and so fails
    // the test below, as a relative address does. QUrl keeps the scheme in lower case, so "HTTPS"
    // passes.
    address = QUrl(url, QUrl::StrictMode);
    // Addresses come from data: only web addresses are fetched, never local files.
    if (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")) {
      throw std::invalid_argument("not a web address");
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) raise(error, policy);

  // No headers: the address is not the service's, and the token stays at home.
  HttpRequest request = HttpRequest::get(address);
  request.download = true;
  // A large file on a slow line must not hold up the student's calls.
  request.pool = ConnectionPool::files;
  const QByteArray body = co_await serviceCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    // Only a 200 counts as the file; even a 206, which carries part of one, is refused.
    if (reply.status != 200) throw std::runtime_error("download failed with HTTP " + std::to_string(reply.status));
    return reply.body;
  });

  // The task holds its own copies of path and content, so the write does not depend on this
  // coroutine staying alive. Copying the QByteArray shares its data and does not double a large
  // file in memory.
  QFuture<bool> saving =
      QtConcurrent::run(&downloadSavingThread(), [target, body] { return saveDownload(target, body); });
  const bool written = co_await takeWhenFinished(std::move(saving));
  // saveDownload reports a failure by returning false, which becomes the same error as a missing
  // folder. The path is therefore returned only for a completely written file.
  if (!written) throw ServerException(kUnableToAccessStorage, 400);
  co_return target;
}

QString QuickApi::getFileName(const QString& url) {
  const QUrl address(url);
  // Encoded, so that an encoded "/" inside the last segment does not split it.
  const QString path = address.path(QUrl::FullyEncoded);
  // A path such as "/a/" passes this test and gives an empty name, for which downloadTarget puts
  // in its default.
  if (!address.isValid() || path.isEmpty() || path == QLatin1String("/")) {
    throw std::invalid_argument("the address has no file name");
  }
  // From "/files/a%2Fb.pdf" the last section is "a%2Fb.pdf", decoded to "a/b.pdf". The result can
  // thus contain separators and has to be cleaned before it names a file.
  return QUrl::fromPercentEncoding(path.section(QLatin1Char('/'), -1).toUtf8());
}

QCoro::Task<QList<DropdownOption>> QuickApi::getReportSubjects() {
  HttpRequest request = HttpRequest::get(QUrl(ServiceAddress::classroomBase() + "/v2/reported-question-subjects"));
  CallPolicy policy = CallPolicy::publicCall().envelope();
  co_return co_await serviceCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    const Json& subjects = json::required<json::Object>(reply.data(), "subjects");
    QList<DropdownOption> options;
    // The object's keys are the values sent, its values the labels shown, in the service's order.
    for (const auto& [key, label] : subjects.items()) {
      // An entry "typo": "Spelling mistake" gives an option with "Spelling mistake" first and
      // "typo" second, the reverse of their order in the object.
      options.push_back(DropdownOption{json::required<QString>(subjects, key), QString::fromStdString(key)});
      (void)label;
    }
    return options;
  });
}

QCoro::Task<FriendStat> QuickApi::getFriendStat() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api("/members/friends-stat"));
  CallPolicy policy = CallPolicy::member().envelope();
  co_return co_await serviceCall(std::move(request), std::move(policy),
                                 [](const RemoteReply& reply) { return FriendStat::fromJson(reply.data()); });
}

QCoro::Task<EventDetails> QuickApi::getEvent(QString slug) {
  HttpRequest request = HttpRequest::get(Apis::getEvent(slug));
  CallPolicy policy = CallPolicy::publicCall().envelope();
  co_return co_await serviceCall(std::move(request), std::move(policy),
                                 [](const RemoteReply& reply) { return EventDetails::fromJson(reply.data()); });
}

QCoro::Task<AppVersion> QuickApi::checkUpdates() {
  HttpRequest request = HttpRequest::get(ServiceAddress::api("/app/versions"));
  CallPolicy policy = CallPolicy::publicCall().envelope().failWith(CatchAll::unexpectedError());
  co_return co_await serviceCall(std::move(request), std::move(policy),
                                 [](const RemoteReply& reply) { return AppVersion::fromJson(reply.data()); });
}

QCoro::Task<QList<AdsModel>> QuickApi::getAds() {
  auto parts = parts_;
  return getAdsWith(std::move(parts));
}

QCoro::Task<QList<AdsModel>> QuickApi::getAdsWith(std::shared_ptr<const Parts> parts) {
  // Obtained before the failure handling: a failure here reaches the caller as it is.
  const std::shared_ptr<PreferenceStore> store = parts->store();
  CallPolicy policy = CallPolicy::publicCall().envelope();

  const std::shared_ptr<ReachabilityChecker> checker = parts->checker();
  const bool connected = co_await checker->hasConnection();
  // Being offline matters only when a list was kept. Without one the request is tried all the
  // same, and its own failure tells the caller what is wrong.
  if (!connected) {
    if (const std::optional<QString> cached = store->getString(kSlides)) {
      std::exception_ptr error;
      try {
        // A kept text that cannot be parsed ends the call with an error, raised below; the request
        // is not tried in its place. The policy is still whole there, as it is moved only on the
        // way to the request.
        co_return listOf<AdsModel>(Json::parse(cached->toStdString()), "adverts");
      } catch (...) {
        error = std::current_exception();
      }
      raise(error, policy);
    }
  }

  HttpRequest request = HttpRequest::get(ServiceAddress::api("/adverts"));
  QList<AdsModel> ads = co_await serviceCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    const Json& list = reply.data();
    // Here the data is itself the list and not an object with a named field, so its type is tested
    // by hand instead of through json::required.
    if (!list.is_array()) json::fail("data", "list", &list);
    return listOf<AdsModel>(list, "adverts");
  });
  Json cache = Json::array();
  // The kept text comes from the models and not from the reply, so toJson has to write what
  // fromJson reads, or the offline path above fails. An empty result is kept as "[]" and later
  // answers as an empty list.
  for (const AdsModel& ad : ads) cache.push_back(ad.toJson());
  store->setString(kSlides, QString::fromStdString(cache.dump()));
  co_return ads;
}

QCoro::Task<qint64> QuickApi::questionsCount() {
  HttpRequest request = HttpRequest::get(
      ServiceAddress::api(QStringLiteral("/classroom/new_question/count"), {{"app_version", "8.1.0 v"}}));
  CallPolicy policy = CallPolicy::publicCall().rawBody().failWith(CatchAll::unknownError());
  co_return co_await serviceCall(std::move(request), std::move(policy), [](const RemoteReply& reply) {
    // An error page can hold digits too ("503 Service Unavailable"): only a 200 is a count.
    if (reply.status != 200) throw std::runtime_error("no count in a failed reply");
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    // Takes the first run of digits wherever it stands: "count: 1250" gives 1250. The number has
    // to come without separators, as "1,250" would be read as 1.
    const QRegularExpressionMatch match = digits.match(QString::fromUtf8(reply.body));
    bool ok = false;
    // ok starts as false and is set by the conversion alone, so a reply without digits and a
    // number too large for qint64 both end in the error below, while "0" is a valid count.
    const qint64 count = match.hasMatch() ? match.captured().toLongLong(&ok) : 0;
    if (!ok) throw std::runtime_error("no count in the reply");
    return count;
  });
}
