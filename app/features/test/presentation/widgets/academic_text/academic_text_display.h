#pragma once

#include <QScrollArea>
#include <vector>

#include "features/test/presentation/widgets/academic_text/academic_blocks.h"

class QVBoxLayout;

// An AI explanation in the small markdown dialect: a scrolling column of headers, bullet lists,
// quotes, paragraphs and display maths, with inline maths and the four inline formats inside
// every block. Its height for a width is that of the whole column.
class AcademicTextDisplay : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr int kBaseSize = 16;
  static constexpr qreal kLineHeight = 1.6;
  static constexpr int kMargin = 16;

  explicit AcademicTextDisplay(QString text = {}, QWidget* parent = nullptr);

  // Parses and shows a new text.
  void setText(QString text);
  QString text() const { return text_; }
  // Shows blocks already parsed from `text`; blocks equal to those shown keep their views.
  void setBlocks(QString text, std::vector<AcademicBlock> blocks);
  const std::vector<AcademicBlock>& blocks() const { return blocks_; }

  // The view of one block, in order.
  QWidget* blockView(int index) const;
  int blockCount() const { return int(views_.size()); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildBlock(const AcademicBlock& block) const;
  void rebuildFrom(size_t first);

  QString text_;
  std::vector<AcademicBlock> blocks_;
  std::vector<QWidget*> views_;
  QWidget* column_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  bool dark_ = false;  // the look the views were built for
};
