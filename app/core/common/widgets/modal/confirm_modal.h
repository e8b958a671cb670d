#pragma once

#include <QByteArray>
#include <QWidget>
#include <functional>
#include <optional>

// The yes/no card shown in a bottom sheet: an optional badge, the question, and a secondary
// ("No Thanks" unless told) and a primary button reporting through the callbacks.
class ConfirmModal : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 490;
  static constexpr int kHeightWithIcon = 320;
  static constexpr int kHeightWithoutIcon = 290;

  ConfirmModal(std::function<void()> onCancel, std::function<void()> onConfirm, QString message, QString confirmLabel,
               std::optional<QString> cancelLabel = std::nullopt, std::optional<QByteArray> iconSvg = std::nullopt,
               bool showIcon = true, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
