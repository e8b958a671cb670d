#pragma once

#include <QList>
#include <optional>

#include "core/common/dropdown/dropdown.h"
#include "core/common/widgets/modal/filters/filter_sheet.h"

// The news category picker: one row per category, the chosen one marked; a tap chooses it and
// asks to close this picker only.
class CategoryModal : public FilterSheet {
  Q_OBJECT

 public:
  explicit CategoryModal(std::shared_ptr<FilterChoices> cubit, QWidget* parent = nullptr);

 protected:
  void buildTop(QVBoxLayout* column) override;
  void buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) override;
};

// The rows of a category picker: one radio row per entry, in order, the entry whose id is the
// chosen one marked; a tap runs `pick` with the entry and asks to close the picker.
void addCategoryRows(FilterSheet* sheet, QVBoxLayout* body, const QList<Category>& entries,
                     const std::optional<Category>& chosen, void (FilterChoices::*pick)(Category));
