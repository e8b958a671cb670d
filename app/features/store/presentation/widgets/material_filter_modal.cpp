/*
 * Builds the bottom sheets that narrow the store's lists: a shared card frame, an option list for
 * one kind, a filter sheet that opens such lists, and a school list. The sheets with content look
 * up StoreMaterialCubit from their parent and read its current state; the two list sheets also
 * follow its changed signal to swap between list and spinner. A pick runs from the list's chosen
 * signal through an onSelect callback to the opener, after which the list sheet closes itself. Ids
 * travel as decimal strings in the row keys. Callbacks may destroy widgets, so guarded pointers
 * are tested before a sheet is closed.
 */
#include "features/store/presentation/widgets/material_filter_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/choice/searchable_choice_list.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/list_action.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/page_column.h"
#include "core/common/widgets/modal/sheet_surface.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/look_up.h"
#include "core/utils/text_utils.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "features/store/presentation/widgets/store_look.h"

namespace {

// These words are more than keys: they are handed to the page through onSelect_ and are also put
// into the option sheet's title and search hint, so changing one changes visible text as well as
// the lookup.
const QString kCategories = QStringLiteral("categories");
const QString kFaculties = QStringLiteral("faculties");
const QString kCourses = QStringLiteral("courses");

// The stretches above and below keep the spinner in the middle of whatever height the box gets.
// Callers show or hide the box as a whole and never touch the loader inside.
QWidget* centredLoader(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("sheetSpinner"));
  auto* column = new QVBoxLayout(box);
  column->addStretch(1);
  column->addWidget(new Loader(box), 0, Qt::AlignCenter);
  column->addStretch(1);
  return box;
}

}  // namespace

// The limit applies to the frame, margins included: with a width of 450 and 12 on both sides, the
// card itself is at most 426 wide. A width of 0 sets no limit here.
StoreFilterSheet::StoreFilterSheet(std::function<void()> onClose, int width, QWidget* parent)
    : QWidget(parent), width_(width) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  surface_ = new SheetSurface(false, this);
  outer->addWidget(surface_);
  column_ = new QVBoxLayout(surface_);
  column_->setContentsMargins(20, 16, 20, 20);
  column_->setSpacing(0);
  auto* closeRow = new QHBoxLayout;
  auto* close = new Close(std::move(onClose), surface_);
  close->setObjectName(QStringLiteral("sheetClose"));
  closeRow->addWidget(close);
  closeRow->addStretch(1);
  column_->addLayout(closeRow);
  column_->addSpacing(16);
  if (width_ > 0) setMaximumWidth(width_);
}

QSize StoreFilterSheet::sizeHint() const {
  // The sheet sits in an overlay layer whose parent is the window it covers.
  const QWidget* top = window();
  // A sheet that is still its own window has nothing to measure, so 720 stands in and the hint is
  // 576 high. Over a window 1000 high the hint is 800.
  const int height = top && top != this ? top->height() : 720;
  return {width_ > 0 ? width_ : 600, static_cast<int>(height * kHeightShare)};
}

// Takes charge of the sheet: when it cannot be shown it is deleted here, so callers may go on only
// with the returned pointer.
StoreFilterSheet* StoreFilterSheet::present(QWidget* context, StoreFilterSheet* sheet) {
  OverlayHost* host = context ? OverlayHost::of(context) : nullptr;
  if (!host || !host->window()) {
    delete sheet;
    return nullptr;
  }
  host->showBottomSheet(sheet, true);
  return sheet;
}

// The walk starts at the view itself, so a sheet can be passed directly as well as any widget
// inside it. A null view, or one outside a sheet, does nothing.
void StoreFilterSheet::closeSheetOf(QWidget* view) {
  // The sheet's frame is the content handed to the overlay: close that one layer only.
  QWidget* sheet = view;
  while (sheet && !qobject_cast<StoreFilterSheet*>(sheet)) sheet = sheet->parentWidget();
  if (!sheet) return;
  if (OverlayHost* host = OverlayHost::of(sheet)) host->close(sheet);
}

// Everything is appended at the bottom of the shared column, so a subclass must call this before
// it adds its own content. The title takes the spare width and thereby pushes the trailing widget
// to the right edge.
QLabel* StoreFilterSheet::addTitleRow(const QString& title, QWidget* trailing) {
  const ThemeData& theme = kitTheme(this);
  auto* row = new QHBoxLayout;
  QLabel* label = storeLabel(title, storeFont(this, 16, 600), theme.roles.titleInk, surface_);
  label->setObjectName(QStringLiteral("sheetTitle"));
  row->addWidget(label, 1);
  if (trailing) row->addWidget(trailing);
  column_->addLayout(row);
  column_->addSpacing(12);
  auto* divider = new QWidget(surface_);
  divider->setFixedHeight(1);
  // Lets a bare QWidget paint the background given by its style sheet, which is all the divider
  // consists of.
  divider->setAttribute(Qt::WA_StyledBackground);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(kitCss(theme.divider())));
  column_->addWidget(divider);
  column_->addSpacing(16);
  return label;
}

