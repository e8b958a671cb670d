#pragma once

// Small pieces the member's own lists share: the bordered card, the delete confirmation and
// the centred spinner of a list still loading.

#include <QString>
#include <functional>

class ProgressRing;
class QWidget;

// Paints `card` as the lists' rounded card (radius 12) on the look's card colour with its outline.
void paintAccountCard(QWidget* card);

// Asks in the bottom sheet ("Yes, delete", the badge shown) before running `onDelete`; the sheet
// closes either way. `onDelete` must not depend on `context` living: the page owns the deletion.
void confirmAccountDelete(QWidget* context, const QString& message, const QString& objectName,
                          std::function<void()> onDelete);

// A view holding only a small ring in its middle, in the brand red; `ring` receives the ring.
QWidget* centredSpinner(QWidget* parent, ProgressRing** ring);
