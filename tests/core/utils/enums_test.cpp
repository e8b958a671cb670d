// Text forms of the shared enumerations and the conversions from the service's strings.
#include "core/utils/enums.h"

#include <gtest/gtest.h>

#include "core/utils/mobile_app_featured.h"

namespace enums_test {

// Pins the spelling of the shared enumerations, which have up to three texts: the declared name, a
// label for display and the value the service uses. expectRoundTrip() takes the names in
// declaration order and checks that each enumerator's number equals its position and that name and
// value convert both ways. The conversions from service strings are tested apart, because they
// treat unknown text differently: no value for Commentable, a fixed fallback for ShopItemType and
// ExamType.
template <class E>
void expectRoundTrip(const QStringList& names) {
  const std::vector<E> values = enumValues<E>();
  // This has to stop the helper, since the loop indexes names by the position in values. The
  // ASSERT returns only from this function, so the other enumerations of the calling test are
  // still checked.
  ASSERT_EQ(values.size(), static_cast<std::size_t>(names.size())) << qPrintable(EnumTraits<E>::typeName());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Holds only while the enumerators count up from 0 without gaps; an explicit number in the
    // enum would break it.
    EXPECT_EQ(static_cast<std::size_t>(values[i]), i);
    EXPECT_EQ(enumName(values[i]), names[int(i)]);
    EXPECT_EQ(enumFromName<E>(names[int(i)]), values[i]);
  }
  EXPECT_EQ(enumFromName<E>(QStringLiteral("no_such_value")), std::nullopt);
}

// Order counts as much as spelling: a new enumerator fails the size check, and two swapped ones
// fail at both positions.
TEST(EnumsTest, TextFormsAreTheDeclaredNamesInOrder) {
  expectRoundTrip<Simulator>({"custom", "jamb", "waec", "neco", "challenge"});
  expectRoundTrip<ExamType>({"waec", "jamb"});
  expectRoundTrip<ExamState>({"started", "noStarted", "finished"});
  expectRoundTrip<GroupType>({"open", "closed"});
  expectRoundTrip<Rate>({"like", "dislike"});
  expectRoundTrip<ReportType>({"user", "comment"});
  expectRoundTrip<ChatStatus>({"sending", "notRead", "read"});
  expectRoundTrip<MessageType>({"success", "error", "info"});
  expectRoundTrip<ActionType>({"reply"});
  expectRoundTrip<OrderActions>({"video", "materials"});
  expectRoundTrip<QuickType>({"post_utme", "materials", "video_lessons"});
  expectRoundTrip<Status>({"initial", "success", "failure"});
  expectRoundTrip<Type>({"checkbox", "radio"});
  expectRoundTrip<Commentable>(
      {"groups", "blogs", "question", "classroom", "questions", "group", "blog", "event", "topic_video", "video"});
  expectRoundTrip<ShopItemType>(
      {"putme", "ijmbForm", "videoSubscription", "whatsappGroup", "shop", "materials", "cart"});
  expectRoundTrip<Sort>({"newest", "oldest", "best"});
  expectRoundTrip<GroupSort>({"newest", "recentlyActive", "mostPopular", "allFeatured", "allKelvora"});
  expectRoundTrip<SchoolQuestionType>({"all", "recentlyAnswered", "unanswered"});
  expectRoundTrip<DiscussionVideoFilters>({"old_first", "new_first"});
  expectRoundTrip<PaymentMethods>({"paystack", "transfer", "flutterwave", "google_pay", "apple_pay", "rechargeCard"});
}

TEST(EnumsTest, DebugTextNamesTheEnumeration) {
  EXPECT_EQ(enumDebugName(Simulator::jamb), "Simulator.jamb");
  EXPECT_EQ(enumDebugName(PaymentMethods::google_pay), "PaymentMethods.google_pay");
  EXPECT_EQ(enumName(PaymentMethods::google_pay), "google_pay");
  // The service value is "googlePay" where the name is "google_pay", so one cannot stand in for
  // the other.
  EXPECT_EQ(value(PaymentMethods::google_pay), "googlePay");
}

