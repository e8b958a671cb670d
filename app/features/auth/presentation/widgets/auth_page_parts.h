#pragma once

// Pieces the sign-in, sign-up, code and recovery pages share: the app-wide holders they talk to,
// the rounded card on a centred column, the sign-in and sign-up pages' area with its side box,
// the two lighter button looks and the "Back" and guest buttons.

#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/di/look_up.h"

class AuthField;
class Button;
class QVBoxLayout;

// The width of the column that holds the sign-in, code and recovery cards.
inline constexpr int kAuthColumnWidth = 451;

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
// The sign-in and sign-up pages' area: fixed in width and centred at the top of a scroll area
// that fills `page` (with `margins` around it, else the style's), holding a column centred
// across it that starts with the auth header.
struct AuthArea {
  int width = 0;
  QWidget* area = nullptr;
  QWidget* column = nullptr;
  QVBoxLayout* columnLayout = nullptr;
};
AuthArea authArea(QWidget* page, int areaWidth, int columnWidth, std::optional<QMargins> margins = std::nullopt);
// Once the column is filled: a side box of `width` (a line of text above a button of that width
// that runs onPressed) at the area's upper right, `top` below its edge, and the area tall enough
// for both.
struct AuthSideBox {
  QString objectName;
  int width = 0;
  int top = 0;
  QString text;
  QString buttonText;
  QString buttonName;
};
void addAuthSideBox(const AuthArea& parts, const AuthSideBox& box, std::function<void()> onPressed);
// "Continue as a Guest", 169 wide, which opens the main frame's first tab as a guest; the look
// is the page's to give.
Button* guestButton(QWidget* parent, QWidget* page);
// Whether `view` sits on a page the router shows now (no page pushed over it).
bool isShownPage(const QWidget* view);
// The page opens with the keyboard in `field`, so that the first keys typed land there.
void takeKeysFirst(AuthField* field);
