#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ExamCubitCubit;
class MathText;
class NetworkImage;
class QLabel;

// What the exam question card shows of one question.
struct ExamCardQuestion {
  int number = 1;
  QString question;
  QString photo;
  QString optionA, optionB, optionC, optionD, optionE;
  QString correctAnswer;  // never shown
  qint64 questionId = 0;
  std::optional<QString> passage;
  std::optional<QString> novelTitle;
  bool isBordered = false;
  bool isTheory = false;
};

// One option of the running exam: a radio mark, the letter and the text; a tap (or Space or Enter)
// answers with it.
class ExamOptionRow : public QWidget {
  Q_OBJECT

 public:
  ExamOptionRow(QString letter, const QString& text, std::function<void()> onTap, QWidget* parent = nullptr);

  QString letter() const { return letter_; }
  bool isChosen() const { return chosen_; }
  void setChosen(bool chosen);
  QWidget* radioMark() const { return radio_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString letter_;
  std::function<void()> onTap_;
  bool chosen_ = false;
  QWidget* radio_ = nullptr;
};

// The 700-wide card of the question on screen in an exam: badge, passage, picture, novel chip,
// question and the option rows (or the "THEORY" chip). The chosen option follows the exam state.
class QuestionExamCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 700;

  QuestionExamCard(ExamCardQuestion data, std::shared_ptr<ExamCubitCubit> cubit, QWidget* parent = nullptr);

  const ExamCardQuestion& data() const { return data_; }
  const QList<ExamOptionRow*>& optionRows() const { return options_; }
  MathText* passageView() const { return passage_; }
  MathText* questionView() const { return question_; }
  NetworkImage* photoView() const { return photo_; }
  QLabel* novelChip() const { return novel_; }
  QLabel* theoryChip() const { return theory_; }

  // Sets the radio marks from the exam state's entry of this question.
  void refreshMarks();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ExamCardQuestion data_;
  std::shared_ptr<ExamCubitCubit> cubit_;
  MathText* passage_ = nullptr;
  NetworkImage* photo_ = nullptr;
  QLabel* novel_ = nullptr;
  MathText* question_ = nullptr;
  QLabel* theory_ = nullptr;
  QList<ExamOptionRow*> options_;
};
