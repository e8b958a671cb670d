#pragma once

#include "core/common/widgets/modal/filters/filter_sheet.h"

// The question-category picker: as the category picker, over the question categories and the
// chosen subject.
class SubjectFilterModal : public FilterSheet {
  Q_OBJECT

 public:
  explicit SubjectFilterModal(std::shared_ptr<FilterChoices> cubit, QWidget* parent = nullptr);

 protected:
  void buildTop(QVBoxLayout* column) override;
  void buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) override;
};
