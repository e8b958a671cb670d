#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "features/test/domain/entities/question_entity.h"

class MathText;
class NetworkImage;
class QLabel;
class SaveQuestionCubit;
class SaveWidget;

// One option of a corrected question: a radio mark (filled on the student's choice), the letter,
// the text, and a green tick on the correct option or a red cross on every other. No action.
class CorrectionOptionRow : public QWidget {
  Q_OBJECT

 public:
  CorrectionOptionRow(const QString& letter, const QString& text, bool chosen, bool correct, qint64 questionId,
                      QWidget* parent = nullptr);

  QString letter() const { return letter_; }
  bool isChosen() const { return chosen_; }
  bool isCorrect() const { return correct_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString letter_;
  bool chosen_;
  bool correct_;
};

// The card of one question on the correction page: badge and time spent, passage, picture,
// novel chip, question, the corrected options, "View Explanation" and the bookmark.
class QuestionCorrectionExamCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 700;

  struct Params {
    int number = 1;  // within the subject
    QString question;
    QString photo;
    QString optionA, optionB, optionC, optionD, optionE;
    QString correctAnswer;  // lower-case letter
    qint64 questionId = 0;
    std::optional<QString> chosenAnswer;  // the logged answer: a letter, "-" or "."
    QString passage;
    QuestionEntity entity;  // read for its novel title
    int timeSpent = 0;      // seconds; 0 shows no clock
    std::function<void()> onViewExplanation;
  };

  QuestionCorrectionExamCard(Params params, std::shared_ptr<SaveQuestionCubit> saved, QWidget* parent = nullptr);

  const Params& params() const { return params_; }
  QLabel* timeLabel() const { return time_; }  // null when no time was logged
  MathText* passageView() const { return passage_; }
  NetworkImage* photoView() const { return photo_; }
  QLabel* novelChip() const { return novel_; }
  MathText* questionView() const { return question_; }
  const QList<CorrectionOptionRow*>& optionRows() const { return options_; }
  QWidget* explanationButton() const { return explanation_; }
  SaveWidget* saveWidget() const { return save_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Params params_;
  std::shared_ptr<SaveQuestionCubit> saved_;
  QLabel* time_ = nullptr;
  MathText* passage_ = nullptr;
  NetworkImage* photo_ = nullptr;
  QLabel* novel_ = nullptr;
  MathText* question_ = nullptr;
  QList<CorrectionOptionRow*> options_;
  QWidget* explanation_ = nullptr;
  SaveWidget* save_ = nullptr;
};
