/*
 * Filters, orders and shows a list of choices under a search field. ChoiceFilter works on row
 * numbers: it puts favourites first, then keeps the rows that match the query; ChoiceListModel
 * offers the result to the view, and ChoiceDelegate paints it. Typed text is either matched here
 * at once or, when the caller has set a search, sent through a debouncer to a coroutine whose
 * answer replaces the filter's rows. After a change to the filter, the model must be refreshed and
 * showState called, because the filter notifies nobody. Picks by click or Enter meet in pickRow,
 * which emits `chosen`.
 */
#include "core/common/widgets/choice/searchable_choice_list.h"

#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/search_debouncer.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/fields/label_field.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/network_image/progress_ring.h"
#include "core/state/start_detached.h"

// ---- ChoiceFilter ----------------------------------------------------------------------------

void ChoiceFilter::setRows(QList<ChoiceItem> rows) {
  // folded_ runs parallel to rows_ and must be rebuilt before reorder, because reorder ends in
  // apply, which reads it by row number.
  rows_ = std::move(rows);
  folded_.clear();
  folded_.reserve(static_cast<size_t>(rows_.size()));
  for (const ChoiceItem& row : std::as_const(rows_)) folded_.push_back(row.text.toCaseFolded());
  reorder();
}

void ChoiceFilter::setFavourites(QStringList keys) {
  // The keys are kept even when no row has them yet, so favourites may be set before the rows
  // arrive.
  favourites_ = std::move(keys);
  reorder();
}

void ChoiceFilter::setMatcher(Matcher matcher) {
  // Runs the last query again under the new rule. An empty matcher brings back the plain text
  // match.
  matcher_ = std::move(matcher);
  apply(query_);
}

// Builds order_, the row numbers with favourites first. Rows A, B, C, D with the keys D and B
// named and C marked as a favourite itself give 3, 1, 2, 0. It has to run again whenever the rows
// or the named keys change.
void ChoiceFilter::reorder() {
  const auto count = static_cast<int>(rows_.size());
  isFavourite_.assign(static_cast<size_t>(count), false);
  order_.clear();
  order_.reserve(static_cast<size_t>(count));
  // The favourites named by key, in the order named; each key once.
  QHash<QString, int> rowOfKey;
  // Goes backwards because insert overwrites: when two rows share a key, the first one in the list
  // wins.
  for (int i = count - 1; i >= 0; --i) rowOfKey.insert(rows_.at(i).key, i);
  for (const QString& key : std::as_const(favourites_)) {
    const auto found = rowOfKey.constFind(key);
    // Passes over keys that no row has and keys named a second time, so a row enters order_ only
    // once.
    if (found == rowOfKey.constEnd() || isFavourite_[static_cast<size_t>(*found)]) continue;
    isFavourite_[static_cast<size_t>(*found)] = true;
    order_.push_back(*found);
  }
  // Rows that carry the favourite mark themselves follow in list order, unless a key has already
  // placed them.
  for (int i = 0; i < count; ++i) {
    if (rows_.at(i).favourite && !isFavourite_[static_cast<size_t>(i)]) {
      isFavourite_[static_cast<size_t>(i)] = true;
      order_.push_back(i);
    }
  }
  for (int i = 0; i < count; ++i)
    if (!isFavourite_[static_cast<size_t>(i)]) order_.push_back(i);
  apply(query_);
}

// Fills visible_ with numbers into rows_, keeping the sequence of order_. The query is trimmed
// first, so one made of spaces shows all rows.
void ChoiceFilter::apply(const QString& query) {
  query_ = query.trimmed();
  visible_.clear();
  favouritesShown_ = 0;
  if (query_.isEmpty()) {
    visible_ = order_;
  } else if (matcher_) {
    // The matcher gets the trimmed query with its case unchanged; folding is left to it.
    for (const int i : order_)
      if (matcher_(rows_.at(i), query_)) visible_.push_back(i);
  } else {
    // Both sides are case-folded, so "GHA" finds "Ghana", and a match may stand anywhere in the
    // text.
    const QString folded = query_.toCaseFolded();
    for (const int i : order_)
      if (folded_[static_cast<size_t>(i)].contains(folded)) visible_.push_back(i);
  }
  // Favourites lead order_ and filtering keeps the sequence, so the count can stop at the first
  // row that is not one.
  for (const int i : visible_) {
    if (!isFavourite_[static_cast<size_t>(i)]) break;
    ++favouritesShown_;
  }
}

// ---- ChoiceListModel -------------------------------------------------------------------------

ChoiceListModel::ChoiceListModel(QObject* parent) : QAbstractListModel(parent) {}

