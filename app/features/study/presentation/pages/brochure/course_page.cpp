/*
 * Lists the courses of one faculty, taken from the shared brochure state while the page is being
 * built. The constructor looks the faculty up by id and category, then makes the heading and one
 * tappable row per course. There is no subscription to the holder, so later changes to the
 * brochure do not alter an open page.
 */
#include "features/study/presentation/pages/brochure/course_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/back_widget.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/utils/text_styles.h"
#include "features/study/presentation/cubit/brochure_cubit.h"
#include "features/study/presentation/widgets/action_list.h"

CoursePage::CoursePage(QString id, QString categorySlug, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), categorySlug_(std::move(categorySlug)) {
  setObjectName(QStringLiteral("CoursePage"));
  // The lookup comes before the widgets because the heading and the rows are both built from it.
  // Without a holder faculty_ stays empty, just as for an unknown faculty.
  if (const auto cubit = read<BrochureCubit>(this)) faculty_ = cubit->geCourses(id_, categorySlug_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 0);
  column->setSpacing(16);
  auto* back = new QHBoxLayout;
  back->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  back->addStretch(1);
  column->addLayout(back);
  // Without a faculty the title is simply left out of the heading.
  heading_ = new QLabel(
      QStringLiteral("Courses in faculty of ") + (faculty_ ? faculty_->title : QString()) + QStringLiteral(" "), this);
  heading_->setObjectName(QStringLiteral("pageTitle"));
  heading_->setWordWrap(true);
  heading_->setFont(textDisplaySm(this).font);
  column->addWidget(heading_);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget;
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 24);
  rows_->setSpacing(4);
  if (faculty_) {
    for (const Course& course : faculty_->courses) {
      auto* row = new ActionList(course.title);
      // The course id is copied into the handler, since the loop's reference is gone by the time a
      // row is tapped; id_ and categorySlug_ are read from the page at that moment.
      connect(row, &ActionList::tapped, this, [this, courseId = course.id] {
        navigationOf(this).pushNamed(QStringLiteral("study-brochure-show"),
                                     {{QStringLiteral("id"), id_},
                                      {QStringLiteral("category_slug"), categorySlug_},
                                      {QStringLiteral("course_id"), QString::number(courseId)}});
      });
      rows_->addWidget(row);
    }
  }
  // Takes up the spare height, so a short list stays at the top instead of spreading out.
  rows_->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
}

QString CoursePage::heading() const { return heading_->text(); }

QStringList CoursePage::rowTitles() const {
  QStringList titles;
  // The closing stretch is a layout item too, but it has no widget, so the cast gives null and it
  // is skipped.
  for (int i = 0; i < rows_->count(); ++i)
    if (auto* row = qobject_cast<ActionList*>(rows_->itemAt(i)->widget())) titles.append(row->title());
  return titles;
}
