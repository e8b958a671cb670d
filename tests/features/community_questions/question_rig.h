#pragma once

// The question pages over real parts: the demo questions and filter lists of the fake service, the
// real holders, a window with the providers the pages read, and a router of its own.

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <functional>

#include "core/common/search_debouncer.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "fake_service/demo_chat_routes.h"
#include "fake_service/demo_question_routes.h"
#include "fake_service/news_routes.h"
#include "features/community_questions/presentation/pages/register_question_pages.h"
#include "question_fixture.h"

// A search wait that only ends when the test says so.
class HandTimer final : public DebounceTimer {
 public:
  void start(std::chrono::milliseconds delay, std::function<void()> onTimeout) override {
    delays.push_back(delay);
    onTimeout_ = std::move(onTimeout);
    active_ = true;
  }
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }
  // The wait ends now.
  void fire() {
    if (!active_) return;
    active_ = false;
    onTimeout_();
  }
  std::vector<std::chrono::milliseconds> delays;

 private:
  bool active_ = false;
  std::function<void()> onTimeout_;
};

struct QuestionRig : QuestionFixture {
  DemoQuestionRoutes demo{service};
  NewsRoutes news{service};
  std::shared_ptr<AuthBloc> authBloc = bloc();
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  ProviderScope* scope = nullptr;
  AppRouter* router = nullptr;

  QuestionRig() {
    auto member = authBloc;
    auto held = questions;
    auto lists = filterdata;
    scope = new ProviderScope(
        std::vector<Provider>{
            Provider::of<AuthBloc>([member] { return member; }),
            Provider::of<FilterdataCubit>([lists] { return lists; }),
            Provider::of<SchoolQuestionBloc>([held] { return held; }),
        },
        nullptr, window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    router = new AppRouter(scope);
    registerQuestionPages(*router);
    router->setPageBuilder(QStringLiteral("HomePage"), [](const RouteMatch& match) { return new QWidget(match.host); });
    OverlayHost::of(window.get())->setRouter(router);
    scope->setChild(new RouterView(*router, scope));
    window->resize(1280, 720);
    window->show();
    (void)QTest::qWaitForWindowExposed(window.get());
    router->go(QStringLiteral("/home"));
  }
  ~QuestionRig() {
    if (SnackBar::current()) SnackBar::current()->dismiss();
    OverlayHost* host = OverlayHost::of(window.get());
    while (host && host->closeTop()) {
    }
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void signIn() {
    storeSignedIn(QString::fromStdString(DemoChatRoutes::kDemoToken));
    authBloc->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return authBloc->isSignedIn(); }));
  }

  OverlayHost* host() const { return OverlayHost::of(window.get()); }
  // The content of the top open layer, or null.
  QWidget* top() const {
    for (auto sheets = host()->sheets(); !sheets.empty(); sheets.pop_back())
      if (!sheets.back()->isClosed()) return sheets.back()->content();
    return nullptr;
  }
  std::vector<RecordedRequest> requests(const std::string& method, const std::string& path) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : service.requests())
      if (request.method == method && request.path == path) found.push_back(request);
    return found;
  }
  std::vector<std::string> listQueries() const {
    std::vector<std::string> targets;
    for (const RecordedRequest& r : requests("GET", DemoQuestionRoutes::kListPath))
      targets.push_back(r.target.substr(r.target.find('?') + 1));
    return targets;
  }
};
