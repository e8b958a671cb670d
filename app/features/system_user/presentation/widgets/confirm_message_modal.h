#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// The card that asks the member to verify an e-mail address: the message with Back and Continue.
class ConfirmMessageModal : public QWidget {
  Q_OBJECT

 public:
  ConfirmMessageModal(QString message, std::function<void()> onContinue, std::function<void()> onBack,
                      QWidget* parent = nullptr);
};
