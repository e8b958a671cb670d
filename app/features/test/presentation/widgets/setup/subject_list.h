#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QToolButton;

// A chosen subject's row: its title and a red remove icon that runs onRemove.
class SubjectList : public QWidget {
  Q_OBJECT

 public:
  SubjectList(QString title, std::function<void()> onRemove, QWidget* parent = nullptr);

  QString title() const { return title_; }
  QToolButton* removeButton() const { return remove_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();

  QString title_;
  QToolButton* remove_ = nullptr;
};
