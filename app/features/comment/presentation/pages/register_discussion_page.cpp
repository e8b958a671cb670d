/*
 * Gives the router two page builders that read path parameters as text and pass the match's host
 * on as lookup context. Unusable parameters still yield a discussion page, which shows its own
 * failure, while the reply builder returns null.
 */
#include "features/comment/presentation/pages/register_discussion_page.h"

#include "core/router/app_router.h"
#include "features/comment/presentation/pages/comment_reply_page.h"
#include "features/comment/presentation/pages/discussion_page.h"

void registerDiscussionPage(AppRouter& router) {
  router.setPageBuilder(QStringLiteral("DiscussionPage"), [](const RouteMatch& match) -> QWidget* {
    // The route supplies no archive marker, so one can come only from a loaded news post.
    DiscussionArgs args{match.params.value(QStringLiteral("id")).toString(),
                        match.params.value(QStringLiteral("type")).toString(), std::nullopt, std::nullopt};
    DiscussionPage* page = DiscussionPage::create(std::move(args), match.host);
    return page;
  });
  router.setPageBuilder(QStringLiteral("CommentReplyPage"), [](const RouteMatch& match) -> QWidget* {
    // The page shows the comment handed over as the extra value; without it there is nothing to show.
    if (match.extra.metaType() != QMetaType::fromType<comments::Comment>()) return nullptr;
    const QString id = match.params.value(QStringLiteral("id")).toString();
    QString startId = match.params.value(QStringLiteral("startId")).toString();
    // A missing startId becomes "0" and passes the number check below; a missing id stays empty
    // and fails it.
    if (startId.isEmpty()) startId = QStringLiteral("0");
    bool idIsNumber = false;
    bool startIsNumber = false;
    id.toLongLong(&idIsNumber);
    startId.toLongLong(&startIsNumber);
    if (!idIsNumber || !startIsNumber) return nullptr;
    return CommentReplyPage::create(id, startId, match.extra.value<comments::Comment>(), match.host);
  });
}
