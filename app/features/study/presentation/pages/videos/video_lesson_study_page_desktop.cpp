/*
 * Pages through a subject's videos in a card grid beside a list of subjects. Requests go to the
 * video holder as events, and its changes come back to render, which draws both the grid and the
 * subject column. Other pages can use the same holder, so subject and order form a query that is
 * compared with the holder's before anything is drawn. A new order starts again at page 1, and so
 * does showing the page when the holder has moved to another list. Subjects open as pushed pages,
 * videos in a side sheet.
 */
#include "features/study/presentation/pages/videos/video_lesson_study_page_desktop.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/page_header.h"
#include "core/common/widgets/lists/list_foot_row.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "features/study/presentation/pages/videos/video_details_page.h"
#include "features/study/presentation/widgets/videos/video_card_rows.h"
#include "features/study/presentation/widgets/videos/videos_card_desktop.h"

namespace {

constexpr int kPageSize = VideoBloc::kPageSize;
// In the combo box's order: chooseOrder uses the box's row as an index here, and row 1 has to
// match the default of sort_.
const DiscussionVideoFilters kOrders[] = {DiscussionVideoFilters::old_first, DiscussionVideoFilters::new_first};

// The single arg call fills both %1 marks. QColor::name gives #rrggbb, so alpha is not carried
// over.
QByteArray videoIcon(const QColor& stroke) {
  return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none">)"
                        R"(<rect x="2.5" y="5" width="14" height="14" rx="3" stroke="%1" stroke-width="1.5"/>)"
                        R"(<path d="M16.5 10l5-3v10l-5-3z" stroke="%1" stroke-width="1.5" stroke-linejoin="round"/>)"
                        R"(</svg>)")
      .arg(stroke.name())
      .toUtf8();
}

// One subject of the left column: its title with a chevron; a click opens its list.
class SubjectEntry : public QWidget {
 public:
  SubjectEntry(const VideoData& subject, bool highlighted, QWidget* parent) : QWidget(parent), id_(subject.id) {
    // The style below selects by this name, so the tint and rounding stay off the labels inside.
    setObjectName(highlighted ? QStringLiteral("subjectEntryHighlighted") : QStringLiteral("subjectEntry"));
    // Read back by highlightedEntry, which sees the entries as plain QWidgets.
    setProperty("highlighted", highlighted);
    setCursor(Qt::PointingHandCursor);
    // Without this a QWidget subclass does not paint a style sheet's background.
    setAttribute(Qt::WA_StyledBackground);
    const ThemeData& theme = kitTheme(this);
    if (highlighted)
      setStyleSheet(QStringLiteral("#subjectEntryHighlighted { background: %1; border-radius: 8px; }")
                        .arg(theme.roles.brandTint.name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    auto* title = new QLabel(this);
    title->setTextFormat(Qt::PlainText);
    title->setText(subject.title);
    if (highlighted) title->setStyleSheet(QStringLiteral("color: %1;").arg(theme.roles.ink.name()));
    row->addWidget(title, 1);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(kitGlyphPixmap(KitGlyph::chevron, 14, highlighted ? theme.roles.ink : theme.onSurface()));
    row->addWidget(chevron);
  }
  qint64 id() const { return id_; }

 protected:
  // Acts on release and only inside the entry, so dragging off before letting go cancels. The push
  // opens a page for the subject and leaves this one as it is.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
      navigationOf(this).pushNamed(QString::fromLatin1(routes::kStudyVideoLesson),
                                   {{QStringLiteral("id"), QString::number(id_)}});
    }
  }

 private:
  qint64 id_;
};

}  // namespace

