/*
 * Shows one topic's note with links to its subtopics. The TopicCubit holds a single note shared by
 * all open note pages, so render compares the held topic's id with this page's before showing it,
 * and showEvent loads the note again when another page has replaced it. The constructor starts the
 * note fetch, then takes the subtopics, then renders, and later change signals run render again.
 */
#include "features/study/presentation/pages/notes/topic_details_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/loader.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "core/theme/app_theme.h"
#include "core/utils/text_styles.h"
#include "features/study/presentation/cubit/topic_cubit.h"
#include "features/study/presentation/pages/notes/note_status_view.h"
#include "features/study/presentation/pages/notes/note_title_bar.h"
#include "features/study/presentation/pages/notes/topic_tiles.h"
#include "features/test/presentation/widgets/math_text/math_text.h"

namespace {

// A loader at the top centre with space around it; unparented until the status view adopts it.
QWidget* spinner() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 48, 0, 48);
  column->addWidget(new Loader(box), 0, Qt::AlignHCenter | Qt::AlignTop);
  column->addStretch(1);
  return box;
}

}  // namespace

// Members are initialised in the order they are declared, so title_ copies the title before
// topicTitle_ moves it away. Swapping the two declarations would leave title_ reading a moved-from
// value.
TopicDetailsPage::TopicDetailsPage(QString topicId, std::optional<QString> topicTitle, QWidget* parent)
    : QWidget(parent),
      topicId_(topicId.toLongLong()),
      title_(topicTitle.value_or(QString())),
      topicTitle_(std::move(topicTitle)),
      topics_(read<TopicCubit>(parent)) {
  setObjectName(QStringLiteral("TopicDetailsPage"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  titleBar_ = new NoteTitleBar(title_, true, this);
  outer->addWidget(titleBar_);
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  outer->addWidget(rule);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("noteScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget;
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(32, 24, 32, 32);
  auto* content = new QWidget;
  noteColumn_ = new QVBoxLayout(content);
  noteColumn_->setContentsMargins(0, 0, 0, 0);
  noteColumn_->setSpacing(8);
  status_ = new NoteStatusView(spinner(), content, body);
  bodyColumn->addWidget(status_);
  bodyColumn->addStretch(1);
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);

  connect(status_, &NoteStatusView::retry, this, [this] { load(); });
  connect(titleBar_->menuButton(), &QPushButton::clicked, this, [this] {
    if (!topics_ || topics_->current().loading) return;
    openTopicMenu(this);
  });
  if (topics_) {
    // The widgets that render touches all exist by now, so a change sent during the load can be
    // handled at once.
    connect(topics_.get(), &StateNotifier::changed, this, [this] { render(); });
    load();
    // After the note fetch has started: its end clears the loading flag this call sets.
    subtopics_ = topics_->getSubjectSubtopics(topicId_);
  }
  render();
}

QWidget* TopicDetailsPage::noteView() const {
  // note_ still points at the last note while a spinner or failure covers it, so the status
  // decides whether it counts as shown.
  return status_->status() == NoteStatusView::Status::content ? note_ : nullptr;
}

void TopicDetailsPage::load() {
  if (!topics_) return;
  startDetached(topics_->getTopicContent(topicId_), this, QStringLiteral("loading a topic's note"));
}

void TopicDetailsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous shows come from the window system, for instance when the window is restored, and
  // do not mean a return from another page.
  if (event->spontaneous()) return;
  // The constructor has already started the load for the first show.
  if (!shownOnce_) {
    shownOnce_ = true;
    return;
  }
  // Back on top after the note of an upper page: the holder keeps one note, that page's.
  if (!topics_) return;
  const TopicInitial& state = topics_->current();
  const bool mine = state.topic && state.topic->data.id == topicId_;
  // Say this is topic 5 and topic 9 was opened above it: on return the cubit holds 9, so 5 is
  // fetched again. If a fetch is already running, no second one is started here.
  if (!mine && !state.loading) load();
}

void TopicDetailsPage::render() {
  if (!topics_) return;
  const TopicInitial& state = topics_->current();
  titleBar_->menuButton()->setLoading(state.loading);
  const bool mine = state.topic && state.topic->data.id == topicId_;
  // Another page's note is never shown under this title: until this one's arrives, the spinner.
  const bool waiting = state.loading || (state.error.isEmpty() && !mine);
  if (status_->showState(waiting, state.error) != NoteStatusView::Status::content) return;
  // Compares the note itself and not just its id, so that changes to other parts of the state
  // leave the widgets and the reader's place alone.
  if (shownNote_ == state.topic) return;
  shownNote_ = state.topic;
  // Empties the column completely, including the subtopic heading and tiles, which are rebuilt
  // below. note_ is replaced further down in the same call, so it does not keep pointing at the
  // discarded widget.
  while (QLayoutItem* item = noteColumn_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Out of the page at once; deleted once the event that may have started this is over.
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
  // The topic is present here: content status means no load, no error and not waiting, which
  // together require mine to be true.
  const std::optional<QString>& content = state.topic->data.content;
  // A null and an empty note both end in the placeholder, so note_ is set either way.
  if (content && !content->isEmpty()) {
    note_ = new MathText(*content, &ThemeRoles::mathText, 600);
  } else {
    auto* none = new QLabel(QStringLiteral("No Content Available"));
    none->setObjectName(QStringLiteral("noContent"));
    none->setAlignment(Qt::AlignCenter);
    none->setFont(textBoldMd(this).font);
    note_ = none;
  }
  noteColumn_->addWidget(note_);
  // With no subtopics the heading is left out too.
  if (subtopics_.isEmpty()) return;
  noteColumn_->addSpacing(24);
  auto* heading = new QLabel(topicTitle_.value_or(QString()) + QStringLiteral(" Subtopics"));
  heading->setObjectName(QStringLiteral("subtopicsHeading"));
  heading->setTextFormat(Qt::PlainText);
  heading->setWordWrap(true);
  heading->setFont(textBoldLg(this).font);
  noteColumn_->addWidget(heading);
  for (const TopicEntity& subtopic : subtopics_) {
    auto* tile = new TopicLinkTile(subtopic.title);
    connect(tile, &TopicLinkTile::tapped, this,
            [this, id = subtopic.id, title = subtopic.title] { openTopicNote(this, id, title); });
    noteColumn_->addWidget(tile);
  }
}
