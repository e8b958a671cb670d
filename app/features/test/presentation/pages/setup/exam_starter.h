#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "features/system_user/presentation/widgets/system_user_sheet.h"

class QuestionBloc;
#include "features/test/presentation/widgets/setup/question_loading_modal.h"
class SystemUserCubit;

// "Proceed to Test" of the three instruction pages, the one way an exam starts: with a system user
// signed in it opens the loading sheet and asks QuestionBloc for the exam; without one (a guest of
// the computer) it opens the system-user sign-in sheet. A press while the loading sheet of an
// earlier press is open is ignored; a press that opened the sign-in sheet starts the exam once a
// system user signs in.
class ExamStarter {
 public:
  enum class Outcome { ignored, signInOpened, started };

  ExamStarter(QWidget* page, std::shared_ptr<QuestionBloc> bloc, std::shared_ptr<SystemUserCubit> systemUser,
              SystemUserViews views);
  // It answers the system user's sign-in in its own place: it stays where it was made.
  ExamStarter(const ExamStarter&) = delete;
  ExamStarter& operator=(const ExamStarter&) = delete;

  Outcome start();
  QuestionLoadingModal* loadingSheet() const { return sheet_; }
  const SystemUserViews& views() const { return views_; }

 private:
  QWidget* page_;
  std::shared_ptr<QuestionBloc> bloc_;
  std::shared_ptr<SystemUserCubit> systemUser_;
  SystemUserViews views_;
  QPointer<QuestionLoadingModal> sheet_;
  bool awaitingSystemUser_ = false;
};
