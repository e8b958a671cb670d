#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/utils/enums.h"

// A rounded row with a check mark (box or radio) and a label; the mark does not react to the
// pointer, a tap on the row runs onTap when one is given.
class QFont;
class QRectF;

class CheckList : public QWidget {
  Q_OBJECT

 public:
  CheckList(QString label, bool isChecked, Type type = Type::checkbox, std::function<void()> onTap = {},
            QWidget* parent = nullptr);

  QString label() const { return label_; }
  // The label as painted at the row's width: elided with "…" when it does not fit on its line.
  QString shownLabel() const;
  bool isChecked() const { return isChecked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFont labelFont() const;
  QRectF labelRect() const;

  QString label_;
  bool isChecked_;
  Type type_;
  std::function<void()> onTap_;
};
