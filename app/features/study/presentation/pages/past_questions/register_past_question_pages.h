#pragma once

class AppRouter;

// Puts the past-question reader on its route, inside its two-panel frame, the launcher page and
// the video page on theirs, and installs the launcher sheet as the sidebar's opener.
void registerPastQuestionPages(AppRouter& router);
