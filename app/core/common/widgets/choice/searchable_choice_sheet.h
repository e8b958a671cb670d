#pragma once

#include <QString>
#include <QStringList>

#include "core/common/widgets/choice/searchable_choice_list.h"
#include "core/common/widgets/modal/sheet_surface.h"

// A SearchableChoiceList in a bottom sheet kHeight high along the window's bottom edge, its column
// at most kColumnWidth wide. Picking a row reports it with `chosen` and closes the sheet (the
// layer's result is the row's key); closing it otherwise reports nothing.
class SearchableChoiceSheet : public SheetSurface {
  Q_OBJECT

 public:
  static constexpr int kHeight = 500;
  static constexpr int kColumnWidth = 640;

  SearchableChoiceSheet(QString label, QString hint, QWidget* parent = nullptr);

  // Opens a sheet over the window of `context`; null without one. It waits for its rows with a
  // spinner until the caller gives them (list()->setRows).
  static SearchableChoiceSheet* open(QWidget* context, QString label, QString hint);

  SearchableChoiceList* list() const { return list_; }

  QSize sizeHint() const override;
  // Its height is kHeight whatever the width: the rows scroll.
  bool hasHeightForWidth() const override { return false; }

 signals:
  void chosen(const ChoiceItem& item);

 private:
  SearchableChoiceList* list_ = nullptr;
  bool picked_ = false;
};

// The countries as choices: flag, name and "+" with the dialling code; a country is found by its
// name, its two-letter code or its dialling code.
QList<ChoiceItem> countryChoices();
bool countryMatches(const ChoiceItem& item, const QString& query);

// The country picker: a sheet over the window of `context` with every country, `favourites` (two-
// letter codes) first, `currentCode` marked, and the search field labelled "Search" with the hint
// "Start typing to search". Its `chosen` carries the country's code as the key.
SearchableChoiceSheet* openCountrySheet(QWidget* context, QStringList favourites, QString currentCode = {});
