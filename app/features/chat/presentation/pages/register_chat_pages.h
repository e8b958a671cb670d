#pragma once

class AppRouter;

// The social hub's layout and the conversation page on their routes.
void registerChatPages(AppRouter& router);