// The parent matters during construction because the cubit is looked up from it; the opener can
// detach the sheet afterwards, since the shared pointer is kept.
MaterialDynamicModal::MaterialDynamicModal(std::function<void()> onClose, std::function<void(const Dropdown&)> onSelect,
                                           std::optional<qint64> selectedId, QList<Dropdown> options, QString kind,
                                           QWidget* parent)
    : StoreFilterSheet(std::move(onClose), page_column::kFormWidth, parent),
      onSelect_(std::move(onSelect)),
      selectedId_(selectedId),
      options_(std::move(options)),
      kind_(std::move(kind)),
      materials_(lookUp<StoreMaterialCubit>(parent)) {
  setObjectName(QStringLiteral("materialDynamicModal"));
  addTitleRow(QStringLiteral("Filter by ") + StringExtension::capitalize(kind_));
  list_ = new SearchableChoiceList(QStringLiteral("Search ") + kind_, QString(), this);
  list_->setObjectName(QStringLiteral("materialOptions"));
  QList<ChoiceItem> rows;
  rows.reserve(options_.size());
  // The row key is the id in decimal, so option 42 gets the key "42". The selection below and the
  // chosen handler must build their keys in the same way to match.
  for (const Dropdown& option : options_) rows.append(ChoiceItem{QString::number(option.id), option.title});
  list_->setRows(std::move(rows));
  list_->setCurrentKey(selectedId_ ? QString::number(*selectedId_) : QString());
  connect(list_, &SearchableChoiceList::chosen, this, [this](const ChoiceItem& item) {
    for (const Dropdown& option : options_) {
      if (QString::number(option.id) != item.key) continue;
      // The option is copied and the sheet guarded because onSelect_ may lead to this sheet being
      // destroyed: the reference into options_ would then dangle, and the guard turns null so that
      // nothing is closed twice.
      const Dropdown chosen = option;
      QPointer<MaterialDynamicModal> self(this);
      if (onSelect_) onSelect_(chosen);
      if (self) closeSheetOf(self);
      return;
    }
  });
  // List and spinner both have stretch 1. A hidden widget takes no room in the layout, so
  // whichever one is visible fills the area under the title.
  column()->addWidget(list_, 1);
  spinner_ = centredLoader(this);
  column()->addWidget(spinner_, 1);
  if (materials_) connect(materials_.get(), &StateNotifier::changed, this, &MaterialDynamicModal::followState);
  // The signal reports later changes only, so the state already present is applied once by hand,
  // after both widgets exist.
  followState();
}

// Walks the rows the list currently shows and maps each key back to its option, so the result
// follows the search text and the list's order, not the order of options_.
QList<Dropdown> MaterialDynamicModal::data() const {
  QList<Dropdown> shown;
  for (const ChoiceItem& item : list_->visibleRows())
    for (const Dropdown& option : options_)
      if (QString::number(option.id) == item.key) shown.append(option);
  return shown;
}

// Any state other than loaded or loading, and a missing cubit, hides both the list and the
// spinner, leaving just the title part.
void MaterialDynamicModal::followState() {
  const StoreMaterialState* state = materials_ ? &materials_->state() : nullptr;
  const bool loaded = state && std::holds_alternative<StoreMaterialLoaded>(*state);
  list_->setVisible(loaded);
  spinner_->setVisible(state && std::holds_alternative<StoreMaterialLoading>(*state));
}

