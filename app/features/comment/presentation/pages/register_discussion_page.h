#pragma once

class AppRouter;

// The thread page on "/discussions/:id/:type" and the reply page on "/comment-replies/:id/:startId".
void registerDiscussionPage(AppRouter& router);
