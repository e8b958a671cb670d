#pragma once

#include <QWidget>
#include <functional>

// The round save toggle of a question card: a red bin while the question is bookmarked (tap to
// remove it), an outlined bookmark otherwise (tap to save).
class SaveWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 34;

  SaveWidget(std::function<void()> onTap, bool isSaved, QWidget* parent = nullptr);
  bool isSaved() const { return isSaved_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  bool isSaved_;
};
