/*
 * Shows one category's questions with a search field, a filter sheet and a button for asking a new
 * one. Typing passes through the debouncer to search, the filter sheet ends in applyFilter, and
 * scrolling on leads to more; each adds a fetch event to the bloc, whose changed signal brings the
 * result back through render into the list area. The same bloc is handed to the create page, so
 * render has to ignore the states of a post. The constructor's order counts: widgets first, then
 * the connections, the restored page state, the first fetch and finally the watch on the field.
 */
#include "features/community_questions/presentation/pages/question_page.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/search_debouncer.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/overlay_widget.h"
#include "core/common/widgets/modal/filters/filter_question_modal.h"
#include "core/common/widgets/rounded_button.h"
#include "core/di/provider_scope.h"
#include "core/router/page_state.h"
#include "core/state/start_detached.h"
#include "core/utils/enums.h"
#include "core/utils/text_styles.h"
#include "features/community_questions/presentation/bloc/school_question_bloc.h"
#include "features/community_questions/presentation/pages/create_question.h"
#include "features/community_questions/presentation/widgets/question_list_area.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"

namespace {

// A round header button with a painted mark: the filter's three bars or the magnifier.
class CircleButton : public QPushButton {
 public:
  enum class Mark { filter, search };
  CircleButton(Mark mark, QWidget* parent) : QPushButton(parent), mark_(mark) {
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.roles.cardBorder, 1));
    painter.setBrush(isDown() ? theme.roles.pressOverlay : theme.cardColor);
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QColor ink = theme.roles.titleInk;
    if (mark_ == Mark::search) {
      // The glyph's box starts at 11 and is 18 wide, which puts its centre at 20, the middle of
      // the 40 pixel button.
      paintKitGlyph(painter, KitGlyph::magnifier, QRectF(11, 11, 18, 18), ink);
      return;
    }
    QPen pen(ink, 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The three bars are 16, 10 and 4 long and 6 apart. Each is centred on x = 20, with the middle
    // one at y = 20, so the mark sits in the centre of the circle.
    painter.drawLine(QPointF(12, 14), QPointF(28, 14));
    painter.drawLine(QPointF(15, 20), QPointF(25, 20));
    painter.drawLine(QPointF(18, 26), QPointF(22, 26));
  }

 private:
  Mark mark_;
};

// The kind's badge: a round mark and the two-line label.
class KindMark : public QWidget {
 public:
  explicit KindMark(QWidget* parent) : QWidget(parent) { setFixedSize(36, 36); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.primary());
    painter.drawEllipse(rect());
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(theme.onPrimary());
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
  }
};

}  // namespace

