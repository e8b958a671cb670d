/*
 * Wires repositories, use cases and state holders into one ProviderScope and shows a chosen page
 * in it, so that a test can press its buttons and read the state behind them. SetUp makes what
 * does not depend on a page; open() then builds the remaining holders, the scope and the router
 * anew, and may be called several times in one test. The classroom, subjects and system-user
 * holders are kept between calls, so choices made before open() show on the page. The helpers that
 * find widgets and sheets look at what is showing at that moment, and so need open() first.
 */
#pragma once

// The set-up and instruction pages inside a provider scope of real state holders over a real
// database file: a router of their own, the seeded question bank, real system users.

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <functional>

#include "../auth/auth_fixture.h"
#include "core/common/cubits/subjects_cubit.h"
#include "core/common/data/app_data_local_data_source.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/gates/sign_in_state.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "core/utils/app_tables.h"
#include "exam_selection_fixture.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/system_user/data/datasources/local_system_user_datasources_impl.h"
#include "features/system_user/data/repositories/system_user_repository_impl.h"
#include "features/test/data/datasources/local_exam_datasource_impl.h"
#include "features/test/data/datasources/question_remote_datasource_impl.h"
#include "features/test/data/repositories/exam_repository_impl.h"
#include "features/test/data/repositories/question_repository_impl.h"
#include "features/test/presentation/bloc/question_bloc.h"
#include "features/test/presentation/cubit/classroom_cubit.h"
#include "features/test/presentation/cubit/exam_cubit_cubit.h"
#include "features/test/presentation/pages/setup/setup_pages.h"
#include "support/closed_port.h"
#include "support/eventually.h"

namespace setup {

class StaticSubjects : public SubjectSource {
 public:
  QCoro::Task<Result<QList<Subject>>> getSubjects() override {
    QList<Subject> list;
    // The leading :: takes the function of the global namespace; its models go into the list as
    // plain subjects.
    for (const SubjectModel& subject : ::subjects()) list.append(subject);
    co_return list;
  }
};

// Given only to the question repository. It does not stop the starter download: with an empty bank
// the start still sends its request to the service address, as the stalled-download test counts.
class NoConnection : public ConnectionChecker {
 public:
  QCoro::Task<bool> isConnected() override { co_return false; }
};

// Answers with two fixed years, 2012 and 2013, without asking the exam repository.
class NoYears : public ExamYearsUseCase {
 public:
  QCoro::Task<Result<QList<int>>> call(NoParam) override { co_return QList<int>{2012, 2013}; }
};

// A customisation held in memory: none, or one with these features switched off.
class HeldCustomization : public AppCustomizationRepository {
 public:
  // No value and an empty list differ: the first means that no customisation is held, the second
  // one that switches nothing off.
  explicit HeldCustomization(std::optional<QList<int>> disabled) : disabled_(std::move(disabled)) {}
  QCoro::Task<Result<std::optional<AppCustomization>>> getCustomization() override {
    std::optional<AppCustomization> held;
    if (disabled_) {
      held.emplace();
      held->disabledFeatures = *disabled_;
    }
    // Holding none is a success with an empty optional, not an error.
    co_return held;
  }
  // The model is handed back but not kept, so getCustomization() goes on giving the constructor's
  // list.
  QCoro::Task<Result<AppCustomization>> setCustomization(AppCustomization model) override {
    co_return AppCustomization(std::move(model));
  }
  QCoro::Task<> updateRemoteCustomization() override { co_return; }

