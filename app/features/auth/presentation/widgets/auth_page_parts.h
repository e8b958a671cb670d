#pragma once

// Pieces the sign-up, code and recovery pages share: the app-wide holders they talk to, the
// rounded card on a centred column, the two lighter button looks and the "Back" button.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>

#include "core/di/provider_scope.h"
#include "core/di/service_locator.h"

class Button;
class QVBoxLayout;

// The app-wide holder of type T for a view: from the providers above it, else from the locator;
// null when neither has one (a page pushed from the sign-in sheet sits outside the providers).
template <class T>
std::shared_ptr<T> appHolderFor(const QWidget* view) {
  try {
    if (auto holder = read<T>(view)) return holder;
  } catch (const std::logic_error&) {
  }
  if (serviceLocator().isRegistered<T>()) return serviceLocator().get<T>();
  return nullptr;
}

// Surface background, brand-coloured label (white on the dark look's surface), light border.
void secondaryLook(Button* button, const QWidget* context);
// Transparent background, brand-coloured label (white in the dark look).
void textLook(Button* button, const QWidget* context);
// "Back" with a back arrow before it, 80 by 34, in the secondary look; a tap runs onPressed.
Button* backButton(QWidget* parent, std::function<void()> onPressed);
// A rounded card (the shared card decoration) with a vertical layout of the given padding.
QWidget* authCard(QWidget* parent, const QString& objectName, int paddingX, int paddingY, QVBoxLayout** layout);
// Fills `page` with a scroll area whose content is a column of `width`, centred across the page
// and placed at `vertical` (top or middle); returns the column's layout (margins 24 above and below).
QVBoxLayout* centredColumn(QWidget* page, int width, Qt::Alignment vertical = Qt::AlignTop);
// Whether `view` sits on a page the router shows now (no page pushed over it).
bool isShownPage(const QWidget* view);
