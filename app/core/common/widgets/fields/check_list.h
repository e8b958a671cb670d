#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/utils/enums.h"

// A rounded row with a check mark (box or radio) and a label; the mark does not react to the
// pointer, a tap on the row runs onTap when one is given.
class CheckList : public QWidget {
  Q_OBJECT

 public:
  CheckList(QString label, bool isChecked, Type type = Type::checkbox, std::function<void()> onTap = {},
            QWidget* parent = nullptr);

  QString label() const { return label_; }
  bool isChecked() const { return isChecked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString label_;
  bool isChecked_;
  Type type_;
  std::function<void()> onTap_;
};
