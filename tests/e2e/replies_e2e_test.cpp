// A demo comment's replies in the whole application against the demo service: the member opens
// the thread of bank question 1, a comment's replies in the side sheet, replies with a picture
// and finds it listed; then the reply page on its route with the comment handed over, and its
// block-and-report sheet and report form, through which the comment is reported. Each screen is
// saved and looked at.

#include <gtest/gtest.h>

#include <windows.h>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include "core/data/datasources/database/connection/database_connection.h"
#include "core/router/app_router.h"
#include "e2e_support.h"
#include "fake_service/block_routes.h"
#include "fake_service/comment_routes.h"
#include "fake_service/question_bank_routes.h"
#include "features/comment/presentation/pages/comment_reply_page.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/comment/presentation/widgets/count_btn.h"
#include "program_once.h"
#include "runner.h"
#include "support/service_with_probes.h"
#include "support/temp_dir.h"

namespace replies_e2e_test {

using namespace e2e;

constexpr qint64 kCommentWithTwoReplies = 1059;

// The program's widgets of a class below `root`, on show.
QList<QWidget*> shownOfClass(QWidget* root, const char* className) {
  QList<QWidget*> found;
  if (!root) return found;
  for (QWidget* widget : root->findChildren<QWidget*>())
    if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), className) == 0) found.append(widget);
  return found;
}

// The card of the demo comment with two replies on the thread page.
CommentCard* commentCard(QWidget* window) {
  for (QWidget* widget : shownOfClass(window, "CommentCard")) {
    auto* card = static_cast<CommentCard*>(widget);
    if (card->comment().id == kCommentWithTwoReplies) return card;
  }
  return nullptr;
}

// Types into the first text field below `root`, as a person does.
void typeInto(QWidget* root, const QString& text) {
  if (auto* plain = root->findChild<QPlainTextEdit*>()) {
    plain->setFocus();
    QTest::keyClicks(plain, text);
  } else if (auto* rich = root->findChild<QTextEdit*>()) {
    rich->setFocus();
    QTest::keyClicks(rich, text);
  }
}

class Replies : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service_.isListening());
    ASSERT_TRUE(probes_.isListening());
    pointProgramAt(service_, &probes_);
    service_.serveDataFolder(kDemoData);
    bank_.emplace(service_, loadDemoQuestionBank(std::string(kDemoData) + "/question_bank"));
    comments_.emplace(service_);
    blocks_.emplace(service_);
  }
  TestDir home_;
  ServiceWithProbes demo_;
  FakeService& service_ = demo_.service;
  FakeService& probes_ = demo_.probes;
  std::optional<QuestionBankRoutes> bank_;
  std::optional<CommentRoutes> comments_;
  std::optional<BlockRoutes> blocks_;
};

TEST_F(Replies, AMemberRepliesWithAPictureOpensTheReplyRouteAndReportsTheComment) {
  if (programAlreadyStartedInThisProcess())
    GTEST_SKIP() << "the program starts once per process; ctest runs tests apart";
  const QString picture = home_.filePath(QStringLiteral("working.png"));
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor::fromString(QStringLiteral("steelblue")));
  ASSERT_TRUE(image.save(picture));
  runAsMember([&](QWidget* window, AppRouter* router) {
    router->push(QStringLiteral("/discussions/1/classroom"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return commentCard(window) != nullptr; }, kWait));
    comments::Comment comment = commentCard(window)->comment();
    QTest::mouseClick(commentCard(window)->repliesButton(), Qt::LeftButton);

    // The replies in the side sheet.
    QWidget* page = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const QList<QWidget*> pages = shownOfClass(window, "CommentReplyPage");
          page = pages.isEmpty() ? nullptr : pages.first();
          return page && shownOfClass(page, "ReplyCard").size() == 2;
        },
        kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("replies-e2e-side-sheet.png"));

    // A reply with a picture, found listed with it.
    QWidget* box = shown(page, QStringLiteral("commentBox"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(box, "filePicked", Q_ARG(QString, picture)));
    typeInto(box, QStringLiteral("Here is how I worked it out"));
    QTest::mouseClick(shown(box, QStringLiteral("commentSendButton")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const QList<QWidget*> replies = shownOfClass(page, "ReplyCard");
          return replies.size() == 3 &&
                 !replies.last()->findChildren<QWidget*>(QStringLiteral("commentPicture")).isEmpty();
        },
        kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("replies-e2e-posted.png"));
    QTest::keyClick(window, Qt::Key_Escape);
    // The side sheet slides out and goes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownOfClass(window, "CommentReplyPage").isEmpty(); }, kWait));

    // The reply page on its route, the comment handed over as the extra value.
    router->push(QStringLiteral("/comment-replies/%1/0").arg(kCommentWithTwoReplies), QVariant::fromValue(comment));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const QList<QWidget*> pages = shownOfClass(window, "CommentReplyPage");
          page = pages.isEmpty() ? nullptr : pages.first();
          return page && shownOfClass(page, "ReplyCard").size() == 3;
        },
        kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("replies-e2e-route.png"));

    // The comment's block-and-report sheet and its report form.
    QWidget* replyCard = shownOfClass(page, "CommentReplyCard").value(0);
    ASSERT_NE(replyCard, nullptr);
    QTest::mouseClick(replyCard->findChild<QToolButton*>(QStringLiteral("commentMore")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(window, QStringLiteral("blockReportModal")) != nullptr; }, kWait));
    atDesignSize(window);
    screenshot(window, QStringLiteral("block-report-e2e-sheet.png"));
    QWidget* reportRow = shown(window, QStringLiteral("reportRow"));
    ASSERT_NE(reportRow, nullptr);
    QTest::mouseClick(reportRow, Qt::LeftButton, {}, QPoint(20, reportRow->height() / 2));
    QWidget* form = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (form = shown(window, QStringLiteral("reportModal"))) != nullptr; }, kWait));
    auto* category = form->findChild<QComboBox*>(QStringLiteral("commentReportCategory"));
    ASSERT_NE(category, nullptr);
    category->setCurrentIndex(category->findText(QStringLiteral("Violence")));
    typeInto(shown(form, QStringLiteral("reportDescription")), QStringLiteral("Threats against another student"));
    atDesignSize(window);
    screenshot(window, QStringLiteral("block-report-e2e-form.png"));
    QTest::mouseClick(shown(form, QStringLiteral("reportButton")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return comments_->reportCount() == 1 && !shown(window, QStringLiteral("reportModal")) &&
                 !shown(window, QStringLiteral("blockReportModal"));
        },
        kWait));
  });
}

}  // namespace replies_e2e_test
