/*
 * Builds a news post's card from top to bottom in the constructor, adding the picture only when
 * the post names one.
 */
#include "features/user_activity/presentation/widgets/user_news_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/widgets/network_image/network_image.h"

UserNewsCard::UserNewsCard(const QString& title, const QString& date, const QString& image,
                           const ActivityAuthor& author, QWidget* parent)
    : ActivityCardFrame(parent) {
  setObjectName(QStringLiteral("UserNewsCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);
  column->addWidget(activityCaption(QStringLiteral("Posted a blog"), this));
  title_ = activityTitle(title, this);
  title_->setObjectName(QStringLiteral("UserNewsCardTitle"));
  column->addWidget(title_);
  column->addWidget(new ActivityAuthorRow(author, 10, QStringLiteral("by"), QString(), this));
  date_ = activityCaption(date, this);
  date_->setObjectName(QStringLiteral("UserNewsCardDate"));
  column->addWidget(date_);
  // With an empty path no widget is created, so the card leaves no gap and picture_ stays null.
  if (!image.isEmpty()) {
    picture_ = new NetworkImage(this);
    picture_->setObjectName(QStringLiteral("UserNewsCardPicture"));
    picture_->setFixedHeight(112);
    // An explicit minimum of 1 overrides the widget's own minimum size hint, so the picture cannot
    // stop the card from narrowing. The Expanding policy then lets it fill the width, at the fixed
    // height of 112.
    picture_->setMinimumWidth(1);
    picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    picture_->setFit(NetworkImage::Fit::cover);
    picture_->setCornerRadius(10);
    picture_->setStoragePath(QStringLiteral("blog"), image);
    column->addWidget(picture_);
  }
}
