/*
 * Gives the router one builder for each of three notes pages; a builder unpacks the route match
 * and creates the page with the match's host as parent.
 */
#include "features/study/presentation/pages/notes/register_note_pages.h"

#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/study/presentation/pages/notes/note_subjects_page.h"
#include "features/study/presentation/pages/notes/subject_details_page_desktop.h"
#include "features/study/presentation/pages/notes/topic_details_page.h"

void registerNotePages(AppRouter& router) {
  router.setPageBuilder(pages::kNoteSubjectsPage,
                        [](const RouteMatch& match) -> QWidget* { return new NoteSubjectsPage(match.host); });
  router.setPageBuilder(pages::kSubjectDetailsPageDesktop, [](const RouteMatch& match) -> QWidget* {
    // The subject travels as the navigation's extra object; without one the page shows no title.
    return new SubjectDetailsPageDesktop(match.params.value(QStringLiteral("subject_id")).toString(),
                                         match.extra.value<std::optional<Subject>>(), match.host);
  });
  router.setPageBuilder(pages::kTopicDetailsPage, [](const RouteMatch& match) -> QWidget* {
    // An absent title stays nullopt, distinct from a title that was passed but is empty.
    const QVariant title = match.params.value(QStringLiteral("topic_title"));
    return new TopicDetailsPage(match.params.value(QStringLiteral("topic_id")).toString(),
                                title.isValid() ? std::optional<QString>(title.toString()) : std::nullopt, match.host);
  });
}
