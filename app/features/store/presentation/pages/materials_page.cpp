/*
 * Runs two paged, searchable lists of study materials on one shared base page. The base builds the
 * widgets, counts the pages and draws the cubit's state, while each subclass holds its own filter
 * choices and turns them into a request in send(). A search, a changed filter or the end of the
 * list leads to request(), and the answer comes back as a state change that render() puts into the
 * list. Both catalogues read the same StoreMaterialCubit but different states of it, chosen by
 * booklets_. The subclass constructors ask for the first page, since the base cannot call their
 * send() while it is being built.
 */
#include "features/store/presentation/pages/materials_page.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/search_debouncer.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/rounded_button.h"
#include "core/di/look_up.h"
#include "core/router/page_state.h"
#include "core/utils/text_utils.h"
#include "features/news/presentation/widgets/news_glyphs.h"
#include "features/store/presentation/cubit/store_material_cubit.h"
#include "features/store/presentation/pages/material_product_details.h"
#include "features/store/presentation/widgets/cart_btn.h"
#include "features/store/presentation/widgets/material_card.h"
#include "features/store/presentation/widgets/material_filter_modal.h"
#include "features/store/presentation/widgets/quick_card.h"

namespace {

// The "All ..." choice of a filter. Its id 0 is what send() passes on, as the text "0", until the
// member picks something else.
Dropdown option(const QString& title) {
  Dropdown all;
  all.id = 0;
  all.title = title;
  return all;
}

// The floating cart stands this far from the page's bottom and right edges, and the list ends this
// far above it.
constexpr int kCartInset = 24;
constexpr int kCartGap = 16;

const QString kAllFaculties = QStringLiteral("All Faculties");
const QString kAllCategories = QStringLiteral("All Categories");
const QString kAllCourses = QStringLiteral("All Courses");

}  // namespace

// Ends with render() but sends no request: send() is pure virtual here, and during this
// constructor the subclass part does not exist yet.
MaterialListPage::MaterialListPage(bool booklets, std::unique_ptr<DebounceTimer> timer, QWidget* parent)
    : QWidget(parent), booklets_(booklets), cubit_(lookUp<StoreMaterialCubit>(parent)) {
  setObjectName(booklets ? QStringLiteral("StorePastQuestionPage") : QStringLiteral("MaterialsPage"));
  const ThemeData& theme = kitTheme(parent);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("materialsColumn"));
  page_column::addCentred(outer, body, kColumnWidth);
  auto* column = new QVBoxLayout(body);
  // The floating cart keeps a band of its own under the list, so that it never lies over a card's
  // "Buy Now" however the list is scrolled.
  column->setContentsMargins(0, 24, 0, kCartInset + CartBtn::kHeight + kCartGap);
  column->setSpacing(16);

  auto* top = new QHBoxLayout;
  top->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, body), 0, Qt::AlignVCenter);
  top->addStretch(1);
  filter_ = new RoundedButton(
      QStringLiteral("Filter"), [this] { showFilter(); }, body);
  filter_->setObjectName(QStringLiteral("materialsFilterButton"));
  filter_->setButtonWidth(81);
  filter_->setButtonHeight(34);
  filter_->setFixedSize(81, 34);
  filter_->setColor(theme.roles.paleFill);
  filter_->setTextColor(theme.roles.ink);
  filter_->setBorderColor(theme.roles.buttonBorder);
  filter_->setFontWeight(QFont::Medium);
  filter_->setSuffix(new NewsGlyph(NewsGlyph::Kind::filter, 14, theme.roles.ink));
  top->addWidget(filter_);
  column->addLayout(top);

  heading_ = new QuickCard(booklets ? QStringLiteral("Post UTME Past Questions") : QStringLiteral("Project Materials"),
                           std::nullopt, 18, booklets ? QuickType::post_utme : QuickType::materials, body);
  heading_->setObjectName(QStringLiteral("materialsHeading"));
  heading_->setFixedHeight(QuickCard::kHeight);
  column->addWidget(heading_);

  search_ = new AppTextField(booklets ? QStringLiteral("Search Past Questions ") : QStringLiteral("Search Materials "),
                             QStringLiteral("search"), false, std::nullopt, {}, std::nullopt, false, body);
  search_->setObjectName(QStringLiteral("materialsSearch"));
  column->addWidget(search_);

  list_ = new StatusListView(body);
  list_->setObjectName(QStringLiteral("materialsList"));
  list_->setEstimatedRowHeight(130);
  list_->setRowSpacing(8);
  list_->setLoadingSpinner();
  list_->setMinimumHeight(1);
  // Rows are built from materials_ by index, so render() must store the new materials before it
  // tells the list how many rows there are. An index outside the list gives no widget.
  list_->setRowBuilder([this](int index) -> QWidget* {
    if (index < 0 || index >= materials_.size()) return nullptr;
    // A copy, which the tap callback captures too: materials_ is replaced on later renders while
    // the card may live on.
    const Material material = materials_.at(index);
    return new MaterialCard(
        material.title, material.institution.title, formatCurrency(static_cast<double>(material.price)), material.id,
        [this, material] { openMaterialDetailsSheet(this, material); }, this, static_cast<double>(material.price));
  });
  connect(list_, &StatusListView::nextRequested, this, &MaterialListPage::nextPage);
  connect(list_, &StatusListView::retryRequested, this, &MaterialListPage::nextPage);
  column->addWidget(list_, 1);

  // The cart button is in no layout; placeCart() sets its geometry whenever the page is resized,
  // and raise() keeps it above the column.
  cartBtn_ = new CartBtn(parent);
  cartBtn_->setParent(this);
  cartBtn_->raise();

  // Before the search is watched and the first page asked: a page built again asks for its search.
  PageState::of(this).keepText(QStringLiteral("search"), search_).keepList(QStringLiteral("list"), list_);

  // A timer handed in drives the wait before a search; without one the debouncer is built with its
  // own default.
  debouncer_ = timer ? new SearchDebouncer(std::move(timer), this) : new SearchDebouncer(this);
  debouncer_->watch(search_->lineEdit(), true);
  // The text is not passed along: startOver() leads to send(), which reads the field at that
  // moment.
  connect(debouncer_, &SearchDebouncer::fired, this, &MaterialListPage::startOver);
  if (cubit_) connect(cubit_.get(), &StateNotifier::changed, this, &MaterialListPage::render);
  render();
}

