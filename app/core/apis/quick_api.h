#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "core/common/model/ads_model.h"
#include "core/common/model/app_version.h"
#include "core/common/model/block_status.h"
#include "core/common/model/blog_notification_modal.h"
#include "core/common/model/comments_notifications.h"
#include "core/common/model/dropdown_option.h"
#include "core/common/model/event_details.h"
#include "core/common/model/friend_request.h"
#include "core/common/model/friend_stat.h"
#include "core/common/model/notification_count_model.h"
#include "core/common/model/page_model.h"
#include "core/common/model/question_details_model.h"
#include "core/common/model/user_notification_sub.h"
#include "core/utils/picture_limit.h"

class AiExplanationStore;
class AppDataLocalDataSource;
class PreferenceStore;
class ReachabilityChecker;

// The service client for the calls that many features share: notifications, friend requests,
// adverts, question details and AI explanations, static and event pages, deletions, the
// contact form, subscriptions, sign-out, file downloads, the question-bank size and the
// published versions. Every operation raises only ServerException (status 400), except
// getQuestionDetails, which never raises. Member-only calls take the token through the
// remote-call helper's token source and send it to the service host only.
//
// Built per call site and dropped; an operation keeps what it needs alive by itself, so the
// client may go away while an operation runs. Null collaborators mean the app-wide ones: the
// registered preference store (looked up anew at each call), an app-data store over it, the
// shared reachability checker, and no AI-explanation store (nothing is kept).
class QuickApi {
 public:
  static inline const QString kSlides = QStringLiteral("SLIDES");
  static inline const QString kClickedIds = QStringLiteral("clicked_ids");

  explicit QuickApi(std::shared_ptr<AppDataLocalDataSource> appData = nullptr,
                    std::shared_ptr<AiExplanationStore> questionStore = nullptr,
                    std::shared_ptr<PreferenceStore> preferences = nullptr,
                    std::shared_ptr<ReachabilityChecker> reachability = nullptr);

  QCoro::Task<UserNotificationSub> getNotificationSub();
  QCoro::Task<PageModel> getPage(QString slug);
  // The largest receipt picture sent, as the receipt page says ("max size - 10mb"): the limit of
  // every picture a student sends.
  static constexpr qint64 kMaxScreenshotBytes = kMaxPictureBytes;
  static inline const QString kScreenshotTooLarge =
      QStringLiteral("This file is too large: the screenshot's max size is 10mb");
  // Uploads the file as the part "image" of a multipart request, read under the picture checks. A
  // file over kMaxScreenshotBytes fails with kScreenshotTooLarge before it is read.
  QCoro::Task<bool> sendScreenshot(QString orderId, QString filePath);
  QCoro::Task<bool> deleteMessage(qint64 id);
  // None for every failure.
  QCoro::Task<std::optional<QuestionDetailsModel>> getQuestionDetails(qint64 questionId);
  // Offline with a cached text: that text, nothing sent. Otherwise asks the service and keeps
  // the answer in the AI-explanation store unless it says "unavailable at this time".
  QCoro::Task<QString> aiExplanation(qint64 questionId, std::optional<QString> cachedText);
  QCoro::Task<bool> reportQuestion(QString description, qint64 questionId, qint64 subjectId);
  QCoro::Task<BlockStatus> getBlockedStatus(qint64 userId);
  // Counts an advert's click once per installation: false, without a request, when it was
  // counted before; a failed request is not remembered.
  QCoro::Task<bool> monitorClick(qint64 advertId);
  // Revokes `token` on the service (the session may no longer hold it); true whatever the reply.
  QCoro::Task<bool> logout(QString token);
  QCoro::Task<bool> getRate();
  QCoro::Task<> setRated();
  QCoro::Task<bool> deleteGroup(qint64 id);
  QCoro::Task<bool> deleteOrder(qint64 id);
  QCoro::Task<bool> removeNotification(qint64 id);
  QCoro::Task<NotificationCountModel> getNotificationCount();
  QCoro::Task<comments_notifications::CommentResponse> getCommentsNotifications();
  QCoro::Task<QList<FriendRequest>> getFriendRequestsNotifications();
  // "confirm" accepts, any other action ignores; only a "status" of 400 fails.
  QCoro::Task<bool> acceptRejectFriendsRequest(QString action, qint64 id);
  QCoro::Task<QList<BlogNotificationModal>> getNotifications();
  QCoro::Task<bool> contactUs(QString email, QString fullName, QString message, QString subject);
  QCoro::Task<bool> unSubSms();
  QCoro::Task<bool> subUnSubPhpList(bool subscribe);
  // Saves an HTTP 200 reply's body as "<prefix>-<file name>" in the Downloads folder, the name
  // cleaned to one safe segment (never a folder above), replacing a file of that name, and gives
  // its path. Any failure leaves an earlier file as
  // it was: "No Internet Connection", "Unable to access storage" or "Unexpected Error:".
  QCoro::Task<QString> downloadFile(QString url, QString prefix);
  // Downloads being written to the disk reach it (the program's end waits for them).
  static void waitUntilDownloadsSaved();
  // The last segment of the address's path, percent-decoded; throws std::invalid_argument
  // when the path has no segment.
  static QString getFileName(const QString& url);
  QCoro::Task<QList<DropdownOption>> getReportSubjects();
  QCoro::Task<FriendStat> getFriendStat();
  QCoro::Task<EventDetails> getEvent(QString slug);
  QCoro::Task<AppVersion> checkUpdates();
  // Offline with cached adverts: the cache, nothing sent. Otherwise fetches and replaces the
  // cache.
  QCoro::Task<QList<AdsModel>> getAds();
  // How many questions the bank holds; only an HTTP 200 reply is read.
  QCoro::Task<qint64> questionsCount();

 private:
  struct Parts;

  static QCoro::Task<QString> aiExplanationWith(std::shared_ptr<const Parts> parts, qint64 questionId,
                                                std::optional<QString> cachedText);
  static QCoro::Task<bool> monitorClickWith(std::shared_ptr<const Parts> parts, qint64 advertId);
  static QCoro::Task<bool> getRateWith(std::shared_ptr<const Parts> parts);
  static QCoro::Task<> setRatedWith(std::shared_ptr<const Parts> parts);
  static QCoro::Task<QList<AdsModel>> getAdsWith(std::shared_ptr<const Parts> parts);

  std::shared_ptr<const Parts> parts_;
};
