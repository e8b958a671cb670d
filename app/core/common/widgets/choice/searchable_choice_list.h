#pragma once

// A list of choices narrowed by a search field as the member types, with favourites first and the
// current choice marked; shown in a bottom sheet (SearchableChoiceSheet) or under a drop-down
// (SearchableChoiceDropdown).

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class AppTextField;
class DebounceTimer;
class LabelField;
class ProgressRing;
class QLabel;
class QListView;
class SearchDebouncer;

// One choice: what identifies it (`key`), what it reads as, an emoji or the address of a picture
// drawn before it, a text after it (a dialling code, a count) and whether it is a favourite.
struct ChoiceItem {
  QString key;
  QString text;
  QString emoji;
  QString picture;
  QString trailing;
  bool favourite = false;

  bool operator==(const ChoiceItem&) const = default;
};

// The rows a query leaves: favourites first (those named by setFavourites in that order, then the
// rows flagged favourite), then the others in their own order. Without a matcher a row matches
// when its text holds the query, case aside; the folded texts are made once per row set, so a
// keystroke costs one pass of substring tests.
class ChoiceFilter {
 public:
  using Matcher = std::function<bool(const ChoiceItem& item, const QString& query)>;

  void setRows(QList<ChoiceItem> rows);
  void setFavourites(QStringList keys);
  // The caller's own test of a row against the query as typed (trimmed); none: the default.
  void setMatcher(Matcher matcher);

  // Narrows the rows to those that match `query`; an empty query keeps them all.
  void apply(const QString& query);

  const QList<ChoiceItem>& rows() const { return rows_; }
  // Indices into rows() of the rows left, in the order shown.
  const std::vector<int>& visible() const { return visible_; }
  // How many of the rows left are favourites (they come first).
  int favouritesShown() const { return favouritesShown_; }

 private:
  void reorder();

  QList<ChoiceItem> rows_;
  QStringList favourites_;
  Matcher matcher_;
  std::vector<QString> folded_;
  std::vector<int> order_;
  std::vector<bool> isFavourite_;
  std::vector<int> visible_;
  int favouritesShown_ = 0;
  QString query_;
};

// The rows a ChoiceFilter leaves, for the list view.
class ChoiceListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { keyRole = Qt::UserRole + 1, emojiRole, pictureRole, trailingRole, currentRole, lastFavouriteRole };

  explicit ChoiceListModel(QObject* parent = nullptr);

  ChoiceFilter& filter() { return filter_; }
  const ChoiceFilter& filter() const { return filter_; }
  // Re-reads the filter's rows after it changed.
  void refresh();
  void setCurrentKey(QString key);
  const QString& currentKey() const { return currentKey_; }
  const ChoiceItem& item(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  ChoiceFilter filter_;
  QString currentKey_;
};

// The search field (an AppTextField of kind "search", with an optional label above it) over the
// rows; a spinner stands in for the rows until they come. Tapping a row, Enter in the field (the
// first row) or Enter on a row reached with the arrow keys reports it with `chosen`.
class SearchableChoiceList : public QWidget {
  Q_OBJECT

 public:
  using Matcher = ChoiceFilter::Matcher;
  // The caller's own search, run once the member stops typing; its rows replace the list.
  using Search = std::function<QCoro::Task<QList<ChoiceItem>>(QString query)>;

  static constexpr int kRowHeight = 48;

  // An empty `label` shows none.
  explicit SearchableChoiceList(QString hint, QString label = {}, QWidget* parent = nullptr);
  ~SearchableChoiceList() override;

  // The rows; ends the waiting for them.
  void setRows(QList<ChoiceItem> rows);
  // Shows the spinner in place of the rows (the list starts so, until setRows).
  void setLoading(bool loading);
  bool isLoading() const { return loading_; }

  void setFavourites(QStringList keys);
  // Marks the row of this key as the current choice.
  void setCurrentKey(QString key);
  QString currentKey() const;

  // A test of its own for each keystroke; or a search of its own (often over the network), which
  // runs once the field has been still for SearchDebouncer::kDelay, waited for with the spinner.
  // `timer` replaces the debouncer's clock (tests move it on by hand).
  void setMatcher(Matcher matcher);
  void setSearch(Search search, std::unique_ptr<DebounceTimer> timer = {});

  // Sets the field's text as if typed.
  void setQuery(const QString& text);
  QString query() const;

  // The rows on show, in order.
  QList<ChoiceItem> visibleRows() const;
  QStringList visibleKeys() const;
  // Picks the row on show at `row`, as a tap does.
  void pickRow(int row);

  AppTextField* searchField() const { return search_; }
  QListView* listView() const { return view_; }
  ProgressRing* spinner() const { return spinner_; }
  // "No results", shown when nothing matches.
  QLabel* emptyLabel() const { return empty_; }

 signals:
  void chosen(const ChoiceItem& item);

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onTyped(const QString& text);
  void runSearch(QString query);
  QCoro::Task<> searchTask(QString query, quint64 generation);
  void showState();
  void restyle();

  ChoiceListModel* model_ = nullptr;
  LabelField* label_ = nullptr;
  AppTextField* search_ = nullptr;
  QListView* view_ = nullptr;
  ProgressRing* spinner_ = nullptr;
  QWidget* spinnerBox_ = nullptr;
  QLabel* empty_ = nullptr;
  QList<ChoiceItem> rows_;
  Search searchFunction_;
  SearchDebouncer* debouncer_ = nullptr;
  quint64 searchGeneration_ = 0;
  bool loading_ = true;
  bool searching_ = false;
};
