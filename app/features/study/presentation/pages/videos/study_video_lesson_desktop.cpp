/*
 * Shows the videos for the subject, exam type and year held by the past-questions cubit: a fixed
 * pane with the choice on the left, a paged grid of cards on the right. The grid asks for the next
 * page or a retry, getPastQuestion sends the request to the cubit, and each state change comes
 * back through render. render copies the list into videos_, from which the row builder makes cards
 * and openDetails finds the tapped video. All of this needs the cubit to be in its video state; in
 * another state the page goes blank.
 */
#include "features/study/presentation/pages/videos/study_video_lesson_desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/text_tab.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/utils/app_tables.h"
#include "features/study/presentation/pages/videos/past_question_video_details_page.h"
#include "features/study/presentation/widgets/past_question_options.h"
#include "features/study/presentation/widgets/status_pill.h"
#include "features/study/presentation/widgets/videos/video_card_rows.h"
#include "features/study/presentation/widgets/videos/videos_lesson_desktop_card.h"

namespace {

// Taken from the cubit so that the limit and the offset steps used here stay equal to its own page
// size.
constexpr int kVideoPageSize = PastQuestionsCubit::kVideoPageSize;

QLabel* text(const QString& value, int pixelSize, QFont::Weight weight, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Titles can come from the service's filter labels. Plain text shows such a label letter for
  // letter, where QLabel's default would render markup in it.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setText(value);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  return label;
}

}  // namespace

// Turns an exam type key into its label by exact match in the fixed list. An unknown key gives
// nullopt, and drawPane then leaves the pill out.
std::optional<QString> StudyVideoLessonDesktop::examTypeName(const QString& key) {
  for (const QuestionType& option : pastExamTypeOptions())
    if (option.code == key) return option.label;
  return std::nullopt;
}