TEST(EnumsTest, LabelsAndServiceValues) {
  struct Row {
    QString label, value;
  };
  // The generic lambda picks the label() and value() overloads by the type of its argument, so one
  // check serves all five enumerations below.
  const auto check = [](auto e, const Row& row) {
    EXPECT_EQ(label(e), row.label) << qPrintable(enumDebugName(e));
    EXPECT_EQ(value(e), row.value) << qPrintable(enumDebugName(e));
  };
  check(Sort::newest, {"Newest first", "newest"});
  check(Sort::oldest, {"Old first", "oldest"});
  check(Sort::best, {"Most liked", "best"});
  // Service values do not carry over between enumerations: "newest" belongs to Sort::newest and to
  // DiscussionVideoFilters::new_first, while GroupSort::newest has "new".
  check(GroupSort::newest, {"Newly Created Groups", "new"});
  check(GroupSort::recentlyActive, {"Recently Active Groups", "recent_active"});
  check(GroupSort::mostPopular, {"Most Popular Groups", "most_popular"});
  check(GroupSort::allFeatured, {"All Featured Groups", "all_featured"});
  check(GroupSort::allKelvora, {"All Official Kelvora Groups", "all_kelvora"});
  // "No filter" has an empty service value, so an empty result of value() is valid here and not a
  // sign of an unknown enumerator.
  check(SchoolQuestionType::all, {"All Question", ""});
  check(SchoolQuestionType::recentlyAnswered, {"Recently Answered", "recently_answered"});
  check(SchoolQuestionType::unanswered, {"Unanswered Questions", "unanswered"});
  check(DiscussionVideoFilters::old_first, {"Start Course", "asc"});
  check(DiscussionVideoFilters::new_first, {"Latest Lessons", "newest"});
  check(PaymentMethods::paystack, {"Paystack", "paystack"});
  check(PaymentMethods::transfer, {"Bank Transfer", "transfer"});
  check(PaymentMethods::flutterwave, {"Flutterwave", "flutterwave"});
  check(PaymentMethods::google_pay, {"Google Pay", "googlePay"});
  check(PaymentMethods::apple_pay, {"Apple Pay", "applePay"});
  check(PaymentMethods::rechargeCard, {"Pay with MTN Recharge Card", "rechargeCard"});
}

TEST(EnumsTest, ShopItemTypeFromStringIsExactAndDefaultsToMaterials) {
  // The accepted spellings are the service's snake case, not the declared names: "ijmb_form" is
  // found, but "ijmbForm" falls back to materials, as does "shop". Text from enumName() therefore
  // cannot in general be fed back in here; enumFromName() is the inverse for that.
  const std::vector<std::pair<QString, ShopItemType>> rows{
      {"putme", ShopItemType::putme},
      {"ijmb_form", ShopItemType::ijmbForm},
      {"video_subscription", ShopItemType::videoSubscription},
      {"cart", ShopItemType::cart},
      {"whats_app_group", ShopItemType::whatsappGroup},
      {"PUTME", ShopItemType::materials},
      {"shop", ShopItemType::materials},
      {"ijmbForm", ShopItemType::materials},
      {"", ShopItemType::materials},
  };
  for (const auto& [text, expected] : rows)
    EXPECT_EQ(ShopItemTypeExtension::fromString(text), expected) << qPrintable(text);
}

TEST(EnumsTest, AssetOfEachShopItemType) {
  // The mapping does not reverse: putme and materials share the PDF image, shop and cart the
  // default one. The capital A in "whatsApp.png" matters wherever paths are case-sensitive.
  const std::vector<std::pair<ShopItemType, QString>> rows{
      {ShopItemType::putme, "assets/images/pdf.png"},
      {ShopItemType::ijmbForm, "assets/images/doc.png"},
      {ShopItemType::videoSubscription, "assets/images/video.png"},
      {ShopItemType::whatsappGroup, "assets/images/whatsApp.png"},
      {ShopItemType::materials, "assets/images/pdf.png"},
      {ShopItemType::shop, "assets/images/default.png"},
      {ShopItemType::cart, "assets/images/default.png"},
  };
  for (const auto& [type, asset] : rows) EXPECT_EQ(AppTypeAsset::asset(type), asset) << qPrintable(enumName(type));
}

TEST(EnumsTest, CommentableAndExamTypeMatchLowerCased) {
  EXPECT_EQ(mapStringToCommentable("Topic_Video"), Commentable::topic_video);
  EXPECT_EQ(mapStringToCommentable("GROUPS"), Commentable::groups);
  // Text that matches no enumerator gives no value, so the caller has to handle the empty case.
  EXPECT_EQ(mapStringToCommentable("comment"), std::nullopt);
  EXPECT_EQ(mapStringToCommentable(""), std::nullopt);

  EXPECT_EQ(mapStringToExamType("JAMB"), ExamType::jamb);
  EXPECT_EQ(mapStringToExamType("jamb"), ExamType::jamb);
  // Anything but "jamb" in these rows becomes waec, the empty string included, so the result does
  // not tell a real "waec" from unknown text.
  EXPECT_EQ(mapStringToExamType("neco"), ExamType::waec);
  EXPECT_EQ(mapStringToExamType(""), ExamType::waec);
}

TEST(EnumsTest, EnabledPaymentMatchesTheServiceValue) {
  const QStringList enabled{"paystack", "googlePay"};
  EXPECT_TRUE(enabledPayment(PaymentMethods::google_pay, enabled));
  EXPECT_TRUE(enabledPayment(PaymentMethods::paystack, enabled));
  EXPECT_FALSE(enabledPayment(PaymentMethods::transfer, enabled));
  // The list is matched against value(), so the declared name "google_pay" does not enable the
  // method whose service value is "googlePay".
  EXPECT_FALSE(enabledPayment(PaymentMethods::google_pay, {"google_pay"}));
}

}  // namespace enums_test
