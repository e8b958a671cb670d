#pragma once

#include <QList>

#include "core/common/dropdown/dropdown.h"
#include "core/common/widgets/modal/filters/filter_sheet.h"

class SearchableChoiceList;

// The school picker: the shared searchable choice list as a sheet. Every keystroke hands the
// whole text to the holder's school search at once; the rows are the holder's search result, a
// spinner while it has none; a pick chooses the school and asks to close this picker only.
class InstitutionsModal : public FilterSheet {
  Q_OBJECT

 public:
  explicit InstitutionsModal(std::shared_ptr<FilterChoices> cubit, QWidget* parent = nullptr);

  SearchableChoiceList* list() const { return list_; }

 protected:
  void buildTop(QVBoxLayout* column) override;
  void buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) override;

 private:
  SearchableChoiceList* list_ = nullptr;
  QList<Institution> shown_;
};
