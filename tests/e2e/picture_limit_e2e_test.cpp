// The size limit of the pictures a student sends, in the whole application against the demo
// services, at every place that sends one: a chat message, a discussion comment, a group post, a
// payment receipt and the profile photo. A picture one byte over 10 MB is refused by the picture
// sheet with a message, nothing reaches the service and what the student typed stays; a picture of
// exactly 10 MB is taken and, where the place sends it, reaches the service whole.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <optional>

#include "core/router/app_router.h"
#include "core/utils/picture_limit.h"
#include "e2e_support.h"
#include "fake_service/comment_routes.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_group_routes.h"
#include "fake_service/home_feed_routes.h"
#include "fake_service/member_account_routes.h"
#include "fake_service/news_routes.h"
#include "fake_service/receipt_routes.h"
#include "fake_service/store_routes.h"
#include "group_roads.h"
#include "program_once.h"
#include "runner.h"

namespace picture_limit_e2e_test {

using namespace e2e;

const QString kTyped = QStringLiteral("My working for question 4");
const QString kReceiptTooLarge = QStringLiteral("This file is too large: the screenshot's max size is 10mb");

// One place where a student picks a picture to send.
struct Place {
  const char* name;
  const char* location;    // none: group 1, from its card in the hub's groups tab
  const char* page;        // shown once the place is ready
  const char* pickButton;  // opens the picture sheet
  const char* textHolder;  // holds the field the student types into; none: nothing to type
  const char* sendButton;  // sends the picture; none: the place sends it later
  const char* sendMethod;
  const char* sendPrefix;   // where the picture goes
  const char* picturePart;  // the part that carries it
  const QString* tooLarge;  // what the refusal says; none: the common text
};

const Place kPlaces[] = {
    {"Chat", "/chats/57", "ChatComposer", "ChatPictureButton", "ChatComposer", "ChatSendButton", "POST",
     "/api/members/messages", "image", nullptr},
    {"DiscussionComment", "/discussions/1/blog", "commentBox", "commentPictureButton", "commentBox",
     "commentSendButton", "POST", "/api/comments/v2/blog/1", "images[]", nullptr},
    {"GroupPost", nullptr, "GroupComposer", "commentPictureButton", "GroupComposer", "commentSendButton", "POST",
     "/api/comments/v2/group/1", "images[]", nullptr},
    {"Receipt", "/confirm-bank-payment/57", "ConfirmBankTransfer", "browseFile", nullptr, "sendScreenshot", "POST",
     "/api/orders/attachment/", "image", &kReceiptTooLarge},
    {"ProfilePhoto", "/account/profile-edit/0", "profilePhotoBox", "profilePhotoBox", "PersonalSettings", nullptr,
     "POST", "/api/members/v2/set-p", "image", nullptr},
};

void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

QString snackText(QWidget* window) {
  QWidget* snack = shown(window, QStringLiteral("snackBar"));
  QLabel* text = snack ? labelWith(snack, [](const QString& t) { return !t.isEmpty(); }) : nullptr;
  return text ? text->text() : QString();
}

// The field on show inside the holder of that name.
QWidget* textField(QWidget* window, const char* holderName) {
  QWidget* holder = shown(window, QLatin1String(holderName));
  if (!holder) return nullptr;
  if (auto* line = qobject_cast<QLineEdit*>(holder)) return line;
  for (QLineEdit* line : holder->findChildren<QLineEdit*>())
    if (line->isVisible()) return line;
  for (QPlainTextEdit* area : holder->findChildren<QPlainTextEdit*>())
    if (area->isVisible()) return area;
  return nullptr;
}
QString textOf(QWidget* field) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
  if (auto* area = qobject_cast<QPlainTextEdit*>(field)) return area->toPlainText();
  return QString();
}

// A PNG picture padded to `size` bytes: readers stop at its end, the upload sends every byte. A
// padding past the picture is sparse, so even a large file costs the disk nothing.
bool writePicture(const QString& path, qint64 size) {
  QImage drawn(160, 120, QImage::Format_RGB32);
  drawn.fill(QColor(40, 120, 90));
  if (!drawn.save(path)) return false;
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.resize(size);
}

