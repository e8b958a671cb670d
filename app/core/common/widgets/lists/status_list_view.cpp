/*
 * Holds one view for each state of a list page in a stacked layout and lets setPhase() choose
 * which is on show. The show methods prepare their view and then call setPhase(), which also drops
 * the rows when the state is not content. The end of the list and the retry controls are passed on
 * as nextRequested and retryRequested, and the page answers with another show call. A saved place
 * is restored across such calls: returnTo() stores it and each showRows() takes the next step
 * towards it.
 */
#include "core/common/widgets/lists/status_list_view.h"

#include <QLabel>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/common/paging/end_of_list_watcher.h"
#include "core/common/widgets/furniture/empty_box.h"
#include "core/common/widgets/furniture/kit_button.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/lists/pull_to_refresh.h"
#include "core/router/page_state.h"
#include "core/utils/text_styles.h"
#include "core/utils/text_utils.h"

namespace {
// Empties a layout for rebuilding. takeAt() hands the item over to the caller, hence the delete; a
// stretch has no widget, so only its item goes. A widget stays a child of its parent until the
// event loop deletes it, so it is hidden at once.
void clearColumn(QVBoxLayout* column) {
  while (QLayoutItem* item = column->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}
}  // namespace

StatusListView::StatusListView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StatusListView"));
  stack_ = new QStackedLayout(this);

  blank_ = new QWidget(this);
  blank_->setObjectName(QStringLiteral("blankView"));
  stack_->addWidget(blank_);

  loading_ = new QWidget(this);
  loading_->setObjectName(QStringLiteral("loadingView"));
  loadingColumn_ = new QVBoxLayout(loading_);
  stack_->addWidget(loading_);
  // No skeleton is set yet, so this builds the default spinner.
  rebuildLoader();

  empty_ = new QWidget(this);
  empty_->setObjectName(QStringLiteral("emptyView"));
  emptyColumn_ = new QVBoxLayout(empty_);
  stack_->addWidget(empty_);

  offline_ = new NoInternetPage([this] { emit retryRequested(); }, this);
  stack_->addWidget(offline_);

  failed_ = new QWidget(this);
  failed_->setObjectName(QStringLiteral("failedView"));
  auto* failedColumn = new QVBoxLayout(failed_);
  failedLabel_ = new QLabel(failed_);
  failedLabel_->setObjectName(QStringLiteral("failureMessage"));
  // The service's own message, shown as written.
  failedLabel_->setTextFormat(Qt::PlainText);
  failedLabel_->setAlignment(Qt::AlignCenter);
  failedLabel_->setWordWrap(true);
  // The service's own text: never read as markup.
  failedLabel_->setTextFormat(Qt::PlainText);
  failedLabel_->setFont(textBoldMd(this, 500).font);
  failedColumn->addStretch(1);
  failedColumn->addWidget(failedLabel_);
  failedRetry_ = new KitButton(ListFootRow::kRetryText, KitButton::Kind::secondary, 48, failed_);
  failedRetry_->setObjectName(QStringLiteral("failureRetryButton"));
  failedRetry_->hide();
  connect(failedRetry_, &KitButton::clicked, this, &StatusListView::retryRequested);
  failedColumn->addSpacing(16);
  failedColumn->addWidget(failedRetry_, 0, Qt::AlignHCenter);
  failedColumn->addStretch(1);
  stack_->addWidget(failed_);

  list_ = new LazyColumn(this);
  // The foot row and the page's own footer share this widget, which the list receives once;
  // setFooter() later swaps only the part below the foot row.
  tail_ = new QWidget;
  tail_->setObjectName(QStringLiteral("listTail"));
  tailColumn_ = new QVBoxLayout(tail_);
  tailColumn_->setContentsMargins(0, 0, 0, 0);
  tailColumn_->setSpacing(0);
  foot_ = new ListFootRow(tail_);
  tailColumn_->addWidget(foot_);
  list_->setFooter(tail_);
  stack_->addWidget(list_);
  connect(foot_, &ListFootRow::retryRequested, this, &StatusListView::retryRequested);

