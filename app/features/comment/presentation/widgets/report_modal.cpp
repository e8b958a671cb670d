#include "features/comment/presentation/widgets/report_modal.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/snack_bar.h"
#include "core/utils/app_tables.h"
#include "features/comment/presentation/bloc/comment_bloc.h"

namespace {

constexpr int kDescriptionRole = Qt::UserRole + 1;

// A category in the open list: its title, and its description under it in small grey text.
class CategoryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (!index.data(kDescriptionRole).toString().isEmpty()) size.setHeight(size.height() + option.fontMetrics.height());
    size.setHeight(size.height() + 8);
    return size;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QString description = index.data(kDescriptionRole).toString();
    QStyleOptionViewItem title = option;
    initStyleOption(&title, index);
    if (description.isEmpty()) {
      title.rect.adjust(0, 4, 0, -4);
      QStyledItemDelegate::paint(painter, title, index);
      return;
    }
    const int lineHeight = option.fontMetrics.height();
    title.rect = option.rect.adjusted(0, 4, 0, -(lineHeight + 4));
    QStyledItemDelegate::paint(painter, title, index);
    painter->save();
    QFont small = option.font;
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter->setFont(small);
    const QWidget* view = option.widget;
    painter->setPen(view ? kitTheme(view).roles.captionText : option.palette.color(QPalette::PlaceholderText));
    const QRect line = option.rect.adjusted(8, option.rect.height() - lineHeight - 6, -8, -4);
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(description, Qt::ElideRight, line.width()));
    painter->restore();
  }
};

}  // namespace

CommentReportCategoryField::CommentReportCategoryField(QWidget* parent) : ReportCategoryChoice(parent) {
  setObjectName(QStringLiteral("commentReportCategory"));
  for (const ReportCategoryEntity& category : reportCategories()) {
    addItem(category.title, category.id);
    setItemData(count() - 1, category.description, kDescriptionRole);
  }
  setItemDelegate(new CategoryDelegate(this));
  setCurrentIndex(0);
}

ReportModal::ReportModal(std::function<void()> onClose, std::function<void()> onReported, qint64 commentId,
                         std::shared_ptr<CommentBloc> comments, QWidget* parent)
    : SheetSurface(false, parent),
      onClose_(std::move(onClose)),
      onReported_(std::move(onReported)),
      commentId_(commentId),
      comments_(std::move(comments)) {
  setObjectName(QStringLiteral("reportModal"));
  setFixedSize(kWidth, kHeight);
  const ThemeData& theme = kitTheme(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 0);
  column->setSpacing(0);
  const ReportSheetHeading heading = addReportSheetHeading(
      column, this,
      [this] {
        if (onClose_) onClose_();
      },
      QStringLiteral("Report Comment"), QStringLiteral("Explain why you're reporting this comment"), 0, 12);
  heading.title->setObjectName(QStringLiteral("reportTitle"));
  heading.title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
  heading.subtitle->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(theme.roles.mutedText.name()));
  auto* rule = new QFrame(this);
  rule->setFixedHeight(1);
  rule->setStyleSheet(QStringLiteral("background: %1;").arg(theme.divider().name()));
  column->addWidget(rule);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto* form = new QWidget;
  auto* fields = new QVBoxLayout(form);
  fields->setContentsMargins(16, 12, 16, 12);
  fields->setSpacing(6);
  fields->addWidget(new QLabel(QStringLiteral("Select Category "), form));
  category_ = new CommentReportCategoryField(form);
  category_->setMinimumHeight(40);
  fields->addWidget(category_);
  categoryError_ = new QLabel(kMissing, form);
  categoryError_->setObjectName(QStringLiteral("categoryError"));
  categoryError_->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(theme.brandTextOnCard.name()));
  categoryError_->hide();
  fields->addWidget(categoryError_);
  connect(category_, &QComboBox::currentIndexChanged, this, [this] {
    if (category_->value() != 0) categoryError_->hide();
  });
  fields->addSpacing(8);
  fields->addWidget(new QLabel(QStringLiteral("Description"), form));
  description_ = new TextAreaField(QStringLiteral("Description"), std::nullopt, form);
  description_->setObjectName(QStringLiteral("reportDescription"));
  fields->addWidget(description_);
  fields->addStretch(1);
  scroll->setWidget(form);
  column->addWidget(scroll, 1);

  auto* bar = new QVBoxLayout;
  bar->setContentsMargins(16, 8, 16, 16);
  report_ = new Button(
      QStringLiteral("Report"), [this] { submit(); }, this);
  report_->setObjectName(QStringLiteral("reportButton"));
  bar->addWidget(report_);
  column->addLayout(bar);

  if (comments_) connect(comments_.get(), &StateNotifier::changed, this, &ReportModal::onCommentState);
}

void ReportModal::submit() {
  if (report_->isLoading()) return;
  if (category_->value() == 0) {
    categoryError_->show();
    return;
  }
  if (!comments_) return;
  sent_ = true;
  comments_->add(ReportCommentEvent{commentId_, category_->value(), description_->text()});
}

void ReportModal::onCommentState() {
  const CommentState& state = comments_->state();
  report_->setIsLoading(std::holds_alternative<CommentReportLoading>(state));
  // The outcome of this form's own report.
  if (!sent_) return;
  if (std::holds_alternative<CommentReportSuccess>(state)) {
    sent_ = false;
    showSnackBar(this, QStringLiteral("Report Submitted"));
    if (onReported_) onReported_();
  } else if (const auto* failed = std::get_if<CommentReportError>(&state)) {
    sent_ = false;
    showSnackBar(this, failed->message, MessageType::error);
  }
}