class PictureLimit : public DemoServiceTest, public ::testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    DemoServiceTest::SetUp();
    if (HasFatalFailure()) return;
    // The file dialog of the system is not used: ours is answered by the test.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    home_feed_routes::install(service_);
    member_account_routes::install(service_);
  }

  std::size_t sentPictures() const {
    const Place& place = GetParam();
    std::size_t count = 0;
    for (const RecordedRequest& request : service_.requests())
      if (request.method == place.sendMethod && request.path.starts_with(place.sendPrefix)) ++count;
    return count;
  }

  DemoChatRoutes chat_{service_};
  DemoGroupRoutes groups_{service_};
  NewsRoutes news_{service_};
  CommentRoutes comments_{service_};
  StoreRoutes store_{service_};
  ReceiptRoutes receipts_{service_};
};

TEST_P(PictureLimit, APictureOverTenMegabytesIsRefusedBeforeItIsSentAndOneOfTenIsSent) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const Place& place = GetParam();
  const QString over = home_.filePath(QStringLiteral("over.png"));
  ASSERT_TRUE(writePicture(over, kMaxPictureBytes + 1));
  const QString limit = home_.filePath(QStringLiteral("limit.png"));
  ASSERT_TRUE(writePicture(limit, kMaxPictureBytes));
  const QString refusal = place.tooLarge ? *place.tooLarge : kPictureTooLarge;
  runAsMember([&](QWidget* window, AppRouter* router) {
    if (place.location) {
      router->push(QLatin1String(place.location));
    } else {
      ASSERT_TRUE(openHubTab(window, QStringLiteral("Groups")));
      const QString first = QStringLiteral("Mathematics Practice Group 1");
      QWidget* card = nullptr;
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return (card = group_roads::cardTitled(shown(window, QStringLiteral("GroupTabPage")), first)); },
          kWait));
      QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, card->height() / 2));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QLatin1String(place.page)) != nullptr; }, kWait))
        << place.page;
    // The place's replies in: what they fill in is not typed over afterwards.
    ASSERT_TRUE(settled(window));
    QWidget* field = nullptr;
    if (place.textHolder) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return (field = textField(window, place.textHolder)) != nullptr; }, kWait));
      // A one-line field is the member's own value: the student types over it once it shows, for
      // the page fills it once, when the profile comes in.
      if (auto* line = qobject_cast<QLineEdit*>(field)) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !line->text().isEmpty(); }, kWait)) << "the field was never filled";
        line->clear();
      }
      field->setFocus();
      QTest::keyClicks(field, kTyped);
      ASSERT_EQ(textOf(field), kTyped);
    }

    // One byte over: said at once, the sheet stays for another pick, nothing goes out.
    answerFileDialog(over);
    ASSERT_TRUE(clickWhenShown(window, QLatin1String(place.pickButton)));
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("galleryRow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snackText(window) == refusal; }, kWait))
        << snackText(window).toStdString();
    EXPECT_NE(shown(window, QStringLiteral("PhotoModal")), nullptr);
    if (field) {
      EXPECT_EQ(textOf(field), kTyped);
    }
    EXPECT_EQ(sentPictures(), 0u);
    // The refusal over the sheet, as the student sees it.
    shootAtBothSizes(window, QStringLiteral("picture-limit-e2e-%1").arg(QLatin1String(place.name)));

    // Exactly the limit: taken, the sheet closes, and the picture goes out whole.
    answerFileDialog(limit);
    ASSERT_TRUE(clickWhenShown(window, QStringLiteral("galleryRow")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(window, QStringLiteral("PhotoModal")); }, kWait));
    if (field) {
      EXPECT_EQ(textOf(field), kTyped);
    }
    if (!place.sendButton) return;
    ASSERT_TRUE(clickWhenShown(window, QLatin1String(place.sendButton)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentPictures() == 1u; }, kWait));
    std::optional<std::size_t> sentSize;
    for (const RecordedRequest& request : service_.requests()) {
      if (request.method != place.sendMethod || !request.path.starts_with(place.sendPrefix)) continue;
      for (const RecordedPart& part : request.parts)
        if (part.name == place.picturePart && part.fileName == "limit.png") sentSize = part.content.size();
    }
    EXPECT_EQ(sentSize, std::optional<std::size_t>(std::size_t(kMaxPictureBytes)));
  });
}

INSTANTIATE_TEST_SUITE_P(Places, PictureLimit, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

}  // namespace picture_limit_e2e_test
