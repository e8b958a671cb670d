#pragma once

#include <QLabel>
#include <optional>

// The caption line above a form field: weight 500, near-black in the light look, near-white in the dark.
class LabelField : public QLabel {
  Q_OBJECT

 public:
  explicit LabelField(std::optional<QString> text = std::nullopt, qreal fontSize = 14, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  qreal fontSize_;
};
