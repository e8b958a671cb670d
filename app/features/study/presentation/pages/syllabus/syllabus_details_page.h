#pragma once

#include <QCoroTask>
#include <QWidget>
#include <memory>

class MathTextLink;
class NoteStatusView;
class QVBoxLayout;
class SyllabusCubit;

// One subject's syllabus for one examination, with its maths: a spinner while it loads, the
// offline view or the message when it cannot be had and no syllabus is held.
class SyllabusDetailsPage : public QWidget {
  Q_OBJECT

 public:
  SyllabusDetailsPage(QString id, QString examType, QWidget* parent = nullptr);

  NoteStatusView* statusView() const { return status_; }
  MathTextLink* syllabus() const { return syllabus_; }

 private:
  void getDetails();
  QCoro::Task<> load();
  void render();

  QString id_;
  QString examType_;
  std::shared_ptr<SyllabusCubit> cubit_;
  NoteStatusView* status_;
  QVBoxLayout* body_;
  MathTextLink* syllabus_ = nullptr;
  QString failure_;
};
