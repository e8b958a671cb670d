#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;
class RoundedButton;

// The bordered box of the contact details an order will use: a guest's "You are not logged in",
// or the member's e-mail and mobile number with "Edit Info".
class AccountBox : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kGuest = QStringLiteral("You are not logged in");
  static inline const QString kNote = QStringLiteral(
      "Ensure the info above are correct. Order information, SMS notifications and updates will be sent.");

  explicit AccountBox(QWidget* parent = nullptr);

  void showGuest();
  // `onEdit` runs on "Edit Info"; none leaves the button without an action. An empty `mobile`
  // leaves the "Mobile" row out.
  void showMember(const QString& email, const QString& mobile, std::function<void()> onEdit);

  bool showsMember() const { return editButton_ != nullptr; }
  // The labels on show, in order.
  QStringList texts() const;
  RoundedButton* editButton() const { return editButton_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void clear();
  QLabel* add(const QString& text, int size, int weight, bool muted);

  QVBoxLayout* column_;
  RoundedButton* editButton_ = nullptr;
};
