#pragma once

#include <QComboBox>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/common/model/dropdown_option.h"
#include "core/common/widgets/modal/report_sheet_parts.h"
#include "features/test/domain/entities/question_entity.h"

class Button;
class TextAreaField;

// The category choice of the report sheet: "Select Category" (value 0, not choosable) then the
// service's categories; closed on value 0 it reads "Select Category ".
class ReportCategoryField : public ReportCategoryChoice {
  Q_OBJECT

 public:
  static inline const QString kMissing = QStringLiteral("Category is missing!");

  ReportCategoryField(const QList<DropdownOption>& categories, QWidget* parent = nullptr);

  static std::optional<QString> validator(int value);
};

// The sheet on which a student reports a question: a category from the service, an optional
// message, and "Send Report", enabled once a category is chosen.
class ReportQuestionModal : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 450;
  static inline const QString kHint = QStringLiteral("Type your message");

  ReportQuestionModal(std::function<void()> onClose, std::function<void()> onReported, QuestionEntity question,
                      QWidget* parent = nullptr);

  const QList<DropdownOption>& categories() const { return categories_; }
  ReportCategoryField* categoryField() const { return categoryField_; }  // null until the categories arrive
  TextAreaField* messageField() const { return message_; }
  Button* sendButton() const { return send_; }
  int selectedCategory() const { return category_; }
  bool isSending() const { return sending_; }

  QSize sizeHint() const override;

 signals:
  void categoriesLoaded();
  // The sending flag was cleared, after a success or a failure.
  void sendFinished();

 private:
  QCoro::Task<> getReportSubjects();
  QCoro::Task<> reportQuestion();
  void refresh();

  std::function<void()> onClose_;
  std::function<void()> onReported_;
  QuestionEntity question_;
  QList<DropdownOption> categories_;
  int category_ = 0;
  bool sending_ = false;
  QWidget* fieldSlot_ = nullptr;
  ReportCategoryField* categoryField_ = nullptr;
  TextAreaField* message_ = nullptr;
  Button* send_ = nullptr;
};
