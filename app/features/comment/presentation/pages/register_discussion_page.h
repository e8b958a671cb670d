#pragma once

class AppRouter;

// The thread page on "/discussions/:id/:type".
void registerDiscussionPage(AppRouter& router);
