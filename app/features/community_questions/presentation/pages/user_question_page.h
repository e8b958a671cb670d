#pragma once

#include <QWidget>
#include <memory>

class FilterdataCubit;
class MyQuestionBloc;
class QuestionListArea;
class RoundedButton;
class SchoolQuestionBloc;
class StatusListView;

// The signed-in member's own questions, 22 a page from the first, asked for afresh each time the
// page opens, each leading to its answers, and "Ask a Question" beside them.
class UserQuestionPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLimit = 22;

  // The holders default to those the root view (or the locator) provides.
  explicit UserQuestionPage(QWidget* parent = nullptr, std::shared_ptr<MyQuestionBloc> bloc = nullptr);

  StatusListView* list() const;
  RoundedButton* askButton() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void render();

  std::shared_ptr<MyQuestionBloc> bloc_;
  QuestionListArea* listArea_ = nullptr;
};
