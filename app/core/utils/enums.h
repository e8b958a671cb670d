#pragma once

// The closed sets of values that every subsystem shares, with their display and service texts
// and the conversions from the service's strings. The text form of every value is its name
// (enumName), the debug text "Enumeration.value" (enumDebugName).

#include <QString>
#include <QStringList>
#include <optional>

#include "core/utils/enum_traits.h"

// The five exam simulators.
KELVORA_ENUM(Simulator, custom, jamb, waec, neco, challenge)
// The examination body of a syllabus or brochure request.
KELVORA_ENUM(ExamType, waec, jamb)
// The phase of an exam session.
KELVORA_ENUM(ExamState, started, noStarted, finished)
// Whether a community group is open or closed.
KELVORA_ENUM(GroupType, open, closed)
// A rating given to a comment.
KELVORA_ENUM(Rate, like, dislike)
// What a report is about.
KELVORA_ENUM(ReportType, user, comment)
// The delivery state of a private message.
KELVORA_ENUM(ChatStatus, sending, notRead, read)
// The kind of a snack-bar message.
KELVORA_ENUM(MessageType, success, error, info)
// The kind of a comment action.
KELVORA_ENUM(ActionType, reply)
// The action offered on a paid order.
KELVORA_ENUM(OrderActions, video, materials)
// The kind of a store shortcut card.
KELVORA_ENUM(QuickType, post_utme, materials, video_lessons)
// The load status that several state holders carry.
KELVORA_ENUM(Status, initial, success, failure)
// The selection style of a list of options.
KELVORA_ENUM(Type, checkbox, radio)
// The kind of item that a comment thread belongs to.
KELVORA_ENUM(Commentable, groups, blogs, question, classroom, questions, group, blog, event, topic_video, video)
// The kinds of store items.
KELVORA_ENUM(ShopItemType, putme, ijmbForm, videoSubscription, whatsappGroup, shop, materials, cart)

// Sort orders and filters: each value has a display `label` and the service `value` sent as
// the query value.
KELVORA_ENUM(Sort, newest, oldest, best)
KELVORA_ENUM(GroupSort, newest, recentlyActive, mostPopular, allFeatured, allKelvora)
KELVORA_ENUM(SchoolQuestionType, all, recentlyAnswered, unanswered)
KELVORA_ENUM(DiscussionVideoFilters, old_first, new_first)
// Payment methods; the `value` is matched against the service's list of enabled methods.
KELVORA_ENUM(PaymentMethods, paystack, transfer, flutterwave, google_pay, apple_pay, rechargeCard)

QString label(Sort sort);
QString value(Sort sort);
QString label(GroupSort sort);
QString value(GroupSort sort);
QString label(SchoolQuestionType type);
QString value(SchoolQuestionType type);
QString label(DiscussionVideoFilters filter);
QString value(DiscussionVideoFilters filter);
QString label(PaymentMethods method);
QString value(PaymentMethods method);

// Maps the item-type string of a store record, exactly and case-sensitively.
struct ShopItemTypeExtension {
  // "putme", "ijmb_form", "video_subscription", "cart", "whats_app_group"; anything else,
  // the empty text included, is `materials`. No text gives `shop`.
  static ShopItemType fromString(const QString& text);
};

// The image asset shown for a store item kind.
struct AppTypeAsset {
  static QString asset(ShopItemType type);
};

// The lower-cased text matched against the ten value names; anything else gives none.
std::optional<Commentable> mapStringToCommentable(const QString& text);

// The lower-cased text: "jamb" gives `jamb`, every other text `waec`.
ExamType mapStringToExamType(const QString& text);

// Whether the service's list of enabled payment methods holds the method's `value`.
bool enabledPayment(PaymentMethods method, const QStringList& enabled);
