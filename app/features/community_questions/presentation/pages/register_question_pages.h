#pragma once

class AppRouter;

// The community list of "/question/:type", the create page of "/question/create/:id", a
// question's answers on "/question/answers/:id/:answer" and the member's own on "/user/questions".
void registerQuestionPages(AppRouter& router);
