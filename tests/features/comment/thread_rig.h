#pragma once

// A window over the demo comment and block routes with the real thread, reply, posting and block
// holders provided in its scope, a router with the thread and reply pages on their routes, and
// the signed-in state of the authentication fixture.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/common/widgets/sidebars/sign_in_sheet.h"
#include "fake_service/block_routes.h"
#include "fake_service/comment_routes.h"
#include "features/auth/auth_fixture.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/comment/data/datasources/comment_remote_datasource_impl.h"
#include "features/comment/data/repositories/comment_repository_impl.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/cubit/comment_action_cubit.h"
#include "features/comment/presentation/cubit/comment_reply_cubit.h"
#include "features/comment/presentation/pages/register_discussion_page.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/my_account/data/datasources/member_account_remote_datasource_impl.h"
#include "features/my_account/data/repositories/member_account_repository_impl.h"
#include "features/my_account/presentation/cubit/block_cubit.h"
#include "support/page_rig.h"

// The demo thread of bank question 1: a comment with a picture and no reply, and one with two.
constexpr qint64 kDemoThread = 1;
constexpr qint64 kCommentWithoutReplies = 1058;
constexpr qint64 kCommentWithTwoReplies = 1059;

struct ThreadRig : PageRig<ThreadRig> {
  AuthFixture auth;
  CommentRoutes routes{auth.service};
  BlockRoutes blocks{auth.service};
  std::shared_ptr<AuthBloc> authBloc = auth.bloc();
  std::shared_ptr<CommentRepository> repository =
      std::make_shared<CommentRepositoryImpl>(std::make_shared<CommentRemoteDatasourceImpl>());
  std::shared_ptr<CommentBloc> bloc = std::make_shared<CommentBloc>(
      std::make_shared<GetComments>(repository), std::make_shared<RateComment>(repository),
      std::make_shared<ReportComment>(repository), std::make_shared<CreateComment>(repository));
  std::shared_ptr<CommentReplyCubit> replies =
      std::make_shared<CommentReplyCubit>(std::make_shared<GetReplies>(repository));
  std::shared_ptr<CommentActionCubit> action =
      std::make_shared<CommentActionCubit>(std::make_shared<CreateComment>(repository), bloc);
  std::shared_ptr<MemberAccountRepository> account =
      std::make_shared<MemberAccountRepositoryImpl>(std::make_shared<MemberAccountRemoteDatasourceImpl>());
  std::shared_ptr<BlockCubit> block =
      std::make_shared<BlockCubit>(std::make_shared<GetBlockedUsers>(account), std::make_shared<UnBlockUser>(account),
                                   std::make_shared<BlockUser>(account));

  ThreadRig() {
    registerCurrent(&ThreadRig::authBloc);
    registerCurrent(&ThreadRig::bloc);
    registerCurrent(&ThreadRig::replies);
    registerCurrent(&ThreadRig::action);
    registerCurrent(&ThreadRig::block);
    registerCurrent<SignInState>(&ThreadRig::authBloc);
    auto member = authBloc;
    open(this,
         {
             Provider::of<AuthBloc>([member] { return member; }),
             Provider::of<SignInState>([member] { return std::static_pointer_cast<SignInState>(member); }),
             Provider::of<CommentBloc>([this] { return bloc; }),
             Provider::of<CommentReplyCubit>([this] { return replies; }),
             Provider::of<CommentActionCubit>([this] { return action; }),
             Provider::of<BlockCubit>([this] { return block; }),
         },
         [](AppRouter& router) {
           registerSignInViews(router);
           registerDiscussionPage(router);
           router.setPageBuilder(QStringLiteral("Contact"), [](const RouteMatch& match) {
             auto* page = new QWidget(match.host);
             page->setObjectName(QStringLiteral("contactPage"));
             return page;
           });
         });
  }
  ~ThreadRig() {
    setSignInSheetOpener({});
    close();
  }

  void signIn() {
    auth.storeSignedIn();
    authBloc->add(AuthLoadInitial{});
    ASSERT_TRUE(eventually([this] { return authBloc->isSignedIn(); }));
  }

  // One comment of a demo thread as the service sends it.
  comments::Comment comment(qint64 id, Commentable kind = Commentable::classroom, qint64 target = kDemoThread) {
    const Result<comments::CommentData> page =
        awaitTask(repository->getComments(target, kind, 1, Sort::oldest, std::nullopt, std::nullopt, std::nullopt));
    if (page)
      for (const comments::Comment& found : page->data)
        if (found.id == id) return found;
    ADD_FAILURE() << "no demo comment " << id;
    return {};
  }

  std::vector<RecordedRequest> requests(const std::string& method, const std::string& prefix) const {
    return requestsTo(auth.service, method, prefix);
  }

  // The card of a comment for which `wanted` holds, once the thread page shows it, or null.
  static CommentCard* cardWhere(QWidget* thread, const std::function<bool(const comments::Comment&)>& wanted) {
    CommentCard* card = nullptr;
    (void)eventually([&] {
      for (CommentCard* shown : thread->findChildren<CommentCard*>())
        if (wanted(shown->comment())) card = shown;
      return card != nullptr;
    });
    return card;
  }
  // The card of comment `id` once the thread page shows it, or null.
  static CommentCard* cardOf(QWidget* thread, qint64 id) {
    return cardWhere(thread, [id](const comments::Comment& comment) { return comment.id == id; });
  }
};
