#pragma once

class AppRouter;

// Puts the exam page on its route ("exam-session").
void registerExamPage(AppRouter& router);
