/*
 * Shows one lesson video: a clickable band that starts playback and, below it, a body that
 * switches between blank, loading, error and the details. The video holder's changes lead to
 * render, which picks the body's view and fills it; shown_ holds the video on display and is what
 * playback and commenting read. The selected tab outlives a reload, and placeComposer must run
 * again after a change of tab, details or size. VideoWebview works apart from this: a detached
 * coroutine asks the platform for a web view and puts it, or a note, in the frame.
 */
#include "features/study/presentation/pages/videos/video_details_page.h"

#include <algorithm>

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/apis/build_addresses.h"
#include "core/apis/service_address.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/di/look_up.h"
#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"
#include "core/platform/platform_channels.h"
#include "core/platform/web_player.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/enums.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/comment/presentation/bloc/comment_bloc.h"
#include "features/comment/presentation/widgets/comment_box.h"
#include "features/study/presentation/widgets/videos/video_comments_slot.h"
#include "features/study/presentation/widgets/videos/video_description.h"
#include "features/study/presentation/widgets/videos/video_details_parts.h"
#include "features/study/presentation/widgets/videos/video_note.h"
#include "kelvora/build_settings.h"

namespace {

// The 70 left over under the play area becomes the band layout's bottom margin, so the button is
// centred in the upper 250 and not in the whole band.
constexpr int kBandHeight = 320;
constexpr int kPlayAreaHeight = 250;
// The room the body keeps under a whole band, as it has on a 720-high window: on a lower one the
// band's empty foot under the play area gives way first.
constexpr int kBodyRoom = 400;
// Also the index in views_, so showDetails has to add the comments second.
constexpr int kCommentsTab = 1;

QString siteHost() { return buildAddresses::webSiteHost(); }

// Plain text makes a message that holds tags appear as written instead of being read as rich text.
QLabel* centred(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// The body under the band. A wrapped title would have the sheet's layout hold the body at the
// whole height the body would like, which on a low window lays it over the band; the body takes
// what the band leaves instead, and its tab views, which scroll, give way.
class SheetBody : public QWidget {
 public:
  using QWidget::QWidget;
  // A plain QWidget would answer from its layout, where a word-wrapped label makes this true.
  bool hasHeightForWidth() const override { return false; }
};

// The notes tab: its label, with the kit's pencil drawn after it.
const QString kNotesLabel = QStringLiteral("Notes");

}  // namespace

// Both ways of playing, the window behind the button and VideoWebview, take their address from
// here.
QUrl VideoDetailsPage::playerAddress(const QString& filename) {
  return withQuery(QUrl(siteHost() + QStringLiteral("/app/classroom/video/player")),
                   {{QStringLiteral("filename"), filename}});
}

// The video holder is the one passed in, else one found from the context, else one found from the
// parent; with none the page stays blank. context_ is a plain pointer read again whenever the
// comments are built, so that widget must outlive this page, whereas router_ turns null when its
// target goes.
VideoDetailsPage::VideoDetailsPage(QString id, QWidget* parent, QWidget* context, std::shared_ptr<VideoBloc> bloc,
                                   Navigation* router)
    : QWidget(parent), id_(std::move(id)), context_(context ? context : this), router_(router) {
  setObjectName(QStringLiteral("videoDetailsPage"));
  bloc_ = bloc ? std::move(bloc) : lookUp<VideoBloc>(context_);
  if (!bloc_ && parent) bloc_ = lookUp<VideoBloc>(parent);
  comments_ = lookUp<CommentBloc>(context_);
  auth_ = lookUp<AuthBloc>(context_);
  const ThemeData& theme = kitTheme(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  band_ = new QWidget(this);
  band_->setObjectName(QStringLiteral("playerBand"));
  band_->setFixedHeight(kBandHeight);
  band_->setAttribute(Qt::WA_StyledBackground);
  band_->setStyleSheet(QStringLiteral("#playerBand { background: %1; }").arg(theme.roles.playerBand.name()));
  auto* bandColumn = new QVBoxLayout(band_);
  bandColumn->setContentsMargins(0, 0, 0, kBandHeight - kPlayAreaHeight);
  play_ = new QPushButton(QStringLiteral("Play Video"), band_);
  play_->setObjectName(QStringLiteral("playVideo"));
  play_->setCursor(Qt::PointingHandCursor);
  play_->setMinimumSize(160, 44);
  // Hidden until details arrive. eventFilter tests this visibility, so a click on the band does
  // nothing while there is no video to play.
  play_->hide();
  bandColumn->addWidget(play_, 0, Qt::AlignCenter);
  column->addWidget(band_);
  // Kept out of the band's layout: eventFilter moves it to the corner when the band is resized.
  auto* close = new RoundIconButton(KitGlyph::cross, 34, band_);
  close->setObjectName(QStringLiteral("videoDetailsClose"));
  close->setToolTip(QStringLiteral("Close"));
  connect(close, &QPushButton::clicked, this, [this] { popCurrentRoute(this); });
  close_ = close;
  band_->setCursor(Qt::PointingHandCursor);
  // Installed after play_ and close_ are set, since the filter uses both.
  band_->installEventFilter(this);
  connect(play_, &QPushButton::clicked, this, [this] {
    if (!shown_) return;
    // Address and title are taken out of shown_ first, as a later state change can reset it while
    // the player is still opening.
    QUrl address = playerAddress(shown_->filename);
    QString title = shown_->title;
    startDetached(WebPlayer::play(std::move(address), std::move(title)), this,
                  QStringLiteral("opening a lesson video"));
  });

  body_ = new SheetBody(this);
  body_->setObjectName(QStringLiteral("videoDetailsBody"));
  // An explicit minimum overrides the one the content asks for, so the column may squeeze the body
  // below that on a low window.
  body_->setMinimumHeight(1);
  auto* bodyColumn = new QVBoxLayout(body_);
  bodyColumn->setContentsMargins(24, 16, 24, 0);
  bodyStack_ = new QStackedWidget(body_);
  loading_ = new QWidget(bodyStack_);
  auto* loadingColumn = new QVBoxLayout(loading_);
  loadingColumn->addWidget(new Loader(loading_), 0, Qt::AlignCenter);
  content_ = new QWidget(bodyStack_);
  auto* contentColumn = new QVBoxLayout(content_);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(12);
  title_ = video_details::buildTitle(content_);
  contentColumn->addWidget(title_);
  tabs_ = video_details::buildTabs(content_);
  const int notesTab = tabs_->addTab(kNotesLabel);
  // The note icon after the label, tinted by the tab with its label's colour.
  tabs_->tabButton(notesTab)->setIconSize(QSize(14, 14));
  tabs_->tabButton(notesTab)->setIcon(QIcon(kitGlyphPixmap(KitGlyph::pencil, 14, kitTheme(this).textColor)));
  tabs_->setExpanding(true);
  contentColumn->addWidget(tabs_);
  views_ = new QStackedWidget(content_);
  // On a low window the tab views take what the title and the tabs leave.
  views_->setMinimumHeight(1);
  contentColumn->addWidget(views_, 1);
  error_ = centred(QString(), bodyStack_);
  error_->setObjectName(QStringLiteral("videoDetailError"));
  nothing_ = new QWidget(bodyStack_);
  // The blank view goes in first, so it is current until render chooses. The cast gives the braced
  // list a single element type.
  for (QWidget* view : {nothing_, loading_, content_, static_cast<QWidget*>(error_)}) bodyStack_->addWidget(view);
  bodyColumn->addWidget(bodyStack_);
  column->addWidget(body_, 1);
  connect(tabs_, &PillTabBar::currentChanged, this, &VideoDetailsPage::selectTab);

  // The callback reads shown_ when it is called, so the composer follows the video on display and
  // gets no id while there is none.
  composer_ =
      new VideoCommentComposer(this, auth_, comments_, QStringLiteral("Write a comment"), Commentable::topic_video,
                               [this] { return shown_ ? std::optional<qint64>(shown_->id) : std::nullopt; });
  connect(composer_, &VideoCommentComposer::posted, this, [this] {
    video_details::replaceView(views_, tabView(kCommentsTab),
                               buildVideoComments(shown_->id, shown_->commentCount, context_, views_), selectedTab_);
  });

  // Connected before the request goes out, so that no change it causes is missed. An empty id
  // sends no request.
  if (bloc_) {
    // Only the details part: a list page below keeps its own part.
    connect(bloc_.get(), &StateNotifier::changed, this, [this] {
      if (isVideoDetailState(bloc_->state())) render();
    });
    if (!id_.isEmpty()) bloc_->add(FetchVideo{id_});
  }
  // A holder that already has details may signal nothing, so the page draws the present state
  // itself. composer_ has to exist by now, as render ends in placeComposer.
  render();
}

// Null before the first details arrive, when views_ is still empty.
QWidget* VideoDetailsPage::tabView(int index) const { return views_->widget(index); }

// Leaving the loaded state drops shown_, which also makes the next details count as new: after a
// loading state, showDetails rebuilds the tab views even for an equal video.
void VideoDetailsPage::render() {
  // A copy, so the details passed on by reference stay put while the views are built.
  const VideoState state = bloc_ ? bloc_->detailState() : VideoState(VideoInitial{});
  if (std::holds_alternative<VideoDetailLoading>(state)) {
    phase_ = QStringLiteral("loading");
    shown_.reset();
    play_->hide();
    bodyStack_->setCurrentWidget(loading_);
  } else if (const auto* loaded = std::get_if<VideoDetailLoaded>(&state)) {
    phase_ = QStringLiteral("loaded");
    showDetails(loaded->details);
  } else if (const auto* failed = std::get_if<VideoDetailError>(&state)) {
    phase_ = QStringLiteral("error");
    shown_.reset();
    play_->hide();
    error_->setText(failed->message);
    bodyStack_->setCurrentWidget(error_);
  } else {
    phase_.clear();
    shown_.reset();
    play_->hide();
    bodyStack_->setCurrentWidget(nothing_);
  }
  placeComposer();
}

void VideoDetailsPage::showDetails(const VideoDetails& details) {
  // Compared before shown_ is overwritten. Equal details keep the views already built, and with
  // them their scroll positions.
  const bool same = shown_ && *shown_ == details;
  shown_ = details;
  play_->show();
  bodyStack_->setCurrentWidget(content_);
  if (same) return;
  title_->setText(details.title);
  tabs_->setTabCount(kCommentsTab, int(details.commentCount));
  // Taking a view out of the stack does not delete it. deleteLater waits for the event loop, in
  // case the view is still handling an event.
  while (views_->count() > 0) {
    QWidget* old = views_->widget(0);
    views_->removeWidget(old);
    old->deleteLater();
  }
  // The order of these adds is the tab order: description 0, comments 1, notes 2.
  views_->addWidget(new VideoDescription(details.description, views_));
  views_->addWidget(buildVideoComments(details.id, details.commentCount, context_, views_));
  // The first topic supplies the note; a video without topics gets an empty note with id 0.
  const TopicEntityWithChildren* topic = details.topics.isEmpty() ? nullptr : &details.topics.front();
  views_->addWidget(topic ? new VideoNote(topic->content.value_or(QString()), topic->id, topic->title, views_, router_)
                          : new VideoNote(QString(), 0, QString(), views_, router_));
  // The stack was refilled, so the tab chosen before is put back.
  views_->setCurrentIndex(selectedTab_);
}

// Also works before any details are there: setCurrentIndex does nothing on the empty stack, and
// showDetails applies the remembered index later. The bound matches the three views.
void VideoDetailsPage::selectTab(int index) {
  if (index < 0 || index >= 3) return;
  selectedTab_ = index;
  views_->setCurrentIndex(index);
  placeComposer();
}

// With a box 60 high on the comments tab the body's bottom margin becomes 60; on another tab, or
// with no video, it returns to 0. An unchanged margin is left alone to spare a layout pass.
void VideoDetailsPage::placeComposer() {
  const bool shows = selectedTab_ == kCommentsTab && shown_.has_value();
  composer_->place(shows);
  // The composer keeps a band of its own at the body's foot, so that no comment passes under it.
  const int room = shows ? composer_->box()->height() : 0;
  if (body_->layout()->contentsMargins().bottom() != room) body_->layout()->setContentsMargins(24, 16, 24, room);
}

void VideoDetailsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBand();
  placeComposer();
}

// The page's height less 400, held between 250 and 320: 720 gives 320, 680 gives 280 with 30 under
// the play area, 600 gives 250 with none. The button keeps its place because the margin alone
// shrinks.
void VideoDetailsPage::placeBand() {
  const int band = std::clamp(height() - kBodyRoom, kPlayAreaHeight, kBandHeight);
  // setFixedHeight sets the minimum too, so the minimum tells the height last set.
  if (band_->minimumHeight() == band) return;
  band_->setFixedHeight(band);
  band_->layout()->setContentsMargins(0, 0, 0, band - kPlayAreaHeight);
}

// A click on the Play button is taken by the button and does not arrive here as the band's, so one
// click plays once.
bool VideoDetailsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == band_) {
    // In a band 500 wide the 34-wide cross lands at x = 450, 16 from the right edge.
    if (event->type() == QEvent::Resize) close_->move(band_->width() - close_->width() - 16, 16);
    if (event->type() == QEvent::MouseButtonPress) return true;  // taken: the band is a control
    if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Letting go outside the band cancels the click, as with a button.
      if (mouse->button() == Qt::LeftButton && band_->rect().contains(mouse->position().toPoint()) &&
          play_->isVisible())
        play_->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// --- VideoWebview ---

VideoWebview::VideoWebview(QString filename, QWidget* parent)
    : QWidget(parent), address_(VideoDetailsPage::playerAddress(filename)) {
  setObjectName(QStringLiteral("videoWebview"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 16, 24, 0);
  column->setSpacing(12);
  column->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this), 0, Qt::AlignLeft);
  frame_ = new QWidget(this);
  frame_->setObjectName(QStringLiteral("videoWebviewFrame"));
  frame_->setFixedHeight(215);
  auto* frameColumn = new QVBoxLayout(frame_);
  frameColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(frame_);
  column->addStretch(1);
  QPointer<VideoWebview> self(this);
  // Captures nothing: a lambda coroutine's captures live in the lambda object, which is gone when
  // the constructor returns, while its parameters are kept in the coroutine's own frame.
  auto open = [](QPointer<VideoWebview> page, QUrl address) -> QCoro::Task<> {
    QVariant arguments = QVariantMap{{QStringLiteral("url"), address.toString()},
                                     {QStringLiteral("title"), QStringLiteral("Video Lesson")},
                                     {QStringLiteral("player"), true}};
    QString channel = channels::embeddedWebView;
    QString method = QStringLiteral("open");
    // The page can be destroyed during this wait, so the QPointer is tested before anything of the
    // page is touched.
    const MethodResult result = co_await invokePlatform(std::move(channel), std::move(method), std::move(arguments));
    if (!page) {
      // The page closed meanwhile: the view it asked for is not wanted.
      if (result) delete result->toMap().value(QStringLiteral("widget")).value<QObject*>();
      co_return;
    }
    // A failed call, a missing entry and an object that is no widget all leave this null, and the
    // note then takes the player's place.
    QWidget* view = nullptr;
    if (result) view = qobject_cast<QWidget*>(result->toMap().value(QStringLiteral("widget")).value<QObject*>());
    if (!view) view = centred(QStringLiteral("The video could not be shown here."), page->frame_);
    page->view_ = view;
    view->setParent(page->frame_);
    page->frame_->layout()->addWidget(view);
  };
  QUrl address = address_;
  startDetached(open(std::move(self), std::move(address)), this, QStringLiteral("opening the embedded player"));
}
