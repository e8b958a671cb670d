#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "core/common/widgets/modal/sheet_surface.h"
#include "core/utils/enums.h"

class BlockCubit;
class CommentBloc;
class ProgressRing;
class QLabel;

// The small menu behind a comment's or a chat partner's "more" control: report the comment (or
// the member, by the contact page) and block or unblock the member. Both rows need a member; a
// guest gets the sign-in sheet.
class BlockReportModal : public SheetSurface {
  Q_OBJECT

 public:
  static constexpr int kWidth = 450;
  static constexpr int kHeight = 198;

  // `context`: the view that opened the sheet, whose provided sign-in state decides who is asking.
  BlockReportModal(std::function<void()> onDone, QString username, qint64 userId, qint64 commentId, ReportType type,
                   bool isBlocked, std::shared_ptr<BlockCubit> block, std::shared_ptr<CommentBloc> comments,
                   QWidget* context = nullptr, QWidget* parent = nullptr);
  // Opens the sheet over the window of `context` with the holders provided there, else the
  // registered ones.
  static BlockReportModal* open(QWidget* context, std::function<void()> onDone, QString username, qint64 userId,
                                qint64 commentId, ReportType type, bool isBlocked);

  // Whether a tap on "Block" asks first (a conversation's menu does); an unblock never asks.
  void setAsksBeforeBlocking(bool asks) { asksBeforeBlocking_ = asks; }

  QWidget* reportRow() const { return reportRow_; }
  QWidget* blockRow() const { return blockRow_; }
  QLabel* reportText() const { return reportText_; }
  QLabel* blockText() const { return blockText_; }
  bool showsProgress() const;

 private:
  void onReport();
  void onBlock();
  void askBeforeBlocking();
  void block();
  void onBlockState();
  QWidget* askingView();

  std::function<void()> onDone_;
  QString username_;
  qint64 userId_;
  qint64 commentId_;
  ReportType type_;
  bool isBlocked_;
  std::shared_ptr<BlockCubit> block_;
  std::shared_ptr<CommentBloc> comments_;
  QPointer<QWidget> context_;
  bool acted_ = false;
  bool asksBeforeBlocking_ = false;
  QWidget* reportRow_;
  QWidget* blockRow_;
  QLabel* reportText_;
  QLabel* blockText_;
  ProgressRing* progress_;
};
