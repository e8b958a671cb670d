#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

// The box shown in place of a question that the selection could not fill; a tap runs onTap.
class QuestionCautionBox : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 600;

  explicit QuestionCautionBox(QString message, std::function<void()> onTap = {}, QWidget* parent = nullptr);

  QString message() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
  QLabel* message_ = nullptr;
};
