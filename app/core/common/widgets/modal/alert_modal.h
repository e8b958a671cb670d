#pragma once

#include <QString>

#include "core/common/widgets/modal/sheet_surface.h"

// A short notice in a dialog: a bold title, the text and one "OK" button that closes it.
class AlertModal : public SheetSurface {
  Q_OBJECT

 public:
  static constexpr int kWidth = 420;

  AlertModal(QString title, QString message, QWidget* parent = nullptr);

  // Shows the notice over the window of `context`; nothing when it has no overlay host.
  static AlertModal* open(QWidget* context, const QString& title, const QString& message);
};
