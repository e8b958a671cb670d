#pragma once

#include <QList>
#include <QWidget>
#include <memory>

class AppDataCubit;
class InfoList;
class QVBoxLayout;
struct AppUserProfile;

// The member's schooling and personal information, read from the profile the app-wide holder
// shows when it is this member's; nothing in any other state.
class AboutTab : public QWidget {
  Q_OBJECT

 public:
  AboutTab(std::shared_ptr<AppDataCubit> appData, qint64 memberId, QWidget* parent = nullptr);

  // The rows in the order shown, none while there is no profile of this member.
  QList<InfoList*> rows() const;

  // The caption and value of the schooling row, and the value of each personal row in order.
  static QString schoolingCaption(const AppUserProfile& loaded);
  static QString interestName(const AppUserProfile& loaded);

 private:
  void render();
  void clear();

  std::shared_ptr<AppDataCubit> appData_;
  qint64 memberId_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
};
