#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include "features/comment/domain/entities/comment.h"

class QWidget;

// The views a comment card leads to: the member's profile and the reply page (in the side sheet)
// and the report-or-block sheet. An installed opener takes the place of the built-in one.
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
