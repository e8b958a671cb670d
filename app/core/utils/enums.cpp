/*
 * Holds the display and service texts of the shared enumerations and converts incoming strings
 * back to values. Each label and value overload reads one constant table, using the enumeration's
 * ordinal as the row number. Nothing but position ties a row to its value, so a table and its
 * declaration must change together. The string conversions differ in how they treat case and
 * unknown text.
 */
#include "core/utils/enums.h"

#include <array>
#include <utility>

namespace {

using Texts = std::pair<const char*, const char*>;  // label, value

// The ordinal is the index. at() throws std::out_of_range when an enumeration has grown past its
// table, instead of reading beyond the end.
template <class E, std::size_t N>
const Texts& textsOf(const std::array<Texts, N>& table, E e) {
  return table.at(static_cast<std::size_t>(e));
}

// Rows follow the declaration order of Sort: `best` is ordinal 2 and so reads "Most liked". A row
// missing at the end would still compile and leave null texts.
constexpr std::array<Texts, 3> kSort{{{"Newest first", "newest"}, {"Old first", "oldest"}, {"Most liked", "best"}}};

// Service values differ from the enumerators' names here: `newest` is sent as "new", so enumName
// cannot stand in for value().
constexpr std::array<Texts, 5> kGroupSort{{{"Newly Created Groups", "new"},
                                           {"Recently Active Groups", "recent_active"},
                                           {"Most Popular Groups", "most_popular"},
                                           {"All Featured Groups", "all_featured"},
                                           {"All Official Kelvora Groups", "all_kelvora"}}};

constexpr std::array<Texts, 3> kSchoolQuestionType{
    {{"All Question", ""}, {"Recently Answered", "recently_answered"}, {"Unanswered Questions", "unanswered"}}};

// `old_first` is the row shown as "Start Course" and sent as "asc".
constexpr std::array<Texts, 2> kDiscussionVideoFilters{{{"Start Course", "asc"}, {"Latest Lessons", "newest"}}};

// The value of `google_pay` is "googlePay", and enabledPayment compares that spelling, not the
// enumerator's name.
constexpr std::array<Texts, 6> kPaymentMethods{{{"Paystack", "paystack"},
                                                {"Bank Transfer", "transfer"},
                                                {"Flutterwave", "flutterwave"},
                                                {"Google Pay", "googlePay"},
                                                {"Apple Pay", "applePay"},
                                                {"Pay with MTN Recharge Card", "rechargeCard"}}};

}  // namespace

QString label(Sort sort) { return QString::fromUtf8(textsOf(kSort, sort).first); }
QString value(Sort sort) { return QString::fromUtf8(textsOf(kSort, sort).second); }
QString label(GroupSort sort) { return QString::fromUtf8(textsOf(kGroupSort, sort).first); }
QString value(GroupSort sort) { return QString::fromUtf8(textsOf(kGroupSort, sort).second); }
QString label(SchoolQuestionType type) { return QString::fromUtf8(textsOf(kSchoolQuestionType, type).first); }
QString value(SchoolQuestionType type) { return QString::fromUtf8(textsOf(kSchoolQuestionType, type).second); }
QString label(DiscussionVideoFilters f) { return QString::fromUtf8(textsOf(kDiscussionVideoFilters, f).first); }
QString value(DiscussionVideoFilters f) { return QString::fromUtf8(textsOf(kDiscussionVideoFilters, f).second); }
QString label(PaymentMethods method) { return QString::fromUtf8(textsOf(kPaymentMethods, method).first); }
QString value(PaymentMethods method) { return QString::fromUtf8(textsOf(kPaymentMethods, method).second); }

// Compared by hand because the texts are not the enumerators' names: "ijmb_form" stands for
// `ijmbForm`, which enumFromName would not find.
ShopItemType ShopItemTypeExtension::fromString(const QString& text) {
  if (text == QLatin1String("putme")) return ShopItemType::putme;
  if (text == QLatin1String("ijmb_form")) return ShopItemType::ijmbForm;
  if (text == QLatin1String("video_subscription")) return ShopItemType::videoSubscription;
  if (text == QLatin1String("cart")) return ShopItemType::cart;
  if (text == QLatin1String("whats_app_group")) return ShopItemType::whatsappGroup;
  return ShopItemType::materials;
}

// `shop` and `cart` break out of the switch to the default image, which also serves a number
// outside the enumeration.
QString AppTypeAsset::asset(ShopItemType type) {
  switch (type) {
    case ShopItemType::putme:
    case ShopItemType::materials: return QStringLiteral("assets/images/pdf.png");
    case ShopItemType::ijmbForm: return QStringLiteral("assets/images/doc.png");
    case ShopItemType::videoSubscription: return QStringLiteral("assets/images/video.png");
    case ShopItemType::whatsappGroup: return QStringLiteral("assets/images/whatsApp.png");
    case ShopItemType::shop:
    case ShopItemType::cart: break;
  }
  return QStringLiteral("assets/images/default.png");
}

// Lower-casing is enough because every Commentable name is lower case: "Topic_Video" finds
// `topic_video`. Singular and plural stay apart, so "Group" gives `group` and "Groups" gives
// `groups`.
std::optional<Commentable> mapStringToCommentable(const QString& text) {
  return enumFromName<Commentable>(text.toLower());
}

// Never fails: empty or unknown text gives `waec`, so a caller cannot tell it from a real "waec".
ExamType mapStringToExamType(const QString& text) {
  return text.toLower() == QLatin1String("jamb") ? ExamType::jamb : ExamType::waec;
}

// The match is exact and case-sensitive: a list holding "googlepay" does not enable `google_pay`,
// and an empty list enables nothing.
bool enabledPayment(PaymentMethods method, const QStringList& enabled) { return enabled.contains(value(method)); }