// A cubit must come from the argument or from a provider above the parent, since the constructor
// connects to it and reads its state without a check.
StudyVideoLessonDesktop::StudyVideoLessonDesktop(QWidget* parent, std::shared_ptr<PastQuestionsCubit> cubit)
    : QWidget(parent), cubit_(cubit ? std::move(cubit) : read<PastQuestionsCubit>(parent)) {
  setObjectName(QStringLiteral("studyVideoLessonPage"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  pane_ = new QWidget(this);
  pane_->setObjectName(QStringLiteral("videoChoicePane"));
  pane_->setFixedWidth(kPaneWidth);
  auto* paneColumn = new QVBoxLayout(pane_);
  paneColumn->setContentsMargins(24, 24, 16, 16);
  paneColumn->setSpacing(16);
  row->addWidget(pane_);

  auto* divider = new QFrame(this);
  divider->setFixedWidth(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(kitTheme(this).divider().name()));
  row->addWidget(divider);

  auto* right = new QWidget(this);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(24, 24, 24, 0);
  rightColumn->setSpacing(0);
  grid_ = new StatusListView(right);
  grid_->setObjectName(QStringLiteral("pastQuestionVideoGrid"));
  grid_->setMaximumWidth(kGridWidth);
  grid_->setRowSpacing(kSpacing);
  grid_->setLoadingSkeleton(LoadingSkeleton::Shape::videoBox, 3);
  auto* empty = new QWidget;
  empty->setFixedHeight(200);
  auto* emptyColumn = new QVBoxLayout(empty);
  auto* none = new QLabel(QStringLiteral("No Video found"), empty);
  none->setObjectName(QStringLiteral("noVideoFound"));
  none->setAlignment(Qt::AlignCenter);
  emptyColumn->addWidget(none);
  grid_->setEmptyView(empty);
  // The helper groups cards into rows of the grid. It gets the same spacing and greatest width as
  // the grid itself, so the two must be changed together.
  rows_ = std::make_unique<VideoCardRows>(
      grid_, VideoCardRows::Shape{.spacing = kSpacing, .heightShare = 2.1, .maxWidth = kGridWidth});
  // The grid asks for a row by its index, and the helper calls back with the position of each card
  // in videos_. That list must therefore be up to date before the grid is told to show rows.
  grid_->setRowBuilder([this](int index) {
    return rows_->buildRow(index, videos_.size(), [this](qsizetype at, QWidget* line) {
      const PastQuestionVideo& video = videos_.at(at);
      auto* card = new VideosLessonDesktopCard(video.title, video.imageUrl, video.id, line);
      connect(card, &VideosCardDesktop::opened, this, &StudyVideoLessonDesktop::openDetails);
      return card;
    });
  });
  rightColumn->addWidget(grid_, 1);
  row->addWidget(right, 1);

  connect(grid_, &StatusListView::nextRequested, this, &StudyVideoLessonDesktop::getPastQuestion);
  connect(grid_, &StatusListView::retryRequested, this, &StudyVideoLessonDesktop::retry);
  connect(cubit_.get(), &StateNotifier::changed, this, &StudyVideoLessonDesktop::render);

  drawPane();
  // The column count has to be known before the first render, which uses it to turn the number of
  // videos into a number of rows.
  rows_->setColumns(columns());
  getPastQuestion();
  render();
}

// Asks for the page numbered page_ and moves on to the next number. Does nothing while the cubit
// is outside its video state, as there is then no subject or exam type to ask for.
void StudyVideoLessonDesktop::getPastQuestion() {
  const auto* state = std::get_if<VideoPastQuestionsInitial>(&cubit_->state());
  if (!state) return;
  // Pages count from 1: page 1 gives offset 0, page 2 one full page size, page 3 two. An unset
  // exam type is sent as an empty string.
  PQVideoParams params{.limit = kVideoPageSize,
                       .offset = (page_ - 1) * kVideoPageSize,
                       .subjectId = state->subject,
                       .examType = state->type.value_or(QString()),
                       .examYear = state->examYear};
  cubit_->getVideos(std::move(params));
  ++page_;
}

void StudyVideoLessonDesktop::retry() {
  // A failed first page is asked again from the start; a failed next page again by itself.
  const auto* state = std::get_if<VideoPastQuestionsInitial>(&cubit_->state());
  if (state && state->videos.isEmpty()) page_ = 1;
  getPastQuestion();
}

// Fills the left pane from the state held when the page opens. render never calls it, so subject,
// year and pill keep their first values until clearPane removes them.
void StudyVideoLessonDesktop::drawPane() {
  const auto* state = std::get_if<VideoPastQuestionsInitial>(&cubit_->state());
  auto* column = static_cast<QVBoxLayout*>(pane_->layout());
  column->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, pane_), 0, Qt::AlignLeft);
  auto* chip = text(QStringLiteral("Video Lessons"), 14, QFont::Medium, nullptr);
  chip->setContentsMargins(12, 6, 12, 6);
  column->addWidget(new TextTab(chip, pane_), 0, Qt::AlignLeft);
  if (state) {
    // A subject the built-in list lacks shows the filter's own label for its key.
    QString title;
    if (const std::optional<SubjectModel> subject = getSubjectById(state->subject)) {
      title = subject->title();
    } else {
      // Filter keys are text while the state holds a number, so subject 5 is compared as "5". With
      // no match the title stays empty.
      for (const FilterDropDown& option : state->filter.subjects)
        if (option.key == QString::number(state->subject)) title = option.label;
    }
    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    subject_ = text(title, 20, QFont::DemiBold, pane_);
    subject_->setObjectName(QStringLiteral("videoSubjectTitle"));
    line->addWidget(subject_, 1);
    if (state->examYear) {
      year_ = text(QString::number(*state->examYear), 20, QFont::DemiBold, pane_);
      year_->setObjectName(QStringLiteral("videoExamYear"));
      // text() turns wrapping on for its labels. The year is kept on one line, and the top
      // alignment holds it beside the first line of a subject that wraps.
      year_->setWordWrap(false);
      line->addWidget(year_, 0, Qt::AlignTop);
    }
    column->addLayout(line);
    // An exam type outside the fixed list shows no pill.
    if (state->type) {
      if (const std::optional<QString> name = examTypeName(*state->type)) {
        pill_ = new Tab(QStringLiteral("danger"), QStringLiteral("Exam Type"), *name, pane_);
        column->addWidget(pill_, 0, Qt::AlignLeft);
      }
    }
  }
  column->addStretch(1);
}

