/*
 * Builds the side-sheet view of a past-question video: a play band on top, then a title and tabs
 * over a stack of views. A tab change runs through selectTab, which switches the stack and then
 * places the comment composer; a resize places it again. Posting a comment replaces the comments
 * view with a new one. The page works on its own copy of the video, so later changes to the list
 * it came from do not reach it.
 */
#include "features/study/presentation/pages/videos/past_question_video_details_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/apis/build_addresses.h"
#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/di/look_up.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/platform/web_player.h"
#include "core/state/start_detached.h"
#include "core/utils/enums.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/study/presentation/widgets/videos/video_comments_slot.h"
#include "features/study/presentation/widgets/videos/video_description.h"
#include "features/study/presentation/widgets/videos/video_details_parts.h"
#include "kelvora/build_settings.h"

namespace past_question_video_details {

// Position of the comments view in views_, where it is added second, after the description. The
// tab count, the composer's visibility and the rebuild after a post all use this index, so the
// order of views and tabs must match it.
constexpr int kCommentsTabIndex = 1;

}  // namespace past_question_video_details

// A code of abc123 gives the path /app/youtube-player on the site's host with the query v=abc123.
QUrl PastQuestionVideoDetailsPage::playerAddress(const QString& videoCode) {
  const QString site = buildAddresses::webSiteHost();
  // The code comes from the service: as a query value it cannot add a key or end the address.
  return withQuery(QUrl(site + QStringLiteral("/app/youtube-player")), {{QStringLiteral("v"), videoCode}});
}

// The context is separate from the parent because the sheet may be made with no parent, as
// StudyVideoLessonDesktop does, passing itself as context. It is kept as a plain pointer and used
// again after each post, so it has to outlive this page.
PastQuestionVideoDetailsPage::PastQuestionVideoDetailsPage(PastQuestionVideo video, QWidget* parent, QWidget* context)
    : QWidget(parent), video_(std::move(video)), context_(context ? context : this) {
  setObjectName(QStringLiteral("pastQuestionVideoDetailsPage"));
  // Both holders are looked up before the widgets are made, as the composer takes them in its
  // constructor.
  comments_ = lookUp<CommentBloc>(context_);
  auth_ = lookUp<AuthBloc>(context_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* band = new QWidget(this);
  band->setObjectName(QStringLiteral("playVideoBand"));
  band->setFixedHeight(kBandHeight);
  auto* bandRow = new QHBoxLayout(band);
  bandRow->setContentsMargins(24, 16, 24, 16);
  play_ = new QPushButton(QStringLiteral("Play Video"), band);
  play_->setObjectName(QStringLiteral("playVideo"));
  play_->setCursor(Qt::PointingHandCursor);
  play_->setMinimumSize(160, 44);
  bandRow->addWidget(play_, 0, Qt::AlignLeft | Qt::AlignVCenter);
  bandRow->addStretch(1);
  column->addWidget(band);
  connect(play_, &QPushButton::clicked, this, [this] {
    // The address and title are made at the click as separate values and moved into the player
    // call, so video_ stays whole for the next click.
    QUrl address = playerAddress(video_.videoCode);
    QString title = video_.title;
    startDetached(WebPlayer::play(std::move(address), std::move(title)), this,
                  QStringLiteral("opening a past-question video"));
  });

  auto* body = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(24, 0, 24, 0);
  bodyColumn->setSpacing(12);
  title_ = video_details::buildTitle(body);
  title_->setText(video_.title);
  bodyColumn->addWidget(title_);
  tabs_ = video_details::buildTabs(body);
  tabs_->setTabCount(past_question_video_details::kCommentsTabIndex, int(video_.commentCount));
  tabs_->setExpanding(true);
  bodyColumn->addWidget(tabs_);
  views_ = new QStackedWidget(body);
  views_->addWidget(new VideoDescription(video_.description, views_));
  views_->addWidget(buildVideoComments(video_.id, video_.commentCount, context_, views_, Commentable::video));
  bodyColumn->addWidget(views_, 1);
  column->addWidget(body, 1);
  connect(tabs_, &PillTabBar::currentChanged, this, &PastQuestionVideoDetailsPage::selectTab);

  // The composer asks for the video's id through this function, so it needs no knowledge of the
  // page.
  composer_ = new VideoCommentComposer(this, auth_, comments_, QStringLiteral("Write a post"), Commentable::video,
                                       [this] { return std::optional<qint64>(video_.id); });
  // The view to replace is looked up at the time of the post, because an earlier post has already
  // put another widget at that index.
  connect(composer_, &VideoCommentComposer::posted, this, [this] {
    video_details::replaceView(views_, tabView(past_question_video_details::kCommentsTabIndex),
                               buildVideoComments(video_.id, video_.commentCount, context_, views_, Commentable::video),
                               selectedTab_);
  });
}

QWidget* PastQuestionVideoDetailsPage::tabView(int index) const { return views_->widget(index); }

// Ignores an index outside the stack, such as the -1 a tab bar may report for no selection.
// selectedTab_ is set before placeComposer, which reads it.
void PastQuestionVideoDetailsPage::selectTab(int index) {
  if (index < 0 || index >= views_->count()) return;
  selectedTab_ = index;
  views_->setCurrentIndex(index);
  placeComposer();
}

// The composer belongs to the comments tab alone: place gets true there and false on the
// description.
void PastQuestionVideoDetailsPage::placeComposer() {
  composer_->place(selectedTab_ == past_question_video_details::kCommentsTabIndex);
}

// The composer lies over the page and is added to none of its layouts, so its position has to be
// worked out again at each new size.
void PastQuestionVideoDetailsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeComposer();
}