// Call this after each change to the filter. The reset makes the view read all rows again, and the
// view's own current row is lost with it.
void ChoiceListModel::refresh() {
  beginResetModel();
  endResetModel();
}

void ChoiceListModel::setCurrentKey(QString key) {
  if (key == currentKey_) return;
  currentKey_ = std::move(key);
  // The old and the new current row are not looked up; the whole range is reported, for this one
  // role. With no rows there is no valid index to report.
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {currentRole});
}

// Goes from a shown row to its number in the full list, then to the item. The row must be below
// rowCount(), and the reference holds only until the filter gets new rows.
const ChoiceItem& ChoiceListModel::item(int row) const {
  return filter_.rows().at(filter_.visible().at(static_cast<size_t>(row)));
}

int ChoiceListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a valid parent is itself a row and has no children.
  return parent.isValid() ? 0 : static_cast<int>(filter_.visible().size());
}

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const ChoiceItem& choice = item(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return choice.text;
    case keyRole: return choice.key;
    case emojiRole: return choice.emoji;
    case pictureRole: return choice.picture;
    case trailingRole: return choice.trailing;
    // With no current key nothing is marked, not even a row whose own key is empty.
    case currentRole: return !currentKey_.isEmpty() && choice.key == currentKey_;
    case lastFavouriteRole:
      // The rule separates favourites from what follows, so it needs a next row. With 2 favourites
      // among 5 shown rows it falls on row 1; with only those 2 shown there is none.
      return filter_.favouritesShown() > 0 && index.row() == filter_.favouritesShown() - 1 &&
             index.row() + 1 < rowCount();
    default: return {};
  }
}

// ---- The rows' look --------------------------------------------------------------------------

