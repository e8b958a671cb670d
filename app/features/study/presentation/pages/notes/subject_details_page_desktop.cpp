/*
 * Shows one subject in two panes fed by the same TopicCubit: the full topic tree on the left, the
 * description and top-level topics on the right. The constructor builds the fixed parts, connects
 * to the cubit and starts the load; from then on each change signal runs render, which sets both
 * status views together and refills both columns when the topics differ. The title and description
 * come from the subject passed in and do not change after construction.
 */
#include "features/study/presentation/pages/notes/subject_details_page_desktop.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/html_text.h"
#include "core/common/widgets/furniture/loading_skeleton.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "core/utils/text_styles.h"
#include "features/study/presentation/cubit/topic_cubit.h"
#include "features/study/presentation/pages/notes/note_status_view.h"
#include "features/study/presentation/pages/notes/note_title_bar.h"
#include "features/study/presentation/pages/notes/topic_tiles.h"
#include "features/study/presentation/pages/notes/topic_tree.h"

namespace {

constexpr int kPaneWidth = 340;

// An empty column that a render fills.
QWidget* column(QVBoxLayout** layout, int spacing) {
  // The box has no parent yet: the caller must hand it to a scroll area or status view, which
  // takes ownership. The layout comes back through the pointer so that render can fill it later.
  auto* box = new QWidget;
  *layout = new QVBoxLayout(box);
  (*layout)->setContentsMargins(0, 0, 0, 0);
  (*layout)->setSpacing(spacing);
  return box;
}

void clear(QVBoxLayout* layout) {
  // Takes out spacers and stretches as well as widgets, so whoever refills the column must add its
  // stretch again. takeAt hands over the item but not its widget, hence the two separate
  // deletions.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Out of the page at once; deleted once the event that may have started this is over.
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
}

// The description at its full height, on the page's own background: the page scrolls, not the
// text, and the input fields' frame of the style sheet does not reach it.
HtmlText* description(const QString& html, QWidget* parent) {
  auto* text = new HtmlText(html, parent);
  text->setObjectName(QStringLiteral("subjectDescription"));
  text->setStyleSheet(QStringLiteral("#subjectDescription { border: none; padding: 0; background: transparent; }"));
  text->viewport()->setAutoFillBackground(false);
  text->document()->setDocumentMargin(0);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Rounds up so that the last line is not clipped: a document 120.3 high with margins of 2 above
  // and below gives 121 + 4 = 125.
  auto fit = [text](const QSizeF& size) {
    const QMargins margins = text->contentsMargins();
    text->setFixedHeight(qCeil(size.height()) + margins.top() + margins.bottom());
  };
  // A new width wraps the text anew and changes the document's height, so the fixed height must
  // follow. With text as the context object, the connection ends when the widget does.
  QObject::connect(text->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, text, fit);
  // Sets the first height from the present size, as the signal reports later changes only.
  fit(text->document()->size());
  return text;
}

// Six list skeletons in a box of at least `height` (its minimum holds even while the status view
// leaves the box's own size out of account).
QWidget* skeletonList(int height = 0) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 6; ++i) column->addWidget(new LoadingSkeletonListCard(box));
  column->addStretch(1);
  // The larger of the two wins, so a height of 0 means just tall enough for the six skeletons.
  box->setMinimumHeight(qMax(height, column->sizeHint().height()));
  return box;
}

}  // namespace

