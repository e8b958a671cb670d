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
#include "kelvora/build_settings.h"

namespace {

constexpr int kVideoCommentsTab = 1;

}  // namespace

QUrl PastQuestionVideoDetailsPage::playerAddress(const QString& videoCode) {
  const QString site = buildAddresses::webSiteHost();
  // The code comes from the service: as a query value it cannot add a key or end the address.
  return withQuery(QUrl(site + QStringLiteral("/app/youtube-player")), {{QStringLiteral("v"), videoCode}});
}

PastQuestionVideoDetailsPage::PastQuestionVideoDetailsPage(PastQuestionVideo video, QWidget* parent, QWidget* context)
    : QWidget(parent), video_(std::move(video)), context_(context ? context : this) {
  setObjectName(QStringLiteral("pastQuestionVideoDetailsPage"));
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
    QUrl address = playerAddress(video_.videoCode);
    QString title = video_.title;
    startDetached(WebPlayer::play(std::move(address), std::move(title)), this,
                  QStringLiteral("opening a past-question video"));
  });

  auto* body = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(24, 0, 24, 0);
  bodyColumn->setSpacing(12);
  title_ = new QLabel(body);
  title_->setObjectName(QStringLiteral("videoTitle"));
  title_->setTextFormat(Qt::PlainText);
  title_->setWordWrap(true);
  title_->setText(video_.title);
  QFont titleFont = title_->font();
  titleFont.setPixelSize(22);
  titleFont.setWeight(QFont::DemiBold);
  title_->setFont(titleFont);
  bodyColumn->addWidget(title_);
  tabs_ = new PillTabBar(PillTabBar::Shape::pill, body);
  tabs_->setObjectName(QStringLiteral("videoTabs"));
  tabs_->addTab(QStringLiteral("Description"));
  tabs_->addTab(QStringLiteral("Comments"));
  tabs_->setTabCount(kVideoCommentsTab, int(video_.commentCount));
  tabs_->setExpanding(true);
  bodyColumn->addWidget(tabs_);
  views_ = new QStackedWidget(body);
  views_->addWidget(new VideoDescription(video_.description, views_));
  views_->addWidget(buildVideoComments(video_.id, video_.commentCount, context_, views_, Commentable::video));
  bodyColumn->addWidget(views_, 1);
  column->addWidget(body, 1);
  connect(tabs_, &PillTabBar::currentChanged, this, &PastQuestionVideoDetailsPage::selectTab);

  box_ = new CommentBox(auth_, QStringLiteral("Write a post"), false, this);
  box_->hide();
  connect(box_, &CommentBox::filePicked, this, [this](const QString& path) { files_.append(path); });
  connect(box_, &CommentBox::sendRequested, this, &PastQuestionVideoDetailsPage::send);
  if (comments_) connect(comments_.get(), &StateNotifier::changed, this, &PastQuestionVideoDetailsPage::onCommentState);
}

QWidget* PastQuestionVideoDetailsPage::tabView(int index) const { return views_->widget(index); }

void PastQuestionVideoDetailsPage::selectTab(int index) {
  if (index < 0 || index >= views_->count()) return;
  selectedTab_ = index;
  views_->setCurrentIndex(index);
  placeComposer();
}

void PastQuestionVideoDetailsPage::placeComposer() {
  const bool shows = selectedTab_ == kVideoCommentsTab;
  box_->setVisible(shows);
  if (!shows) return;
  const int height = box_->sizeHint().height();
  box_->setGeometry(0, this->height() - height, width(), height);
  box_->raise();
}

void PastQuestionVideoDetailsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeComposer();
}

void PastQuestionVideoDetailsPage::send(const QString& text) {
  // A second tap while the post runs would post it twice.
  if (posting_ || !comments_) return;
  posting_ = true;
  SaveComment event;
  event.id = video_.id;
  event.comment = text;
  event.commentable = Commentable::video;
  event.images = files_;
  comments_->add(std::move(event));
}

void PastQuestionVideoDetailsPage::onCommentState() {
  if (!posting_) return;
  const CommentAction* action = asCommentAction(comments_->state());
  if (!action || !action->key.isOf(Commentable::video, video_.id)) return;
  if (std::holds_alternative<CommentActionSuccess>(comments_->state())) {
    // Posted: the composer and its pictures are emptied, and the thread is read again.
    posting_ = false;
    box_->clear();
    files_.clear();
    QWidget* old = tabView(kVideoCommentsTab);
    QWidget* fresh = buildVideoComments(video_.id, video_.commentCount, context_, views_, Commentable::video);
    views_->insertWidget(kVideoCommentsTab, fresh);
    views_->removeWidget(old);
    old->deleteLater();
    views_->setCurrentIndex(selectedTab_);
  } else if (std::holds_alternative<CommentActionError>(comments_->state())) {
    // A failure keeps the text and the pictures for another try.
    posting_ = false;
  }
}
