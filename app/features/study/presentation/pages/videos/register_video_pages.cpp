/*
 * Registers the builders of the video pages with the router by page name, each making a new widget
 * on the match's host from one route parameter.
 */
#include "features/study/presentation/pages/videos/register_video_pages.h"

#include "core/router/app_router.h"
#include "features/study/presentation/pages/videos/video_details_page.h"
#include "features/study/presentation/pages/videos/video_lesson_study_page_desktop.h"

void registerVideoPages(AppRouter& router) {
  // The id is handed over as text; a match without one gives an empty string.
  router.setPageBuilder(QStringLiteral("VideoLessonStudyPageDesktop"), [](const RouteMatch& match) -> QWidget* {
    return new VideoLessonStudyPageDesktop(match.params.value(QStringLiteral("id")).toString(), match.host);
  });
  // "/video-details" names no video: the page shows the details the holder has.
  router.setPageBuilder(QStringLiteral("VideoDetailsPage"), [](const RouteMatch& match) -> QWidget* {
    return new VideoDetailsPage(match.params.value(QStringLiteral("id")).toString(), match.host);
  });
  // This page is opened by "filename" rather than by "id", so the pushing side must use that key.
  router.setPageBuilder(QStringLiteral("VideoWebview"), [](const RouteMatch& match) -> QWidget* {
    return new VideoWebview(match.params.value(QStringLiteral("filename")).toString(), match.host);
  });
}
