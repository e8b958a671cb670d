#include "features/study/presentation/widgets/videos/video_comments_slot.h"

#include "core/utils/enums.h"
#include "features/comment/presentation/pages/discussion_page.h"
#include "features/comment/presentation/widgets/comment_box.h"

QWidget* buildVideoComments(qint64 videoId, qint64 /*commentCount*/, QWidget* context, QWidget* parent) {
  DiscussionArgs args;
  args.id = QString::number(videoId);
  args.type = enumName(Commentable::topic_video);
  DiscussionPage* thread = DiscussionPage::create(std::move(args), context);
  thread->setParent(parent);
  thread->setObjectName(QStringLiteral("videoComments"));
  // The details page's own composer lies over the tab's foot.
  if (thread->commentBox()) thread->commentBox()->hide();
  return thread;
}