MaterialListPage::~MaterialListPage() {
  // A search still waiting is dropped: nothing is sent once the page has gone.
  debouncer_->cancel();
}

// The counter moves when the request goes out, not when the answer arrives. After startOver() sets
// it to 1, send() sees page 1 and page_ is then 2, ready for nextPage().
void MaterialListPage::request(bool refetch) {
  if (cubit_) send(refetch);
  ++page_;
}

void MaterialListPage::nextPage() { request(false); }

void MaterialListPage::startOver() {
  // Other materials: their first page, at the top, not the rows a page built again came back to.
  list_->endReturn();
  // Must come before request(), because send() reads page() for its parameters.
  page_ = 1;
  request(true);
}

// sheet_ is a QPointer that clears itself when the sheet is destroyed, so calling this with no
// sheet open does nothing.
void MaterialListPage::closeSheet() {
  if (sheet_) StoreFilterSheet::closeSheetOf(sheet_);
}

// Draws the cubit's current state. The branch for this page's catalogue either shows loading or
// failure and returns, or fills the four locals that the common part below works from.
void MaterialListPage::render() {
  if (!cubit_) return list_->showBlank();
  const StoreMaterialState& state = cubit_->state();
  // The details sheet's material leaves the list as it was.
  if (std::holds_alternative<StoreDetailMaterialLoaded>(state)) return;
  // Points into the cubit's state and is used only within this call; the materials are copied into
  // materials_ below.
  const QList<Material>* rows = nullptr;
  bool hasMore = false;
  bool loadingMore = false;
  std::optional<QString> pageError;
  if (booklets_) {
    if (std::holds_alternative<StorePastMaterialLoading>(state)) return list_->showLoading();
    if (const auto* failed = std::get_if<StorePastMaterialFailure>(&state)) return list_->showFailure(failed->message);
    if (const auto* loaded = std::get_if<StorePastMaterialLoaded>(&state)) {
      rows = &loaded->materials;
      hasMore = loaded->hasMore;
      loadingMore = loaded->loadingMore;
      pageError = loaded->pageError;
    }
  } else {
    if (std::holds_alternative<StoreMaterialLoading>(state)) return list_->showLoading();
    if (const auto* failed = std::get_if<StoreMaterialFailure>(&state)) return list_->showFailure(failed->message);
    if (const auto* loaded = std::get_if<StoreMaterialLoaded>(&state)) {
      rows = &loaded->materials;
      hasMore = loaded->hasMore;
      loadingMore = loaded->loadingMore;
      pageError = loaded->pageError;
    }
  }
  // The other catalogue's states, or nothing loaded yet.
  if (!rows) {
    // Emptied together with the rows, so that the next loaded list is not compared with materials
    // that are no longer shown.
    materials_.clear();
    list_->resetRows();
    return list_->showBlank();
  }
  // A list that only grew keeps the cards built so far; any other list builds them afresh.
  const bool grew = rows->size() >= materials_.size() &&
                    std::equal(materials_.cbegin(), materials_.cend(), rows->cbegin(),
                               [](const Material& a, const Material& b) { return a.id == b.id; });
  // Replaced after the comparison, which needs the old list, and before showRows(), whose row
  // builder reads the new one.
  materials_ = *rows;
  if (!grew) list_->resetRows();
  // A page error outranks the rest: with pageError set and hasMore true the foot shows the
  // failure, not the spinner. The end foot is left for a list with nothing more to come and
  // nothing under way.
  StatusListView::Foot foot = StatusListView::Foot::end;
  if (pageError)
    foot = StatusListView::Foot::failed;
  else if (hasMore || loadingMore)
    foot = StatusListView::Foot::loading;
  list_->showRows(static_cast<int>(materials_.size()), foot, pageError.value_or(QString()));
}