// Empties the pane but keeps its layout. Taking an item out of a layout does not delete its
// widget, so both have to be disposed of separately.
void StudyVideoLessonDesktop::clearPane() {
  QLayout* column = pane_->layout();
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    if (QLayout* inner = item->layout()) {
      // The subject and year sit in a nested row. It is emptied first because deleting the outer
      // item deletes that row layout, and its widgets would be left in the pane. One level is
      // enough, as drawPane nests no deeper.
      while (QLayoutItem* child = inner->takeAt(0)) {
        if (QWidget* widget = child->widget()) widget->deleteLater();
        delete child;
      }
    }
    delete item;
  }
  // The widgets are about to be deleted, so the pointers are reset. render also tests two of them
  // to see whether the pane still needs clearing.
  subject_ = nullptr;
  year_ = nullptr;
  pill_ = nullptr;
}

// Maps the cubit's state to one view of the grid, testing in order: no video state, first load,
// empty list, rows. The order matters: a list that is still loading is empty too, and would
// otherwise be shown as "No Video found".
void StudyVideoLessonDesktop::render() {
  const auto* state = std::get_if<VideoPastQuestionsInitial>(&cubit_->state());
  if (!state) {
    // The past questions took the holder over: nothing of the videos is left to show.
    if (subject_ || pill_) clearPane();
    videos_.clear();
    grid_->showBlank();
    return;
  }
  if (state->isLoading) {
    videos_.clear();
    grid_->showLoading();
    return;
  }
  if (state->videos.isEmpty()) {
    videos_.clear();
    // A failed first page shows why (the offline page for a lost connection) instead of the
    // skeletons, with a way to ask again.
    if (state->failure)
      grid_->showFailure(*state->failure);
    else
      grid_->showEmpty();
    return;
  }
  // A next page keeps the cards built; a new list builds them afresh.
  const bool continues =
      state->videos.size() >= videos_.size() && std::equal(videos_.cbegin(), videos_.cend(), state->videos.cbegin());
  // Holding A and B, a new list A, B, C continues the old one and its cards stay; A, C or A alone
  // does not. The size is tested first because std::equal reads as many items from the new list as
  // the old one has. videos_ is replaced before showRows, since the row builder reads it.
  videos_ = state->videos;
  if (!continues) grid_->resetRows();
  const int rows = rows_->rowsFor(videos_.size());
  // With videos already on show, a failure only changes the foot below the rows, so the cards
  // loaded so far stay usable.
  if (state->failure)
    grid_->showRows(rows, StatusListView::Foot::failed, *state->failure);
  else
    grid_->showRows(rows,
                    cubit_->videoPages().isLoading() ? StatusListView::Foot::loading : StatusListView::Foot::none);
}

int StudyVideoLessonDesktop::columns() const { return VideoCardRows::columnsAt(this); }

QList<VideosLessonDesktopCard*> StudyVideoLessonDesktop::cards() const {
  return rows_->cards<VideosLessonDesktopCard>();
}

// The number of columns depends on the width. When followWidth reports true, render runs again to
// recount the rows for the same videos.
void StudyVideoLessonDesktop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (rows_->followWidth(this, !videos_.isEmpty())) render();
}

// A card passes on only its id, so the full video is looked up in videos_. Without an overlay
// host, or with an id no longer in the list, nothing opens. The sheet takes its own copy of the
// video, so it does not depend on videos_ once open.
void StudyVideoLessonDesktop::openDetails(qint64 id) {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  for (const PastQuestionVideo& video : videos_) {
    if (video.id != id) continue;
    // The sheet sits outside the providers: it takes this page's.
    host->showSideSheet(new PastQuestionVideoDetailsPage(video, nullptr, this), kitTheme(this).surface());
    return;
  }
}
