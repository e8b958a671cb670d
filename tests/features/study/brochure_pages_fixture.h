/*
 * Shows the brochure and syllabus pages in a window and offers the steps a test takes on them. The
 * providers hand the pages the same holders that the base fixture built, so a reply set on its
 * service or a row written to its database reaches the screen. A test goes to a location on the
 * router, waits with eventually() for what arrives later, then taps, types or reads rows on the
 * current page.
 */
#pragma once

// The brochure and syllabus pages over real parts: both holders on the repository of
// brochure_fixture.h, the shared subjects holder on the question bank's repository over the same
// database and service, the pages on a router of their own under a provider scope, on the
// offscreen screen at 1280 x 720.

#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "brochure_fixture.h"
#include "core/common/cubits/get_subjects.h"
#include "core/common/cubits/subjects_cubit.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/di/provider_scope.h"
#include "core/router/app_router.h"
#include "core/storage/memory_preference_store.h"
#include "features/study/presentation/pages/brochure/brochure_details_page.h"
#include "features/study/presentation/pages/brochure/course_page.h"
#include "features/study/presentation/pages/brochure/faculty_lists.h"
#include "features/study/presentation/pages/brochure/jamb_brochure_page.h"
#include "features/study/presentation/pages/notes/note_status_view.h"
#include "features/study/presentation/pages/register_brochure_syllabus_pages.h"
#include "features/study/presentation/pages/syllabus/syllabus_details_page.h"
#include "features/study/presentation/pages/syllabus/syllabus_list_page.h"

struct BrochurePagesFixture : BrochureFixture {
  // The database and the connectivity object are those of the brochure repository, so going
  // offline affects both. The image loader returns no request, which keeps question images out of
  // these tests.
  std::shared_ptr<QuestionRepositoryImpl> questions = std::make_shared<QuestionRepositoryImpl>(
      std::make_shared<QuestionRemoteDatasourceImpl>(
          nullptr, std::make_shared<QuestionImagePrecache>([](const QUrl&) -> ImageRequest* { return nullptr; })),
      std::make_shared<LocalQuestionDatasourceImpl>(database), connection,
      std::make_shared<AppDataLocalDataSourceImpl>(std::make_shared<MemoryPreferenceStore>()));
  std::shared_ptr<SubjectsCubit> subjects = std::make_shared<SubjectsCubit>(std::make_shared<GetSubjects>(questions));
  std::unique_ptr<ProviderScope> scope;
  std::unique_ptr<AppRouter> router;

  BrochurePagesFixture() {
    std::vector<Provider> providers{Provider::of<BrochureCubit>([c = brochure] { return c; }),
                                    Provider::of<SyllabusCubit>([c = syllabus] { return c; }),
                                    Provider::of<SubjectsCubit>([s = subjects] { return s; })};
    scope = std::make_unique<ProviderScope>(std::move(providers));
    scope->resize(1280, 720);
    router = std::make_unique<AppRouter>();
    registerBrochureSyllabusPages(*router);
    scope->setChild(new RouterView(*router, scope.get()));
    scope->show();
  }
  // The view inside the scope refers to the router, which is declared later and would otherwise be
  // destroyed first. Dropping the scope here takes the view and its pages away while the router
  // and the holders still exist.
  ~BrochurePagesFixture() { scope.reset(); }

  QWidget* page() const { return router->currentPage(); }
  template <class T>
  T* find(const QString& name = {}) const {
    return page() ? page()->findChild<T*>(name) : nullptr;
  }
  static bool eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 20000); }
  static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
  // Types into a search field as a student does, after clearing it.
  static void type(AppTextField* field, const char* text) {
    field->lineEdit()->selectAll();
    // Clearing by key press makes the field emit textEdited, which setText() would not do.
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(field->lineEdit(), QString::fromUtf8(text));
  }
  // Counts requests by path alone, whatever their method, since the service started.
  std::size_t requestsTo(const std::string& path) const {
    std::size_t count = 0;
    for (const RecordedRequest& request : service.requests()) count += request.path == path;
    return count;
  }
  QStringList facultyRows() const {
    // Another page, no page or no current list gives an empty list, so this can be polled while
    // the brochure is still loading.
    auto* brochurePage = qobject_cast<JambBrochurePage*>(page());
    return brochurePage && brochurePage->currentList() ? brochurePage->currentList()->rowTitles() : QStringList();
  }
};
