#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "core/common/widgets/furniture/page_column.h"

class Button;
class OverlaySheet;
class QLabel;
class QStackedWidget;

// The receipt upload of a bank transfer: the member picks a screenshot of the payment receipt and
// sends it for the order; staff confirm the payment by hand. A page of its own, or the order
// list's side sheet.
class ConfirmBankTransfer : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = page_column::kReadingWidth;
  static constexpr int kSentSnackSeconds = 20;

  explicit ConfirmBankTransfer(QString id, QWidget* parent = nullptr);

  QString id() const { return id_; }
  std::optional<QString> picture() const { return picture_; }
  bool isLoading() const { return loading_; }

  // Opens the picture sheet, as a tap on the upload box or "Browse File" does.
  void openPictureSheet();
  // Takes the picked file as the receipt (none removes it).
  void setPicture(std::optional<QString> path);
  // "Send Screenshot".
  void send();

  Button* cancelButton() const { return cancel_; }
  Button* browseButton() const { return browse_; }
  Button* sendButton() const { return send_; }
  QWidget* uploadBox() const { return uploadBox_; }
  QWidget* pictureBox() const { return pictureBox_; }
  QWidget* removeButton() const { return remove_; }
  QLabel* contactLine() const { return contact_; }
  QLabel* notesLabel() const { return notes_; }
  // Runs what "contact us " does.
  void contactUs();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QCoro::Task<> upload(QString path);

  QString id_;
  std::optional<QString> picture_;
  bool loading_ = false;
  Button* cancel_;
  Button* browse_;
  Button* send_;
  QStackedWidget* pictureStack_;
  QWidget* uploadBox_;
  QWidget* pictureBox_;
  QWidget* remove_;
  QLabel* contact_;
  QLabel* notes_;
  QPointer<OverlaySheet> photoSheet_;
};