  watcher_ = new EndOfListWatcher(list_);
  connect(watcher_, &EndOfListWatcher::reachedEnd, this, &StatusListView::nextRequested);
  // The member's own scroll (wheel, keys, the bar) leaves a way back (returnTo) behind.
  connect(list_->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { returnRows_.reset(); });

  // Comes last, because setPhase() uses the list and the views built above.
  setPhase(Phase::blank);
}

void StatusListView::setRowBuilder(LazyColumn::RowBuilder builder) { list_->setRowBuilder(std::move(builder)); }
void StatusListView::setEstimatedRowHeight(int height) { list_->setEstimatedRowHeight(height); }
void StatusListView::setRowSpacing(int spacing) { list_->setSpacing(spacing); }

void StatusListView::setLoadingSpinner() {
  skeleton_.reset();
  rebuildLoader();
}

void StatusListView::setLoadingSkeleton(LoadingSkeleton::Shape shape, int count) {
  skeleton_ = shape;
  // A count of zero or less still shows one skeleton row.
  skeletonCount_ = std::max(1, count);
  rebuildLoader();
}

void StatusListView::rebuildLoader() {
  clearColumn(loadingColumn_);
  if (!skeleton_) {
    loadingColumn_->addStretch(1);
    loadingColumn_->addWidget(new Loader(loading_), 0, Qt::AlignHCenter);
    loadingColumn_->addStretch(1);
    return;
  }
  // The spacing is read when the skeleton is built, so setRowSpacing() has to come before
  // setLoadingSkeleton() for the two to match.
  loadingColumn_->setSpacing(list_ ? list_->spacing() : 0);
  for (int i = 0; i < skeletonCount_; ++i) loadingColumn_->addWidget(new LoadingSkeleton(*skeleton_, loading_));
  loadingColumn_->addStretch(1);
}

void StatusListView::setEmptyBox(const QString& title, std::optional<QString> message) {
  setEmptyView(new EmptyBox(title, std::move(message)));
}

void StatusListView::setEmptyView(QWidget* view) {
  clearColumn(emptyColumn_);
  // Null leaves the empty state without content.
  if (!view) return;
  emptyColumn_->addWidget(view);
  emptyColumn_->addStretch(1);
}

void StatusListView::setShowsFailureMessage(bool shows) {
  showsFailureMessage_ = shows;
  failedLabel_->setVisible(shows);
}

void StatusListView::setFailureRetry(bool offers) { failedRetry_->setVisible(offers); }

void StatusListView::setHeading(QWidget* heading) { list_->setHeading(heading); }

void StatusListView::setFooter(QWidget* footer) {
  // A replaced footer is deleted here, so the caller must not keep using it; passing null just
  // removes the current one.
  if (footer_) {
    footer_->hide();
    footer_->deleteLater();
  }
  footer_ = footer;
  if (footer) tailColumn_->addWidget(footer);
}

PullToRefresh* StatusListView::enablePullToRefresh(std::chrono::milliseconds minimumHold) {
  // Created once with the whole view as host, so the gesture also works over the states without
  // rows. Later calls change only the hold.
  if (!pull_) pull_ = new PullToRefresh(this, list_);
  pull_->setMinimumHold(minimumHold);
  return pull_;
}

void StatusListView::showBlank() { setPhase(Phase::blank); }
void StatusListView::showLoading() {
  // returnRows_ is kept, so after a reload the next showRows() heads for the saved place again.
  returned_ = false;
  setPhase(Phase::loading);
}
void StatusListView::showEmpty() {
  returnRows_.reset();
  setPhase(Phase::empty);
}

void StatusListView::showFailure(const QString& message) {
  returnRows_.reset();
  failureMessage_ = message;
  failedLabel_->setText(message);
  setPhase(isNetworkError(message) ? Phase::offline : Phase::failed);
}

