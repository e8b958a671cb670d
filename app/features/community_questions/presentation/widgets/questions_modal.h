#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/common/widgets/modal/sheet_surface.h"

class QLabel;
class QVBoxLayout;
class ReadMore;
class RoundedButton;
class SchoolQuestionBloc;

// The similar questions the service found for a question about to be posted: the member may read
// their answers instead, or post the question anyway with "Ask again". Its list follows the post's
// states of the holder only.
class QuestionsModal : public SheetSurface {
  Q_OBJECT

 public:
  static constexpr int kWidth = 560;
  // The opened question's height: a few lines, so that the similar questions stay in sight.
  static constexpr int kQuestionOpenHeight = 160;

  QuestionsModal(std::function<void()> onClose, std::function<void()> onAskAgain, QString question,
                 std::shared_ptr<SchoolQuestionBloc> bloc, QWidget* parent = nullptr);

  RoundedButton* askAgainButton() const { return askAgain_; }
  QLabel* questionLine() const { return line_; }
  // Under a long question's start; null when the question shows whole.
  ReadMore* readMore() const { return more_; }
  // The cards on show.
  int cardCount() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void render();
  void fitWindow();

  std::function<void()> onClose_;
  std::function<void()> onAskAgain_;
  std::shared_ptr<SchoolQuestionBloc> bloc_;
  QLabel* line_ = nullptr;
  ReadMore* more_ = nullptr;
  QWidget* cards_ = nullptr;
  QVBoxLayout* cardColumn_ = nullptr;
  RoundedButton* askAgain_ = nullptr;
};
