/*
 * Builds the form for posting a question and carries a post through to its outcome. The
 * constructor lays out the fields, subscribes to three state holders and starts loading the filter
 * lists; renderTarget and renderAuth then redraw their parts whenever the matching holder changes.
 * submit checks the form and calls post, which raises awaiting_ and hands an event to the bloc,
 * and the answer comes back through onState. There a created question leads to the member's own
 * list, similar questions open a sheet that can call post again, and a failure shows a message.
 * The bloc may be shared with the page beneath, so awaiting_ is what ties an outcome to this form.
 */
#include "features/community_questions/presentation/pages/create_question.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/model/dropdown_option.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/fields/custom_checkbox.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/rounded_button.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/look_up.h"
#include "core/di/service_locator.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/community_questions/domain/entities/school_question.h"
#include "features/community_questions/presentation/bloc/school_question_bloc.h"
#include "features/community_questions/presentation/widgets/questions_modal.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"

namespace questions {

namespace {

// The order matters: the constructor and setKind use index 0 for school and 1 for academic as
// plain numbers, so a reordered list would select the wrong kind.
const QList<DropdownOption>& kinds() {
  static const QList<DropdownOption> options{{QStringLiteral("School Based"), question_kind::kSchoolBased},
                                             {QStringLiteral("Academic Based"), question_kind::kAcademicBased}};
  return options;
}

// Gives null for a type that was not registered instead of asking the locator for it. The
// constructor and the methods test their holders before using them.
template <class T>
std::shared_ptr<T> registered() {
  return serviceLocator().isRegistered<T>() ? serviceLocator().get<T>() : nullptr;
}

QLabel* fieldLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  return label;
}

// Whether the filter lists came: the loaded state carries the institutions' working list.
bool filterListsLoaded(const FilterdataCubit& filter) {
  // Both tests are needed: the state may be another alternative, and a FormdataInitial may exist
  // before its institutions have arrived.
  const auto* state = std::get_if<FormdataInitial>(&filter.state());
  return state && state->filteredInstitutions.has_value();
}

}  // namespace

