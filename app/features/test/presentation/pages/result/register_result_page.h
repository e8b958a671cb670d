#pragma once

class AppRouter;

// Puts the exam result page on its route ("exam-performance").
void registerResultPage(AppRouter& router);
