#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/common/entities/subject.h"
#include "core/common/widgets/modal/sheet_surface.h"

class AppTextField;
class ClassroomCubit;
class QVBoxLayout;
class QLabel;
class QToolButton;

// A subject's pill in the picker: dark with a remove icon when chosen, light otherwise.
class SubjectWidget : public QWidget {
  Q_OBJECT

 public:
  SubjectWidget(QString title, qint64 id, bool selected, std::function<void()> onRemove, std::function<void()> onTap,
                QWidget* parent = nullptr);

  QString title() const { return title_; }
  qint64 id() const { return id_; }
  bool selected() const { return selected_; }
  // Null while not chosen.
  QToolButton* removeButton() const { return remove_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString title_;
  qint64 id_;
  bool selected_;
  std::function<void()> onTap_;
  QToolButton* remove_ = nullptr;
};

// The subject picker: pills for the given subjects (the static table when none are given) that
// add to and remove from the set-up's active list; after an addition it runs onSelected.
// English is fixed for JAMB and challenge set-ups. Typing in the search field narrows the pills.
class SubjectModal : public SheetSurface {
  Q_OBJECT

 public:
  // A card this wide, 90 % of the window high.
  static constexpr int kWidth = 450;

  SubjectModal(std::function<void()> onSelected, QList<Subject> subjects, std::shared_ptr<ClassroomCubit> classroom,
               QWidget* parent = nullptr);

  void setSubjects(QList<Subject> subjects);
  void setOnSelected(std::function<void()> onSelected) { onSelected_ = std::move(onSelected); }
  QString subtitle() const;
  AppTextField* searchField() const { return search_; }
  // The pills on show, in order.
  QList<SubjectWidget*> pills() const;
  SubjectWidget* pill(qint64 id) const;

  // What a pill's tap and its remove icon do.
  void pick(const Subject& subject);
  void remove(const Subject& subject);

  QSize sizeHint() const override;

 private:
  void rebuild();
  bool fixedEnglish(const Subject& subject) const;

  std::function<void()> onSelected_;
  QList<Subject> subjects_;
  std::shared_ptr<ClassroomCubit> classroom_;
  QLabel* subtitle_ = nullptr;
  AppTextField* search_ = nullptr;
  QWidget* grid_ = nullptr;
  // One row of pills per line, filled to the card's width.
  QVBoxLayout* rowsLayout_ = nullptr;
  QList<SubjectWidget*> pills_;
};