// The category, course and faculty passed in are the page's values and are not altered later.
// Choices made in this sheet are kept apart in the own fields, which is what allows a reset to
// fall back.
MaterialFilterModal::MaterialFilterModal(std::function<void()> onClose, std::function<void()> onApply,
                                         Dropdown category, Dropdown course, Dropdown faculty,
                                         std::function<void()> onReset,
                                         std::function<void(const Dropdown&, const QString&)> onSelect, QWidget* parent)
    : StoreFilterSheet(std::move(onClose), page_column::kFormWidth, parent),
      onApply_(std::move(onApply)),
      category_(std::move(category)),
      course_(std::move(course)),
      faculty_(std::move(faculty)),
      onReset_(std::move(onReset)),
      onSelect_(std::move(onSelect)),
      materials_(lookUp<StoreMaterialCubit>(parent)) {
  setObjectName(QStringLiteral("materialFilterModal"));
  auto* reset = new QLabel(this);
  reset->setObjectName(QStringLiteral("resetFilter"));
  reset->setText(QStringLiteral("<a href=\"reset\" style=\"text-decoration:none; color:%1;\">Reset filter</a>")
                     .arg(kitTheme(this).brandOnCard().name()));
  reset->setFont(storeFont(this, 14, 600));
  // Both flags are needed for the link to be activated by mouse as well as by keyboard; either way
  // linkActivated runs the reset.
  reset->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  reset->setCursor(Qt::PointingHandCursor);
  // Inside the constructor the name reset is the label, so the method has to be reached through
  // this.
  connect(reset, &QLabel::linkActivated, this, [this] { this->reset(); });
  addTitleRow(QStringLiteral("Filter by"), reset);

  categories_ = new ListAction(
      QStringLiteral("Categories"), QString(), [this] { showModel(kCategories); }, this);
  categories_->setObjectName(QStringLiteral("filterCategories"));
  faculties_ = new ListAction(
      QStringLiteral("Faculties"), QString(), [this] { showModel(kFaculties); }, this);
  faculties_->setObjectName(QStringLiteral("filterFaculties"));
  courses_ = new ListAction(
      QStringLiteral("Courses"), QString(), [this] { showModel(kCourses); }, this);
  courses_->setObjectName(QStringLiteral("filterCourses"));
  column()->addWidget(categories_);
  column()->addSpacing(13);
  column()->addWidget(faculties_);
  column()->addSpacing(13);
  column()->addWidget(courses_);
  column()->addStretch(1);
  // Applying just notifies the page. The choices were already reported one by one through
  // onSelect_, and closing the sheet is left to the callback.
  auto* apply = new Button(
      QStringLiteral("Apply Filter"),
      [this] {
        if (onApply_) onApply_();
      },
      this);
  apply->setObjectName(QStringLiteral("applyFilter"));
  apply->setButtonHeight(56);
  apply->setFixedHeight(56);
  column()->addSpacing(16);
  column()->addWidget(apply);
  // Fills in the values of the three rows, which were created with empty ones, so it must run
  // after all of them exist.
  refreshRows();
}

// Returns a reference so that callers can store a choice through it. Any unknown kind falls
// through to the category; row() and showModel() use the same fallback, and the three must stay in
// step.
std::optional<Dropdown>& MaterialFilterModal::own(const QString& kind) {
  if (kind == kCourses) return ownCourse_;
  if (kind == kFaculties) return ownFaculty_;
  return ownCategory_;
}

ListAction* MaterialFilterModal::row(const QString& kind) const {
  if (kind == kCourses) return courses_;
  if (kind == kFaculties) return faculties_;
  return categories_;
}

// Reads the text actually on display from the row's "subtitle" label, not from the stored choices;
// without such a label the result is empty.
QString MaterialFilterModal::rowValue(const QString& kind) const {
  const QLabel* value = row(kind)->findChild<QLabel*>(QStringLiteral("subtitle"));
  return value ? value->text() : QString();
}

// The sheet's own choice wins over the page's. With "Physics" from the page and "Biology" picked
// here the row reads "Biology", and after a reset it reads "Physics" again.
void MaterialFilterModal::refreshRows() {
  const auto show = [](ListAction* action, const std::optional<Dropdown>& own, const Dropdown& page) {
    if (auto* value = action->findChild<QLabel*>(QStringLiteral("subtitle")))
      value->setText(own ? own->title : page.title);
  };
  show(categories_, ownCategory_, category_);
  show(faculties_, ownFaculty_, faculty_);
  show(courses_, ownCourse_, course_);
}

void MaterialFilterModal::reset() {
  ownCategory_.reset();
  ownCourse_.reset();
  ownFaculty_.reset();
  refreshRows();
  // Called last, when the rows already show the page's values, so nothing here touches the sheet
  // after the callback has run.
  if (onReset_) onReset_();
}

