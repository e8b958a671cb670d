#include "features/comment/presentation/widgets/comment_openers.h"

#include <QPointer>
#include <memory>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/router/navigation.h"
#include "features/comment/presentation/pages/comment_reply_page.h"
#include "features/comment/presentation/widgets/block_report_modal.h"
#include "features/user_activity/presentation/pages/user_profile.h"

CommentOpeners& CommentOpeners::instance() {
  static CommentOpeners openers;
  return openers;
}

void openUserProfile(QWidget* context, const QString& userId) {
  if (const auto& open = CommentOpeners::instance().userProfile) return open(context, userId);
  UserProfile::openInSideSheet(context, userId);
}

void openCommentReplyPage(QWidget* context, const QString& id, const QString& startId,
                          const comments::Comment& comment) {
  if (const auto& open = CommentOpeners::instance().replyPage) return open(context, id, startId, comment);
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return;
  host->showSideSheet(CommentReplyPage::create(id, startId, comment, context), kitTheme(context).surface());
}

void openBlockReport(QWidget* context, const QString& userName, qint64 userId, qint64 commentId) {
  if (const auto& open = CommentOpeners::instance().blockReport) return open(context, userName, userId, commentId);
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return;
  QPointer<OverlayHost> guardedHost(host);
  QPointer<QWidget> opener(context);
  auto sheet = std::make_shared<QPointer<BlockReportModal>>();
  // Once the member is blocked the comment goes from view: the sheet closes, then the side sheet
  // or the page beneath it.
  auto done = [guardedHost, opener, sheet] {
    if (!guardedHost) return;
    if (*sheet) guardedHost->close(*sheet);
    const std::vector<OverlaySheet*> open = guardedHost->sheets();
    for (auto layer = open.rbegin(); layer != open.rend(); ++layer) {
      if ((*layer)->isClosed()) continue;
      (*layer)->close();
      return;
    }
    if (opener && navigationOf(opener).canPop()) navigationOf(opener).pop();
  };
  *sheet = BlockReportModal::open(context, done, userName, userId, commentId, ReportType::comment, false);
}