namespace {

constexpr int kListPadding = 12;
constexpr int kLeadSize = 24;
constexpr int kMarkSize = 18;

// Emoji are drawn from the system's colour emoji font; the families name it on each platform,
// and the font machinery falls back from the application font where none of them is installed.
QFont emojiFont(const QFont& base) {
  QFont font = base;
  font.setFamilies({QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"),
                    QStringLiteral("Apple Color Emoji"), base.family()});
  font.setPixelSize(20);
  return font;
}

// Paints each row: the emoji or picture, the text cut to fit, the text after it, the current
// choice's mark, and a rule under the last favourite.
class ChoiceDelegate : public QStyledItemDelegate {
 public:
  explicit ChoiceDelegate(QListView* view) : QStyledItemDelegate(view), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), SearchableChoiceList::kRowHeight};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const ThemeData& theme = kitTheme(view_);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    const bool current = index.data(ChoiceListModel::currentRole).toBool();
    // The view's selected row gets the same tint as the hovered one, which makes the arrow keys'
    // position visible.
    const bool hovered = option.state & (QStyle::State_MouseOver | QStyle::State_Selected);
    if (current || hovered) {
      p->setPen(Qt::NoPen);
      // The current choice's colour wins when the pointer is over it as well.
      p->setBrush(current ? theme.roles.brandSelection : theme.roles.pressOverlay);
      p->drawRoundedRect(QRectF(row).adjusted(4, 2, -4, -2), 8, 8);
    }

    int left = row.left() + kListPadding;
    const QString emoji = index.data(ChoiceListModel::emojiRole).toString();
    const QString picture = index.data(ChoiceListModel::pictureRole).toString();
    // Centres the square in the row. In a row 48 high from y 0 the integer centre is 23, so the
    // square runs from 12 to 35; without the + 1 it would sit a pixel high.
    const QRect lead(left, row.center().y() - kLeadSize / 2 + 1, kLeadSize, kLeadSize);
    if (!emoji.isEmpty()) {
      p->setFont(emojiFont(option.font));
      p->setPen(theme.textColor);
      // The emoji may spread 4 pixels past the square on each side, but the text's start is still
      // counted from the square itself.
      p->drawText(lead.adjusted(-4, -4, 4, 4), Qt::AlignCenter, emoji);
      left = lead.right() + 1 + kListPadding;
    } else if (!picture.isEmpty()) {
      const QPixmap image = pictureOf(picture);
      // A picture that has not arrived leaves its place empty. The text moves right all the same,
      // so it does not jump when the picture comes.
      if (!image.isNull()) {
        p->drawPixmap(
            lead, image.scaled(lead.size() * view_->devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
      }
      left = lead.right() + 1 + kListPadding;
    }

    // From here the row is filled from the right: the mark, then the trailing text, then the main
    // text in what is left. With a row ending at 299, right is 287, the mark covers 270 to 287,
    // and the next piece ends at 262.
    int right = row.right() - kListPadding;
    if (current) {
      const QRect mark(right - kMarkSize + 1, row.center().y() - kMarkSize / 2, kMarkSize, kMarkSize);
      paintKitGlyph(*p, KitGlyph::check, mark, theme.brandOnCard());
      right = mark.left() - 8;
    }
    QFont text = option.font;
    text.setPixelSize(14);
    const QString trailing = index.data(ChoiceListModel::trailingRole).toString();
    if (!trailing.isEmpty()) {
      QFont small = text;
      small.setWeight(QFont::Medium);
      p->setFont(small);
      // Measured in the same medium weight it is drawn with, so the box fits the text.
      const int width = QFontMetrics(small).horizontalAdvance(trailing);
      p->setPen(theme.roles.secondaryText);
      p->drawText(QRect(right - width + 1, row.top(), width, row.height()), Qt::AlignVCenter | Qt::AlignRight,
                  trailing);
      right -= width + kListPadding;
    }
    text.setWeight(current ? QFont::DemiBold : QFont::Normal);
    p->setFont(text);
    p->setPen(theme.textColor);
    // Long trailing text can use up the row; the width then stops at 0 instead of going negative.
    const QRect textBox(left, row.top(), std::max(0, right - left), row.height());
    p->drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(text).elidedText(index.data().toString(), Qt::ElideRight, textBox.width()));

    if (index.data(ChoiceListModel::lastFavouriteRole).toBool()) {
      p->setPen(QPen(theme.divider(), 1));
      p->drawLine(QPointF(row.left() + kListPadding, row.bottom() + 0.5),
                  QPointF(row.right() - kListPadding, row.bottom() + 0.5));
    }
    p->restore();
  }

 private:
  // A picture by address: the service's pictures through the image cache (asked for once, the
  // list repainted when it comes), files and resources read straight.
  QPixmap pictureOf(const QString& address) const {
    const QUrl url(address);
    const bool remote = url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https");
    if (!remote) {
      QPixmap pixmap;
      // QPixmapCache is shared by the whole application, so the prefix keeps these keys apart from
      // others.
      const QString key = QStringLiteral("choice:") + address;
      if (!QPixmapCache::find(key, &pixmap)) {
        pixmap.load(url.isLocalFile() ? url.toLocalFile() : address);
        QPixmapCache::insert(key, pixmap);
      }
      return pixmap;
    }
    NetworkImageCache& cache = NetworkImageCache::instance();
    if (const std::optional<QImage> image = cache.cached(url)) return QPixmap::fromImage(*image);
    // Painting happens over and over, and without this set each pass would ask again while the
    // picture is on its way. The set is mutable because paint is const.
    if (!requested_.contains(address)) {
      requested_.insert(address);
      ImageRequest* request = cache.request(url);
      QPointer<QListView> view(view_);
      QObject::connect(request, &ImageRequest::finished, view_, [view] {
        if (view) view->viewport()->update();
      });
    }
    // A null pixmap stands for "not here yet"; the repaint after `finished` finds the picture in
    // the cache.
    return {};
  }

  QListView* view_;
  mutable QSet<QString> requested_;
};

}  // namespace

// ---- SearchableChoiceList --------------------------------------------------------------------

SearchableChoiceList::SearchableChoiceList(QString hint, QString label, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("searchableChoiceList"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  if (!label.isEmpty()) {
    label_ = new LabelField(label, 14, this);
    label_->setObjectName(QStringLiteral("choiceSearchLabel"));
    column->addWidget(label_);
  }
  search_ = new AppTextField(std::move(hint), QStringLiteral("search"), false, std::nullopt,
                             [this](const QString& text) { onTyped(text); });
  search_->setParent(this);
  search_->setObjectName(QStringLiteral("choiceSearch"));
  column->addWidget(search_);
  // Enter in the search field picks the top row shown, so a query narrowed to one row needs no
  // arrow keys.
  connect(search_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    if (!loading_ && !searching_ && model_->rowCount() > 0) pickRow(0);
  });
  search_->lineEdit()->installEventFilter(this);

  model_ = new ChoiceListModel(this);
  view_ = new QListView(this);
  view_->setObjectName(QStringLiteral("choiceRows"));
  view_->setModel(model_);
  view_->setItemDelegate(new ChoiceDelegate(view_));
  view_->setUniformItemSizes(true);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setMouseTracking(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The rows stand on whatever surface holds the list.
  view_->setAutoFillBackground(false);
  view_->viewport()->setAutoFillBackground(false);
  view_->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; outline: none; }"));
  // A tap picks; so does Enter on the row the arrow keys reached (see eventFilter). Not `activated`:
  // where a style activates on a single click it would report the same tap twice.
  connect(view_, &QListView::clicked, this, [this](const QModelIndex& index) { pickRow(index.row()); });
  view_->installEventFilter(this);
  column->addWidget(view_, 1);

  spinnerBox_ = new QWidget(this);
  spinnerBox_->setObjectName(QStringLiteral("choiceSpinnerBox"));
  auto* spinnerRow = new QHBoxLayout(spinnerBox_);
  spinnerRow->setContentsMargins(0, 24, 0, 24);
  spinner_ = new ProgressRing(spinnerBox_);
  spinner_->setObjectName(QStringLiteral("choiceSpinner"));
  spinnerRow->addStretch(1);
  spinnerRow->addWidget(spinner_);
  spinnerRow->addStretch(1);
  column->addWidget(spinnerBox_);

  empty_ = new QLabel(QStringLiteral("No results"), this);
  empty_->setObjectName(QStringLiteral("choiceEmpty"));
  empty_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  empty_->setContentsMargins(0, 24, 0, 0);
  column->addWidget(empty_, 1);

  restyle();
  showState();
}

