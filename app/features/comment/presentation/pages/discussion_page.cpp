#include "features/comment/presentation/pages/discussion_page.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/look_up.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/utils/text_utils.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/comment/presentation/widgets/comment_card.h"
#include "features/comment/presentation/widgets/comment_rate_listener.h"
#include "features/comment/presentation/widgets/numbered_page_bar.h"
#include "features/comment/presentation/widgets/thread_rows.h"
#include "features/news/presentation/bloc/news_bloc.h"

namespace {

const Sort kSorts[] = {Sort::newest, Sort::oldest, Sort::best};

}  // namespace

DiscussionPage* DiscussionPage::create(DiscussionArgs args, QWidget* context) {
  return new DiscussionPage(std::move(args), lookUp<CommentBloc>(context), lookUp<NewsBloc>(context),
                            lookUp<AuthBloc>(context));
}

DiscussionPage::DiscussionPage(DiscussionArgs args, std::shared_ptr<CommentBloc> bloc, std::shared_ptr<NewsBloc> news,
                               std::shared_ptr<AuthBloc> auth, QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      target_(parseDiscussionTarget(args_)),
      bloc_(std::move(bloc)),
      news_(std::move(news)),
      auth_(std::move(auth)) {
  setObjectName(QStringLiteral("discussionPage"));
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 8);
  column->setSpacing(8);

  header_ = new QWidget(this);
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, header_));
  title_ = new QLabel(header_);
  title_->setObjectName(QStringLiteral("discussionTitle"));
  title_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
  headerRow->addWidget(title_, 1);
  sort_ = new QComboBox(header_);
  sort_->setObjectName(QStringLiteral("discussionSort"));
  for (Sort sort : kSorts) sort_->addItem(label(sort));
  sort_->setCurrentIndex(1);
  // Choosing a sort fetches again, also when it was the one shown.
  connect(sort_, &QComboBox::activated, this, [this](int index) {
    sortValue_ = kSorts[std::clamp(index, 0, 2)];
    fetch(std::nullopt, true);
  });
  headerRow->addWidget(sort_);
  column->addWidget(header_);

  markerRow_ = new QWidget(this);
  markerRow_->setObjectName(QStringLiteral("discussionMarkerRow"));
  auto* chips = new QHBoxLayout(markerRow_);
  chips->setContentsMargins(0, 0, 0, 0);
  const QString chipStyle = QStringLiteral(
                                "QPushButton { border: 1px solid %1; border-radius: 14px; padding: 4px 12px; color: %2;"
                                " background: transparent; }"
                                "QPushButton:checked { background: %3; color: %4; border-color: %3; }")
                                .arg(theme.divider().name(), theme.onSurface().name(), theme.primary().name(),
                                     theme.colorScheme.onPrimary.name());
  latest_ = new QPushButton(QStringLiteral("Latest Comments"), markerRow_);
  older_ = new QPushButton(QStringLiteral("Older Comments"), markerRow_);
  for (QPushButton* chip : {latest_, older_}) {
    chip->setCheckable(true);
    chip->setStyleSheet(chipStyle);
    chip->setCursor(Qt::PointingHandCursor);
    chips->addWidget(chip);
  }
  chips->addStretch(1);
  latest_->setChecked(true);
  connect(latest_, &QPushButton::clicked, this, [this] {
    olderValue_ = false;
    fetch(std::nullopt, true);
  });
  connect(older_, &QPushButton::clicked, this, [this] {
    olderValue_ = true;
    fetch(std::nullopt, true);
  });
  markerRow_->hide();
  column->addWidget(markerRow_);

  pageBarRoom_ = new QWidget(this);
  pageBarRoom_->setObjectName(QStringLiteral("pageBarRoom"));
  pageBarRoom_->hide();
  // The layout places the strip later than the bar is told to show: the bar follows it there.
  pageBarRoom_->installEventFilter(this);
  column->addWidget(pageBarRoom_);

  thread_ = new StatusListView(this);
  thread_->setObjectName(QStringLiteral("discussionThread"));
  thread_->setRowSpacing(12);
  thread_->setEstimatedRowHeight(200);
  emptyText_ = new QLabel(kNoComments);
  emptyText_->setObjectName(QStringLiteral("discussionEmptyText"));
  emptyText_->setAlignment(Qt::AlignCenter);
  emptyText_->setWordWrap(true);
  thread_->setEmptyView(emptyText_);
  // A thread that cannot be read (gone, refused) offers another try, as the other lists do.
  thread_->setFailureRetry(true);
  thread_->setRowBuilder([this](int index) { return buildCard(index); });
  // The shared end-of-list watcher asks the next page with the plain fetch.
  connect(thread_, &StatusListView::nextRequested, this, [this] { fetch(); });
  connect(thread_, &StatusListView::retryRequested, this, [this] { fetch(); });
  connect(thread_->list()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (value > lastScroll_ && !showPager_) setShowPager(true);
    if (value < lastScroll_ && showPager_) setShowPager(false);
    lastScroll_ = value;
  });
  column->addWidget(thread_, 1);

  box_ = new CommentBox(auth_, QStringLiteral("Write your comment"), false, this);
  connect(box_, &CommentBox::filePicked, this, [this](const QString& path) { images_.append(path); });
  connect(box_, &CommentBox::sendRequested, this, &DiscussionPage::send);
  column->addWidget(box_);

  pageBar_ = new NumberedPageBar(this);
  pageBar_->installEventFilter(this);
  pagerOpacity_ = new QGraphicsOpacityEffect(pageBar_);
  pagerOpacity_->setOpacity(0.0);
  pageBar_->setGraphicsEffect(pagerOpacity_);
  pageBar_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  pageBar_->hide();
  connect(pageBar_, &NumberedPageBar::pageChosen, this, [this](int page) { fetch(page, true); });

  rateListener_ = new CommentRateListener(bloc_, this, [this] { fetch(std::nullopt, true); });
  if (bloc_) connect(bloc_.get(), &StateNotifier::changed, this, &DiscussionPage::onState);

  title_->setText(args_.fromId ? QStringLiteral("Discussions") : QStringLiteral("Discussions (--)"));
  if (!target_ || !bloc_) {
    // Nothing is asked for a thread the parameters do not name.
    thread_->setFailureRetry(false);  // asking again would ask for nothing
    thread_->showFailure(kNotFound);
    return;
  }
  fetch(std::nullopt, true);
}

