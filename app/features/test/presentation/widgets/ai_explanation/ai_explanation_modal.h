#pragma once

#include <QWidget>

class TypewriterAcademicTextDisplay;

// The AI sheet: "AI Generated Explanation" over a disclaimer and the text typed out character by
// character. It asks for 0.7 of its window's height and can be dragged by its header between
// 0.3 and 0.9; its top corners are rounded and its content is at most 600 wide.
class AiExplanationModal : public QWidget {
  Q_OBJECT

 public:
  static constexpr qreal kInitialSize = 0.7;
  static constexpr qreal kMinSize = 0.3;
  static constexpr qreal kMaxSize = 0.9;
  static constexpr int kContentWidth = 600;
  static inline const QString kTitle = QStringLiteral("AI Generated Explanation");
  static inline const QString kDisclaimer = QStringLiteral(
      "AI can make mistakes. Kindly review and confirm using other explanations provided for this question. "
      "Feel free to use the \"Report\" button to let us know of any errors.");

  explicit AiExplanationModal(QString explanation, QWidget* parent = nullptr);

  QString explanation() const { return explanation_; }
  TypewriterAcademicTextDisplay* typewriter() const { return typewriter_; }
  // The part of the window's height the sheet takes.
  qreal extent() const { return extent_; }
  // Clamped to the drag limits.
  void setExtent(qreal extent);

  QSize sizeHint() const override;
  // The height is the sheet's extent, whatever the wrapped texts inside would ask.
  bool hasHeightForWidth() const override { return false; }
  int heightForWidth(int) const override { return sizeHint().height(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int availableHeight() const;
  // Closes the sheet that holds this view.
  void dismiss();

  QString explanation_;
  qreal extent_ = kInitialSize;
  QWidget* header_ = nullptr;
  TypewriterAcademicTextDisplay* typewriter_ = nullptr;
  int dragFromY_ = -1;
  qreal dragFromExtent_ = kInitialSize;
};
