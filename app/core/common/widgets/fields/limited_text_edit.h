#pragma once

#include <QPlainTextEdit>

class QLabel;

// A plain-text editor that holds at most maxLength() characters: a paste or drop is cut to the
// room left before it reaches the document (a pasted megabyte is never laid out), and typing or
// setPlainText past the limit is cut back. With a counter label it shows "<length>/<limit>" once
// the text nears the limit.
class LimitedTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LimitedTextEdit(QWidget* parent = nullptr);

  // 0: no limit.
  int maxLength() const { return maxLength_; }
  void setMaxLength(int characters);
  // The label that shows the count; the editor keeps its text and visibility.
  void setCounter(QLabel* counter);
  // setPlainText with the text cut to the limit first, so that a huge text is never laid out.
  void setLimitedText(const QString& text);
  QLabel* counter() const { return counter_; }

  // The counter's text for a length: "123/2000".
  static QString counterText(qsizetype length, int maxLength);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void enforce();
  void updateCounter();

  int maxLength_ = 0;
  QLabel* counter_ = nullptr;
  bool enforcing_ = false;
};
