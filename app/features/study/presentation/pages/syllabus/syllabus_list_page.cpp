/*
 * Lists the subjects of the built-in table under a pinned header and narrows them as the user
 * types. One method, fill, builds the rows for the first showing and again for each search text,
 * and a tapped row pushes the details route with the subject's id and the page's examination key.
 * The two subclasses only supply the words, the key and the badge colour.
 */
#include "features/study/presentation/pages/syllabus/syllabus_list_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/common/cubits/subjects_cubit.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/collapsing_header_page.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/app_tables.h"
#include "core/utils/text_styles.h"
#include "features/study/presentation/widgets/action_list.h"
#include "features/study/presentation/widgets/document_header.h"

SyllabusListPage::SyllabusListPage(QString title, QString subtitle, QString examType, QColor badge, QWidget* parent)
    : QWidget(parent), examType_(std::move(examType)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  page_ = new CollapsingHeaderPage(documentHeader(this, title, subtitle, badge),
                                   CollapsingHeaderPage::Behaviour::pinned, this);
  column->addWidget(page_);

  auto* strip = new QWidget;
  auto* stripColumn = new QVBoxLayout(strip);
  stripColumn->setContentsMargins(24, 8, 24, 8);
  stripColumn->setSpacing(12);
  // The callback reaches fill, which uses rows_. That layout is only made further down, so the
  // field's text must not be changed before then.
  search_ = new AppTextField(QStringLiteral("Search Subject "), QStringLiteral("search"), false, std::nullopt,
                             [this](const QString& text) { fill(text); });
  search_->setParent(strip);
  stripColumn->addWidget(search_);
  auto* label = new QLabel(QStringLiteral("Choose a subject"), strip);
  label->setObjectName(QStringLiteral("chooseLabel"));
  label->setFont(textBoldMd(this).font);
  stripColumn->addWidget(label);
  page_->setPinnedStrip(strip);

  auto* list = new QWidget;
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(24, 8, 24, 24);
  rows_->setSpacing(4);
  // This stretch stays the last item for the life of the page: fill counts on it when it clears
  // the rows, and it keeps a short list at the top.
  rows_->addStretch(1);
  page_->setContent(list);
  fill(QString());

  // The stored subjects and their syllabuses are refreshed for offline reading; the list above
  // does not wait for it.
  if (const auto subjects = read<SubjectsCubit>(this))
    startDetached(subjects->getSubjects(), this, QStringLiteral("refreshing the stored subjects"));
}

// Reads the titles back from the layout in the order shown. The closing stretch has no widget, so
// the cast gives null and it is skipped.
QStringList SyllabusListPage::rowTitles() const {
  QStringList titles;
  for (int i = 0; i < rows_->count(); ++i)
    if (auto* row = qobject_cast<ActionList*>(rows_->itemAt(i)->widget())) titles.append(row->title());
  return titles;
}

// Rebuilds the whole list for a search text instead of hiding single rows, so the layout holds
// just the matching subjects, in table order.
void SyllabusListPage::fill(const QString& text) {
  // Stops at one item, the stretch. With three rows the count is 4, and three are taken from the
  // front.
  while (rows_->count() > 1) {
    QLayoutItem* item = rows_->takeAt(0);
    if (QWidget* row = item->widget()) {
      // Hidden and detached at once because deleteLater waits for the event loop; otherwise old
      // rows could show beside the new ones.
      row->hide();
      row->setParent(nullptr);
      row->deleteLater();
    }
    // takeAt hands over the layout item, which is separate from the row widget and has to be freed
    // here.
    delete item;
  }
  // Both sides are lowered, so "bio" finds "Biology". An empty text is contained in every title,
  // which is how the constructor's fill(QString()) lists all subjects.
  const QString wanted = text.toLower();
  int at = 0;
  for (const SubjectModel& subject : subjects()) {
    if (!subject.title().toLower().contains(wanted)) continue;
    auto* row = new ActionList(subject.title());
    // The page scrolls rather than squeeze the rows below their height.
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The id is copied into the lambda because the subject reference ends with the loop pass, long
    // before a tap.
    connect(row, &ActionList::tapped, this, [this, id = subject.id()] {
      navigationOf(this).pushNamed(QStringLiteral("study-syllabus-show"), {{QStringLiteral("id"), QString::number(id)},
                                                                           {QStringLiteral("exam_type"), examType_}});
    });
    // Counting up from 0 keeps the table's order and puts each row in front of the stretch.
    rows_->insertWidget(at++, row);
  }
}

// The theme is read from the parent, since this widget does not exist yet while the base class
// arguments are worked out.
JambSyllabusPage::JambSyllabusPage(QWidget* parent)
    : SyllabusListPage(
          QStringLiteral("JAMB Syllabus"),
          QStringLiteral("The JAMB Syllabus is an official document that contains detailed information and guidance on "
                         "the areas or topics you are expected to cover for your UTME in a particular subject. The "
                         "questions you will answer on examination day will be drawn from these areas or topics."),
          QStringLiteral("jamb"), kitTheme(parent).roles.quickPlateTeal, parent) {
  setObjectName(QStringLiteral("JambSyllabusPage"));
}

// The key "waec" travels as "exam_type" with each tapped row; the details page maps it to the
// examination type, so it must stay a text that mapping knows.
WaecSyllabusPage::WaecSyllabusPage(QWidget* parent)
    : SyllabusListPage(
          QStringLiteral("WAEC Syllabus"),
          QStringLiteral("The WAEC Syllabus is an official document that contains detailed information and guidance on "
                         "the areas or topics you are expected to cover for your WASSCE or GCE. The questions you will "
                         "answer on examination day will be drawn from these areas or topics."),
          QStringLiteral("waec"), kitTheme(parent).roles.quickPlatePink, parent) {
  setObjectName(QStringLiteral("WaecSyllabusPage"));
}
