/*
 * Puts a shown 1280 x 720 window around the note pages and gives tests the means to open, search
 * and tap them. Construction runs in a fixed order: the holders go into the scope, the router gets
 * its pages and its observer, and only then is a RouterView hung under the scope. The open helpers
 * push a page over the subjects list, the finders look only inside the current page, and sheets
 * are looked up through the scope's overlay host. Navigation collects in a shared log that tests
 * can compare in order.
 */
#pragma once

// The note pages over real parts: TopicCubit and SubjectsCubit on the question bank's repository
// (a SQLite file in a temporary folder, the fake service on loopback), the pages on a router of
// their own under a provider scope, on the offscreen screen.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/cubits/get_subjects.h"
#include "core/common/cubits/subjects_cubit.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/theme/app_theme.h"
#include "features/study/presentation/pages/notes/note_status_view.h"
#include "features/study/presentation/pages/notes/register_note_pages.h"
#include "features/study/presentation/pages/notes/topic_tiles.h"
#include "support/app_palette_guard.h"
#include "support/test_paths.h"
#include "topic_fixture.h"

// Event processing goes on while the condition is polled; after 20 seconds without success the
// answer is false.
inline bool eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }

// The navigations and popups the router reports, in order: "push <name>", "pop <name>", with
// "sheet" for a popup.
struct NavigationLog : RouteObserver {
  std::vector<QString> events;
  // The popup check comes first, so a popup is logged as "sheet" even if its route has a name; a
  // page without a name is logged by its pattern.
  static QString nameOf(const RouteReport& route) {
    return route.popup ? QStringLiteral("sheet") : route.name.value_or(route.pattern);
  }
  void didPush(const RouteReport& route, const std::optional<RouteReport>&) override {
    events.push_back(QStringLiteral("push ") + nameOf(route));
  }
  void didPop(const RouteReport& route, const std::optional<RouteReport>&) override {
    events.push_back(QStringLiteral("pop ") + nameOf(route));
  }
};

struct NotesPageFixture : TopicFixture {
  std::shared_ptr<SubjectsCubit> subjects = std::make_shared<SubjectsCubit>(std::make_shared<GetSubjects>(repository));
  std::unique_ptr<ProviderScope> scope;
  std::unique_ptr<AppRouter> router;
  std::shared_ptr<NavigationLog> navigation = std::make_shared<NavigationLog>();

  static DemoQuestionBank demo() {
    return loadDemoQuestionBank(QDir(QString::fromUtf8(sourceFolder()))
                                    .filePath(QStringLiteral("tools/fake_service/data/question_bank"))
                                    .toStdString());
  }

  NotesPageFixture() {
    // The lambdas hold their own shared_ptr copies, so pages get the same holders that the test
    // reads and drives.
    std::vector<Provider> providers{Provider::of<TopicCubit>([c = cubit] { return c; }),
                                    Provider::of<SubjectsCubit>([s = subjects] { return s; })};
    scope = std::make_unique<ProviderScope>(std::move(providers));
    scope->resize(1280, 720);
    router = std::make_unique<AppRouter>();
    registerNotePages(*router);
    router->addObserver(navigation);
    scope->setChild(new RouterView(*router, scope.get()));
    scope->show();
  }
  // Members die in reverse order of declaration, so without this reset the router would go before
  // the RouterView that was built on it.
  ~NotesPageFixture() {
    // Sheets live on the window; they go before the holders they read.
    scope.reset();
  }

  QWidget* page() const { return router->currentPage(); }
  template <class T>
  T* find(const QString& name = {}) const {
    // With the default name, findChild matches on the type alone.
    return page() ? page()->findChild<T*>(name) : nullptr;
  }
  template <class T>
  QList<T*> all() const {
    return page() ? page()->findChildren<T*>() : QList<T*>();
  }
  // A sheet that is still on top but already closed counts as no sheet.
  OverlaySheet* openSheet() const {
    OverlaySheet* top = OverlayHost::of(scope.get())->top();
    return top && !top->isClosed() ? top : nullptr;
  }
  static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

  void openSubject(const Subject& subject) {
    // Gives the details a page to lie on; when a page is already up, the push lands on that one
    // instead.
    if (!page()) router->go(QStringLiteral("/study/notes/subjects"));
    router->pushNamed(QStringLiteral("study-subject-details"),
                      {{QStringLiteral("subject_id"), QString::number(subject.id())}}, {},
                      QVariant::fromValue(std::optional<Subject>(subject)));
  }
  void openNote(qint64 id, const QString& title) {
    if (!page()) router->go(QStringLiteral("/study/notes/subjects"));
    router->pushNamed(QStringLiteral("study-note-content"),
                      {{QStringLiteral("topic_id"), QString::number(id)}, {QStringLiteral("topic_title"), title}});
  }
  // Looks at the topic cubit alone; a subjects load still running does not hold it back.
  bool settled() const { return !cubit->current().loading; }
};
