#pragma once

#include <QWidget>
#include <QtGlobal>

// The Comments tab's view of a lesson's thread (topic-video comments, replies viewable). The
// details page asks for it here only, so the thread's view can change in one place; the page
// keeps its own composer.
QWidget* buildVideoComments(qint64 videoId, qint64 commentCount, QWidget* context, QWidget* parent);
