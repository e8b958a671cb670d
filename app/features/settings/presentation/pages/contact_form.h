#pragma once

#include <QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "features/settings/presentation/widgets/contact_info.h"

class AuthField;
class Button;
class CollapsingHeaderPage;
class TextAreaField;

// The e-mail form to the service's staff ("contact-form", also a side sheet of the contact page):
// name, e-mail address, subject and message, checked as they are typed. A signed-in member's own
// address sends at once; any other address is shown for a check first. One message is sent at a
// time.
class ContactForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kExpandedHeight = 130;
  static constexpr int kCollapsedHeight = 56;

  explicit ContactForm(QWidget* parent = nullptr, ContactServices services = {});

  AuthField* nameField() const { return name_; }
  AuthField* emailField() const { return email_; }
  AuthField* subjectField() const { return subject_; }
  TextAreaField* messageField() const { return message_; }
  Button* sendButton() const { return send_; }
  bool isBusy() const { return busy_; }

  // What "Send Message" does.
  void submit();
  // The message the confirmation shows for the address as typed.
  static QString confirmationText(const QString& email);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QCoro::Task<> send();

  ContactServices services_;
  CollapsingHeaderPage* view_ = nullptr;
  AuthField* name_ = nullptr;
  AuthField* email_ = nullptr;
  AuthField* subject_ = nullptr;
  TextAreaField* message_ = nullptr;
  Button* send_ = nullptr;
  bool busy_ = false;
};
