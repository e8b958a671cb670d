#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <memory>

class PastQuestionPageDesktop;
class PastQuestionsCubit;
class QLabel;
class QVBoxLayout;
class QuestionBox;

// The past-question reader's frame: on the left what was asked for, the number of matching
// questions and one box per page of 20; on the right the reader itself.
class DesktopPastQuestionMainPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPanelWidth = 400;

  // Takes ownership of `reader`.
  DesktopPastQuestionMainPage(PastQuestionPageDesktop* reader, QVariantMap extra, QWidget* parent = nullptr);

  PastQuestionPageDesktop* reader() const { return reader_; }
  const QList<QuestionBox*>& boxes() const { return boxes_; }
  QStringList headings() const;  // the bold row's texts
  QStringList pills() const;     // "<label> <value>" of each pill
  QString countText() const;

  // A box's request: the state's filters with the reader's novel and search text.
  void getQuestions(int page);

 private:
  void rebuild();

  PastQuestionPageDesktop* reader_;
  QVariantMap extra_;
  std::shared_ptr<PastQuestionsCubit> cubit_;
  QWidget* panel_ = nullptr;
  QVBoxLayout* panelColumn_ = nullptr;
  QWidget* content_ = nullptr;
  QList<QuestionBox*> boxes_;
  QList<QLabel*> headings_;
  QStringList pills_;
  QLabel* count_ = nullptr;
};
