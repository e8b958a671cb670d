#pragma once

#include <QStringList>
#include <QWidget>

// The fixed CBT exam instructions shown on every instruction page.
class InstructionWidget : public QWidget {
  Q_OBJECT

 public:
  explicit InstructionWidget(QWidget* parent = nullptr);

  // The eight lines, in the order shown.
  static const QStringList& lines();
};
