/*
 * Shows one category's faculties from the shared brochure state, filtered by the search text.
 * Holder changes, a new filter and the end of a load all lead to render, which shows placeholders
 * or a failure until a brochure is held and rebuilds the rows only when the brochure or the filter
 * has changed. Tabs that do not load themselves still fill in, because they listen to the same
 * holder.
 */
#include "features/study/presentation/pages/brochure/faculty_lists.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/loading_skeleton.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "features/study/presentation/cubit/brochure_cubit.h"
#include "features/study/presentation/pages/notes/note_status_view.h"
#include "features/study/presentation/widgets/action_list.h"

CategoryFacultyList::CategoryFacultyList(BCategory category, bool loadsBrochure, QWidget* parent)
    : QWidget(parent), category_(category), cubit_(read<BrochureCubit>(parent)) {
  setObjectName(QStringLiteral("facultyList"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  auto* skeletons = new QWidget;
  auto* skeletonColumn = new QVBoxLayout(skeletons);
  skeletonColumn->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) skeletonColumn->addWidget(new LoadingSkeletonListActionCard(skeletons));

  auto* list = new QWidget;
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 24);
  rows_->setSpacing(4);

  status_ = new NoteStatusView(skeletons, list, this);
  connect(status_, &NoteStatusView::retry, this, [this] { load(); });
  column->addWidget(status_);

  if (cubit_) connect(cubit_.get(), &StateNotifier::changed, this, [this] { render(); });
  // A tab that does not load relies on the render below, which shows at once whatever the holder
  // already has.
  if (loadsBrochure) load();
  render();
}

void CategoryFacultyList::load() {
  if (!cubit_) return;
  // Cleared before rendering, so that a retry replaces the old message with the placeholders.
  failure_.clear();
  render();
  startDetached(loadBrochure(), this, QStringLiteral("loading the brochure"));
}

QCoro::Task<> CategoryFacultyList::loadBrochure() {
  // The list can be deleted during the await, for instance by a change of tab, so its members are
  // touched afterwards only through this pointer. The local cubit copy keeps the holder alive
  // until the load ends.
  QPointer<CategoryFacultyList> self(this);
  const auto cubit = cubit_;
  const std::optional<Failure> failure = co_await cubit->getBrochure();
  if (!self) co_return;
  // Render reads this only while no brochure is held, so a failed refresh leaves the existing rows
  // in place.
  self->failure_ = failure ? failure->message : QString();
  self->render();
}

void CategoryFacultyList::setFilter(const QString& text) {
  filter_ = text;
  render();
}

QStringList CategoryFacultyList::rowTitles() const {
  QStringList titles;
  // Layout items that hold no ActionList are passed over.
  for (int i = 0; i < rows_->count(); ++i)
    if (auto* row = qobject_cast<ActionList*>(rows_->itemAt(i)->widget())) titles.append(row->title());
  return titles;
}

void CategoryFacultyList::render() {
  const auto* loaded = cubit_ ? std::get_if<BrochureLoaded>(&cubit_->state()) : nullptr;
  if (!loaded || !loaded->brochure) {
    // Nothing held yet: placeholders while the load runs, then its failure.
    status_->showState(failure_.isEmpty(), failure_);
    return;
  }
  status_->showState(false, QString());
  // A course page loading changes the holder too; the rows stay as long as the brochure and the
  // search do, and with them the place the student scrolled to.
  if (shownBrochure_ == loaded->brochure && shownFilter_ == filter_) return;
  // The brochures are compared by pointer, not by content: a newly loaded object rebuilds the rows
  // even if its faculties are the same. The shared pointer also keeps the compared brochure alive,
  // so its address cannot be reused by another.
  shownBrochure_ = loaded->brochure;
  shownFilter_ = filter_;
  // takeAt hands over the layout item but not its widget, so the two are disposed of separately;
  // it returns null once the layout is empty.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* row = item->widget()) {
      // Out of the page at once; deleted once the event that may have started this is over.
      row->hide();
      row->setParent(nullptr);
      row->deleteLater();
    }
    delete item;
  }
  const QString slug = name(category_);
  for (const CategoryFaculty& faculty : loaded->brochure->list(category_)) {
    // An empty filter is contained in every title, so it lets all faculties through; "sci" keeps
    // "Sciences" and drops "Law".
    if (!faculty.title.contains(filter_, Qt::CaseInsensitive)) continue;
    auto* row = new ActionList(faculty.title, rows_->parentWidget());
    // The page scrolls rather than squeeze the rows below their height.
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The id and slug are copied, so a tap does not depend on the brochure the row was built from.
    connect(row, &ActionList::tapped, this, [this, id = faculty.id, slug] {
      navigationOf(this).pushNamed(
          QStringLiteral("study-brochure-course"),
          {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("category_slug"), slug}});
    });
    rows_->addWidget(row);
  }
}
