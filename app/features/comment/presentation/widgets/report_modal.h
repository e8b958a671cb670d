#pragma once

#include <QComboBox>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "core/common/widgets/modal/report_sheet_parts.h"
#include "core/common/widgets/modal/sheet_surface.h"

class Button;
class CommentBloc;
class QLabel;
class TextAreaField;

// The report form's category choice: "Select Category" (value 0, not choosable) then each report
// category with its description under its title; closed on 0 it reads "Select Category ".
class CommentReportCategoryField : public ReportCategoryChoice {
  Q_OBJECT

 public:
  explicit CommentReportCategoryField(QWidget* parent = nullptr);
};

// The form on which a member reports a comment: a category, a free description and "Report",
// sent through the shared comment holder.
class ReportModal : public SheetSurface {
  Q_OBJECT

 public:
  static constexpr int kWidth = 450;
  static constexpr int kHeight = 470;
  static inline const QString kMissing = QStringLiteral("Category is missing!");

  ReportModal(std::function<void()> onClose, std::function<void()> onReported, qint64 commentId,
              std::shared_ptr<CommentBloc> comments, QWidget* parent = nullptr);

  CommentReportCategoryField* categoryField() const { return category_; }
  QLabel* categoryError() const { return categoryError_; }
  TextAreaField* descriptionField() const { return description_; }
  Button* reportButton() const { return report_; }

 private:
  void submit();
  void onCommentState();

  std::function<void()> onClose_;
  std::function<void()> onReported_;
  qint64 commentId_;
  std::shared_ptr<CommentBloc> comments_;
  bool sent_ = false;
  CommentReportCategoryField* category_;
  QLabel* categoryError_;
  TextAreaField* description_;
  Button* report_;
};
