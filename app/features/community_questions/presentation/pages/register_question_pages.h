#pragma once

class AppRouter;

// The community list of "/question/:type" and the create page of "/question/create/:id".
void registerQuestionPages(AppRouter& router);
