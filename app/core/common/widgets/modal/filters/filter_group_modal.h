#pragma once

#include "core/common/widgets/modal/filters/filter_sheet.h"

// The groups filter: the school, opening its picker over this sheet, and how groups are sorted.
class FilterGroupModal : public FilterSheet {
  Q_OBJECT

 public:
  explicit FilterGroupModal(std::shared_ptr<FilterChoices> cubit, QWidget* parent = nullptr);
  static FilterGroupModal* open(QWidget* context);

 signals:
  void applyRequested();

 protected:
  void buildTop(QVBoxLayout* column) override;
  void buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) override;
};
