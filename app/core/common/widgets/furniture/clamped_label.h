#pragma once

#include <QLabel>
#include <QString>

// A label that shows its text, as plain text, in at most `lines` lines, the last one elided, and
// the text in its tooltip. A text longer than a few lines can hold is cut first (cutShortText), so
// that neither the lines nor the tooltip lay out more; of that, only as much as its lines could
// show at its width is laid out or measured.
class ClampedLabel : public QLabel {
  Q_OBJECT

 public:
  ClampedLabel(QString text, int lines, QWidget* parent = nullptr);
  QString fullText() const { return full_; }
  // Shows another text, cut and clamped as the first.
  void setFullText(const QString& text);
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void clamp();
  QString full_;
  int lines_;
};
