#pragma once

#include <QString>
#include <QWidget>

// Stands in the side sheet for a question's discussion until the comment threads exist: it
// names the thread it stands for (target kind and id) and says that it is not open yet.
class DiscussionPlaceholder : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kMessage = QStringLiteral("The discussion of this question is not available yet.");

  DiscussionPlaceholder(QString id, QString type, QWidget* parent = nullptr);

  QString id() const { return id_; }
  QString type() const { return type_; }

 private:
  QString id_;
  QString type_;
};
