#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include "features/comment/domain/entities/comment.h"

class QWidget;

// The views a comment card leads to that other parts of the program build: the member's
// profile, the reply page and the report-or-block sheet. Their owners install an opener; until
// then a stand-in in the side sheet names the view.
struct CommentOpeners {
  std::function<void(QWidget* context, const QString& userId)> userProfile;
  std::function<void(QWidget* context, const QString& id, const QString& startId, const comments::Comment& comment)>
      replyPage;
  std::function<void(QWidget* context, const QString& userName, qint64 userId, qint64 commentId)> blockReport;

  static CommentOpeners& instance();
};

void openUserProfile(QWidget* context, const QString& userId);
void openCommentReplyPage(QWidget* context, const QString& id, const QString& startId,
                          const comments::Comment& comment);
void openBlockReport(QWidget* context, const QString& userName, qint64 userId, qint64 commentId);
