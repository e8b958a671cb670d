#include "features/comment/presentation/widgets/comment_openers.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"

namespace {

void showStandIn(QWidget* context, const QString& view, const QString& detail) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return;
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("commentStandIn"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 20, 16, 16);
  column->addWidget(new Close([box] { OverlayHost::of(box)->close(box); }, box), 0, Qt::AlignLeft);
  auto* name = new QLabel(view, box);
  name->setObjectName(QStringLiteral("standInView"));
  column->addWidget(name);
  auto* text = new QLabel(detail, box);
  text->setTextFormat(Qt::PlainText);
  column->addWidget(text);
  column->addStretch(1);
  host->showSideSheet(box, kitTheme(context).surface());
}

}  // namespace

CommentOpeners& CommentOpeners::instance() {
  static CommentOpeners openers;
  return openers;
}

void openUserProfile(QWidget* context, const QString& userId) {
  if (const auto& open = CommentOpeners::instance().userProfile) return open(context, userId);
  showStandIn(context, QStringLiteral("UserProfile"), userId);
}

void openCommentReplyPage(QWidget* context, const QString& id, const QString& startId,
                          const comments::Comment& comment) {
  if (const auto& open = CommentOpeners::instance().replyPage) return open(context, id, startId, comment);
  showStandIn(context, QStringLiteral("CommentReplyPage"), id);
}

void openBlockReport(QWidget* context, const QString& userName, qint64 userId, qint64 commentId) {
  if (const auto& open = CommentOpeners::instance().blockReport) return open(context, userName, userId, commentId);
  showStandIn(context, QStringLiteral("BlockReportModal"), userName);
}
