#pragma once

#include <QWidget>
#include <QtGlobal>

#include "core/utils/enums.h"

// The Comments tab's view of a video's thread: the video comment block (topic-video comments unless
// the video is another kind, replies viewable) in a scrolling view, since the block does not scroll by itself. The
// details page asks for it here only, so the thread's view can change in one place; the page keeps its own composer.
// The block itself is the child named "videoComments".
QWidget* buildVideoComments(qint64 videoId, qint64 commentCount, QWidget* context, QWidget* parent,
                            Commentable kind = Commentable::topic_video);
