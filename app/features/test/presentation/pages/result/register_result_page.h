#pragma once

class AppRouter;

// Puts the exam result page ("exam-performance") and the performance analysis
// ("account-perfomance") on their routes.
void registerResultPage(AppRouter& router);