// The id arrives as route text; toLongLong gives 0 when it is not a number.
SubjectDetailsPageDesktop::SubjectDetailsPageDesktop(QString subjectId, std::optional<Subject> subject, QWidget* parent)
    : QWidget(parent),
      subjectId_(subjectId.toLongLong()),
      subjectDetails_(std::move(subject)),
      topics_(read<TopicCubit>(parent)) {
  setObjectName(QStringLiteral("SubjectDetailsPageDesktop"));
  const QString title = subjectDetails_ ? subjectDetails_->title() : QString();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  titleBar_ = new NoteTitleBar(title, false, this);
  outer->addWidget(titleBar_);
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  outer->addWidget(rule);
  auto* panes = new QHBoxLayout;
  panes->setContentsMargins(0, 0, 0, 0);
  panes->setSpacing(0);
  outer->addLayout(panes, 1);

  // The table of contents.
  auto* pane = new QWidget(this);
  pane->setObjectName(QStringLiteral("contentsPane"));
  pane->setFixedWidth(kPaneWidth);
  auto* paneColumn = new QVBoxLayout(pane);
  paneColumn->setContentsMargins(16, 16, 16, 0);
  paneColumn->setSpacing(12);
  auto* paneHeading = new QLabel(QStringLiteral("Table of Contents"), pane);
  paneHeading->setObjectName(QStringLiteral("contentsHeading"));
  paneHeading->setFont(textBoldLg(pane).font);
  paneColumn->addWidget(paneHeading);
  auto* paneRule = new QFrame(pane);
  paneRule->setFrameShape(QFrame::HLine);
  paneColumn->addWidget(paneRule);
  auto* treeScroll = new QScrollArea;
  treeScroll->setObjectName(QStringLiteral("contentsScroll"));
  treeScroll->setWidgetResizable(true);
  treeScroll->setFrameShape(QFrame::NoFrame);
  treeScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // treeColumn_ is set by this call and listColumn_ by the similar one below; both must exist
  // before the first render.
  treeScroll->setWidget(column(&treeColumn_, 0));
  tree_ = new NoteStatusView(skeletonList(), treeScroll, pane);
  paneColumn->addWidget(tree_, 1);
  panes->addWidget(pane);
  auto* paneEdge = new QFrame(this);
  paneEdge->setFrameShape(QFrame::VLine);
  panes->addWidget(paneEdge);

  // The description and the top-level topics.
  auto* mainScroll = new QScrollArea(this);
  mainScroll->setObjectName(QStringLiteral("subjectScroll"));
  mainScroll->setWidgetResizable(true);
  mainScroll->setFrameShape(QFrame::NoFrame);
  auto* main = new QWidget;
  auto* mainColumn = new QVBoxLayout(main);
  mainColumn->setContentsMargins(24, 16, 24, 24);
  mainColumn->setSpacing(16);
  const std::optional<QString> about = subjectDetails_ ? subjectDetails_->description() : std::nullopt;
  // A missing and an empty description are treated alike: no widget is added, so no gap is left
  // above the heading.
  if (about && !about->isEmpty()) mainColumn->addWidget(description(*about, main));
  heading_ = new QLabel(title + QStringLiteral(" Topics"), main);
  heading_->setObjectName(QStringLiteral("topicsHeading"));
  heading_->setTextFormat(Qt::PlainText);
  heading_->setFont(textBoldLg(main).font);
  heading_->setWordWrap(true);
  heading_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  mainColumn->addWidget(heading_);
  list_ = new NoteStatusView(skeletonList(600), column(&listColumn_, 8), main);
  mainColumn->addWidget(list_);
  mainColumn->addStretch(1);
  mainScroll->setWidget(main);
  panes->addWidget(mainScroll, 1);

  // Both views show the outcome of one fetch, so a retry from either reloads for both.
  for (NoteStatusView* view : {tree_, list_}) connect(view, &NoteStatusView::retry, this, [this] { load(); });
  connect(titleBar_->menuButton(), &QPushButton::clicked, this, [this] {
    // While topics or a note load the button only shows the spinner.
    if (!topics_ || topics_->current().loading) return;
    openTopicMenu(this);
  });
  // Connected before load() so that its first changes are seen, and after all widgets exist, since
  // render uses them. The explicit render below then covers the state already held.
  if (topics_) connect(topics_.get(), &StateNotifier::changed, this, [this] { render(); });
  load();
  render();
}

void SubjectDetailsPageDesktop::load() {
  if (!topics_) return;
  startDetached(topics_->getSubjectTopics(subjectId_), this, QStringLiteral("loading a subject's topics"));
}

void SubjectDetailsPageDesktop::render() {
  if (!topics_) return;
  const TopicInitial& state = topics_->current();
  titleBar_->menuButton()->setLoading(state.loading);
  // After a failed fetch the topics held may be another subject's: the failure shows instead.
  const bool failed = !state.loading && !state.error.isEmpty();
  heading_->setVisible(!state.topics.isEmpty() && !failed);
  // Both views are set before the early return, so the tree never lags behind the list.
  tree_->showState(state.loading, state.error);
  if (list_->showState(state.loading, state.error) != NoteStatusView::Status::content) return;
  // An unset shown_ equals no list, not even an empty one, so the first content state always fills
  // the columns. Afterwards changes that leave the topics alone, such as a note being loaded, do
  // not rebuild the tiles.
  if (shown_ == state.topics) return;
  shown_ = state.topics;
  clear(treeColumn_);
  clear(listColumn_);
  const QList<TopicEntityWithChildren> tree = generateTopics(state.topics);
  for (const TopicEntityWithChildren& node : tree) {
    // Starts each root at depth 0 with an empty path. The last argument is false because these
    // tiles sit in the page itself, with no sheet to close before the note opens.
    treeColumn_->addWidget(buildRTopicTile(node, {}, 0, this, false));
    // Only root topics get a link here; their descendants are reached through the tree on the
    // left.
    auto* tile = new TopicLinkTile(node.title);
    connect(tile, &TopicLinkTile::tapped, this,
            [this, id = node.id, title = node.title] { openTopicNote(this, id, title); });
    listColumn_->addWidget(tile);
  }
  // clear() removed the earlier stretches; without new ones the tiles would spread over the spare
  // height.
  treeColumn_->addStretch(1);
  listColumn_->addStretch(1);
}
