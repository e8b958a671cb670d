/*
 * Builds the bottom sheet around a searchable list and, on top of it, the country picker. A pick
 * travels from the list's `chosen` signal through the sheet's own signal to the caller, and then
 * the sheet is closed through its overlay host. The country functions turn the country table into
 * rows and supply the test that the list runs for a typed query.
 */
#include "core/common/widgets/choice/searchable_choice_sheet.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/utils/countries.h"

SearchableChoiceSheet::SearchableChoiceSheet(QString label, QString hint, QWidget* parent)
    : SheetSurface(true, parent) {
  setObjectName(QStringLiteral("searchableChoiceSheet"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 0);
  list_ = new SearchableChoiceList(std::move(hint), std::move(label), this);
  // The column takes the width up to kColumnWidth and stands centred on a wider window.
  list_->setMaximumWidth(kColumnWidth);
  outer->addStretch(1);
  // The stretch of 1000 against 1 on each side gives the list nearly all the width until its
  // maximum stops it; the two outer stretches then share the rest equally.
  outer->addWidget(list_, 1000);
  outer->addStretch(1);
  connect(list_, &SearchableChoiceList::chosen, this, [this](const ChoiceItem& item) {
    // One choice per sheet: a second tap while it closes reports nothing.
    if (picked_) return;
    // Set before the signal goes out, so a pick made while a receiver is still running is dropped
    // too.
    picked_ = true;
    emit chosen(item);
    if (OverlayHost* host = OverlayHost::of(this)) host->close(this, item.key);
  });
}

QSize SearchableChoiceSheet::sizeHint() const {
  // A sheet without a parent is its own window, and its height then says nothing about the room
  // available. Inside a window 400 high the hint is 400, inside one 900 high it is kHeight, 500.
  // The 48 added to the width is the left and right margins of 24.
  const QWidget* top = window();
  const int height = top && top != this ? std::min(kHeight, top->height()) : kHeight;
  return {kColumnWidth + 48, height};
}

SearchableChoiceSheet* SearchableChoiceSheet::open(QWidget* context, QString label, QString hint) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host || !host->window()) return nullptr;
  auto* sheet = new SearchableChoiceSheet(std::move(label), std::move(hint));
  host->showBottomSheet(sheet, true);
  // Focus is given once the sheet is in the host's window, so the member can type at once.
  sheet->list()->searchField()->lineEdit()->setFocus(Qt::PopupFocusReason);
  return sheet;
}

QList<ChoiceItem> countryChoices() {
  QList<ChoiceItem> choices;
  choices.reserve(countries().size());
  for (const Country& country : countries())
    choices.append(ChoiceItem{country.code, country.name, country.flag, {}, QStringLiteral("+") + country.dialCode});
  return choices;
}

bool countryMatches(const ChoiceItem& item, const QString& query) {
  if (item.text.contains(query, Qt::CaseInsensitive)) return true;
  // The code has to match whole: "ng" finds the key "NG", while "n" alone is tested against names
  // only.
  if (query.size() == 2 && item.key.compare(query, Qt::CaseInsensitive) == 0) return true;
  // "+234", "234" and "23" all find Nigeria's code.
  QString digits = query;
  if (digits.startsWith(QLatin1Char('+'))) digits.remove(0, 1);
  // mid(1) drops the "+" that countryChoices puts before each dialling code. A lone "+" leaves no
  // digits and matches nothing here.
  return !digits.isEmpty() && digits.front().isDigit() && item.trailing.mid(1).startsWith(digits);
}

SearchableChoiceSheet* openCountrySheet(QWidget* context, QStringList favourites, QString currentCode) {
  SearchableChoiceSheet* sheet =
      SearchableChoiceSheet::open(context, QStringLiteral("Search"), QStringLiteral("Start typing to search"));
  if (!sheet) return nullptr;
  SearchableChoiceList* list = sheet->list();
  // The matcher and favourites are in place before the rows arrive, and setRows is what ends the
  // spinner.
  list->setMatcher(countryMatches);
  list->setFavourites(std::move(favourites));
  list->setRows(countryChoices());
  list->setCurrentKey(currentCode.toUpper());
  return sheet;
}
