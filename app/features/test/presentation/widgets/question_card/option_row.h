#pragma once

#include <QString>
#include <QWidget>

#include "core/utils/text_styles.h"

class MathText;
class QLabel;

// One option of a question outside the exam: its letter and text, with an optional check on the
// correct option and an optional cross on a missed one. It has no action.
class OptionRow : public QWidget {
  Q_OBJECT

 public:
  enum class Mark { none, correct, missed };

  OptionRow(const QString& letter, const QString& optionText, Brightness brightness, Mark mark,
            QWidget* parent = nullptr);

  QString letter() const { return letter_; }
  Mark mark() const { return mark_; }
  MathText* textView() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString letter_;
  Mark mark_;
  MathText* text_ = nullptr;
};

// The row of `letter` ("A" to "E"): the check when `showAnswer` and the lower-cased letter is
// `correctAnswer`; the cross when `showMissed` and it is not. The caller owns the row.
OptionRow* buildOptions(const QString& letter, const QString& optionText, Brightness brightness,
                        const QString& correctAnswer, bool showAnswer = false, bool showMissed = false);
