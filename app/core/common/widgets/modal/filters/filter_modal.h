#pragma once

#include "core/common/widgets/modal/filters/filter_sheet.h"

// The news filter: the category and the school, each opening its picker over this sheet, and
// "Apply Filter", after which the opener reads the choices from the holder.
class FilterModal : public FilterSheet {
  Q_OBJECT

 public:
  // As high as a bottom sheet goes when its opener does not ask for the full height.
  static constexpr double kHeightShare = 9.0 / 16.0;

  explicit FilterModal(std::shared_ptr<FilterChoices> cubit, QWidget* parent = nullptr);

  // Opens the sheet over the window of `context`, with the holder of the view tree above it.
  static FilterModal* open(QWidget* context);

 signals:
  void applyRequested();

 protected:
  void buildTop(QVBoxLayout* column) override;
  void buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) override;
};

// The text of the chosen entry, or `none` when nothing is chosen; empty while nothing is loaded.
QString filterValue(bool loaded, const std::optional<QString>& chosenTitle, const QString& none);