// The holder is used below without a null test, so the caller must pass one or have one provided
// at the parent.
VideoLessonStudyPageDesktop::VideoLessonStudyPageDesktop(QString id, QWidget* parent, std::shared_ptr<VideoBloc> bloc)
    : QWidget(parent), id_(std::move(id)), bloc_(bloc ? std::move(bloc) : read<VideoBloc>(parent)) {
  setObjectName(QStringLiteral("videoLessonStudyPage"));
  const ThemeData& theme = kitTheme(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  // The left column: heading, "Subjects" and the subject list.
  auto* left = new QWidget(this);
  left->setObjectName(QStringLiteral("videoSubjectsColumn"));
  left->setFixedWidth(kColumnWidth);
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->setContentsMargins(24, 24, 16, 16);
  leftColumn->setSpacing(16);
  leftColumn->addWidget(
      new PageHeader(QStringLiteral("Video Lessons"),
                     QStringLiteral("Gain a deep understanding of challenging topics in all subjects"),
                     videoIcon(theme.roles.ink), true, theme.roles.paleFill, 52, 52, std::nullopt, left));
  auto* heading = new QLabel(QStringLiteral("Subjects"), left);
  heading->setObjectName(QStringLiteral("subjectsHeading"));
  QFont headingFont = heading->font();
  headingFont.setPixelSize(18);
  headingFont.setWeight(QFont::DemiBold);
  heading->setFont(headingFont);
  leftColumn->addWidget(heading);
  // Index 0 is the loading label and index 1 the list; showSubjects switches by that index.
  subjectStack_ = new QStackedWidget(left);
  subjectsLoading_ = new QLabel(QStringLiteral("Loading"), subjectStack_);
  subjectsLoading_->setObjectName(QStringLiteral("subjectsLoading"));
  subjectsLoading_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* scroll = new QScrollArea(subjectStack_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  subjectList_ = new QWidget(scroll);
  subjectColumn_ = new QVBoxLayout(subjectList_);
  subjectColumn_->setContentsMargins(0, 0, 0, 0);
  subjectColumn_->setSpacing(4);
  // Stays last and keeps a short list at the top; showSubjects inserts in front of it.
  subjectColumn_->addStretch(1);
  scroll->setWidget(subjectList_);
  subjectStack_->addWidget(subjectsLoading_);
  subjectStack_->addWidget(scroll);
  leftColumn->addWidget(subjectStack_, 1);
  row->addWidget(left);

  auto* divider = new QFrame(this);
  divider->setFixedWidth(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(theme.divider().name()));
  row->addWidget(divider);

  // The right side: the order above the grid.
  auto* right = new QWidget(this);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(24, 16, 24, 0);
  rightColumn->setSpacing(12);
  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  order_ = new QComboBox(right);
  order_->setObjectName(QStringLiteral("videoOrder"));
  for (DiscussionVideoFilters order : kOrders) order_->addItem(label(order), value(order));
  // Sends no request: the signal is not connected yet, and activated fires only for a user's
  // choice.
  order_->setCurrentIndex(1);
  bar->addWidget(order_);
  rightColumn->addLayout(bar);
  grid_ = new StatusListView(right);
  grid_->setObjectName(QStringLiteral("videoGrid"));
  grid_->setRowSpacing(kSpacing);
  auto* empty = new QLabel(QStringLiteral("No Video found"));
  empty->setObjectName(QStringLiteral("noVideoFound"));
  empty->setAlignment(Qt::AlignCenter);
  grid_->setEmptyView(empty);
  rows_ = std::make_unique<VideoCardRows>(grid_, VideoCardRows::Shape{.spacing = kSpacing, .heightShare = 2.5});
  // Reads videos_ as it stands at the call, so render must assign the list before it calls
  // showRows.
  grid_->setRowBuilder([this](int index) {
    return rows_->buildRow(index, videos_.size(), [this](qsizetype at, QWidget* line) {
      const Video& video = videos_.at(at);
      auto* card = new VideosCardDesktop(video.title, video.image, video.id, line);
      connect(card, &VideosCardDesktop::opened, this, &VideoLessonStudyPageDesktop::openDetails);
      return card;
    });
  });
  rightColumn->addWidget(grid_, 1);
  row->addWidget(right, 1);

  connect(order_, &QComboBox::activated, this, &VideoLessonStudyPageDesktop::chooseOrder);
  connect(grid_, &StatusListView::nextRequested, this, &VideoLessonStudyPageDesktop::getVideos);
  connect(grid_, &StatusListView::retryRequested, this, &VideoLessonStudyPageDesktop::retry);
  // Detail states belong to the side sheet, which works on the same holder; passing over them
  // leaves the grid alone while a video is opened.
  connect(bloc_.get(), &StateNotifier::changed, this, [this] {
    if (!isVideoDetailState(bloc_->state())) render();
  });

  bloc_->add(FetchVideosData{});
  // "0" leaves subjectId_ at 0, and "12" gives 12. Text that is no number, or too large for an
  // int, falls back to 0 and so to all subjects.
  if (id_ != QLatin1String("0")) {
    bool ok = false;
    const int subject = id_.toInt(&ok, 10);
    subjectId_ = ok ? subject : 0;
    page_ = 1;
  }
  // Set before the first request, so that rows built from its answer have a column count;
  // resizeEvent adjusts it when the width changes.
  rows_->setColumns(columns());
  getVideos();
  // From here on showEvent may start the list again.
  started_ = true;
}

// Names a whole list and not one page: the offset stays out, so pages 1 and 3 of the same subject
// and order compare equal.
VideoQuery VideoLessonStudyPageDesktop::query() const { return VideoQuery{subjectId_, value(sort_)}; }

// The first test keeps a holder that has not begun any list from being taken for this page's.
bool VideoLessonStudyPageDesktop::holdsMyList() const {
  return bloc_->pages().isStarted() && bloc_->pages().query() == query();
}

// page_ is the page to ask next: from 1 the call asks offset 0 and leaves 2, and the call after it
// asks offset kPageSize and leaves 3. Starting a list over therefore means setting page_ to 1
// first.
void VideoLessonStudyPageDesktop::getVideos() {
  bloc_->add(FetchVideos{kPageSize, (page_ - 1) * kPageSize, subjectId_, value(sort_)});
  ++page_;
}

// A changed sort_ also changes query(), so render ignores the old order's list until the holder
// takes up the new one. Picking the order already set asks its first page again.
void VideoLessonStudyPageDesktop::chooseOrder(int index) {
  if (index < 0 || index >= int(std::size(kOrders))) return;
  sort_ = kOrders[index];
  page_ = 1;
  getVideos();
}

void VideoLessonStudyPageDesktop::retry() {
  // A failed first page starts the list again; a failed next page is asked again.
  if (std::holds_alternative<VideoError>(bloc_->listState()) || !holdsMyList()) page_ = 1;
  getVideos();
}

// Nothing is asked while the holder still has this list, so the cards already built remain.
void VideoLessonStudyPageDesktop::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Back on top while the holder keeps another subject's or order's list: this page's again.
  if (started_ && !holdsMyList()) {
    page_ = 1;
    getVideos();
  }
}

// Called for the holder's changes and by resizeEvent, so it has to give the same grid when run
// twice on one state.
void VideoLessonStudyPageDesktop::render() {
  // Another page's list (one stacked above) is not this page's to show.
  if (!holdsMyList()) return;
  const VideoState& state = bloc_->listState();
  if (std::holds_alternative<VideoLoading>(state)) {
    videos_.clear();
    grid_->showLoading();
    return;
  }
  if (const auto* loaded = std::get_if<VideosLoaded>(&state)) {
    // Comes before the empty test, so the column fills even for a subject without videos.
    showSubjects(loaded->subjects);
    if (loaded->videos.isEmpty()) {
      videos_.clear();
      grid_->showEmpty();
      return;
    }
    // A next page keeps the cards built; a new list builds them afresh.
    const bool continues = loaded->videos.size() >= videos_.size() &&
                           std::equal(videos_.cbegin(), videos_.cend(), loaded->videos.cbegin());
    // Assigned only after the comparison, which needs the old list: holding 3 videos and getting 5
    // with the same first 3 keeps the rows, while a different first one resets them. The size is
    // tested first so that std::equal cannot read past the end of a shorter new list.
    videos_ = loaded->videos;
    if (!continues) grid_->resetRows();
    const int rows = rows_->rowsFor(videos_.size());
    // A failed later page keeps the cards and puts its message in the foot, ahead of hasMore.
    // Otherwise the foot shows loading while more is to come and nothing at the end.
    const auto& failure = bloc_->pages().failure();
    if (failure && !bloc_->pages().failedOnFirstPage())
      grid_->showRows(rows, StatusListView::Foot::failed, failure->message);
    else
      grid_->showRows(rows, loaded->hasMore ? StatusListView::Foot::loading : StatusListView::Foot::none);
    return;
  }
  // The wording is matched in lower case, so "No Internet access" and "no internet" both end up as
  // the same message.
  if (const auto* failed = std::get_if<VideoError>(&state)) {
    videos_.clear();
    subjects_.clear();
    entries_.clear();
    subjectStack_->setCurrentWidget(subjectsLoading_);
    // Any wording of a lost connection shows the offline page.
    if (failed->message.toLower().contains(QLatin1String("no internet")))
      grid_->showFailure(QStringLiteral("No internet connection"));
    else
      grid_->showFailure(failed->message);
    return;
  }
  grid_->showBlank();
}

void VideoLessonStudyPageDesktop::showSubjects(const QList<VideoData>& subjects) {
  // The subjects come with every loaded list, so an unchanged set keeps its entries. With no
  // entries the method goes on, which lets an empty first set replace the loading label too.
  if (subjects == subjects_ && !entries_.isEmpty()) return;
  subjects_ = subjects;
  // An entry may still be handling its own click, so deletion waits for the event loop; the entry
  // leaves the layout when it is deleted.
  for (QWidget* entry : entries_) entry->deleteLater();
  entries_.clear();
  for (const VideoData& subject : subjects_) {
    auto* entry = new SubjectEntry(subject, subject.id == subjectId_, subjectList_);
    // In front of the closing stretch: with the stretch alone the count is 1 and the entry goes to
    // 0, the next one to 1.
    subjectColumn_->insertWidget(subjectColumn_->count() - 1, entry);
    entries_.push_back(entry);
  }
  subjectStack_->setCurrentIndex(1);
}

// Null while the column is loading and when no subject has the page's id, as is usual for "0".
QWidget* VideoLessonStudyPageDesktop::highlightedEntry() const {
  for (QWidget* entry : entries_)
    if (entry->property("highlighted").toBool()) return entry;
  return nullptr;
}

int VideoLessonStudyPageDesktop::columns() const { return VideoCardRows::columnsAt(this); }

QList<VideosCardDesktop*> VideoLessonStudyPageDesktop::cards() const { return rows_->cards<VideosCardDesktop>(); }

// The foot's mode counts only in the content phase, since it says nothing about what the grid
// shows in another.
bool VideoLessonStudyPageDesktop::showsMoreRing() const {
  return grid_->phase() == StatusListView::Phase::content && grid_->footRow()->mode() == StatusListView::Foot::loading;
}

// The row count depends on the columns, so when followWidth answers true render takes it anew from
// the same videos.
void VideoLessonStudyPageDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (rows_->followWidth(this, !videos_.isEmpty())) render();
}

// Without an overlay host above the page a click on a card does nothing.
void VideoLessonStudyPageDesktop::openDetails(qint64 id) {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  // The sheet sits outside the providers: it takes this page's holders.
  auto* details = new VideoDetailsPage(QString::number(id), nullptr, this, bloc_, &navigationOf(this));
  host->showSideSheet(details, kitTheme(this).surface());
}