void DiscussionPage::fetch(std::optional<int> page, bool refetch) {
  if (!target_ || !bloc_) return;
  const NewsState* news = news_ ? &news_->state() : nullptr;
  marker_ = discussionMarker(*target_, args_.achievedAt, news);
  markerRow_->setVisible(marker_.has_value());
  latest_->setChecked(!olderValue_);
  older_->setChecked(olderValue_);
  FetchComments event = discussionFetch(*target_, marker_, sortValue_, olderValue_, page, refetch);
  requestKey_ = event.key();
  rateListener_->setKey(requestKey_);
  bloc_->add(std::move(event));
}

void DiscussionPage::onState() {
  const CommentState& state = bloc_->state();
  const bool withCount = !args_.fromId;
  const auto* loaded = std::get_if<CommentLoaded>(&state);
  const bool own = loaded && requestKey_ && loaded->key == *requestKey_;
  // The list stays on show through a rating, a report, a post or another page's thread, so the
  // count it was read with stays too; "--" only until the first page of it is in.
  if (own) knownCount_ = loaded->data.commentCount;
  if (withCount)
    title_->setText(QStringLiteral("Discussions (") +
                    (knownCount_ ? QString::number(*knownCount_) : QStringLiteral("--")) + QStringLiteral(")"));
  if (!own) {
    pageBar_->hide();
    pageBarRoom_->hide();
  }
  if (own) {
    showThread(loaded->data, loaded->nextPageError);
    return;
  }
  if (const auto* loading = std::get_if<CommentLoading>(&state)) {
    if (requestKey_ && loading->key == *requestKey_) thread_->showLoading();
    return;
  }
  if (const auto* error = std::get_if<CommentError>(&state)) {
    // The service's message, said to be about this thread; a lost connection keeps its own page.
    if (requestKey_ && error->key == *requestKey_)
      thread_->showFailure(isNetworkError(error->message) ? error->message : kNotLoaded + error->message);
    return;
  }
  if (!posting_ || !target_) return;
  // Only this page's own post: the composer is emptied after its success, so the posted text
  // is not sent again; a failure keeps text and pictures for another try.
  const CommentAction* action = asCommentAction(state);
  if (!action || !action->key.isOf(target_->kind, target_->id)) return;
  if (std::holds_alternative<CommentActionSuccess>(state)) {
    posting_ = false;
    box_->clear();
    images_.clear();
    fetch(std::nullopt, true);
  } else if (const auto* failed = std::get_if<CommentActionError>(&state)) {
    posting_ = false;
    if (OverlayHost* host = OverlayHost::of(this)) host->showSnackBar(failed->message, MessageType::error);
  }
}