 private:
  std::optional<QList<int>> disabled_;
};

class SetupPageTest : public bank::SelectionTest {
 protected:
  void SetUp() override {
    // The starter download finds no service: an empty bank cannot be filled.
    address.emplace(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    authBloc = auth.bloc();
    // The minimal password cost keeps creating and signing in system users quick.
    users = std::make_shared<SystemUserRepositoryImpl>(
        std::make_shared<LocalSystemUserDatasourcesImpl>(shared(), PasswordCost::minimal()));
  }
  void TearDown() override {
    // The scope goes first because its RouterView refers to the router. Left to the members' own
    // order the router, declared later, would be destroyed before the view.
    scope.reset();
    router.reset();
  }

  // Builds the scope and opens `location` in a router of the test's own.
  QWidget* open(const QString& location, std::optional<QList<int>> disabled = std::nullopt) {
    auto customizationRepo = std::make_shared<HeldCustomization>(std::move(disabled));
    customization = std::make_shared<AppCustomizationCubit>(std::make_shared<GetAppCustomization>(customizationRepo),
                                                            std::make_shared<SetAppCustomization>(customizationRepo));
    auto examRepo = std::make_shared<ExamRepositoryImpl>(std::make_shared<LocalExamDatasourceImpl>(shared()));
    exam = std::make_shared<ExamCubitCubit>(
        std::make_shared<ClearHistory>(examRepo), std::make_shared<LogExam>(examRepo),
        std::make_shared<GetExamCorrections>(examRepo), std::make_shared<GetExamHistory>(examRepo),
        std::make_shared<GetExamLog>(examRepo), std::make_shared<GetExamPerformanceLog>(examRepo),
        std::make_shared<NoYears>(), systemUser);
    auto questions = std::make_shared<QuestionRepositoryImpl>(
        std::make_shared<QuestionRemoteDatasourceImpl>(), std::make_shared<LocalQuestionDatasourceImpl>(shared()),
        std::make_shared<NoConnection>(),
        std::make_shared<AppDataLocalDataSourceImpl>(std::make_shared<MemoryPreferenceStore>()));
    // A pause of 0 ms lets the loading sheet run through its texts without waiting; they still
    // come one after the other.
    questionBloc = std::make_shared<QuestionBloc>(
        classroom, exam, std::make_shared<GetNewQuestions>(questions), std::make_shared<GetRandomQuestions>(questions),
        std::make_shared<GetTopics>(questions), std::make_shared<GetWaecNecoQuestions>(questions),
        QuestionBloc::pauseFor(std::chrono::milliseconds(0)));
    systemUserBloc = std::make_shared<SystemUserBloc>(
        std::make_shared<CreateSystemUser>(users), std::make_shared<GetActiveSystemUser>(users),
        std::make_shared<GetSystemUsers>(users), std::make_shared<LoginSystemUser>(users),
        std::make_shared<RemoveSystemUser>(users), std::make_shared<UpdateSystemUser>(users), systemUser,
        std::make_shared<CheckSystemUserPassword>(users));
    // The holders are taken as they are now, so a test that replaces classroom must do so before
    // open(). authBloc is provided twice, as itself and as SignInState, so both lookups reach the
    // same object.
    std::vector<Provider> providers{
        provide(authBloc),       provide(classroom),     provide(questionBloc),
        provide(exam),           provide(customization), provide(subjects),
        provide(systemUserBloc), provide(systemUser),    provide<SignInState>(authBloc),
    };
    // On a second open() this assignment destroys the old scope and its view while their router
    // still lives; the router may be replaced only after it.
    scope = std::make_unique<ProviderScope>(std::move(providers));
    scope->resize(1280, 900);
    router = std::make_unique<AppRouter>();
    registerTestSetupPages(*router);
    registerSignInViews(*router);
    // The scope is the parent and deletes the view, so no smart pointer holds it.
    auto* view = new RouterView(*router, scope.get());
    scope->setChild(view);
    scope->show();
    router->go(location);
    // The page may still be loading its data, so tests wait with eventually() before they read it.
    return router->currentPage();
  }

  // Works on the bloc from SetUp, so it may come before or after open(). The member is stored
  // first because the initial load looks for it. A failed ASSERT leaves only this helper, not the
  // calling test.
  void signInMember() {
    auth.storeSignedIn();
    authBloc->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([&] { return std::holds_alternative<AuthSuccess>(authBloc->state()); }));
  }

  template <class Sheet>
  Sheet* topSheet() {
    // A closed sheet can still be on top for a while, so it counts as gone. The result is also
    // null when the top sheet holds content of another type.
    OverlaySheet* top = OverlayHost::of(scope.get())->top();
    return top && !top->isClosed() ? qobject_cast<Sheet*>(top->content()) : nullptr;
  }
  // The click is sent straight to the widget, even with a sheet lying over it; that is how a
  // second press reaches the page's button.
  static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
  // Searches the current page afresh on each call. Pages rebuild parts of themselves after a
  // choice, so look a widget up again rather than keep its pointer.
  template <class T>
  T* find(const char* name) const {
    return router->currentPage() ? router->currentPage()->findChild<T*>(QLatin1String(name)) : nullptr;
  }

  template <class T>
  static Provider provide(std::shared_ptr<T> object) {
    // The lambda holds its own shared pointer, so the object lives as long as the provider, and
    // giving the fixture's member a new object does not alter a scope already open.
    return Provider::of<T>([object] { return object; });
  }

  // Optional, so that a test can end this override and point to a service of its own. Declared
  // first, it outlives the other members here.
  std::optional<ServiceAddress::Override> address;
  AuthFixture auth;
  std::shared_ptr<AuthBloc> authBloc;
  std::shared_ptr<ClassroomCubit> classroom = std::make_shared<ClassroomCubit>();
  std::shared_ptr<SubjectsCubit> subjects =
      std::make_shared<SubjectsCubit>(std::make_shared<GetSubjects>(std::make_shared<StaticSubjects>()));
  std::shared_ptr<SystemUserCubit> systemUser = std::make_shared<SystemUserCubit>();
  std::shared_ptr<SystemUserBloc> systemUserBloc;
  std::shared_ptr<SystemUserRepositoryImpl> users;
  std::shared_ptr<ExamCubitCubit> exam;
  std::shared_ptr<QuestionBloc> questionBloc;
  std::shared_ptr<AppCustomizationCubit> customization;
  std::unique_ptr<ProviderScope> scope;
  std::unique_ptr<AppRouter> router;
};

}  // namespace setup
