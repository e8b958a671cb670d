#include "features/comment/presentation/widgets/reply_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/clamped_label.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/long_text.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_card_parts.h"
#include "features/comment/presentation/widgets/comment_openers.h"
#include "features/comment/presentation/widgets/count_btn.h"

ReplyCard::ReplyCard(QString comment, QString createdAt, qint64 likeCount, qint64 dislikeCount, qint64 authorId,
                     QString imageUrl, QString displayName, qint64 id, QList<comments::CommentImage> images,
                     bool showActions, std::shared_ptr<CommentBloc> bloc, QWidget* parent)
    : QFrame(parent), id_(id), authorId_(authorId), displayName_(displayName), bloc_(std::move(bloc)) {
  setObjectName(QStringLiteral("replyCard"));
  setAttribute(Qt::WA_StyledBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 10, 10, 8);
  column->setSpacing(6);

  auto* header = new QHBoxLayout;
  author_ = comment_parts::authorArea(imageUrl, displayName, nullptr, 24, this);
  comment_parts::onClick(author_, [this] { openUserProfile(this, QString::number(authorId_)); });
  header->addWidget(author_, 1);
  // One line of the service's date text, elided, whole (to the kit's bound) in its tooltip.
  auto* date = new ClampedLabel(createdAt, 1, this);
  date->setObjectName(QStringLiteral("replyDate"));
  // Beside the name, a date of the usual length shows whole; a longer one takes no more of the row.
  date->setMaximumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00 Sep 0000, 00:00")) * 3 / 2);
  // The fill and the date's ink follow the look, so a card already on screen stays readable when
  // the look turns.
  kitFollowLook(this, [this, date] {
    const ThemeData& theme = kitTheme(this);
    setStyleSheet(
        QStringLiteral("#replyCard { border-radius: 10px; background: %1; }").arg(theme.roles.quietFill.name()));
    date->setStyleSheet(QStringLiteral("font-size: 11px; color: %1;").arg(theme.roles.mutedText.name()));
  });
  if (showActions) {
    more_ = comment_parts::moreButton(this);
    connect(more_, &QToolButton::clicked, this, [this] { openBlockReport(this, displayName_, authorId_, id_); });
    header->addWidget(more_, 0, Qt::AlignTop);
  } else {
    header->addWidget(date, 0, Qt::AlignTop);
  }
  column->addLayout(header);

  body_ = comment_parts::body(comment, this);
  column->addWidget(body_);
  if (ReadMore* more = comment_parts::readMore(comment, body_, this)) column->addWidget(more);
  for (const comments::CommentImage& image : images)
    if (QWidget* shown = comment_parts::picture(image, this)) column->addWidget(shown);

  if (showActions) {
    auto* actions = new QHBoxLayout;
    like_ = new CountBtn(comment_parts::kLikeIcon, QString::number(likeCount), false, this);
    like_->setObjectName(QStringLiteral("replyLike"));
    dislike_ = new CountBtn(comment_parts::kDislikeIcon, QString::number(dislikeCount), true, this);
    dislike_->setObjectName(QStringLiteral("replyDislike"));
    actions->addWidget(like_);
    actions->addWidget(dislike_);
    actions->addStretch(1);
    actions->addWidget(date);
    column->addLayout(actions);
    connect(like_, &CountBtn::clicked, this, [this] { rate(true); });
    connect(dislike_, &CountBtn::clicked, this, [this] { rate(false); });
  }
}

ReplyCard* ReplyCard::fromComment(const comments::Comment& reply, bool showActions, std::shared_ptr<CommentBloc> bloc,
                                  QWidget* parent) {
  return new ReplyCard(reply.comment, reply.createdAt, reply.likeRatingsCount, reply.dislikeRatingsCount,
                       reply.postedBy.id, reply.postedBy.imageUrl, reply.postedBy.displayName, reply.id, reply.images,
                       showActions, std::move(bloc), parent);
}

void ReplyCard::rate(bool like) {
  // No sign-in test here: a guest's rating goes to the service, which refuses it, and the
  // refusal comes back as a rating outcome like any other.
  if (bloc_) bloc_->add(RateCommentEvent{id_, like ? Rate::like : Rate::dislike});
}
