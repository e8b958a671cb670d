/*
 * Connects the novel screens to the router: two builders create the list and the chapter pane
 * under the match's host, and a third wraps a page in the summary frame. They are only stored here
 * and run when a route needs them.
 */
#include "features/study/presentation/pages/novels/register_novel_pages.h"

#include "core/router/app_router.h"
#include "core/router/route_names.h"
#include "features/study/presentation/pages/novels/desktop_novel_main_page.h"
#include "features/study/presentation/pages/novels/novel_chapter_summary_page_desktop.h"
#include "features/study/presentation/pages/novels/novel_page_desktop.h"

void registerNovelPages(AppRouter& router) {
  router.setPageBuilder(pages::kNovelPageDesktop,
                        [](const RouteMatch& match) -> QWidget* { return new NovelPageDesktop(match.host); });
  router.setPageBuilder(pages::kNovelChapterSummaryPageDesktop, [](const RouteMatch& match) -> QWidget* {
    return new NovelChapterSummaryPageDesktop(match.host);
  });
  router.setLayoutBuilder(
      layouts::kDesktopNovelMainPage, [](QWidget* page, const RouteMatch& match, const QString&) -> QWidget* {
        // The summary's own route leaves the right pane empty: the frame says
        // there what to do.
        const bool empty = match.name == QStringLiteral("study-novel-summary");
        // On any other route that uses this layout the right pane shows the routed page; the page
        // is handed over in both cases.
        return new DesktopNovelMainPage(
            page, match.host,
            empty ? DesktopNovelMainPage::RightPane::hint : DesktopNovelMainPage::RightPane::routePage);
      });
}
