/*
 * Shows three cards in a scrolling column, each of which pushes a named route when clicked. An
 * Entry lays out an EntryMark beside its text and keeps the action it was given; the page supplies
 * that action as a lambda that asks router() for the navigation at the moment of the tap. Both
 * helper widgets draw their own shapes from the current theme whenever they are painted, while the
 * description's colour lives in a style sheet and has to be written again when the look changes.
 */
#include "features/community_questions/presentation/pages/ask_question_tab_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/router/navigation.h"
#include "core/utils/text_styles.h"
#include "features/community_questions/domain/entities/school_question.h"

namespace {

// The round mark of an entry: a letter on the brand's pale wash.
class EntryMark : public QWidget {
 public:
  EntryMark(QString letter, QWidget* parent) : QWidget(parent), letter_(std::move(letter)) { setFixedSize(40, 40); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.roles.brandTint);
    painter.drawEllipse(rect());
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(theme.roles.ink);
    painter.drawText(rect(), Qt::AlignCenter, letter_);
  }

 private:
  QString letter_;
};

// One tappable entry: the mark, the title and, when given, the description under it.
class Entry : public QWidget {
 public:
  // An empty text leaves out the description label altogether, so body_ stays null and the title
  // stands alone in the column.
  Entry(const QString& name, const QString& letter, const QString& title, const QString& text,
        std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(new EntryMark(letter, this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("AskQuestionEntryTitle"));
    QFont font = enlargedFont(heading->font(), 2);
    font.setWeight(QFont::DemiBold);
    heading->setFont(font);
    column->addWidget(heading);
    if (!text.isEmpty()) {
      auto* body = new QLabel(text, this);
      body->setObjectName(QStringLiteral("AskQuestionEntryText"));
      body->setWordWrap(true);
      column->addWidget(body);
      body_ = body;
    }
    row->addLayout(column, 1);
    // The card reads its theme in paintEvent, so update() is enough for it. The label holds its
    // colour as style sheet text and needs a new string each time.
    kitFollowLook(this, [this] {
      if (body_) body_->setStyleSheet(QStringLiteral("color: %1;").arg(kitTheme(this).roles.secondaryText.name()));
      update();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.roles.cardBorder, 1));
    painter.setBrush(theme.cardColor);
    // A pen one pixel wide is centred on its path. Moving the path in by half a pixel puts the
    // whole stroke inside the widget: on a card 100 wide it runs from 0.5 to 99.5, so the border
    // is neither cut off nor blurred across two pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acting on the release lets the member change their mind: a press that is dragged off the
    // card before letting go does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
  QLabel* body_ = nullptr;
};

}  // namespace

AskQuestionTabPage::AskQuestionTabPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AskQuestionTabPage"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  content->setObjectName(QStringLiteral("AskQuestionTabContent"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(12);
  column->addWidget(new Entry(
      QStringLiteral("AskQuestionMine"), QStringLiteral("M"), QStringLiteral("My Questions"), QString(),
      [this] { router().pushNamed(QStringLiteral("user-questions")); }, content));
  column->addWidget(new Entry(
      QStringLiteral("AskQuestionSchool"), QStringLiteral("S"), QStringLiteral("School Based Question"), kSchoolText,
      [this] {
        // The type passed here is the same constant that QuestionPage compares with to choose its
        // badge and category.
        router().pushNamed(QStringLiteral("question"), {{QStringLiteral("type"), question_kind::kSchoolBased}});
      },
      content));
  column->addWidget(new Entry(
      QStringLiteral("AskQuestionAcademic"), QStringLiteral("A"), QStringLiteral("Academic Based Question"),
      kAcademicText,
      [this] {
        router().pushNamed(QStringLiteral("question"), {{QStringLiteral("type"), question_kind::kAcademicBased}});
      },
      content));
  // The resizable scroll area stretches the content to the height of the viewport, and this
  // stretch takes the spare room so that the cards stay together at the top.
  column->addStretch(1);
  scroll->setWidget(content);
  // The hub's surface shows through.
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  // This has to come after setWidget, which turns the content's background fill on.
  content->setAutoFillBackground(false);
  outer->addWidget(scroll);
}

// Resolved on every call, so a router set after construction still serves cards that were built
// before it.
Navigation& AskQuestionTabPage::router() const { return router_ ? *router_ : navigationOf(this); }