// A holder passed in wins, and the locator is asked just for those left null. Any of the three may
// still end up null, in which case its connection is skipped and the part of the form it feeds
// stays bare.
CreateQuestion::CreateQuestion(QString id, QWidget* parent, std::shared_ptr<SchoolQuestionBloc> bloc,
                               std::shared_ptr<FilterdataCubit> filter, std::shared_ptr<AuthBloc> auth)
    : QWidget(parent),
      bloc_(bloc ? std::move(bloc) : registered<SchoolQuestionBloc>()),
      filter_(filter ? std::move(filter) : registered<FilterdataCubit>()),
      auth_(auth ? std::move(auth) : registered<AuthBloc>()) {
  setObjectName(QStringLiteral("CreateQuestion"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(12);
  auto* back = new BackWidget(std::nullopt, std::nullopt, std::nullopt, this);
  back->setObjectName(QStringLiteral("CreateQuestionBack"));
  column->addWidget(back, 0, Qt::AlignLeft);
  auto* title = new QLabel(QStringLiteral("Post a Question"), this);
  title->setObjectName(QStringLiteral("CreateQuestionTitle"));
  QFont titleFont = enlargedFont(title->font(), 6);
  titleFont.setWeight(QFont::Bold);
  title->setFont(titleFont);
  column->addWidget(title);

  auto* form = new QWidget(this);
  form->setObjectName(QStringLiteral("CreateQuestionForm"));
  auto* fields = new QVBoxLayout(form);
  fields->setContentsMargins(0, 0, 4, 0);
  fields->setSpacing(8);

  // 1. The kind.
  fields->addWidget(fieldLabel(QStringLiteral("Select Category"), form));
  kind_ = new QComboBox(form);
  kind_->setObjectName(QStringLiteral("CreateQuestionKind"));
  kind_->setMinimumHeight(44);
  for (const DropdownOption& option : kinds()) kind_->addItem(option.label, option.value);
  kind_->setCurrentIndex(id == QStringLiteral("2") ? 1 : 0);
  // The activated signal comes from the user's choice and not from setCurrentIndex, so setKind can
  // move the box without calling itself again.
  connect(kind_, &QComboBox::activated, this, [this](int index) { setKind(kinds().at(index).value); });
  fields->addWidget(kind_);
  fields->addSpacing(8);

  // 2. The institution or subject.
  targetBox_ = new QWidget(form);
  auto* targetColumn = new QVBoxLayout(targetBox_);
  targetColumn->setContentsMargins(0, 0, 0, 0);
  targetColumn->setSpacing(8);
  targetLabel_ = fieldLabel(QString(), targetBox_);
  targetLabel_->setObjectName(QStringLiteral("CreateQuestionTargetLabel"));
  targetColumn->addWidget(targetLabel_);
  fields->addWidget(targetBox_);
  fields->addSpacing(8);

  // 3. The question.
  question_ = new TextAreaField(QStringLiteral("What\u2019s your question?"), QStringLiteral("Description"), form);
  question_->setObjectName(QStringLiteral("CreateQuestionText"));
  question_->setMaxLength(kMaxQuestionLength);
  fields->addWidget(question_);
  fields->addSpacing(8);

  // 4. The e-mail notification.
  auto* notifyRow = new QWidget(form);
  notifyRow->setObjectName(QStringLiteral("CreateQuestionNotify"));
  notifyRow->setCursor(Qt::PointingHandCursor);
  auto* notify = new QHBoxLayout(notifyRow);
  notify->setContentsMargins(0, 0, 0, 0);
  notify->setSpacing(10);
  // The box reports a click to setSendNotification, the same method the row's event filter uses,
  // so the flag and the tick change together whichever part is tapped.
  notifyBox_ = new CustomCheckbox(
      sendNotification_, [this](bool on) { setSendNotification(on); }, kitTheme(this).primary(),
      kitTheme(this).onPrimary(), 22, notifyRow);
  notifyBox_->setObjectName(QStringLiteral("CreateQuestionNotifyBox"));
  notify->addWidget(notifyBox_, 0, Qt::AlignTop);
  notifyText_ = new QLabel(notifyRow);
  notifyText_->setObjectName(QStringLiteral("CreateQuestionNotifyText"));
  notifyText_->setWordWrap(true);
  notifyText_->setTextFormat(Qt::RichText);
  notify->addWidget(notifyText_, 1);
  notifyRow_ = notifyRow;
  // The sentence is a child widget and gets its own mouse events, so the row and the label each
  // need the filter.
  notifyRow->installEventFilter(this);
  notifyText_->installEventFilter(this);
  fields->addWidget(notifyRow);
  fields->addStretch(1);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(form);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  form->setAutoFillBackground(false);
  column->addWidget(scroll, 1);

  submit_ = new RoundedButton(
      QStringLiteral("Ask the Community"), [this] { submit(); }, this);
  submit_->setObjectName(QStringLiteral("CreateQuestionSubmit"));
  submit_->setButtonHeight(56);
  column->addWidget(submit_);
  kitFollowLook(this, [this] {
    const ThemeData& theme = kitTheme(this);
    submit_->setColor(theme.primary());
    submit_->setTextColor(theme.onPrimary());
    notifyText_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
  });

  if (bloc_) connect(bloc_.get(), &StateNotifier::changed, this, &CreateQuestion::onState);
  if (filter_) connect(filter_.get(), &StateNotifier::changed, this, &CreateQuestion::renderTarget);
  if (auth_) connect(auth_.get(), &StateNotifier::changed, this, &CreateQuestion::renderAuth);
  // The signals report later changes only, so what the holders already contain is drawn once by
  // hand.
  renderTarget();
  renderAuth();
  // Started after the connections are in place, so that the change it brings reaches renderTarget.
  if (filter_) startDetached(filter_->getData(), this, QStringLiteral("loading the filter lists"));
}

// Passing the holders explicitly lets the caller share them: QuestionPage hands over its own bloc
// and filter, so both pages see the same states. A holder left out is looked up from the context,
// and one that is still null falls back to the locator in the constructor.
void CreateQuestion::open(QWidget* context, const QString& id, std::shared_ptr<SchoolQuestionBloc> bloc,
                          std::shared_ptr<FilterdataCubit> filter) {
  if (!bloc) bloc = lookUp<SchoolQuestionBloc>(context);
  if (!filter) filter = lookUp<FilterdataCubit>(context);
  auto* page = new CreateQuestion(id, nullptr, std::move(bloc), std::move(filter), lookUp<AuthBloc>(context));
  startDetached(showSideSheet(context, page), context, QStringLiteral("opening the ask-a-question page"));
}

QString CreateQuestion::kindValue() const { return kind_->currentData().toString(); }

// Any value other than the academic one selects the school kind. The index is compared first
// because a choice made in the box has already moved it, while a call from code has not. The
// target is dropped even when the kind stays the same, for example when the member picks the
// current entry again.
void CreateQuestion::setKind(const QString& value) {
  const int index = value == question_kind::kAcademicBased ? 1 : 0;
  if (kind_->currentIndex() != index) kind_->setCurrentIndex(index);
  // A target of the other kind means nothing here.
  catItemId_.reset();
  renderTarget();
}

void CreateQuestion::setSendNotification(bool on) {
  sendNotification_ = on;
  notifyBox_->setValue(on);
}

// Runs on construction, on a change of kind and on each change of the filter holder, so it must be
// repeatable: it rewrites the label and rows and keeps the chosen target if catItemId_ still has
// one.
void CreateQuestion::renderTarget() {
  const bool academic = kindValue() == question_kind::kAcademicBased;
  targetLabel_->setText(QStringLiteral("Target ") +
                        (academic ? QStringLiteral("Subject") : QStringLiteral("Institutions")) + QStringLiteral(" "));
  // Until the lists come, the label stands alone.
  if (!filter_ || !filterListsLoaded(*filter_)) {
    if (target_) target_->hide();
    return;
  }
  const FormdataInitial lists = filter_->current();
  QList<ChoiceItem> rows;
  if (academic) {
    for (const Category& subject : lists.questionCategories)
      rows.push_back(ChoiceItem{QString::number(subject.id), subject.title, {}, {}, {}, false});
  } else {
    // The key is the id as decimal text, which the changed handler turns back into a number. A
    // school with acronym "ABC" and title "Alpha College" is listed as "ABC-Alpha College".
    for (const Institution& school : lists.institutions)
      rows.push_back(ChoiceItem{QString::number(school.id),
                                school.acronym.value_or(QString()) + QStringLiteral("-") + school.title,
                                {},
                                {},
                                {},
                                false});
  }
  // Created on the first pass with loaded lists and kept from then on, so the changed signal is
  // connected once. Later passes replace its rows or hide it.
  if (!target_) {
    target_ = new SearchableChoiceDropdown(QStringLiteral("Select"), QStringLiteral("Search..."), targetBox_);
    target_->setObjectName(QStringLiteral("CreateQuestionTarget"));
    targetBox_->layout()->addWidget(target_);
    connect(target_, &SearchableChoiceDropdown::changed, this, [this](const QString& key) {
      bool ok = false;
      // A key such as "17" becomes the id 17. An empty or non-numeric key fails the conversion and
      // clears the target, so a question can be posted without one.
      const qint64 id = key.toLongLong(&ok);
      catItemId_ = ok ? std::optional<qint64>(id) : std::nullopt;
    });
  }
  target_->setRows(rows);
  // The selection is put back from catItemId_ after the rows are replaced, since that member and
  // not the dropdown is what post reads.
  target_->setCurrentKey(catItemId_ ? QString::number(*catItemId_) : QString());
  target_->show();
}

// The sentence names the address an answer would be sent to, so without a signed-in member it is
// cleared and hidden; the checkbox stays.
void CreateQuestion::renderAuth() {
  const auto* member = auth_ ? std::get_if<AuthSuccess>(&auth_->state()) : nullptr;
  if (!member) {
    notifyText_->clear();
    notifyText_->hide();
    return;
  }
  // The label renders rich text for the bold address, so the address is escaped: a "<" in it is
  // shown as a character and not read as markup.
  notifyText_->setText(QStringLiteral("Send email notification to") + QStringLiteral(" <b>") +
                       member->user.email.toHtmlEscaped() + QStringLiteral("</b>") +
                       QStringLiteral(" when there is an answer."));
  notifyText_->show();
}

// While a post is loading the call does nothing, which keeps a double click from posting twice.
// Text that fails validation stops here as well, before anything is sent.
void CreateQuestion::submit() {
  if (submit_->isLoading()) return;
  if (!question_->validate()) return;
  post(true);
}

void CreateQuestion::post(bool findMatch) {
  if (!bloc_) return;
  // Raised before the event is added, so that a state arriving straight away is already taken as
  // the answer to this post.
  awaiting_ = true;
  // The text goes as typed, spaces and all.
  bloc_->add(CreateSchoolQuestion{question_kind::categoryIdOf(kindValue()), catItemId_, question_->text(),
                                  sendNotification_, findMatch});
}

void CreateQuestion::onState() {
  const SchoolQuestionState& state = bloc_->state();
  if (!isSchoolQuestionActionState(state)) return;
  const bool posting = std::holds_alternative<SchoolQuestionActionLoading>(state);
  // Another user of the same bloc can be posting too; the button spins only if the post is this
  // form's own.
  submit_->setIsLoading(posting && awaiting_);
  if (!awaiting_ || posting) return;
  // Lowered before the outcome is handled, so a further action state is not acted on twice.
  // Posting again from the similar questions sheet raises it anew.
  awaiting_ = false;
  if (std::holds_alternative<SchoolQuestionActionSchoolQuestionCreated>(state)) {
    // The member's own questions take this page's place; in a side sheet, the page under it.
    Navigation& to = router();
    // The router is fetched before the close because it may be found through this widget's place
    // in the tree; afterwards only the reference is used. The sheet goes first, and the route
    // under it is then replaced.
    if (OverlayHost* host = OverlayHost::of(this)) host->close(this);
    to.replaceNamed(QStringLiteral("user-questions"));
  } else if (std::holds_alternative<SchoolQuestionActionSchoolQuestionLoaded>(state)) {
    openSimilar();
  } else if (const auto* failure = std::get_if<SchoolQuestionActionFailure>(&state)) {
    showSnackBar(this, failure->message, MessageType::error);
  }
}

// Lists the similar questions over the form. Without an overlay host there is nowhere to show
// them, and the method returns with the form unchanged and ready to submit again.
void CreateQuestion::openSimilar() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  QPointer<OverlayHost> guardedHost(host);
  // The close callback is needed to construct the modal, so it cannot capture the modal itself. It
  // captures this shared slot instead, which is filled once the modal exists. The inner QPointer
  // turns null when the modal is destroyed, which makes a late close harmless.
  auto sheet = std::make_shared<QPointer<QuestionsModal>>();
  auto close = [guardedHost, sheet] {
    if (guardedHost && *sheet) guardedHost->close(*sheet);
  };
  QPointer<CreateQuestion> self(this);
  // The sheet is closed before posting, so the outcome of the second post meets the form alone.
  // The guarded self covers a form destroyed while the sheet was still open.
  auto askAgain = [close, self] {
    close();
    // The same values, without looking for similar questions again and without a new check.
    if (self) self->post(false);
  };
  auto* modal = new QuestionsModal(close, askAgain, question_->text(), bloc_);
  *sheet = modal;
  sheet_ = modal;
  host->showBottomSheet(modal);
}

bool CreateQuestion::eventFilter(QObject* watched, QEvent* event) {
  // A tap on the row or its sentence toggles the box, as a tap on the box does.
  if ((watched == notifyRow_ || watched == notifyText_) && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    setSendNotification(!sendNotification_);
    // Reporting the release as handled stops it from travelling on from the sentence to the row,
    // where a second toggle would undo the first.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

Navigation& CreateQuestion::router() const { return router_ ? *router_ : navigationOf(this); }

void CreateQuestion::mousePressEvent(QMouseEvent* event) {
  // A tap outside a text field takes the keyboard focus away.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

}  // namespace questions
