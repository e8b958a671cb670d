#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class ClassroomCubit;
class SubjectModal;
class SubjectsCubit;

// An empty subject slot: a dashed box with its label; a tap opens the subject picker over the
// window with the subjects of SubjectsCubit, and an addition there runs onSelected and closes it,
// so one slot takes at most one subject.
class Slot : public QWidget {
  Q_OBJECT

 public:
  Slot(QString label, std::function<void()> onSelected, std::shared_ptr<SubjectsCubit> subjects,
       std::shared_ptr<ClassroomCubit> classroom, QWidget* parent = nullptr);

  QString label() const { return label_; }
  // Opens the picker, as a tap does; returns it (null when the window has no overlay host).
  SubjectModal* open();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString label_;
  std::function<void()> onSelected_;
  std::shared_ptr<SubjectsCubit> subjects_;
  std::shared_ptr<ClassroomCubit> classroom_;
};
