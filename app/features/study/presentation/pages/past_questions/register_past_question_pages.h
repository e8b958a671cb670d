#pragma once

class AppRouter;

// Puts the past-question reader on its route, inside its two-panel frame.
void registerPastQuestionPages(AppRouter& router);
