#include "features/test/presentation/pages/setup/exam_starter.h"

#include <QTimer>

#include "features/system_user/presentation/cubit/system_user_cubit.h"
#include "features/system_user/presentation/widgets/login_to_system_user_modal.h"
#include "features/test/presentation/bloc/question_bloc.h"
#include "features/test/presentation/widgets/setup/question_loading_modal.h"

ExamStarter::ExamStarter(QWidget* page, std::shared_ptr<QuestionBloc> bloc, std::shared_ptr<SystemUserCubit> systemUser,
                         SystemUserViews views)
    : page_(page), bloc_(std::move(bloc)), systemUser_(std::move(systemUser)), views_(std::move(views)) {
  // A press that had to ask for a system user goes on once one has signed in from that sheet
  // (directly, or after creating the account), without a second press.
  if (systemUser_ && page_)
    QObject::connect(systemUser_.get(), &StateNotifier::changed, page_, [this] {
      if (!awaitingSystemUser_ || !signedInSystemUser(systemUser_->state())) return;
      awaitingSystemUser_ = false;
      // On the next turn: the sign-in sheet closes first, then the loading sheet opens.
      QTimer::singleShot(0, page_, [this] {
        if (page_->isVisible()) start();
      });
    });
}

ExamStarter::Outcome ExamStarter::start() {
  if (!signedInSystemUser(systemUser_->state())) {
    awaitingSystemUser_ = true;
    openLoginToSystemUserModal(page_, views_);
    return Outcome::signInOpened;
  }
  // A second press (a double click) while this exam is being prepared starts nothing new.
  if (sheet_) return Outcome::ignored;
  sheet_ = QuestionLoadingModal::open(page_, bloc_);
  bloc_->add(FetchQuestions{500, 0, true});
  return Outcome::started;
}
