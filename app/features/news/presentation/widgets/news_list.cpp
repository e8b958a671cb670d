/*
 * Connects a status list view to the shared NewsBloc in both directions. Scrolling to the end or
 * pressing retry becomes a GetNews event, and each bloc change comes back through render, which
 * copies the posts and sets the row count and foot. The view builds its cards on demand from that
 * copy.
 */
#include "features/news/presentation/widgets/news_list.h"

#include "core/common/widgets/cards/news_card.h"
#include "core/common/widgets/lists/status_list_view.h"

namespace {
constexpr int kLimit = NewsBloc::kFullPage;

// Zero and negative ids become "none", so every way of saying no filter yields the same query when
// lists are compared.
std::optional<qint64> filterId(std::optional<qint64> id) { return id && *id > 0 ? id : std::nullopt; }
}  // namespace

// Returns 0 for anything unusable: "12" gives 12, while "+12", " 12", an empty text and a number
// too large for 64 bits give 0.
qint64 newsIdFromText(const QString& text) {
  bool ok = false;
  // Decimal digits only: no sign, no spaces, no other base.
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
  const qint64 id = text.toLongLong(&ok, 10);
  return ok ? id : 0;
}

NewsListBinding::NewsListBinding(StatusListView* view, std::shared_ptr<NewsBloc> bloc, bool showsFailure)
    : QObject(view), view_(view), bloc_(std::move(bloc)), showsFailure_(showsFailure) {
  view->setEstimatedRowHeight(96);
  view->setRowSpacing(12);
  view->setLoadingSpinner();
  view->setShowsFailureMessage(showsFailure);
  view->setRowBuilder([this](int index) -> QWidget* {
    if (index < 0 || index >= posts_.size()) return nullptr;
    const News& post = posts_.at(index);
    auto* card =
        new NewsCard(post.id, post.title, post.categories.isEmpty() ? QString() : post.categories.first().title,
                     post.datePosted, post.image, post.commentsCount);
    // A card takes the router known when it is built, so setRouter should come before the first
    // rows are shown.
    if (router_) card->setRouter(router_);
    return card;
  });
  connect(view, &StatusListView::nextRequested, this, [this] { getNext(); });
  // Retry shares the path of the next page, because getNext asks the failed page again.
  connect(view, &StatusListView::retryRequested, this, [this] { getNext(); });
  connect(bloc_.get(), &StateNotifier::changed, this, &NewsListBinding::render);
}

// Only stores the ids; the list changes with the next request, so follow this with getFirst.
void NewsListBinding::setFilter(std::optional<qint64> categoryId, std::optional<qint64> schoolId) {
  categoryId_ = filterId(categoryId);
  schoolId_ = filterId(schoolId);
}

NewsQuery NewsListBinding::query() const {
  NewsQuery query;
  query.limit = kLimit;
  query.categoryId = categoryId_;
  query.schoolId = schoolId_;
  return query;
}

void NewsListBinding::getFirst() { bloc_->add(GetNews{kLimit, 0, categoryId_, schoolId_}); }

bool NewsListBinding::getNext() {
  const auto& pages = bloc_->pages();
  if (!pages.isStarted() || !pages.query().sameList(query())) {
    // The holder shows another page's list: this page's list starts again.
    getFirst();
    return true;
  }
  // One request at a time: repeated scroll signals during a load are dropped.
  if (pages.isLoading()) return false;
  // After a failure the failed page is asked again; otherwise only while more may come.
  if (!pages.failure() && !pages.hasMore()) return false;
  // Pages count from 1 but the request takes an offset: page 3 starts at 2 * kLimit.
  bloc_->add(GetNews{kLimit, (pages.nextPage() - 1) * kLimit, categoryId_, schoolId_});
  return true;
}

void NewsListBinding::render() {
  if (!view_) return;
  const NewsState& state = bloc_->state();
  if (isNewsDetail(state)) return;
  if (std::holds_alternative<NewsInitial>(state)) {
    view_->showBlank();
  } else if (std::holds_alternative<NewsLoading>(state)) {
    view_->showLoading();
  } else if (const auto* errors = std::get_if<NewsErrors>(&state)) {
    if (showsFailure_)
      view_->showFailure(errors->message);
    else
      view_->showBlank();
  } else if (const auto* loaded = std::get_if<NewsLoaded>(&state)) {
    // A list that only grew keeps the cards built so far; any other list builds them afresh.
    const bool grew =
        loaded->posts.size() >= posts_.size() && std::equal(posts_.cbegin(), posts_.cend(), loaded->posts.cbegin(),
                                                            [](const News& a, const News& b) { return a.id == b.id; });
    // Copied before showRows, because the row builder reads posts_. Going from ids 7, 5 to 7, 5, 3
    // keeps the cards; 9, 7, 5 differs at the first place and resets them.
    posts_ = loaded->posts;
    if (!grew) view_->resetRows();
    // A page error outranks the loading foot, so a failed page offers its message even while more
    // posts are expected.
    StatusListView::Foot foot = StatusListView::Foot::end;
    if (loaded->pageError)
      foot = StatusListView::Foot::failed;
    else if (loaded->hasMore || loaded->loadingMore)
      foot = StatusListView::Foot::loading;
    view_->showRows(static_cast<int>(posts_.size()), foot, loaded->pageError.value_or(QString()));
  }
}
