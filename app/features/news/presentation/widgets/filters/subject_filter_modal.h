#pragma once

#include "features/news/presentation/widgets/filters/filter_sheet.h"

// The question-category picker: as the category picker, over the question categories and the
// chosen subject.
class SubjectFilterModal : public FilterSheet {
  Q_OBJECT

 public:
  explicit SubjectFilterModal(std::shared_ptr<FilterdataCubit> cubit, QWidget* parent = nullptr);

 protected:
  void buildTop(QVBoxLayout* column) override;
  void buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) override;
};
