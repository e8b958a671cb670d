/*
 * Connects the holder of the member's questions to a list area that does the showing. The area
 * calls back for rows, retries, later pages and "Ask a Question"; the page answers from the
 * holder's current state or by adding an event to it. Each change of the holder runs render(),
 * which hands the state back to the area. Pages are asked for by the number of questions already
 * loaded, so no page counter is kept here.
 */
#include "features/community_questions/presentation/pages/user_question_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/community_questions/presentation/bloc/my_question_bloc.h"
#include "features/community_questions/presentation/pages/create_question.h"
#include "features/community_questions/presentation/widgets/question_list_area.h"

namespace {

// The header's mark: the member's figure on the brand's pale wash.
class MineMark : public QWidget {
 public:
  explicit MineMark(QWidget* parent) : QWidget(parent) { setFixedSize(36, 36); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.roles.brandTint);
    painter.drawEllipse(rect());
    // The 18 pixel glyph starts at 9, which centres it in the 36 pixel disc: 9 + 18 + 9.
    paintKitGlyph(painter, KitGlyph::person, QRectF(9, 9, 18, 18), theme.roles.ink);
  }
};

}  // namespace

// A holder passed in wins over the one looked up from the parent. Neither may exist, so the
// callbacks below test bloc_ before they use it.
UserQuestionPage::UserQuestionPage(QWidget* parent, std::shared_ptr<MyQuestionBloc> bloc)
    : QWidget(parent), bloc_(bloc ? std::move(bloc) : lookUp<MyQuestionBloc>(parent)) {
  setObjectName(QStringLiteral("UserQuestionPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(new MineMark(this));
  auto* title = new QLabel(QStringLiteral("My Questions"), this);
  title->setObjectName(QStringLiteral("UserQuestionPageTitle"));
  QFont titleFont = enlargedFont(title->font(), 2);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  header->addWidget(title);
  header->addStretch(1);
  column->addLayout(header);
  column->addSpacing(16);

  listArea_ = new QuestionListArea(
      {.stem = QStringLiteral("UserQuestionPage"),
       .emptyTitle = QStringLiteral("You have no question "),
       .emptyLine = QStringLiteral("Start by adding your first question to get started!"),
       .loaded = [this]() -> const QList<SchoolQuestion>* {
         // The pointer returned leads into the holder's own state, so it is to be used at once and
         // not kept across a state change.
         const auto* loaded = bloc_ ? std::get_if<MyQuestionLoaded>(&bloc_->state()) : nullptr;
         return loaded ? &loaded->questions : nullptr;
       },
       .retry =
           [this] {
             if (!bloc_) return;
             // A failed later page is asked again; a failed list afresh.
             const auto* loaded = std::get_if<MyQuestionLoaded>(&bloc_->state());
             // With 44 questions loaded and the third page failed, this asks for 22 more after 44.
             // In any other state the start is 0, which asks for the first page again.
             bloc_->add(GetMyQuestionEvents{kLimit, loaded && loaded->pageError ? loaded->questions.size() : 0});
           },
       .more =
           [this] {
             const auto* loaded = bloc_ ? std::get_if<MyQuestionLoaded>(&bloc_->state()) : nullptr;
             // With 22 questions loaded and more to come, this asks for {22, 22}. Reaching the end
             // of the last page adds no event.
             if (loaded && loaded->hasMore) bloc_->add(GetMyQuestionEvents{kLimit, loaded->questions.size()});
           },
       // A school based question, as the hub's questions tab starts with.
       .ask = [this] { questions::CreateQuestion::open(this, QStringLiteral("1")); }},
      this);
  column->addWidget(listArea_, 1);
  kitFollowLook(this, [this, title] {
    title->setStyleSheet(QStringLiteral("color: %1;").arg(kitTheme(this).roles.titleInk.name()));
  });

  // Without a holder the page keeps its header and list area but loads nothing. Otherwise the
  // order matters: connecting first lets render() see each change the request causes, and the
  // first render() shows the state the holder already has.
  if (!bloc_) return;
  connect(bloc_.get(), &StateNotifier::changed, this, &UserQuestionPage::render);
  render();
  bloc_->add(GetMyQuestionEvents{kLimit, 0});
}

StatusListView* UserQuestionPage::list() const { return listArea_->list(); }

RoundedButton* UserQuestionPage::askButton() const { return listArea_->askButton(); }

void UserQuestionPage::render() {
  // The type arguments tell the area which state means blank, spinner, failure and rows, in that
  // order. bloc_ is not tested here, so render() may only run once the constructor has found a
  // holder.
  listArea_->showState<MyQuestionInitial, MyQuestionLoading, MyQuestionError, MyQuestionLoaded>(bloc_->state());
}

void UserQuestionPage::mousePressEvent(QMouseEvent* event) {
  // A tap outside a text field takes the keyboard focus away.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}