SearchableChoiceList::~SearchableChoiceList() = default;

void SearchableChoiceList::setRows(QList<ChoiceItem> rows) {
  // rows_ stays the caller's full list. Search answers go only into the filter, so this list can
  // come back when the field is emptied.
  rows_ = std::move(rows);
  loading_ = false;
  // With the caller's own search, a query typed meanwhile is answered by that search.
  if (searchFunction_ && !query().trimmed().isEmpty()) {
    // This search starts at once, without the debouncer's wait.
    runSearch(query());
    return;
  }
  model_->filter().setRows(rows_);
  // The filter's setRows has applied the query it remembered; this brings it to the text now in
  // the field.
  model_->filter().apply(query());
  model_->refresh();
  showState();
}

void SearchableChoiceList::setLoading(bool loading) {
  // Kept apart from searching_: the end of one wait does not hide the spinner while the other
  // still runs.
  loading_ = loading;
  showState();
}

void SearchableChoiceList::setFavourites(QStringList keys) {
  model_->filter().setFavourites(std::move(keys));
  model_->refresh();
  showState();
}

void SearchableChoiceList::setCurrentKey(QString key) {
  model_->setCurrentKey(std::move(key));
  // Compares with the model's key because `key` has been moved away. Only shown rows are looked
  // at, so a current key that is filtered out stays current without any scrolling.
  for (int row = 0; row < model_->rowCount(); ++row) {
    if (model_->item(row).key == model_->currentKey()) {
      view_->scrollTo(model_->index(row), QAbstractItemView::EnsureVisible);
      break;
    }
  }
}

QString SearchableChoiceList::currentKey() const { return model_->currentKey(); }

void SearchableChoiceList::setMatcher(Matcher matcher) {
  model_->filter().setMatcher(std::move(matcher));
  model_->refresh();
  showState();
}

void SearchableChoiceList::setSearch(Search search, std::unique_ptr<DebounceTimer> timer) {
  // An empty search goes back to filtering here and leaves debouncer_ null, so code that uses the
  // debouncer must first know that searchFunction_ is set.
  searchFunction_ = std::move(search);
  delete debouncer_;
  debouncer_ = nullptr;
  if (!searchFunction_) return;
  debouncer_ = new SearchDebouncer(std::move(timer), this);
  connect(debouncer_, &SearchDebouncer::fired, this, [this](const QString& text) { runSearch(text); });
}

void SearchableChoiceList::setQuery(const QString& text) {
  search_->setText(text);
  // Text set by code takes the same path as typed text.
  onTyped(text);
}

QString SearchableChoiceList::query() const { return search_->text(); }

QList<ChoiceItem> SearchableChoiceList::visibleRows() const {
  QList<ChoiceItem> shown;
  // The model still holds the former rows during a wait, but the view is hidden, so none are
  // reported.
  if (loading_ || searching_) return shown;
  for (int row = 0; row < model_->rowCount(); ++row) shown.append(model_->item(row));
  return shown;
}

QStringList SearchableChoiceList::visibleKeys() const {
  QStringList keys;
  for (const ChoiceItem& item : visibleRows()) keys.append(item.key);
  return keys;
}

void SearchableChoiceList::pickRow(int row) {
  // While the list waits, the model's rows are not the ones the user is looking for, so nothing
  // can be picked.
  if (loading_ || searching_ || row < 0 || row >= model_->rowCount()) return;
  // A copy: a listener may set new rows at once.
  const ChoiceItem item = model_->item(row);
  // Set before the signal, so a listener that asks for currentKey() gets the new key.
  model_->setCurrentKey(item.key);
  emit chosen(item);
}

