/*
 * Lists the subjects held by a shared SubjectsCubit and narrows them as the user types. Typing and
 * loading only act on the cubit; its changed signal leads to render, which picks the status view
 * and rebuilds the rows from the filtered subjects. A tapped row pushes the subject's route with
 * both its id and the whole subject. Without a cubit the page stays inert, since each path that
 * uses it checks for null first.
 */
#include "features/study/presentation/pages/notes/note_subjects_page.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/cubits/subjects_cubit.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/loading_skeleton.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/router/page_state.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "core/utils/text_styles.h"
#include "features/study/presentation/pages/notes/note_status_view.h"
#include "features/study/presentation/widgets/action_list.h"

NoteSubjectsPage::NoteSubjectsPage(QWidget* parent) : QWidget(parent), subjects_(read<SubjectsCubit>(parent)) {
  setObjectName(QStringLiteral("NoteSubjectsPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 0);
  column->setSpacing(16);
  auto* title = new QLabel(QStringLiteral("Choose Subjects"), this);
  title->setObjectName(QStringLiteral("pageTitle"));
  title->setFont(textDisplaySm(this).font);
  column->addWidget(title);
  // Typing does not touch the rows here: the cubit filters, and its change signal brings the
  // result back through render.
  search_ = new AppTextField(QStringLiteral("Search Subject"), QStringLiteral("search"), false, std::nullopt,
                             [this](const QString& text) {
                               if (subjects_) subjects_->filterSubject(text, true);
                             });
  search_->setParent(this);
  column->addWidget(search_);

  auto* skeletons = new QWidget;
  auto* skeletonColumn = new QVBoxLayout(skeletons);
  skeletonColumn->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) skeletonColumn->addWidget(new LoadingSkeletonListActionCard(skeletons));
  skeletonColumn->addStretch(1);

  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("subjectList"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget;
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 24);
  rows_->setSpacing(4);
  // This stretch stays the last item for the page's life and pushes the rows to the top; render
  // counts on it being there.
  rows_->addStretch(1);
  scroll->setWidget(list);

  status_ = new NoteStatusView(skeletons, scroll, this);
  connect(status_, &NoteStatusView::retry, this, [this] { load(); });
  column->addWidget(status_, 1);

  PageState::of(this).keepText(QStringLiteral("search"), search_).keepScroll(QStringLiteral("list"), scroll);

  // Connected before the load starts, so a change sent while it starts is not missed.
  if (subjects_) connect(subjects_.get(), &StateNotifier::changed, this, [this] { render(); });
  load();
  // Draws the state the cubit already holds, which may come without a further change signal.
  render();
}

void NoteSubjectsPage::load() {
  if (!subjects_) return;
  startDetached(loadThenFilter(), this, QStringLiteral("loading the subjects with notes"));
}

QCoro::Task<> NoteSubjectsPage::loadThenFilter() {
  // The page can be destroyed while the fetch is suspended, so it is reached through a guarded
  // pointer afterwards. The local shared pointer keeps the cubit alive until the coroutine ends,
  // even when the page's own copy is gone.
  QPointer<NoteSubjectsPage> self(this);
  const std::shared_ptr<SubjectsCubit> subjects = subjects_;
  co_await subjects->getSubjects(true);
  // A search typed before the subjects came (the page was built again with it) still applies.
  if (self && !self->search_->text().isEmpty()) subjects->filterSubject(self->search_->text(), true);
}

void NoteSubjectsPage::render() {
  if (!subjects_) return;
  const SubjectsState& state = subjects_->state();
  // While loading or failed the old rows stay in the hidden list, ready if the same subjects come
  // back.
  if (status_->showState(state.loading, state.error) != NoteStatusView::Status::content) return;
  QList<qint64> ids;
  // The ids in order stand for the whole list. If typing one more letter still leaves subjects 3
  // and 7, the rows are kept and nothing is rebuilt.
  for (const Subject& subject : state.filteredSubjects) ids.append(subject.id());
  if (shown_ && ids == shownIds_) return;
  shown_ = true;
  shownIds_ = ids;
  // Stops at one item so that the trailing stretch survives.
  while (rows_->count() > 1) {
    QLayoutItem* item = rows_->takeAt(0);
    if (QWidget* row = item->widget()) {
      // Out of the page at once; deleted once the event that may have started this is over.
      row->hide();
      row->setParent(nullptr);
      row->deleteLater();
    }
    delete item;
  }
  int at = 0;
  for (const Subject& subject : state.filteredSubjects) {
    auto* row = new ActionList(subject.title());
    // The subject is captured by value, because the state's list may be replaced long before the
    // tap.
    connect(row, &ActionList::tapped, this, [this, subject] {
      navigationOf(this).pushNamed(QString::fromLatin1(routes::kStudySubjectDetails),
                                   {{QStringLiteral("subject_id"), QString::number(subject.id())}}, {},
                                   QVariant::fromValue(std::optional<Subject>(subject)));
    });
    // Counting up from 0 keeps the state's order and puts each row ahead of the stretch.
    rows_->insertWidget(at++, row);
  }
}
