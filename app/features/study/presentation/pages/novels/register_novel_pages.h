#pragma once

class AppRouter;

// Puts the novel list, the summary frame and the chapter pane on their routes.
void registerNovelPages(AppRouter& router);
