#pragma once

#include <QString>

#include "core/common/widgets/modal/filters/filter_sheet.h"

// The community-question filter: for "school_based" questions the school, for "academic_based"
// ones the subject (each opening its picker over this sheet), then the kind of question and the
// sort order; any other kind shows the two radio groups alone.
class FilterQuestionModal : public FilterSheet {
  Q_OBJECT

 public:
  FilterQuestionModal(std::shared_ptr<FilterChoices> cubit, QString type, QWidget* parent = nullptr);
  static FilterQuestionModal* open(QWidget* context, QString type);

  const QString& type() const { return type_; }

 signals:
  void applyRequested();

 protected:
  void buildTop(QVBoxLayout* column) override;
  void buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) override;

 private:
  QString type_;
};
