/*
 * Lets a student pick a category, write a message and send a report about one question. The
 * constructor builds the sheet and starts loading the categories; the choice field is added only
 * when they arrive. Choosing one sets category_, which enables the button, and the button starts
 * reportQuestion. Both service calls are coroutines that may resume after the sheet has been
 * destroyed, so they check a QPointer before touching members again.
 */
#include "features/test/presentation/widgets/report/report_question_modal.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/apis/quick_api.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/snack_bar.h"
#include "core/error/server_exception.h"
#include "core/state/start_detached.h"

ReportCategoryField::ReportCategoryField(const QList<DropdownOption>& categories, QWidget* parent)
    : ReportCategoryChoice(parent) {
  setObjectName(QStringLiteral("reportCategory"));
  for (const DropdownOption& category : categories) addItem(category.label, category.value.toInt());
  setCurrentIndex(0);
}

// Value 0 stands for no choice and gives the error text; every other value passes. Sending does
// not call this but tests category_ for 0 itself.
std::optional<QString> ReportCategoryField::validator(int value) {
  if (value == 0) return kMissing;
  return std::nullopt;
}

ReportQuestionModal::ReportQuestionModal(std::function<void()> onClose, std::function<void()> onReported,
                                         QuestionEntity question, QWidget* parent)
    : QWidget(parent),
      onClose_(std::move(onClose)),
      onReported_(std::move(onReported)),
      question_(std::move(question)) {
  setObjectName(QStringLiteral("reportQuestionModal"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("reportBox"));
  box->setAttribute(Qt::WA_StyledBackground);
  box->setFixedWidth(kWidth);
  box->setStyleSheet(
      QStringLiteral("#reportBox { background: %1; border-radius: 12px; }").arg(kitCss(kitTheme(this).card())));
  outer->addWidget(box, 0, Qt::AlignHCenter);

  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 20, 0, 0);
  column->setSpacing(0);
  const ReportSheetHeading heading = addReportSheetHeading(
      column, box,
      [this] {
        if (onClose_) onClose_();
      },
      QStringLiteral("Report Question"), QStringLiteral("Explain why you're reporting this question"), 16, 16);
  heading.title->setStyleSheet(QStringLiteral("font-size: 16px;"));
  const ThemeData& theme = kitTheme(this);
  heading.subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(theme.roles.softText.name()));

  auto* scroll = new QScrollArea(box);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* body = new QWidget;
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(16, 0, 16, 0);
  bodyColumn->setSpacing(0);
  // An empty holder that keeps the place above the message, so the category field can be added
  // later without disturbing the order.
  fieldSlot_ = new QWidget(body);
  auto* slotColumn = new QVBoxLayout(fieldSlot_);
  slotColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->addWidget(fieldSlot_);
  bodyColumn->addSpacing(12);
  message_ = new TextAreaField(kHint, std::nullopt, body);
  message_->setObjectName(QStringLiteral("reportMessage"));
  bodyColumn->addWidget(message_);
  bodyColumn->addSpacing(24);
  bodyColumn->addStretch(1);
  scroll->setWidget(body);
  // The scroll area takes the spare height, which keeps the rule and the send button at the
  // bottom.
  column->addWidget(scroll, 1);

  auto* line = new QFrame(box);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color: %1;").arg(theme.roles.lightRule.name()));
  column->addWidget(line);
  auto* bar = new QVBoxLayout;
  bar->setContentsMargins(24, 24, 24, 24);
  send_ = new Button(
      QStringLiteral("Send Report"),
      [this] { startDetached(reportQuestion(), this, QStringLiteral("sending the report")); }, box);
  send_->setObjectName(QStringLiteral("sendReportButton"));
  send_->setColor(theme.primary());
  send_->setTextColor(theme.onPrimary());
  bar->addWidget(send_);
  column->addLayout(bar);

  // category_ is still 0 here, so the button starts out disabled.
  refresh();
  // Started last because the coroutine fills fieldSlot_, which has to exist by then.
  startDetached(getReportSubjects(), this, QStringLiteral("loading the report subjects"));
}

QSize ReportQuestionModal::sizeHint() const { return {kWidth, 460}; }

// Brings the button in line with sending_ and category_. Call it after changing either, since
// nothing else updates the button.
void ReportQuestionModal::refresh() {
  send_->setIsLoading(sending_);
  send_->setIsDisabled(category_ == 0);
}

QCoro::Task<> ReportQuestionModal::getReportSubjects() {
  QPointer<ReportQuestionModal> self(this);
  // The result lands in a local, not in categories_, because the sheet may be gone when the call
  // returns.
  QList<DropdownOption> categories;
  try {
    QuickApi api;
    categories = co_await api.getReportSubjects();
  } catch (const std::exception&) {
    // Without categories the field stays away and nothing can be sent; the sheet can still close.
    co_return;
  }
  if (!self) co_return;
  categories_ = std::move(categories);
  categoryField_ = new ReportCategoryField(categories_, fieldSlot_);
  fieldSlot_->layout()->addWidget(categoryField_);
  // Connected after the field has been built, so the initial selection made in its constructor
  // does not reach this handler.
  connect(categoryField_, &QComboBox::currentIndexChanged, this, [this] {
    category_ = categoryField_->value();
    refresh();
  });
  emit categoriesLoaded();
}

QCoro::Task<> ReportQuestionModal::reportQuestion() {
  // Stops a second report while one is under way. sending_ is set before the first co_await, so a
  // repeated tap finds it already true.
  if (sending_ || category_ == 0) co_return;
  QPointer<ReportQuestionModal> self(this);
  sending_ = true;
  refresh();
  // What the request needs is gathered in locals before the wait, so later changes to the sheet do
  // not affect a report in progress.
  QString description = message_->text();
  const qint64 questionId = question_.questionId;
  const qint64 category = category_;
  // The catch blocks only record the error. Showing it needs the sheet, whose existence is checked
  // first.
  std::optional<QString> failure;
  try {
    QuickApi api;
    co_await api.reportQuestion(std::move(description), questionId, category);
  } catch (const ServerException& error) {
    failure = error.message;
  } catch (const std::exception&) {
    failure = QStringLiteral("Unexpected Error");
  }
  // If the sheet is gone, neither onReported_ nor the error message follows, whatever the outcome.
  if (!self) co_return;
  if (!failure) {
    // Only a success clears the message; after a failure the text stays for another try.
    message_->setText(QString());
    // The caller may close this sheet here; the flag is cleared only while it is still there.
    if (onReported_) onReported_();
    if (!self) co_return;
    sending_ = false;
    refresh();
    emit sendFinished();
    co_return;
  }
  sending_ = false;
  refresh();
  // The sheet is still used after this signal, so a directly connected slot must not delete it.
  emit sendFinished();
  showSnackBar(this, *failure, MessageType::error);
}
