/*
 * Stands up one window per test in which account pages find their holders through a provider
 * scope, while the test keeps pointers to the same holders and asserts on them. openWindow makes a
 * new exam holder, registers the page builders and only then goes to the home route, whose page it
 * returns. Tests poll with eventually for what arrives later, then read the rows and the snack bar
 * through the helpers. TearDown destroys the window while the holders, which are members, still
 * live.
 */
#pragma once

// The account's result views over real parts: the exam log and the bookmarks in a temporary
// database, the upload to the fake service, the real sign-in state, a window with its router
// and overlay host, and the result page on the route the cards open.

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "../test/result_fixture.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/data/database_fixture.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/test/data/datasources/local_question_datasource_impl.h"
#include "features/test/data/repositories/question_repository_impl.h"
#include "features/test/presentation/cubit/save_question_cubit.h"
#include "features/test/presentation/pages/result/exam_performance_page.h"

// A failed ASSERT returns from this helper only, so a test that taps a null widget is marked
// failed but runs on.
inline void tap(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

class AccountResultsTest : public ResultTest {
 protected:
  void TearDown() override {
    window_.reset();
    // Widgets given to deleteLater wait for the event loop; sending those events now destroys them
    // before the holders go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void signIn() {
    auth.storeSignedIn();
    // The bloc takes up the stored account while handling this event, not inside add, hence the
    // wait below.
    authBloc_->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return authBloc_->isSignedIn(); }));
  }

  std::shared_ptr<SaveQuestionCubit> saved() {
    // Made on first use and kept, so the test and each window it opens share one holder.
    if (!saved_) {
      auto local = std::make_shared<LocalQuestionDatasourceImpl>(sharedDatabase());
      // Only the local source is filled in; the other three are null, so use this holder for work
      // on the local database.
      auto repository = std::make_shared<QuestionRepositoryImpl>(nullptr, local, nullptr, nullptr);
      saved_ = std::make_shared<SaveQuestionCubit>(
          std::make_shared<ClearQuestion>(repository), std::make_shared<DeleteQuestion>(repository),
          std::make_shared<GetSavedQuestions>(repository), std::make_shared<SaveQuestion>(repository), systemUsers_);
    }
    return saved_;
  }

  // A window with the holders, a router whose "home" route shows a page built by `build`, and the
  // result page on its route.
  QWidget* openWindow(std::function<QWidget*(QWidget* host)> build) {
    auto repo = repository();
    // Replaced on each call: a pointer to the exam holder taken before openWindow is not the one
    // the new page uses.
    exam_ = std::make_shared<ExamCubitCubit>(std::make_shared<ClearHistory>(repo), std::make_shared<LogExam>(repo),
                                             std::make_shared<GetExamCorrections>(repo),
                                             std::make_shared<GetExamHistory>(repo), std::make_shared<GetExamLog>(repo),
                                             std::make_shared<GetExamPerformanceLog>(repo),
                                             std::make_shared<FixedExamYears>(years_), systemUsers_);
    // Called for its side effect: the provider below hands out saved_, which is null until this
    // has run.
    saved();
    // As in the program, the overlays sit in the window, outside the providers' scope.
    window_ = std::make_unique<QWidget>();
    auto* scope = new ProviderScope(
        std::vector<Provider>{
            Provider::of<ExamCubitCubit>([this] { return exam_; }),
            Provider::of<ExamSubmitterCubit>([this] { return submitter_; }),
            Provider::of<AuthBloc>([this] { return authBloc_; }),
            Provider::of<SaveQuestionCubit>([this] { return saved_; }),
            Provider::of<SignInState>([this] { return std::static_pointer_cast<SignInState>(authBloc_); }),
        },
        nullptr, window_.get());
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
    router_ = new AppRouter(scope);
    // The lambda keeps its own copy of build, as the router can call it after openWindow has
    // returned.
    router_->setPageBuilder(QStringLiteral("HomePage"), [build](const RouteMatch& match) { return build(match.host); });
    router_->setPageBuilder(QStringLiteral("ExamPerformancePage"), [this](const RouteMatch& match) {
      return new ExamPerformancePage(match.params.value(QStringLiteral("id")).toString(), match.host,
                                     ExamPerformancePage::Options{24 * 3600 * 1000, appData_});
    });
    OverlayHost::of(window_.get())->setRouter(router_);
    scope->setChild(new RouterView(*router_, scope));
    window_->resize(1280, 720);
    window_->show();
    router_->go(QStringLiteral("/home"));
    return router_->currentPage();
  }

  OverlayHost* host() const { return OverlayHost::of(window_.get()); }
  QString snack() const {
    SnackBar* bar = host()->currentSnackBar();
    return bar ? bar->message() : QString();
  }
  // The built row widgets of a list, in order.
  template <class Row>
  static QList<Row*> rows(StatusListView* view) {
    QList<Row*> found;
    // Outside the content phase there are no rows to report, so waiting for a row count also waits
    // for the load.
    if (view->phase() != StatusListView::Phase::content) return found;
    for (int i = 0; i < view->list()->rowCount(); ++i)
      if (auto* row = qobject_cast<Row*>(view->list()->builtRow(i))) found.append(row);
    return found;
  }

  std::shared_ptr<AuthBloc> authBloc_ = auth.bloc();
  // Outlives a single window, unlike exam_, so its state carries over when a test opens another.
  std::shared_ptr<ExamSubmitterCubit> submitter_ = std::make_shared<ExamSubmitterCubit>(sendResultOnline());
  std::shared_ptr<MemoryPreferenceStore> preferences_ = std::make_shared<MemoryPreferenceStore>();
  // Must stay below preferences_: members are initialised in the order they are declared.
  std::shared_ptr<AppDataLocalDataSource> appData_ = std::make_shared<AppDataLocalDataSourceImpl>(preferences_);
  std::shared_ptr<ExamCubitCubit> exam_;
  std::shared_ptr<SaveQuestionCubit> saved_;
  std::unique_ptr<QWidget> window_;
  // Set by openWindow and not cleared by TearDown, so use it only between the two.
  AppRouter* router_ = nullptr;
};
