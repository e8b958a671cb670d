#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "features/my_account/domain/entities/account_records.h"

class Button;
class MaterialDownloadCard;
class MemberAccountCubit;
class PullToRefresh;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The study materials the member bought and may download ("member-materials"), each with the
// store's download card, from the member-account holder. The whole page refreshes on a pull.
class MemberMaterialsPage : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kError = QStringLiteral("Unexpected Error ");

  // Null: the holder the view tree provides.
  explicit MemberMaterialsPage(QWidget* parent = nullptr, std::shared_ptr<MemberAccountCubit> account = nullptr);

  QList<MaterialDownloadCard*> cards() const { return cards_; }
  bool showsSpinner() const;
  bool showsError() const;
  bool showsEmpty() const;
  bool showsList() const;
  Button* goToStoreButton() const { return goToStore_; }
  PullToRefresh* pull() const { return pull_; }

  void getMaterial();

 private:
  void render();

  std::shared_ptr<MemberAccountCubit> account_;
  PullToRefresh* pull_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QStackedWidget* area_ = nullptr;
  QWidget* spinner_ = nullptr;
  QLabel* error_ = nullptr;
  QWidget* empty_ = nullptr;
  Button* goToStore_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* cardColumn_ = nullptr;
  QList<MaterialDownloadCard*> cards_;
  QList<MemberMaterial> shown_;
};
