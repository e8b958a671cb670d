#include "features/community_questions/presentation/pages/user_question_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/empty_box.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/lists/status_list_view.h"
#include "core/common/widgets/rounded_button.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/community_questions/presentation/bloc/my_question_bloc.h"
#include "features/community_questions/presentation/pages/create_question.h"
#include "features/community_questions/presentation/widgets/ask_question_button.h"
#include "features/community_questions/presentation/widgets/user_ans_card.h"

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
    paintKitGlyph(painter, KitGlyph::person, QRectF(9, 9, 18, 18), theme.roles.ink);
  }
};

}  // namespace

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

  listArea_ = new QWidget(this);
  auto* areaColumn = new QVBoxLayout(listArea_);
  areaColumn->setContentsMargins(0, 0, 0, 0);
  list_ = new StatusListView(listArea_);
  list_->setObjectName(QStringLiteral("UserQuestionPageList"));
  list_->setLoadingSpinner();
  list_->setRowSpacing(12);
  list_->setEstimatedRowHeight(220);
  auto* empty = new EmptyBox(QStringLiteral("You have no question "),
                             QStringLiteral("Start by adding your first question to get started!"));
  empty->setObjectName(QStringLiteral("UserQuestionPageEmpty"));
  empty->setProperty("picture", QStringLiteral("assets/images/empty-sub.svg"));
  list_->setEmptyView(empty);
  auto* room = new QWidget;
  room->setFixedHeight(100);
  list_->setFooter(room);
  list_->setRowBuilder([this](int row) -> QWidget* {
    const auto* loaded = bloc_ ? std::get_if<MyQuestionLoaded>(&bloc_->state()) : nullptr;
    if (!loaded || row >= loaded->questions.size()) return nullptr;
    return new UserAnsCard(loaded->questions.at(row));
  });
  connect(list_, &StatusListView::retryRequested, this, [this] {
    if (bloc_) bloc_->add(GetMyQuestionEvents{kLimit, 0});
  });
  list_->setMinimumHeight(1);
  listArea_->setMinimumHeight(1);
  areaColumn->addWidget(list_);
  // A school based question, as the hub's questions tab starts with.
  ask_ = askQuestionButton([this] { questions::CreateQuestion::open(this, QStringLiteral("1")); }, listArea_);
  ask_->setObjectName(QStringLiteral("UserQuestionPageAsk"));
  column->addWidget(listArea_, 1);
  listArea_->installEventFilter(this);
  kitFollowLook(this, [this, title] {
    title->setStyleSheet(QStringLiteral("color: %1;").arg(kitTheme(this).roles.titleInk.name()));
  });

  if (!bloc_) return;
  connect(bloc_.get(), &StateNotifier::changed, this, &UserQuestionPage::render);
  render();
  bloc_->add(GetMyQuestionEvents{kLimit, 0});
}

void UserQuestionPage::render() {
  const MyQuestionState& state = bloc_->state();
  if (std::holds_alternative<MyQuestionInitial>(state)) {
    list_->showBlank();
  } else if (std::holds_alternative<MyQuestionLoading>(state)) {
    list_->showLoading();
  } else if (const auto* failure = std::get_if<MyQuestionError>(&state)) {
    list_->showFailure(failure->message);
  } else if (const auto* loaded = std::get_if<MyQuestionLoaded>(&state)) {
    if (loaded->questions.isEmpty()) {
      list_->showEmpty();
    } else {
      list_->resetRows();
      list_->showRows(static_cast<int>(loaded->questions.size()), StatusListView::Foot::none);
    }
  }
}

bool UserQuestionPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listArea_ && event->type() == QEvent::Resize) placeFloating();
  return QWidget::eventFilter(watched, event);
}

void UserQuestionPage::placeFloating() {
  const QRect area = listArea_->rect();
  ask_->move((area.width() - ask_->width()) / 2, area.height() - ask_->height() - 16);
  ask_->raise();
}

void UserQuestionPage::mousePressEvent(QMouseEvent* event) {
  // A tap outside a text field takes the keyboard focus away.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}
