#pragma once

#include <QString>
#include <QWidget>

#include "features/groups/presentation/widgets/group_page_parts.h"

class InfoList;
class KitButton;
class NetworkImage;
class QLabel;

// The admin's contact card of the group whose details are held, on its own full-window route:
// back, "Contact Group Admin", the card with "Send a DM", and the admin's phone and e-mail as the
// service sends them. Nothing unless the details are loaded.
class GroupAdminProfile : public QWidget {
  Q_OBJECT

 public:
  explicit GroupAdminProfile(QString id, GroupHolders holders, QWidget* parent = nullptr);

  QWidget* card() const { return content_; }
  QLabel* name() const { return name_; }
  QLabel* handle() const { return handle_; }
  NetworkImage* picture() const { return picture_; }
  // "Send a DM"; null when the admin has no user id to write to.
  KitButton* dmButton() const { return dm_; }
  QList<InfoList*> rows() const;

 private:
  void render();
  void sendDm();

  QString id_;
  GroupHolders holders_;
  QWidget* column_;
  QWidget* content_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* handle_ = nullptr;
  NetworkImage* picture_ = nullptr;
  KitButton* dm_ = nullptr;
  std::optional<User> admin_;
};