// Holders that are not passed in are read from the parent, so the parent must provide them: bloc_
// and filter_ are used later without a null test. A timer can be passed to drive the debouncer in
// place of its default one.
QuestionPage::QuestionPage(QString type, QWidget* parent, std::shared_ptr<SchoolQuestionBloc> bloc,
                           std::shared_ptr<FilterdataCubit> filter, std::unique_ptr<DebounceTimer> timer)
    : QWidget(parent),
      type_(std::move(type)),
      bloc_(bloc ? std::move(bloc) : read<SchoolQuestionBloc>(parent)),
      filter_(filter ? std::move(filter) : read<FilterdataCubit>(parent)) {
  setObjectName(QStringLiteral("QuestionPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 0);
  column->setSpacing(0);

  // 1. The kind and the two buttons.
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(new KindMark(this));
  // Any type other than the school one is labelled academic, which is also how ask treats it.
  badge_ = new QLabel(type_ == question_kind::kSchoolBased ? QStringLiteral("School Based \nQuestion")
                                                           : QStringLiteral("Academic Based \nQuestion"),
                      this);
  badge_->setObjectName(QStringLiteral("QuestionPageBadge"));
  QFont badgeFont = badge_->font();
  badgeFont.setWeight(QFont::DemiBold);
  badge_->setFont(badgeFont);
  header->addWidget(badge_);
  header->addStretch(1);
  filterButton_ = new CircleButton(CircleButton::Mark::filter, this);
  filterButton_->setObjectName(QStringLiteral("QuestionPageFilter"));
  filterButton_->setToolTip(QStringLiteral("Filter"));
  connect(filterButton_, &QPushButton::clicked, this, &QuestionPage::showFilter);
  searchButton_ = new CircleButton(CircleButton::Mark::search, this);
  searchButton_->setObjectName(QStringLiteral("QuestionPageSearchButton"));
  searchButton_->setToolTip(QStringLiteral("Search"));
  connect(searchButton_, &QPushButton::clicked, this, [this] { setSearchOpen(!searchOpen_); });
  header->addWidget(filterButton_);
  header->addWidget(searchButton_);
  column->addLayout(header);
  column->addSpacing(12);

  // 2. The search field, closed at first.
  searchBox_ = new QWidget(this);
  searchBox_->setObjectName(QStringLiteral("QuestionPageSearchBox"));
  auto* searchColumn = new QVBoxLayout(searchBox_);
  searchColumn->setContentsMargins(0, 0, 0, 16);
  search_ = new AppTextField(QStringLiteral("Search Question"), QStringLiteral("search"), false, std::nullopt, {},
                             std::nullopt, false, searchBox_);
  search_->setObjectName(QStringLiteral("QuestionPageSearch"));
  searchColumn->addWidget(search_);
  searchColumn->addStretch(1);
  // Closed means no height, no opacity and disabled. Disabling matters as well, because a field
  // squeezed to nothing could still be reached with the Tab key.
  searchBox_->setMaximumHeight(0);
  searchBox_->setMinimumHeight(0);
  auto* fade = new QGraphicsOpacityEffect(searchBox_);
  fade->setOpacity(0);
  // The box takes ownership of the effect, and setSearchOpen fetches it back with a static cast,
  // so the box must keep this type of effect.
  searchBox_->setGraphicsEffect(fade);
  searchBox_->setEnabled(false);
  searchHeight_ = new QPropertyAnimation(searchBox_, "maximumHeight", this);
  searchHeight_->setDuration(kSearchMs);
  searchHeight_->setEasingCurve(QEasingCurve::InOutCubic);
  searchFade_ = new QPropertyAnimation(fade, "opacity", this);
  searchFade_->setDuration(kSearchFadeMs);
  column->addWidget(searchBox_);

  // 3. The list, with the dimming layer and the floating button over it.
  listArea_ = new QuestionListArea(
      {.stem = QStringLiteral("QuestionPage"),
       .emptyTitle = QStringLiteral("You\u2019re missing out!"),
       .emptyLine = QStringLiteral("Get Video lessons today to better \nunderstand what you\u2019re finding hard "
                                   "to understand"),
       .loaded = [this]() -> const QList<SchoolQuestion>* {
         // The pointer leads into the bloc's current state and holds only until that state is
         // replaced, so it should be fetched anew for each use. In any other state it is null.
         const auto* loaded = std::get_if<SchoolQuestionLoaded>(&bloc_->state());
         return loaded ? &loaded->questions : nullptr;
       },
       .retry =
           [this] {
             // A failed later page is asked again; a failed list starts afresh.
             const auto* loaded = std::get_if<SchoolQuestionLoaded>(&bloc_->state());
             if (loaded && loaded->pageError) {
               more();
               return;
             }
             bloc_->add(FetchSchoolQuestions{22, 0, std::nullopt, std::nullopt, categoryId(), std::nullopt});
           },
       .more = [this] { more(); },
       .ask = [this] { ask(); }},
      this);
  list_ = listArea_->list();
  ask_ = listArea_->askButton();
  // The layer covers the list while the search is open, and a tap on it closes the search.
  overlay_ = listArea_->addOverlay([this] { setSearchOpen(false); });
  overlay_->setObjectName(QStringLiteral("QuestionPageOverlay"));
  column->addWidget(listArea_, 1);
  kitFollowLook(this, [this] {
    const ThemeData& look = kitTheme(this);
    badge_->setStyleSheet(QStringLiteral("color: %1;").arg(look.roles.titleInk.name()));
  });

  if (timer) {
    debouncer_ = new SearchDebouncer(std::move(timer), this);
  } else {
    debouncer_ = new SearchDebouncer(this);
  }
  connect(debouncer_, &SearchDebouncer::fired, this, &QuestionPage::search);
  connect(bloc_.get(), &StateNotifier::changed, this, &QuestionPage::render);

  // Declared before the first request: a page built again asks for the search it had open.
  PageState::of(this)
      .keep(
          QStringLiteral("search"),
          [this] { return search_->text().isEmpty() ? QVariant() : QVariant(search_->text()); },
          [this](const QVariant& text) {
            // Restoring runs setSearchOpen, which touches the overlay, the floating button and
            // both animations, so this declaration has to stay below their creation.
            search_->setText(text.toString());
            setSearchOpen(true);
          })
      .keepList(QStringLiteral("list"), list_);

  // The bloc may already hold a state from earlier use, and that is shown until the fetch below
  // changes it.
  render();
  std::optional<QString> searched;
  // Reads the field after the restore, so a search brought back goes out with the first request.
  // An empty field sends no search text at all.
  if (!search_->text().isEmpty()) searched = search_->text();
  bloc_->add(FetchSchoolQuestions{22, 0, searched, std::nullopt, categoryId(), std::nullopt});
  // A move of the cursor counts as a change, as typing does.
  debouncer_->watch(search_->lineEdit(), true);
}

QuestionPage::~QuestionPage() {
  // A search still waiting is dropped with the page: nothing goes out after it is gone.
  debouncer_->cancel();
}

qint64 QuestionPage::categoryId() const { return question_kind::categoryIdOf(type_); }

void QuestionPage::render() {
  const SchoolQuestionState& state = bloc_->state();
  // A post's states belong to the create page.
  if (isSchoolQuestionActionState(state)) return;
  listArea_->showState<SchoolQuestionInitial, SchoolQuestionLoading, SchoolQuestionFailure, SchoolQuestionLoaded>(
      state);
}

void QuestionPage::more() {
  // Only a list on show continues: a post's states leave it alone.
  const auto* loaded = std::get_if<SchoolQuestionLoaded>(&bloc_->state());
  // Goes on if more questions are expected, or if the previous attempt at a further page failed,
  // which is how the retry action repeats it.
  if (!loaded || (!loaded->hasMore && !loaded->pageError)) return;
  FetchSchoolQuestions next;
  // Continues right behind what is held: with 44 questions on show the next request starts at
  // offset 44. A failed page adds nothing, so repeating it asks from the same place.
  next.offset = loaded->questions.size();
  next.categoryId = categoryId();
  bloc_->add(std::move(next));
}

void QuestionPage::search() {
  // Other questions, from their first page at the top: a page built again leaves its way back.
  list_->endReturn();
  // The field's text as it is now; the filter's choices do not go with a search.
  bloc_->add(FetchSchoolQuestions{22, 0, search_->text(), std::nullopt, categoryId(), std::nullopt});
}

// Opens or closes the search field together with the dimming layer. A call that asks for the
// present state returns at once, so an animation already under way is not restarted.
void QuestionPage::setSearchOpen(bool open) {
  if (open == searchOpen_) return;
  searchOpen_ = open;
  searchBox_->setEnabled(open);
  searchHeight_->stop();
  // Starts from the present height rather than from an end value. If the field is closed when it
  // has opened to 30 pixels, it runs from 30 to 0 without a jump; the fade does the same with its
  // opacity.
  searchHeight_->setStartValue(searchBox_->maximumHeight());
  searchHeight_->setEndValue(open ? kSearchHeight : 0);
  searchHeight_->start();
  auto* fade = static_cast<QGraphicsOpacityEffect*>(searchBox_->graphicsEffect());
  searchFade_->stop();
  searchFade_->setStartValue(fade->opacity());
  searchFade_->setEndValue(open ? 1.0 : 0.0);
  searchFade_->start();
  if (open) {
    overlay_->show();
    // The order of the two raises decides the stacking: the layer goes over the list, then the ask
    // button over the layer, so the button is neither dimmed nor blocked.
    overlay_->raise();
    ask_->raise();
    overlay_->setOverlayVisible(true);
  } else {
    overlay_->setOverlayVisible(false);
    search_->lineEdit()->clearFocus();
    // Out of the way of the list once faded.
    QTimer::singleShot(OverlayWidget::kFadeMs, overlay_, [this] {
      // The field may have been opened again while the layer was fading, so the flag is checked
      // once more before hiding. With overlay_ as its context the timer is dropped if the layer is
      // destroyed first.
      if (!searchOpen_) overlay_->hide();
    });
  }
  listArea_->placeFloating();
}

void QuestionPage::showFilter() {
  // A second click while the sheet is open is ignored, so there is one sheet and one
  // applyRequested connection at a time.
  if (sheet_) return;
  sheet_ = FilterQuestionModal::open(this, type_);
  if (!sheet_) return;
  connect(sheet_, &FilterQuestionModal::applyRequested, this, &QuestionPage::applyFilter);
}

// Turns the choices in the filter holder into a new first request. Just the choice that fits this
// page's category counts: on an academic page with subject 7 and institution 3 chosen the item is
// 7, on a school page it is 3, and with no fitting choice it stays 0.
void QuestionPage::applyFilter() {
  // The filter lists may not be loaded yet: no item, and every question.
  const FormdataInitial choices = filter_->current();
  const std::optional<Category> subject = choices.subject;
  const std::optional<Institution> institution = choices.institution;
  qint64 itemId = 0;
  if (categoryId() == question_kind::kAcademicBasedId) {
    if (subject) itemId = subject->id;
  } else if (institution) {
    itemId = institution->id;
  }
  // The list's remembered position belongs to the former questions, so it is given up before the
  // filtered ones are requested.
  list_->endReturn();
  bloc_->add(FetchSchoolQuestions{22, 0, std::nullopt, value(choices.qustionType), categoryId(), itemId});
  // The sheet is asked to close only after its choices have been read and sent.
  if (sheet_) Q_EMIT sheet_->closeRequested();
}

void QuestionPage::ask() {
  // Only "school_based" asks for a school based question; any other kind presets academic.
  const QString id = type_ == question_kind::kSchoolBased ? QStringLiteral("1") : QStringLiteral("2");
  // Sharing bloc_ means that the post's states also reach this page, where render passes over
  // them.
  questions::CreateQuestion::open(this, id, bloc_, filter_);
}

void QuestionPage::mousePressEvent(QMouseEvent* event) {
  // A tap outside a text field takes the keyboard focus away.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}