void DiscussionPage::showThread(const comments::CommentData& data, const std::optional<QString>& nextPageError) {
  // "No comments yet." only when the thread has none: under a count of comments the empty view
  // says where they are.
  if (data.commentCount <= 0)
    emptyText_->setText(kNoComments);
  else if (marker_ && !olderValue_)
    emptyText_->setText(kNoneSinceArchive);
  else
    emptyText_->setText(kNoneHere);
  showThreadRows(thread_, rows_, data, nextPageError);
  // The bar shows the page the loaded data says it is on.
  pageBar_->setPages(static_cast<int>(data.lastPage), static_cast<int>(data.currentPage));
  pageBar_->adjustSize();
  pageBarRoom_->setFixedHeight(pageBar_->height());
  pageBarRoom_->show();
  pageBar_->setVisible(showPager_);
  pageBar_->raise();
  placePageBar();
}

QWidget* DiscussionPage::buildCard(int index) {
  if (index < 0 || index >= rows_.size()) return nullptr;
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new CommentCard(rows_.at(index), bloc_, holder), 0, Qt::AlignHCenter);
  return holder;
}

void DiscussionPage::send(const QString& text) {
  // A second tap while the post runs would post it twice.
  if (posting_ || !target_ || !bloc_) return;
  posting_ = true;
  SaveComment event;
  event.id = target_->id;
  event.comment = text;
  event.commentable = target_->kind;
  event.images = images_;
  bloc_->add(std::move(event));
}

void DiscussionPage::setShowPager(bool show) {
  showPager_ = show;
  pageBar_->setAttribute(Qt::WA_TransparentForMouseEvents, !show);
  if (pagerFade_) pagerFade_->stop();
  if (pagerSlide_) pagerSlide_->stop();
  // Faded out the bar is hidden, so that its buttons take neither clicks nor the keyboard focus.
  if (show && !pageBarRoom_->isHidden()) {
    pageBar_->show();
    pageBar_->raise();
  }
  auto* fade = new QPropertyAnimation(pagerOpacity_, "opacity", this);
  pagerFade_ = fade;
  connect(fade, &QAbstractAnimation::finished, this, [this] {
    if (!showPager_) pageBar_->hide();
  });
  fade->setDuration(300);
  fade->setEasingCurve(QEasingCurve::InOutCubic);
  fade->setEndValue(show ? 1.0 : 0.0);
  fade->start(QAbstractAnimation::DeleteWhenStopped);
  auto* slide = new QVariantAnimation(this);
  pagerSlide_ = slide;
  slide->setDuration(500);
  slide->setEasingCurve(QEasingCurve::InOutCubic);
  slide->setStartValue(pagerOffset_);
  slide->setEndValue(show ? 0 : 100);
  connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    pagerOffset_ = value.toInt();
    placePageBar();
  });
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void DiscussionPage::placePageBar() {
  if (!pageBar_) return;
  pageBar_->adjustSize();
  // At rest the bar fills its strip above the thread; it slides in from below.
  const QWidget* above = markerRow_->isVisible() ? markerRow_ : header_;
  const int top = pageBarRoom_->isVisible() ? pageBarRoom_->geometry().top() : above->geometry().bottom() + 8;
  pageBar_->move((width() - pageBar_->width()) / 2, top + pagerOffset_);
}

void DiscussionPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePageBar();
}

bool DiscussionPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pageBarRoom_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) placePageBar();
  if (watched == pageBar_ && event->type() == QEvent::Resize) pageBarRoom_->setFixedHeight(pageBar_->height());
  return QWidget::eventFilter(watched, event);
}
