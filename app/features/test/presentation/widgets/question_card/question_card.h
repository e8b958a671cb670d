#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class MathText;
class NetworkImage;
class OptionRow;
class SaveQuestionCubit;
class SaveWidget;

// A question as a card in a list (saved questions, past questions): badge, passage, picture,
// text, options without marks, "View Explanation" and the save toggle.
class QuestionCard : public QWidget {
  Q_OBJECT

 public:
  // What the card shows; the caller rebuilds the card when `isSaved` changes.
  struct Params {
    QString question;
    QString photo;  // a file of "/storage/classroom/"; empty: no picture
    int number = 0;
    QString optionA, optionB, optionC, optionD, optionE;  // empty A: no options; empty E: four
    qint64 questionId = 0;
    std::optional<QString> passage;
    bool showPassage = false;
    std::function<void()> onViewExplanation;
    bool isSaved = false;
    // The saved-questions holder the save toggle drives; none: the one provided above the card
    // (a card on a sheet sits outside the providers and is given it).
    std::shared_ptr<SaveQuestionCubit> saved;
  };

  explicit QuestionCard(Params params, QWidget* parent = nullptr);

  int number() const { return params_.number; }
  MathText* passageView() const { return passage_; }  // null when no passage shows
  NetworkImage* photoView() const { return photo_; }  // null without a picture
  MathText* questionView() const { return question_; }
  const QList<OptionRow*>& optionRows() const { return options_; }
  SaveWidget* saveWidget() const { return save_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Bookmarks or removes the question through the app-wide saved-questions holder.
  void toggleSaved();

  Params params_;
  MathText* passage_ = nullptr;
  NetworkImage* photo_ = nullptr;
  MathText* question_ = nullptr;
  QList<OptionRow*> options_;
  SaveWidget* save_ = nullptr;
};

// The "Question <number>" pill of the cards: a gradient label in the light look.
QWidget* questionBadge(int number, QWidget* parent);
