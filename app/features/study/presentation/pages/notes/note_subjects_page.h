#pragma once

#include <QCoroTask>
#include <QWidget>
#include <memory>

class AppTextField;
class NoteStatusView;
class QVBoxLayout;
class SubjectsCubit;

// The subject chooser of the lesson notes: the subjects that have a description, searchable by
// title; a row opens the subject's page.
class NoteSubjectsPage : public QWidget {
  Q_OBJECT

 public:
  explicit NoteSubjectsPage(QWidget* parent = nullptr);

  AppTextField* searchField() const { return search_; }
  NoteStatusView* statusView() const { return status_; }

 private:
  void load();
  QCoro::Task<> loadThenFilter();
  // Picks the view for the subjects state and fills the list.
  void render();

  std::shared_ptr<SubjectsCubit> subjects_;
  AppTextField* search_;
  NoteStatusView* status_;
  QVBoxLayout* rows_;
  QList<qint64> shownIds_;
  bool shown_ = false;
};
