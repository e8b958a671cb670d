#pragma once

#include <QUrl>

class QWidget;

// What a tapped link in a comment body does, shared by every comment card: the schools' group
// link leads to its store item; any other link goes to the link rule (http(s), mailto, tel),
// which shows "Could not launch <link>" for one it refuses. True when the link was taken here.
bool handleCommentLink(QWidget* context, const QUrl& link);
