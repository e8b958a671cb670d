// Back requests in a window with a router view: the top layer first, then the pages'
// interceptors (newest first), then the router; driven by the mouse's back button, Alt+Left and
// Escape.

#include "core/router/back_requests.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/app_router.h"

namespace back_requests_test {

enum class Input { mouseBack, altLeft, escape };

class BackRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new RouterView(router_, &window_));
    window_.resize(1000, 700);
    window_.show();
    QApplication::setActiveWindow(&window_);
    router_.go(QStringLiteral("/test"));
    router_.push(QStringLiteral("/leadersboard"));
  }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  OverlayHost* host() { return OverlayHost::of(&window_); }

  // The input as the student gives it: at the top of whatever is on screen there.
  void press(Input input) {
    QWidget* target = window_.childAt(window_.rect().center());
    if (!target) target = &window_;
    if (input == Input::mouseBack)
      QTest::mouseClick(target, Qt::BackButton, {}, target->mapFrom(&window_, window_.rect().center()));
    else
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : target,
                      input == Input::escape ? Qt::Key_Escape : Qt::Key_Left,
                      input == Input::escape ? Qt::NoModifier : Qt::AltModifier);
  }

  AppRouter router_;
  QWidget window_;
};

TEST_F(BackRequestsTest, TheTopLayerThenTheNewestInterceptorThenTheRouterTakeIt) {
  enum class Sheet { none, dismissible, mustAnswer };
  struct Row {
    const char* name;
    Input input;
    Sheet sheet;
    // What each interceptor answers, oldest first.
    std::vector<bool> interceptors;
    // The interceptors asked, by their place in `interceptors`, in the order asked.
    std::vector<int> asked;
    int depth;
    int sheetsLeft;
  };
  const Row rows[] = {
      {"a sheet closes, the page stays", Input::mouseBack, Sheet::dismissible, {true}, {}, 2, 0},
      {"a sheet closes by key too", Input::altLeft, Sheet::dismissible, {}, {}, 2, 0},
      {"a sheet that must be answered holds it", Input::mouseBack, Sheet::mustAnswer, {true}, {}, 2, 1},
      {"the newest interceptor takes it", Input::mouseBack, Sheet::none, {true, true}, {1}, 2, 0},
      {"an unhandled one goes on to the older", Input::altLeft, Sheet::none, {true, false}, {1, 0}, 2, 0},
      {"none handles it: the router pops", Input::mouseBack, Sheet::none, {false}, {0}, 1, 0},
      {"no interceptor: the router pops", Input::altLeft, Sheet::none, {}, {}, 1, 0},
      {"Escape closes a sheet, the page stays", Input::escape, Sheet::dismissible, {}, {}, 2, 0},
      {"Escape leaves a sheet that must be answered", Input::escape, Sheet::mustAnswer, {}, {}, 2, 1},
      {"Escape asks the interceptor first", Input::escape, Sheet::none, {true}, {0}, 2, 0},
      {"Escape pops the page", Input::escape, Sheet::none, {}, {}, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    router_.go(QStringLiteral("/test"));
    router_.push(QStringLiteral("/leadersboard"));
    std::vector<int> asked;
    std::vector<BackInterception> held;
    for (int i = 0; i < int(row.interceptors.size()); ++i) {
      const bool answer = row.interceptors[i];
      held.push_back(BackRequests::intercept(router_.currentPage(), [&asked, i, answer] {
        asked.push_back(i);
        return answer;
      }));
    }
    if (row.sheet != Sheet::none)
      host()->showBottomSheet(new QLabel(QStringLiteral("sheet")), row.sheet == Sheet::dismissible);

    press(row.input);

    EXPECT_EQ(asked, row.asked);
    EXPECT_EQ(router_.depth(), row.depth);
    EXPECT_EQ(int(host()->sheets().size()), row.sheetsLeft);
    while (host()->top()) host()->closeTop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(BackRequestsTest, OtherKeysAndButtonsAreNoBackRequest) {
  QWidget* page = router_.currentPage();
  QTest::keyClick(page, Qt::Key_Left);
  QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
  QTest::mouseClick(page, Qt::RightButton);
  QTest::mouseClick(page, Qt::ForwardButton);
  QTest::keyClick(page, Qt::Key_Escape, Qt::ShiftModifier);
  // Escape on the last page, with nothing over it, asks no page's own back handling.
  {
    router_.go(QStringLiteral("/test"));
    int asked = 0;
    BackInterception held = BackRequests::intercept(router_.currentPage(), [&asked] {
      ++asked;
      return true;
    });
    QTest::keyClick(router_.currentPage(), Qt::Key_Escape);
    EXPECT_EQ(asked, 0);
    QTest::keyClick(router_.currentPage(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(asked, 1);
    router_.push(QStringLiteral("/leadersboard"));
    page = router_.currentPage();
  }
  // A held Escape repeats: only its first press goes back.
  QKeyEvent held(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(page, &held);
  EXPECT_EQ(router_.depth(), 2);
  // A quick second press arrives as a double click and is a request of its own.
  QTest::mouseDClick(page, Qt::BackButton);
  EXPECT_EQ(router_.depth(), 1);
}

TEST_F(BackRequestsTest, AnInterceptorHoldsOnlyWhileItsHandleLivesAndItsPageIsOnTop) {
  int asked = 0;
  const int before = BackRequests::interceptorCount();
  BackInterception held = BackRequests::intercept(router_.currentPage(), [&asked] {
    ++asked;
    return true;
  });
  EXPECT_TRUE(held.isActive());
  EXPECT_EQ(BackRequests::interceptorCount(), before + 1);
  EXPECT_EQ(BackRequests::request(&window_), BackOutcome::intercepted);

  // A page stacked on top takes its own back requests.
  router_.push(QStringLiteral("/news"));
  EXPECT_EQ(BackRequests::request(&window_), BackOutcome::popped);
  EXPECT_EQ(asked, 1);

  {
    // Moving the handle keeps one registration; the moved-to handle letting go ends it.
    BackInterception moved = std::move(held);
    EXPECT_FALSE(held.isActive());
    EXPECT_EQ(BackRequests::interceptorCount(), before + 1);
  }
  EXPECT_EQ(BackRequests::interceptorCount(), before);
  EXPECT_EQ(BackRequests::request(&window_), BackOutcome::popped);
  EXPECT_EQ(asked, 1);
  // Nothing left to take it: the input goes on its way.
  EXPECT_EQ(BackRequests::request(&window_), BackOutcome::none);
}

}  // namespace back_requests_test
