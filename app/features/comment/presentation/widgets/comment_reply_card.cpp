#include "features/comment/presentation/widgets/comment_reply_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/long_text.h"
#include "features/comment/presentation/widgets/comment_card_parts.h"
#include "features/comment/presentation/widgets/comment_openers.h"
#include "features/comment/presentation/widgets/reply_card.h"

CommentReplyCard::CommentReplyCard(QString comment, QString createdAt, QString imageUrl, QString displayName,
                                   QList<comments::CommentImage> images, qint64 id, qint64 userId,
                                   QList<comments::Comment> replies, std::shared_ptr<CommentBloc> bloc, QWidget* parent)
    : QFrame(parent), id_(id), userId_(userId), displayName_(displayName), bloc_(std::move(bloc)) {
  setObjectName(QStringLiteral("commentReplyCard"));
  const ThemeData& theme = kitTheme(this);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#commentReplyCard { border: 1px solid %1; border-radius: 10px; background: %2; }")
                    .arg(theme.divider().name(), theme.card().name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);

  auto* header = new QHBoxLayout;
  author_ = comment_parts::authorArea(imageUrl, displayName, &createdAt, 40, this);
  comment_parts::onClick(author_, [this] { openUserProfile(this, QString::number(userId_)); });
  header->addWidget(author_, 1);
  more_ = comment_parts::moreButton(this);
  connect(more_, &QToolButton::clicked, this, [this] { openBlockReport(this, displayName_, userId_, id_); });
  header->addWidget(more_, 0, Qt::AlignTop);
  column->addLayout(header);

  body_ = comment_parts::body(comment, this);
  column->addWidget(body_);
  if (ReadMore* more = comment_parts::readMore(comment, body_, this)) column->addWidget(more);
  if (images.isEmpty()) column->addSpacing(8);
  for (const comments::CommentImage& image : images)
    if (QWidget* shown = comment_parts::picture(image, this)) column->addWidget(shown);

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("replySectionTitle"));
  title_->setStyleSheet(QStringLiteral("font-weight: 700;"));
  column->addWidget(title_);
  section_ = new QWidget(this);
  sectionColumn_ = new QVBoxLayout(section_);
  sectionColumn_->setContentsMargins(0, 0, 0, 0);
  sectionColumn_->setSpacing(8);
  column->addWidget(section_);
  setReplies(std::move(replies), false);
}

QString CommentReplyCard::replyTitle(qsizetype count) {
  return QString::number(count) + QStringLiteral(" Repl") + (count <= 1 ? QStringLiteral("y") : QStringLiteral("ies"));
}

void CommentReplyCard::setReplies(QList<comments::Comment> replies, bool loading, bool more, qint64 total) {
  title_->setText(replyTitle(std::max<qint64>(total, replies.size())));
  while (QLayoutItem* item = sectionColumn_->takeAt(0)) {
    if (QWidget* shown = item->widget()) shown->deleteLater();
    delete item;
  }
  loader_ = nullptr;
  moreLoader_ = nullptr;
  empty_ = nullptr;
  if (loading) {
    loader_ = new Loader(section_);
    sectionColumn_->addWidget(loader_, 0, Qt::AlignHCenter);
    return;
  }
  if (replies.isEmpty()) {
    empty_ = new QLabel(QStringLiteral("No comments yet."), section_);
    empty_->setObjectName(QStringLiteral("noReplies"));
    sectionColumn_->addWidget(empty_);
    return;
  }
  for (const comments::Comment& reply : replies) sectionColumn_->addWidget(ReplyCard::fromComment(reply, true, bloc_));
  if (more) {
    // The next page comes when the page is scrolled to its end.
    moreLoader_ = new Loader(section_);
    moreLoader_->setObjectName(QStringLiteral("moreRepliesLoader"));
    sectionColumn_->addWidget(moreLoader_, 0, Qt::AlignHCenter);
  }
}

QList<ReplyCard*> CommentReplyCard::replyCards() const {
  QList<ReplyCard*> cards;
  for (int i = 0; i < sectionColumn_->count(); ++i)
    if (auto* card = qobject_cast<ReplyCard*>(sectionColumn_->itemAt(i)->widget())) cards.append(card);
  return cards;
}