void MaterialListPage::mousePressEvent(QMouseEvent* event) {
  // A tap outside the field takes the keyboard away from it.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

void MaterialListPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCart();
}

// Pins the button to the bottom right corner. On a page 400 wide and 800 high its right edge lies
// at 376 and its lower edge at 776, whatever its own size.
void MaterialListPage::placeCart() {
  cartBtn_->adjustSize();
  cartBtn_->setGeometry(width() - CartBtn::kWidth - kCartInset, height() - CartBtn::kHeight - kCartInset,
                        CartBtn::kWidth, CartBtn::kHeight);
  cartBtn_->raise();
}

MaterialsPage::MaterialsPage(QWidget* parent, std::unique_ptr<DebounceTimer> timer)
    : MaterialListPage(false, std::move(timer), parent),
      category_(option(kAllCategories)),
      course_(option(kAllCourses)),
      faculty_(option(kAllFaculties)) {
  // Placed in this body so that the three filters are set and the virtual call reaches this
  // class's send(). The refetch flag asks for the list anew.
  request(true);
}

// Reads the page, search text and filters at the moment of sending, so a choice made in the sheet
// counts from the next request on. request() has checked the cubit before calling, hence no null
// test here.
void MaterialsPage::send(bool refetch) {
  GetMaterialsParam param{page(), searchField()->text(), QString::number(category_.id), QString::number(course_.id),
                          QString::number(faculty_.id)};
  cubit()->getMaterials(std::move(param), refetch);
}

void MaterialsPage::showFilter() {
  // A second tap on "Filter" while the sheet is open is ignored, so no second sheet is stacked on
  // the first.
  if (sheet_) return;
  // The sheet's callbacks may run after the page has gone; each tests this pointer before it
  // touches the page.
  QPointer<MaterialsPage> self(this);
  auto* sheet = new MaterialFilterModal(
      [self] {
        if (self) self->closeSheet();
      },
      [self] {
        if (!self) return;
        // The choices are already in the page's fields by now, stored one by one by the last
        // callback, so starting over sends them with page 1.
        self->startOver();
        self->closeSheet();
      },
      category_, course_, faculty_,
      [self] {
        if (!self) return;
        self->category_ = option(kAllCategories);
        self->course_ = option(kAllCourses);
        self->faculty_ = option(kAllFaculties);
        self->closeSheet();
      },
      [self](const Dropdown& chosen, const QString& kind) {
        if (!self) return;
        // Only "courses" and "faculties" are told apart; any other kind is stored as the category.
        // Nothing is requested here.
        if (kind == QLatin1String("courses"))
          self->course_ = chosen;
        else if (kind == QLatin1String("faculties"))
          self->faculty_ = chosen;
        else
          self->category_ = chosen;
      },
      this);
  sheet->setParent(nullptr);
  // The pointer to the presented sheet is what showFilter() and closeSheet() test; once the sheet
  // is destroyed it reads null and the filter can be opened again.
  sheet_ = StoreFilterSheet::present(this, sheet);
}

StorePastQuestionPage::StorePastQuestionPage(QWidget* parent, std::unique_ptr<DebounceTimer> timer)
    : MaterialListPage(true, std::move(timer), parent) {
  // As in MaterialsPage, the first request waits for the subclass constructor, where send()
  // resolves to this class.
  request(true);
}

// The booklets have a single filter, the institution. Its starting value 0 goes out as "0", just
// like the "All" choices of the other page.
void StorePastQuestionPage::send(bool refetch) {
  GetUtmeMaterialsParam param{page(), searchField()->text(), QString::number(institution_)};
  cubit()->getUTMEMaterials(std::move(param), refetch);
}

void StorePastQuestionPage::showFilter() {
  if (sheet_) return;
  QPointer<StorePastQuestionPage> self(this);
  auto* sheet = new store::InstitutionsModal(
      [self] {
        if (self) self->closeSheet();
      },
      [self](qint64 id) {
        // Unlike the materials filter, a choice here takes effect at once: the id is stored first,
        // then the list starts over with it. Closing the sheet is left to the other callback.
        if (!self) return;
        self->institution_ = id;
        self->startOver();
      },
      institution_, this);
  sheet->setParent(nullptr);
  sheet_ = StoreFilterSheet::present(this, sheet);
}
