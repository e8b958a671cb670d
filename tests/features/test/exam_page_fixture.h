#pragma once

// The exam page as the app shows it: a router view under a provider scope holding a real
// ExamCubitCubit over a temporary exam log, a clock the test moves, and a window manager
// stand-in that records the full-screen requests.

#include <QApplication>
#include <QKeyEvent>
#include <QtTest/QTest>
#include <memory>

#include "core/common/cubits/nav/desktop_active_route_cubit.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/platform/platform_channels.h"
#include "core/router/app_router.h"
#include "exam_state_fixture.h"
#include "features/test/presentation/pages/exam/exam_question_page_desktop.h"

class ExamPageTest : public ExamStateTest {
 protected:
  void SetUp() override {
    messenger_.setMethodHandler(channels::windowManager, [this](MethodCall call) -> QCoro::Task<MethodResult> {
      if (call.method == QLatin1String("setFullScreen"))
        fullScreenCalls_.append(call.arguments.toMap().value(QStringLiteral("isFullScreen")).toBool());
      co_return QVariant(true);
    });
    setPlatformMessenger(&messenger_);
  }
  void TearDown() override {
    window_.reset();
    setPlatformMessenger(nullptr);
  }

  ExamCubitCubit& sharedCubit() {
    if (!shared_) {
      auto repo = repository();
      shared_ = std::make_shared<ExamCubitCubit>(
          std::make_shared<ClearHistory>(repo), std::make_shared<LogExam>(repo),
          std::make_shared<GetExamCorrections>(repo), std::make_shared<GetExamHistory>(repo),
          std::make_shared<GetExamLog>(repo), std::make_shared<GetExamPerformanceLog>(repo),
          std::make_shared<FixedExamYears>(years_), systemUsers_);
    }
    return *shared_;
  }
  const ExamCubitInitial& running() {
    static const ExamCubitInitial none;
    const ExamCubitInitial* exam = sharedCubit().exam();
    return exam ? *exam : none;
  }

  // Starts `start` (its end time `secondsLeft` after the test's clock) and opens the page.
  ExamQuestionPageDesktop* openPage(ExamStart start, qint64 secondsLeft = 2100) {
    start.startTime = now_.toSecsSinceEpoch();
    start.endTime = now_.toSecsSinceEpoch() + secondsLeft;
    sharedCubit().startExam(std::move(start));
    auto cubit = shared_;
    auto active = activeRoute_;
    window_ = std::make_unique<ProviderScope>(
        std::vector<Provider>{Provider::of<ExamCubitCubit>([cubit] { return cubit; }),
                              Provider::of<DesktopActiveRouteCubit>([active] { return active; })});
    router_ = new AppRouter(window_.get());
    router_->setPageBuilder(QStringLiteral("ExamQuestionPageDesktop"), [this](const RouteMatch& match) -> QWidget* {
      return new ExamQuestionPageDesktop(match.host, [this] { return now_; });
    });
    auto* view = new RouterView(*router_, window_.get());
    window_->setChild(view);
    window_->resize(1280, 860);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    router_->go(QStringLiteral("/exam/session"));
    page_ = qobject_cast<ExamQuestionPageDesktop*>(router_->currentPage());
    EXPECT_NE(page_, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([this] { return page_ && QApplication::focusWidget() == page_.data(); }));
    return page_;
  }

  // A key as the student types it: to whatever holds the keyboard.
  static void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
  }
  // Types "ANS"-style strings, one key a letter; once a sheet opens, the next key waits until
  // the sheet has the keyboard, as a student's next key would.
  void typeKeys(const QString& keys) {
    for (const QChar c : keys) {
      type(static_cast<Qt::Key>(Qt::Key_A + (c.toUpper().unicode() - 'A')));
      if (host()->top()) {
        EXPECT_TRUE(sheetHasKeyboard());
      }
    }
  }
  bool sheetHasKeyboard() {
    return QTest::qWaitFor([this] {
      // The layer takes the keyboard first, then hands it to its content.
      OverlaySheet* top = host()->top();
      QWidget* content = top ? top->content() : nullptr;
      QWidget* focus = QApplication::focusWidget();
      return content && focus && (focus == content || content->isAncestorOf(focus));
    });
  }

  OverlayHost* host() { return OverlayHost::of(window_.get()); }
  bool sheetOpen() { return host()->top() != nullptr; }
  bool waitForSheets(int count) {
    return QTest::qWaitFor([&] { return int(host()->sheets().size()) == count; });
  }
  bool waitForLocation(const QString& location) {
    return QTest::qWaitFor([&] { return router_->currentLocation() == location; });
  }
  QString answerOf(qint64 questionId) { return running().getAttemptedByid(questionId).answer; }

  QDateTime now_ = QDateTime::fromSecsSinceEpoch(1700000000);
  ChannelMessenger messenger_;
  QList<bool> fullScreenCalls_;
  std::shared_ptr<ExamCubitCubit> shared_;
  // The frame's menu mark, as the simulator entry that led to the exam left it.
  std::shared_ptr<DesktopActiveRouteCubit> activeRoute_ = [] {
    auto active = std::make_shared<DesktopActiveRouteCubit>();
    [[maybe_unused]] auto marking = active->updateRoute(QStringLiteral("jamb-simulator-page"), QStringLiteral("JAMB"));
    return active;
  }();
  std::unique_ptr<ProviderScope> window_;
  AppRouter* router_ = nullptr;
  QPointer<ExamQuestionPageDesktop> page_;
};
