#pragma once

#include <QWidget>
#include <memory>

class FilterdataCubit;
class MyQuestionBloc;
class RoundedButton;
class SchoolQuestionBloc;
class StatusListView;

// The signed-in member's own questions: the first 22, asked for afresh each time the page opens,
// each leading to its answers, and "Ask a Question" beside them.
class UserQuestionPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLimit = 22;

  // The holders default to those the root view (or the locator) provides.
  explicit UserQuestionPage(QWidget* parent = nullptr, std::shared_ptr<MyQuestionBloc> bloc = nullptr);

  StatusListView* list() const { return list_; }
  RoundedButton* askButton() const { return ask_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void render();
  void placeFloating();

  std::shared_ptr<MyQuestionBloc> bloc_;
  QWidget* listArea_ = nullptr;
  StatusListView* list_ = nullptr;
  RoundedButton* ask_ = nullptr;
};
