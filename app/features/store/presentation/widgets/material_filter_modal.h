#pragma once

// The filter sheets of the study-material lists: the project materials' filter sheet with its
// option sheets, and the booklets' school sheet. They send nothing themselves: the page's actions
// do. Each stands on its own card, 0.8 of the window high, 12 from the window's edges.

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/common/dropdown/dropdown.h"

class ListAction;
class QLabel;
class QVBoxLayout;
class SearchableChoiceList;
class SheetSurface;
class StoreMaterialCubit;

// The frame of the three sheets: a card with the close button, a title row, a divider, then the
// sheet's content. `width` 0 runs the whole width of the window.
class StoreFilterSheet : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kHeightShare = 0.8;
  static constexpr int kMargin = 12;

  StoreFilterSheet(std::function<void()> onClose, int width, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }
  bool hasHeightForWidth() const override { return false; }

  // Shows `sheet` as a bottom sheet over the window of `context`; null (the sheet deleted) without
  // one.
  static StoreFilterSheet* present(QWidget* context, StoreFilterSheet* sheet);
  // Closes the sheet that holds `view`.
  static void closeSheetOf(QWidget* view);

 protected:
  // The title row's layout (the title at the left is the sheet's) and the content's column.
  QVBoxLayout* column() const { return column_; }
  QLabel* addTitleRow(const QString& title, QWidget* trailing = nullptr);

 private:
  int width_;
  SheetSurface* surface_;
  QVBoxLayout* column_;
};

// The searchable single-choice list of one kind's options ("courses", "faculties" or
// "categories"): the row of `selectedId` marked, a pick runs onSelect and closes this sheet only.
class MaterialDynamicModal : public StoreFilterSheet {
  Q_OBJECT

 public:
  MaterialDynamicModal(std::function<void()> onClose, std::function<void(const Dropdown&)> onSelect,
                       std::optional<qint64> selectedId, QList<Dropdown> options, QString kind,
                       QWidget* parent = nullptr);

  QString kind() const { return kind_; }
  // The options on show, in order.
  QList<Dropdown> data() const;
  SearchableChoiceList* list() const { return list_; }
  QWidget* spinner() const { return spinner_; }

 private:
  void followState();

  std::function<void(const Dropdown&)> onSelect_;
  std::optional<qint64> selectedId_;
  QList<Dropdown> options_;
  QString kind_;
  std::shared_ptr<StoreMaterialCubit> materials_;
  SearchableChoiceList* list_;
  QWidget* spinner_;
};

// The filter sheet of the project materials: "Categories", "Faculties" and "Courses", each
// showing the sheet's own choice or else the page's, "Reset filter" and "Apply Filter".
class MaterialFilterModal : public StoreFilterSheet {
  Q_OBJECT

 public:
  MaterialFilterModal(std::function<void()> onClose, std::function<void()> onApply, Dropdown category, Dropdown course,
                      Dropdown faculty, std::function<void()> onReset,
                      std::function<void(const Dropdown&, const QString&)> onSelect, QWidget* parent = nullptr);

  // Opens the option sheet of `kind`, only while the project-material list is loaded.
  void showModel(const QString& kind);

  ListAction* row(const QString& kind) const;
  QString rowValue(const QString& kind) const;
  // The option sheet last opened, while it is open.
  MaterialDynamicModal* optionSheet() const { return optionSheet_; }

 private:
  void reset();
  void refreshRows();
  std::optional<Dropdown>& own(const QString& kind);

  std::function<void()> onApply_;
  Dropdown category_, course_, faculty_;
  std::function<void()> onReset_;
  std::function<void(const Dropdown&, const QString&)> onSelect_;
  std::optional<Dropdown> ownCategory_, ownCourse_, ownFaculty_;
  std::shared_ptr<StoreMaterialCubit> materials_;
  ListAction* categories_;
  ListAction* faculties_;
  ListAction* courses_;
  MaterialDynamicModal* optionSheet_ = nullptr;
};

namespace store {

// The booklets' school sheet: "All Institutions" first until the first keystroke, a title search
// over the loaded schools, the row of `institution` marked; a pick runs onSelect with the school's
// id and closes this sheet. A spinner while the booklets load. (The news pages have a school
// sheet of their own.)
class InstitutionsModal : public StoreFilterSheet {
  Q_OBJECT

 public:
  static constexpr int kWidth = 450;

  InstitutionsModal(std::function<void()> onClose, std::function<void(qint64)> onSelect, qint64 institution,
                    QWidget* parent = nullptr);

  QList<Institution> institutions() const { return institutions_; }
  SearchableChoiceList* list() const { return list_; }
  QWidget* spinner() const { return spinner_; }

 private:
  void followState();
  void showRows();

  std::function<void(qint64)> onSelect_;
  qint64 institution_;
  std::shared_ptr<StoreMaterialCubit> materials_;
  QList<Institution> institutions_;
  bool started_ = false;
  bool typed_ = false;
  SearchableChoiceList* list_;
  QWidget* spinner_;
};

}  // namespace store