void StatusListView::showRows(int count, Foot foot, const QString& footMessage) {
  // The foot mode and the row count are both set before goOnReturning(), which decides from them
  // whether another page is due.
  foot_->setMode(foot, footMessage);
  list_->setRowCount(count);
  setPhase(Phase::content);
  goOnReturning();
}

QVariant StatusListView::place() const {
  if (phase_ != Phase::content || list_->rowCount() == 0) return {};
  return QVariantMap{{QStringLiteral("rows"), list_->rowCount()},
                     {QStringLiteral("scroll"), list_->verticalScrollBar()->value()}};
}

void StatusListView::returnTo(const QVariant& place) {
  const QVariantMap map = place.toMap();
  // An invalid variant converts to an empty map, whose missing row count reads as 0, so it is
  // ignored.
  if (map.value(QStringLiteral("rows")).toInt() <= 0) return;
  returnRows_ = map.value(QStringLiteral("rows")).toInt();
  returnScroll_ = map.value(QStringLiteral("scroll")).toInt();
  returned_ = false;
  // With rows already on show the return starts now; otherwise the next showRows() starts it.
  if (phase_ == Phase::content) goOnReturning();
}

void StatusListView::endReturn() {
  returnRows_.reset();
  returned_ = false;
  // Steps still queued carry the earlier number and drop out when they compare it.
  ++returnsEnded_;
  cancelScrollBack(list_);
}

// Takes one step of the way back. With 60 rows to reach, 20 on show and the foot still loading, it
// queues nextRequested(); a following showRows() with 40 rows leads here again, and at 60 it
// scrolls. If the foot is not loading, no further page is awaited and the rows at hand have to do.
void StatusListView::goOnReturning() {
  if (!returnRows_ || returned_) return;
  const quint64 way = returnsEnded_;
  if (list_->rowCount() < *returnRows_ && foot_->mode() == Foot::loading) {
    // Queued: the page tells the rows from inside its holder's change, which must end first. By
    // then the member may have asked for other rows, whose next page is not due.
    QMetaObject::invokeMethod(
        this,
        [this, way] {
          // Both tests are needed: endReturn() changes the number, while the member's own scroll,
          // an empty list or a failure only clears returnRows_.
          if (way == returnsEnded_ && returnRows_) emit nextRequested();
        },
        Qt::QueuedConnection);
    return;
  }
  const bool whole = list_->rowCount() >= *returnRows_;
  // Marks the place as reached, so rows appended later do not scroll the list again.
  returned_ = true;
  if (whole) {
    scrollBackTo(list_, returnScroll_);
    return;
  }
  // The list came back shorter: as far down as it now goes, once its rows are laid out.
  QMetaObject::invokeMethod(
      list_,
      [this, way, scroll = returnScroll_] {
        // The bar limits the value to its range: a saved 3000 on a bar that ends at 1200 lands on
        // 1200. setValue() does not emit actionTriggered, so this scroll does not count as the
        // member's own.
        if (way == returnsEnded_) list_->verticalScrollBar()->setValue(scroll);
      },
      Qt::QueuedConnection);
}

void StatusListView::resetRows() { list_->resetRows(); }

QWidget* StatusListView::currentView() const { return stack_->currentWidget(); }

void StatusListView::setPhase(Phase phase) {
  phase_ = phase;
  if (phase != Phase::failed && phase != Phase::offline) failureMessage_.clear();
  // Every state but the rows means the rows are gone: a later list builds its own.
  if (phase != Phase::content) list_->setRowCount(0);
  QWidget* view = blank_;
  switch (phase) {
    case Phase::blank: view = blank_; break;
    case Phase::loading: view = loading_; break;
    case Phase::empty: view = empty_; break;
    case Phase::offline: view = offline_; break;
    case Phase::failed: view = failed_; break;
    case Phase::content: view = list_; break;
  }
  stack_->setCurrentWidget(view);
  // Switching views can put the new one above the refresh indicator, so it is raised again after
  // every switch.
  if (pull_ && pull_->indicator()) pull_->indicator()->raise();
}
