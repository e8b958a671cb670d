#pragma once

#include <QPlainTextEdit>
#include <functional>

class QLabel;

// A plain-text editor that holds at most maxLength() characters: a paste or drop is cut to the
// room left before it reaches the document (a pasted megabyte is never laid out), and what is
// typed or set past the limit is refused where it went in, so the text already written stays
// whole. With a counter label it shows "<length>/<limit>" once the text nears the limit; input
// refused at the limit is said with refused() until the text is shorter again.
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
  // What the owner shows while input is refused at the limit.
  static QString limitMessage(int maxLength);
  // Whether input was refused and the text is still at the limit.
  bool refused() const { return refused_; }
  // Says a refusal in the owner's error label (limitMessage) while it lasts, leaving another
  // error there alone, and runs `restyle` so that the owner can colour its counter.
  void sayRefusalsIn(QLabel* error, std::function<void()> restyle);

 signals:
  // refused() changed.
  void refusedChanged(bool refused);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void enforce();
  void updateCounter();
  void setRefused(bool refused);

  int maxLength_ = 0;
  QLabel* counter_ = nullptr;
  bool enforcing_ = false;
  bool refused_ = false;
  // The span the document's last change added: what does not fit is taken from its end.
  int addedFrom_ = 0;
  int addedCount_ = 0;
};
