/*
 * Puts a title, a pinned strip with tabs and a search field, and one faculty list on a collapsing
 * page. Only the chosen tab's list exists: showTab discards the old one and builds the next,
 * handing it the current search text. The page therefore owns the search text, while each list
 * does its own filtering and drawing. Page state is attached last, once the widgets it keeps are
 * in place and connected.
 */
#include "features/study/presentation/pages/brochure/jamb_brochure_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/router/page_state.h"
#include "core/utils/text_styles.h"
#include "features/study/presentation/pages/brochure/faculty_lists.h"
#include "features/study/presentation/widgets/document_header.h"

namespace {

const QString kSubtitle = QStringLiteral(
    "The official JAMB brochure provides a list of courses offered at various institutions, along with their JAMB "
    "UTME, O'Level, and Direct Entry subject combinations, as well as entry requirements for those courses across "
    "all faculties in Nigeria");

}  // namespace

JambBrochurePage::JambBrochurePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("JambBrochurePage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  page_ = new CollapsingHeaderPage(
      documentHeader(this, QStringLiteral("JAMB Brochure"), kSubtitle, kitTheme(this).roles.quickPlateOrange),
      CollapsingHeaderPage::Behaviour::pinned, this);
  column->addWidget(page_);

  auto* strip = new QWidget;
  auto* stripColumn = new QVBoxLayout(strip);
  stripColumn->setContentsMargins(24, 8, 24, 8);
  stripColumn->setSpacing(12);
  tabs_ = new PillTabBar(PillTabBar::Shape::pill, strip);
  for (const char* label : {"University", "Polytechnic", "College of Education"})
    tabs_->addTab(QString::fromLatin1(label));
  auto* tabRow = new QHBoxLayout;
  tabRow->addWidget(tabs_);
  tabRow->addStretch(1);
  stripColumn->addLayout(tabRow);
  search_ = new AppTextField(QStringLiteral("Search Faculty "), QStringLiteral("search"), false, std::nullopt,
                             [this](const QString& text) {
                               // Stored as well as passed on, so that the text outlives the list:
                               // after typing "law" under University, a switch to Polytechnic
                               // builds a list that is filtered by "law" from the start.
                               filter_ = text;
                               if (list_) list_->setFilter(text);
                             });
  search_->setParent(strip);
  stripColumn->addWidget(search_);
  auto* label = new QLabel(QStringLiteral("Choose your faculty:"), strip);
  label->setObjectName(QStringLiteral("chooseLabel"));
  label->setFont(textBoldMd(this).font);
  stripColumn->addWidget(label);
  page_->setPinnedStrip(strip);

  auto* content = new QWidget;
  holder_ = new QVBoxLayout(content);
  holder_->setContentsMargins(24, 8, 24, 24);
  // This stretch stays last; showTab inserts each list at index 0, above it, so short lists sit at
  // the top.
  holder_->addStretch(1);
  page_->setContent(content);

  connect(tabs_, &PillTabBar::currentChanged, this, [this](int index) { showTab(index); });
  // Builds the first list directly. It is the university tab, whose creation starts the brochure
  // load that the other two tabs rely on.
  showTab(0);
  // The search first: the tab's list is built with it.
  PageState::of(this)
      .keepText(QStringLiteral("search"), search_)
      .keepIndex(QStringLiteral("tab"), tabs_)
      .keepScroll(QStringLiteral("list"), page_->scrollArea());
}

void JambBrochurePage::showTab(int index) {
  if (list_) {
    // The old list leaves the page at once but is deleted only when control returns to the event
    // loop, so a handler of its own that is still running does not lose its object.
    list_->hide();
    list_->setParent(nullptr);
    list_->deleteLater();
  }
  // The lists look up the holders through their parent, so they are made on the page.
  switch (index) {
    case 1: list_ = new PolytechnicB(this); break;
    case 2: list_ = new CollegeB(this); break;
    // Index 0 and any unexpected index give the university list. Coming back to this tab makes a
    // new one, and so loads the brochure again.
    default: list_ = new UniversityB(this); break;
  }
  list_->setFilter(filter_);
  // Inserting the list moves it from the page to the content widget; its holder was already looked
  // up in the constructor.
  holder_->insertWidget(0, list_);
}
