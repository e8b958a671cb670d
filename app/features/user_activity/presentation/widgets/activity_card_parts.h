#pragma once

// What the member activity cards share: the author they show, the rounded bordered box they sit
// in, the author row, and the figures of a completed exam.

#include <QFrame>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "core/common/cubits/app_data_cubit.h"

class ExamActivity;
class NetworkImage;
class QLabel;

// The member shown as the author of every entry of a member's activities.
struct ActivityAuthor {
  QString imageUrl;  // through getUserImage: the placeholder when there is none
  QString name;      // first and last name, a missing part empty
  QString username;  // empty when missing
  qint64 userId = 0;

  // The profile the app-data holder holds, only when it is `memberId`'s: the holder is shared, so
  // it may hold another member (opened since) or the start-up list; then the placeholder picture
  // and an empty name.
  static ActivityAuthor of(const AppDataState& state, qint64 memberId);
};

// The rounded, bordered box of an activity card, painted from the look of its own ground.
class ActivityCardFrame : public QFrame {
  Q_OBJECT

 public:
  explicit ActivityCardFrame(QWidget* parent = nullptr);

  // What a tap on the card does; none by default.
  void setOnTap(std::function<void()> onTap);
  bool isTappable() const { return bool(onTap_); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

// A round photo, the name beside it (after `prefix` when given) and, when given, a line under the
// name.
class ActivityAuthorRow : public QWidget {
  Q_OBJECT

 public:
  ActivityAuthorRow(const ActivityAuthor& author, int radius, const QString& prefix, const QString& under,
                    QWidget* parent = nullptr);

  NetworkImage* photo() const { return photo_; }
  QLabel* nameLabel() const { return name_; }
  QLabel* underLabel() const { return under_; }

 private:
  NetworkImage* photo_;
  QLabel* name_;
  QLabel* under_ = nullptr;
};

// A small grey caption line (at most `lines` lines), a bold title (at most two lines), in the
// colours of the widget's own ground.
QLabel* activityCaption(const QString& text, QWidget* parent, int lines = 2);
QLabel* activityTitle(const QString& text, QWidget* parent);

// The exam's share of correct answers, rounded half away from zero, with "%"; "--" for an exam of
// no questions.
QString examPercentText(const ExamActivity& exam);
// The JAMB score rounded half away from zero; "--" when the service sent no number.
QString jambScoreText(const ExamActivity& exam);
// The titles of the exam's subjects joined by ", "; ids the app's table lacks are left out;
// "No subjects" when none remain.
QString examSubjectsText(const ExamActivity& exam);