void SearchableChoiceList::onTyped(const QString& text) {
  if (!searchFunction_) {
    model_->filter().apply(text);
    model_->refresh();
    showState();
    return;
  }
  ++searchGeneration_;  // an answer still on its way is for an older text
  if (text.trimmed().isEmpty()) {
    // Stops a waiting text from firing a search after the field has been emptied.
    debouncer_->cancel();
    searching_ = false;
    // The filter may still hold the rows of the last answer, so the caller's own rows are put
    // back.
    model_->filter().setRows(rows_);
    model_->filter().apply(QString());
    model_->refresh();
    showState();
    return;
  }
  // The spinner shows from the first key typed, before the debouncer has fired.
  searching_ = true;
  showState();
  debouncer_->setText(text);
}

void SearchableChoiceList::runSearch(QString query) {
  if (query.trimmed().isEmpty()) return;
  // Gives each search its own number. If this one gets 5 and the user types again, the counter
  // goes to 6, and the answer numbered 5 is dropped when it arrives.
  const quint64 generation = ++searchGeneration_;
  searching_ = true;
  showState();
  startDetached(searchTask(std::move(query), generation), this, QStringLiteral("searching the choices"));
}

// The query comes by value so that it lives in the coroutine's frame; a reference could outlive
// its text once the task is suspended.
QCoro::Task<> SearchableChoiceList::searchTask(QString query, quint64 generation) {
  QPointer<SearchableChoiceList> self(this);
  // A copy, so that setSearch or the widget's end during the wait does not destroy the function
  // whose task is still running.
  Search search = searchFunction_;
  QList<ChoiceItem> found;
  try {
    // Built as a named value and moved: a temporary inside co_await is destroyed twice by g++ 12.
    QString text = query.trimmed();
    QCoro::Task<QList<ChoiceItem>> pending = search(std::move(text));
    found = co_await std::move(pending);
  } catch (...) {
    found.clear();  // a failed search finds nothing; the caller reports its own failures
  }
  // `self` is tested first because searchGeneration_ is a member and cannot be read once the
  // widget is gone. An outdated answer leaves searching_ alone, as that flag now belongs to the
  // newer text.
  if (!self || generation != searchGeneration_) co_return;
  searching_ = false;
  model_->filter().setRows(std::move(found));
  // The search has already matched the text, so its rows are shown without a second filter here.
  // Favourites still come first.
  model_->filter().apply(QString());
  model_->refresh();
  showState();
}

// Shows one of three widgets in the same column: the spinner during a wait, else the rows, else
// "No results". Call it after any change to the two flags or the row count.
void SearchableChoiceList::showState() {
  const bool waiting = loading_ || searching_;
  spinnerBox_->setVisible(waiting);
  spinner_->setValue(std::nullopt);
  view_->setVisible(!waiting && model_->rowCount() > 0);
  empty_->setVisible(!waiting && model_->rowCount() == 0);
}

void SearchableChoiceList::restyle() {
  const ThemeData& theme = kitTheme(this);
  spinner_->setColor(theme.brand());
  const QString sheet =
      QStringLiteral("color: %1; font-size: 14px; background: transparent;").arg(kitCss(theme.roles.secondaryText));
  // Compared first, since setting even an equal style sheet makes Qt style the label again.
  if (empty_->styleSheet() != sheet) empty_->setStyleSheet(sheet);
  // The delegate reads the theme at each paint, so a repaint is enough for the rows.
  view_->viewport()->update();
}

bool SearchableChoiceList::eventFilter(QObject* watched, QEvent* event) {
  // Other events go on untouched. For the keys handled below, returning true keeps them from the
  // watched widget.
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  // Down from the field walks into the rows.
  if (watched == search_->lineEdit() && key == Qt::Key_Down && view_->isVisible() && model_->rowCount() > 0) {
    view_->setFocus(Qt::TabFocusReason);
    // Starts at the top row. Making it current also selects it, which gives it the tint the
    // delegate paints.
    view_->setCurrentIndex(model_->index(0));
    return true;
  }
  // Enter needs a row reached in the view; after a model reset there is none until the user moves
  // again.
  if (watched == view_ && (key == Qt::Key_Return || key == Qt::Key_Enter) && view_->currentIndex().isValid()) {
    pickRow(view_->currentIndex().row());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void SearchableChoiceList::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A palette change is the sign that the colours set by restyle are out of date.
  if (event->type() == QEvent::PaletteChange) restyle();
}
