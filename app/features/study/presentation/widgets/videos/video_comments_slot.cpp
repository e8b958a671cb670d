/*
 * Puts a video's comment block into a scroll area, with room left below it so the last comment can
 * be scrolled clear of the composer.
 */
#include "features/study/presentation/widgets/videos/video_comments_slot.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/utils/enums.h"
#include "features/comment/presentation/widgets/video_comments.h"

namespace {
// Room under the last comment for the details page's composer, which lies over the tab's foot.
constexpr int kComposerRoom = 96;
}  // namespace

QWidget* buildVideoComments(qint64 videoId, qint64 commentCount, QWidget* context, QWidget* parent, Commentable kind) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("videoCommentsTab"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the body follow the viewport's width instead of staying at its own size.
  scroll->setWidgetResizable(true);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 8, 0, kComposerRoom);
  column->setSpacing(0);
  VideoComments* block = VideoComments::create(videoId, commentCount, kind, context, /*canViewReplies=*/true);
  column->addWidget(block);
  // Keeps a short thread at the top rather than spread over the height.
  column->addStretch(1);
  // The scroll area owns the body from here on; its layout is filled beforehand, as Qt expects.
  scroll->setWidget(body);
  return scroll;
}