void MaterialFilterModal::showModel(const QString& kind) {
  const auto* loaded = materials_ ? std::get_if<StoreMaterialLoaded>(&materials_->state()) : nullptr;
  if (!loaded) return;
  // Refers into the cubit's state without copying. The option sheet takes its list by value, so
  // later state changes do not alter the options it shows.
  const QList<Dropdown>& options = kind == kCourses     ? loaded->courses
                                   : kind == kFaculties ? loaded->faculties
                                                        : loaded->categories;
  // Only the sheet's own choice is marked: the page's earlier one is not.
  const std::optional<Dropdown>& mine = own(kind);
  const std::optional<qint64> selected = mine ? std::optional<qint64>(mine->id) : std::nullopt;
  // The callbacks below are stored in the option sheet, which sits in the overlay and is not a
  // child of this one, so each checks that this sheet still exists.
  QPointer<MaterialFilterModal> self(this);
  auto* sheet = new MaterialDynamicModal(
      [self] {
        // The option sheet does not exist yet when this callback is built, so it is found through
        // optionSheet_ at the moment of the click.
        if (self && self->optionSheet_) closeSheetOf(self->optionSheet_);
      },
      [self, kind](const Dropdown& option) {
        if (!self) return;
        if (self->onSelect_) self->onSelect_(option, kind);
        self->own(kind) = option;
        self->refreshRows();
      },
      selected, options, kind, this);
  // This sheet served as parent for the cubit lookup in the constructor; the option sheet is then
  // detached so that the overlay can take it as separate content.
  sheet->setParent(nullptr);
  // Set, together with the destroyed handler, before present(): if there is no overlay, present()
  // deletes the sheet and the handler clears this pointer again.
  optionSheet_ = sheet;
  connect(sheet, &QObject::destroyed, this, [this, sheet] {
    // The comparison keeps an older sheet that is destroyed late from clearing the pointer to a
    // newer one.
    if (optionSheet_ == sheet) optionSheet_ = nullptr;
  });
  present(this, sheet);
}

namespace store {

InstitutionsModal::InstitutionsModal(std::function<void()> onClose, std::function<void(qint64)> onSelect,
                                     qint64 institution, QWidget* parent)
    : StoreFilterSheet(std::move(onClose), kWidth, parent),
      onSelect_(std::move(onSelect)),
      institution_(institution),
      materials_(lookUp<StoreMaterialCubit>(parent)) {
  setObjectName(QStringLiteral("storeInstitutionsModal"));
  if (const auto* loaded = materials_ ? std::get_if<StorePastMaterialLoaded>(&materials_->state()) : nullptr) {
    // Id 0 stands for no particular school: picking this row passes 0 to onSelect_, and an
    // institution_ of 0 marks it.
    Institution all;
    all.id = 0;
    all.title = QStringLiteral("All Institutions");
    institutions_ = QList<Institution>{all} + loaded->institutions;
    // Records that the rows were filled at opening, so followState() will not replace them and
    // drop the "All Institutions" entry.
    started_ = true;
  }
  addTitleRow(QStringLiteral("Filter by school"));
  list_ = new SearchableChoiceList(QStringLiteral("Search school "), QString(), this);
  list_->setObjectName(QStringLiteral("schoolOptions"));
  // Titles only: a school is not found by its acronym.
  list_->setMatcher(
      [](const ChoiceItem& item, const QString& query) { return item.text.toLower().contains(query.toLower()); });
  connect(list_->searchField()->lineEdit(), &QLineEdit::textChanged, this, [this] {
    // The first keystroke leaves the loaded schools alone, without "All Institutions".
    if (typed_) return;
    // Never set back, so clearing the search field does not bring "All Institutions" back, and
    // followState() leaves the rows alone from here on.
    typed_ = true;
    if (const auto* loaded = materials_ ? std::get_if<StorePastMaterialLoaded>(&materials_->state()) : nullptr)
      institutions_ = loaded->institutions;
    showRows();
  });
  connect(list_, &SearchableChoiceList::chosen, this, [this](const ChoiceItem& item) {
    // Reverses the QString::number() used for the keys in showRows().
    const qint64 id = item.key.toLongLong();
    QPointer<InstitutionsModal> self(this);
    if (onSelect_) onSelect_(id);
    if (self) closeSheetOf(self);
  });
  column()->addWidget(list_, 1);
  spinner_ = centredLoader(this);
  column()->addWidget(spinner_, 1);
  if (materials_) connect(materials_.get(), &StateNotifier::changed, this, &InstitutionsModal::followState);
  showRows();
  followState();
}

void InstitutionsModal::followState() {
  const StoreMaterialState* state = materials_ ? &materials_->state() : nullptr;
  const auto* loaded = state ? std::get_if<StorePastMaterialLoaded>(state) : nullptr;
  // Applies when the sheet was opened before the schools had loaded. Each loaded state then
  // refreshes the rows until the first keystroke, and these rows come without "All Institutions".
  if (loaded && !started_ && !typed_) {
    institutions_ = loaded->institutions;
    showRows();
  }
  list_->setVisible(loaded != nullptr);
  spinner_->setVisible(state && std::holds_alternative<StorePastMaterialLoading>(*state));
}

void InstitutionsModal::showRows() {
  QList<ChoiceItem> rows;
  rows.reserve(institutions_.size());
  for (const Institution& school : institutions_) rows.append(ChoiceItem{QString::number(school.id), school.title});
  list_->setRows(std::move(rows));
  // The mark is set again after each replacement of the rows. It is the school given at
  // construction, since a pick does not change institution_.
  list_->setCurrentKey(QString::number(institution_));
}

}  // namespace store
