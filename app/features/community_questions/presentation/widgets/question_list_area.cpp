#include "features/community_questions/presentation/widgets/question_list_area.h"

#include <QVBoxLayout>

#include "core/common/widgets/furniture/empty_box.h"
#include "core/common/widgets/furniture/overlay_widget.h"
#include "core/common/widgets/rounded_button.h"
#include "core/utils/all_images.h"
#include "features/community_questions/presentation/widgets/ask_question_button.h"
#include "features/community_questions/presentation/widgets/user_ans_card.h"

namespace {
// Between the floating "Ask a Question" pill and the area's bottom edge, and above it.
constexpr int kQuestionAskGap = 16;
}  // namespace

QuestionListArea::QuestionListArea(Setup setup, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  list_ = new StatusListView(this);
  list_->setObjectName(setup.stem + QStringLiteral("List"));
  list_->setLoadingSpinner();
  list_->setRowSpacing(12);
  list_->setEstimatedRowHeight(220);
  auto* empty = new EmptyBox(setup.emptyTitle, setup.emptyLine);
  empty->setObjectName(setup.stem + QStringLiteral("Empty"));
  empty->setProperty("picture", QStringLiteral("assets/images/empty-sub.svg"));
  empty->setPicture(AllImages::instance().emptySub, {86, 76});
  list_->setEmptyView(empty);
  auto* room = new QWidget;
  room->setObjectName(setup.stem + QStringLiteral("ListRoom"));
  room->setFixedHeight(100);
  list_->setFooter(room);
  list_->setRowBuilder([loaded = std::move(setup.loaded)](int row) -> QWidget* {
    const QList<SchoolQuestion>* questions = loaded();
    if (!questions || row >= questions->size()) return nullptr;
    return new UserAnsCard(questions->at(row));
  });
  connect(list_, &StatusListView::retryRequested, this, std::move(setup.retry));
  if (setup.more) connect(list_, &StatusListView::nextRequested, this, std::move(setup.more));
  // The list gives way in a low window rather than push the page past the window's bottom.
  list_->setMinimumHeight(1);
  setMinimumHeight(1);
  column->addWidget(list_);
  ask_ = askQuestionButton(std::move(setup.ask), this);
  ask_->setObjectName(setup.stem + QStringLiteral("Ask"));
  // The pill keeps a band of its own under the list, so that it never lies over a question's title
  // or its answer count however the list is scrolled.
  column->setContentsMargins(0, 0, 0, ask_->height() + 2 * kQuestionAskGap);
}

OverlayWidget* QuestionListArea::addOverlay(std::function<void()> onTap) {
  overlay_ = new OverlayWidget(false, std::move(onTap), this);
  overlay_->hide();
  overlay_->stackUnder(ask_);
  placeFloating();
  return overlay_;
}

void QuestionListArea::showQuestions(const QList<SchoolQuestion>& questions, bool hasMore,
                                     const std::optional<QString>& pageError) {
  // A list that does not continue the one shown (a new search, filter or refresh) builds its
  // cards afresh; a next page only adds its own.
  bool continues = questions.size() >= shown_.size();
  for (int i = 0; continues && i < shown_.size(); ++i) continues = shown_.at(i) == questions.at(i).questionId;
  shown_.clear();
  for (const SchoolQuestion& question : questions) shown_.append(question.questionId);
  if (!continues) list_->resetRows();
  const int count = static_cast<int>(questions.size());
  if (count == 0) {
    list_->showEmpty();
  } else if (pageError) {
    list_->showRows(count, StatusListView::Foot::failed, *pageError);
  } else {
    list_->showRows(count, hasMore ? StatusListView::Foot::loading : StatusListView::Foot::end);
  }
}

void QuestionListArea::placeFloating() {
  const QRect area = rect();
  if (overlay_) overlay_->setGeometry(area);
  ask_->move((area.width() - ask_->width()) / 2, area.height() - ask_->height() - kQuestionAskGap);
  ask_->raise();
}

void QuestionListArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeFloating();
}
