#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "core/common/search_debouncer.h"
#include "core/common/widgets/modal/filters/filter_question_modal.h"

class Navigation;
class AppTextField;
class FilterdataCubit;
class OverlayWidget;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QuestionListArea;
class RoundedButton;
class SchoolQuestionBloc;
class StatusListView;

// The community list of one kind of question ("school_based", "academic_based"; any other text
// lists school based questions): its kind, a search field that opens under the header, the filter
// sheet, the list, 22 questions a page, and "Ask a Question".
class QuestionPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSearchHeight = 72;
  static constexpr int kSearchMs = 400;
  static constexpr int kSearchFadeMs = 200;

  // The holders default to those the root view provides; `timer` (tests) drives the search's wait.
  explicit QuestionPage(QString type, QWidget* parent = nullptr, std::shared_ptr<SchoolQuestionBloc> bloc = nullptr,
                        std::shared_ptr<FilterdataCubit> filter = nullptr,
                        std::unique_ptr<DebounceTimer> timer = nullptr);
  ~QuestionPage() override;

  void setRouter(Navigation* router) { router_ = router; }

  const QString& type() const { return type_; }
  qint64 categoryId() const;
  QLabel* badge() const { return badge_; }
  QPushButton* filterButton() const { return filterButton_; }
  QPushButton* searchButton() const { return searchButton_; }
  AppTextField* searchField() const { return search_; }
  bool isSearchOpen() const { return searchOpen_; }
  OverlayWidget* overlay() const { return overlay_; }
  StatusListView* list() const { return list_; }
  RoundedButton* askButton() const { return ask_; }
  // The filter sheet while it is open.
  FilterQuestionModal* filterSheet() const { return sheet_; }
  SearchDebouncer* debouncer() const { return debouncer_; }

  void setSearchOpen(bool open);
  void showFilter();
  void applyFilter();
  // The create page beside this one, preset to this page's kind.
  void ask();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void render();
  void search();
  // The next page of the list on show.
  void more();

  QString type_;
  std::shared_ptr<SchoolQuestionBloc> bloc_;
  std::shared_ptr<FilterdataCubit> filter_;
  Navigation* router_ = nullptr;
  QLabel* badge_ = nullptr;
  QPushButton* filterButton_ = nullptr;
  QPushButton* searchButton_ = nullptr;
  QWidget* searchBox_ = nullptr;
  AppTextField* search_ = nullptr;
  bool searchOpen_ = false;
  QPropertyAnimation* searchHeight_ = nullptr;
  QPropertyAnimation* searchFade_ = nullptr;
  QuestionListArea* listArea_ = nullptr;
  StatusListView* list_ = nullptr;
  OverlayWidget* overlay_ = nullptr;
  RoundedButton* ask_ = nullptr;
  SearchDebouncer* debouncer_ = nullptr;
  QPointer<FilterQuestionModal> sheet_;
};
