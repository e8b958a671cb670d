#pragma once

#include <QPointer>
#include <QWidget>

#include "features/settings/presentation/widgets/contact_info.h"

class QLabel;
class QVBoxLayout;

// A rounded card with a title and a line of text; a tap anywhere on it reports `tapped`.
class ContactCard : public QWidget {
  Q_OBJECT
 public:
  ContactCard(QString title, QString text, QWidget* parent = nullptr);
  QString title() const { return title_; }

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString title_;
};

// The ways to reach the service's staff ("contact"; also a tab of the settings frame and a side
// sheet of the rating card). With the service's customisation it shows only its addresses and
// numbers; without, a direct message for members, the e-mail form and the hotline numbers of the
// app data.
class Contact : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kCallText = QStringLiteral(
      "This option is great if you have a payment or service related issue. Here are our hotlines, available from "
      "Monday to Friday, between 9am - 5pm daily;");

  explicit Contact(QWidget* parent = nullptr, ContactServices services = {});

  // The hotline numbers shown now, in order.
  QStringList shownHotlines() const;
  ContactCard* card(const QString& title) const;
  // What the two cards do.
  void sendDm();
  void openForm();

 private:
  void render();
  void addBuiltInContent(QVBoxLayout* column, QWidget* content);

  ContactServices services_;
  QVBoxLayout* column_ = nullptr;
  QPointer<QWidget> content_;
};

// The service's admin account that "Send a DM" opens the conversation with.
struct User;
User adminUser();
