#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

class NetworkImage;
class ProgressRing;
class QLabel;
class QToolButton;
struct ThemeData;

// One of the member's own groups: round picture, title, member count, creation date and review
// status. Only a group the moderators turned down ("disapproved", exactly) offers its bin, which
// asks before it runs `onDelete`; a 12-pixel spinner stands in for the bin while it runs.
class GroupList : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPictureRadius = 20;
  static inline const QString kConfirmMessage = QStringLiteral("Are you sure you want to delete this group?");

  GroupList(QString title, qint64 membersCount, QString reviewStatus, QString image, QString createdText,
            std::function<void()> onDelete, bool isDeleting, QWidget* parent = nullptr);

  // The status's colour: approved green, disapproved red, pending orange, else grey; any case.
  static QColor statusColor(const QString& reviewStatus, const ThemeData& theme);
  // What follows "Review Status: ": the status capitalised, "--" when the service sent none.
  static QString statusText(const QString& reviewStatus);

  QLabel* statusLabel() const { return status_; }
  // The bin, or null when the group cannot be deleted here.
  QToolButton* deleteButton() const { return delete_; }
  ProgressRing* spinner() const { return spinner_; }
  NetworkImage* picture() const { return picture_; }
  bool isDeleting() const { return isDeleting_; }

  // Opens the confirmation sheet.
  void confirmDelete();

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString reviewStatus_;
  std::function<void()> onDelete_;
  bool isDeleting_ = false;
  NetworkImage* picture_ = nullptr;
  QLabel* status_ = nullptr;
  QToolButton* delete_ = nullptr;
  ProgressRing* spinner_ = nullptr;
};
