/*
 * Checks the rating card's two buttons, its close button and its failure messages without opening
 * a real page. The fixture installs a messenger that logs each url-launcher call and answers it,
 * and every test builds its card through modal() with the app-data store it needs. A test then
 * awaits rate() or clicks a button, and reads the result from the RATED preference, the call log,
 * the current snack bar or the close counter. The messenger, the contact page factory and the
 * current snack bar are reached globally, so they are reset after each test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/common/data/app_data_local_data_source.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/modal/rating_modal.h"
#include "core/common/widgets/snack_bar.h"
#include "core/platform/platform_channels.h"
#include "core/storage/memory_preference_store.h"
#include "support/await.h"

namespace rating_modal_test {

// An app-data store that cannot write, as a broken preference file would.
class UnwritableAppData : public AppDataLocalDataSourceImpl {
 public:
  using AppDataLocalDataSourceImpl::AppDataLocalDataSourceImpl;
  QCoro::Task<> setRated() override {
    throw std::runtime_error("disk gone");
    // Never reached, but its presence makes the function a coroutine: the exception is kept in the
    // task and surfaces where it is awaited, not at the call.
    co_return;
  }
};

class RatingModalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setPlatformMessenger(&messenger_);
    // Only the canLaunch answer follows canLaunch_; any other method gets true. An entry in the
    // log reads as the method, a space and the address.
    messenger_.setMethodHandler(channels::urlLauncher, [this](MethodCall call) -> QCoro::Task<MethodResult> {
      calls_.append(call.method + QStringLiteral(" ") + call.arguments.toMap().value("url").toString());
      co_return call.method == QLatin1String("canLaunch") ? QVariant(canLaunch_) : QVariant(true);
    });
    window_.resize(800, 600);
    window_.show();
  }
  void TearDown() override {
    // The messenger is a member of the fixture, so the global pointer to it has to be cleared
    // before the fixture is destroyed.
    setPlatformMessenger(nullptr);
    RatingModal::setContactPageFactory({});
    if (SnackBar::current()) SnackBar::current()->dismiss();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  RatingModal* modal(std::shared_ptr<AppDataLocalDataSource> appData) {
    // The window owns the card. The close callback only counts, so a close request does not remove
    // the card here.
    auto* card = new RatingModal([this] { ++closes_; }, std::move(appData), &window_);
    card->show();
    return card;
  }

  ChannelMessenger messenger_;
  QStringList calls_;
  bool canLaunch_ = true;
  int closes_ = 0;
  // Declared after closes_ and so destroyed before it: the cards go before the counter their
  // callback writes to.
  QWidget window_;
  std::shared_ptr<MemoryPreferenceStore> preferences_ = std::make_shared<MemoryPreferenceStore>();
};

TEST_F(RatingModalTest, ShowsItsTextsAndClosesOnlyThroughTheCloseButton) {
  RatingModal* card = modal(std::make_shared<AppDataLocalDataSourceImpl>(preferences_));
  EXPECT_EQ(card->size(), QSize(450, 330));
  EXPECT_EQ(card->findChild<QLabel*>("title")->text(), QStringLiteral("Rate Kelvora "));
  EXPECT_EQ(card->findChild<QLabel*>("message")->text(), RatingModal::kBody);
  EXPECT_TRUE(RatingModal::kBody.startsWith(QStringLiteral("Hi there! We hope you’re having")));
  EXPECT_EQ(card->findChild<KitButton*>("complainButton")->text(), QStringLiteral("Complain"));
  EXPECT_EQ(card->findChild<KitButton*>("rateButton")->text(), QStringLiteral("Rate 5 Star"));
  QTest::mouseClick(card->findChild<QWidget*>("Close"), Qt::LeftButton);
  EXPECT_EQ(closes_, 1);
}

TEST_F(RatingModalTest, RatingStoresTheFlagThenOpensTheStorePage) {
  RatingModal* card = modal(std::make_shared<AppDataLocalDataSourceImpl>(preferences_));
  awaitTask(card->rate());
  EXPECT_EQ(preferences_->getBool("RATED"), true);
  EXPECT_EQ(calls_, QStringList({"canLaunch " + RatingModal::storePage(), "launch " + RatingModal::storePage()}));
  EXPECT_EQ(closes_, 0);  // the card stays up
}

TEST_F(RatingModalTest, AStorePageThatCannotOpenIsReportedAndNothingIsStored) {
  canLaunch_ = false;
  RatingModal* card = modal(std::make_shared<AppDataLocalDataSourceImpl>(preferences_));
  awaitTask(card->rate());
  EXPECT_FALSE(preferences_->getBool("RATED").value_or(false));
  // The single call is the canLaunch question; no launch followed it.
  EXPECT_EQ(calls_.size(), 1);
  ASSERT_NE(SnackBar::current(), nullptr);
  EXPECT_EQ(SnackBar::current()->message(), QStringLiteral("Could not launch ") + RatingModal::storePage());
}

TEST_F(RatingModalTest, AFlagThatCannotBeStoredKeepsTheStorePageClosed) {
  RatingModal* card = modal(std::make_shared<UnwritableAppData>(preferences_));
  awaitTask(card->rate());
  // Only the launch entry is ruled out, so a canLaunch question asked before the failed write
  // would still pass.
  EXPECT_FALSE(calls_.contains("launch " + RatingModal::storePage()));
  ASSERT_NE(SnackBar::current(), nullptr);
  EXPECT_EQ(SnackBar::current()->message(), QStringLiteral("Unexpected Error disk gone"));
}

TEST_F(RatingModalTest, ComplainOpensTheContactPageInASideSheet) {
  QWidget* built = nullptr;
  // The factory refers to a local of this test, so it must not outlive it; TearDown replaces it
  // with an empty one.
  RatingModal::setContactPageFactory([&] {
    built = new QLabel(QStringLiteral("Contact us"));
    built->setObjectName(QStringLiteral("contactPage"));
    return built;
  });
  RatingModal* card = modal(std::make_shared<AppDataLocalDataSourceImpl>(preferences_));
  QTest::mouseClick(card->findChild<KitButton*>("complainButton"), Qt::LeftButton);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(window_.findChild<QWidget*>("contactPage"), built);  // placed in the window's sheet
  EXPECT_EQ(closes_, 0);
}

}  // namespace rating_modal_test
