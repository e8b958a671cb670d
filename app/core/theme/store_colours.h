#pragma once

// The store's own colours, light and dark: its cards' gradients, the product page's bar, the
// cart's boxes and the artwork of its pictures, beside the theme's one table of roles.

#include <QColor>

// One look's store colours.
struct StoreColours {
  QColor headerFill;      // the product page's bar before the page scrolls (drawn at alpha 200)
  QColor headerScrolled;  // and once it has scrolled past the banner
  QColor whatsappStart;   // the WhatsApp group's green panel and card: gradient ends
  QColor whatsappEnd;
  QColor whatsappMark;  // the WhatsApp green of its pictures
  QColor whatsappDeep;
  QColor postUtmeStart;  // the post-UTME quick card's gradient (one dark grey in the dark look)
  QColor postUtmeEnd;
  QColor materialsStart;  // the project-materials quick card's gradient
  QColor materialsEnd;
  QColor placeholder;  // the grey square or band where a product's picture would go
  QColor totalFill;    // the cart's total box
  QColor termsFill;    // the terms notice under the cart: fill, outline, text, strong words
  QColor termsBorder;
  QColor termsText;
  QColor termsStrong;
  QColor cartCardStart;  // the "View Cart" card's warm gradient
  QColor cartCardEnd;
  QColor cartCardText;  // the dark text on that card, in both looks
  QColor cartCardLine;  // the grey line under its title, in both looks
  QColor cartButton;    // the dark cart button
  QColor artBlue;       // the pictures of documents and booklets
  QColor artAmber;
  QColor artViolet;
  QColor cardDark;  // the store cards' one fill in the dark look
  QColor payTeal;   // the payment methods' marks: the hosted page's, the card gateway's, MTN's
  QColor payOrange;
  QColor mtnYellow;
};

namespace store_colours_detail {

struct Row {
  QRgb light, dark;
};

inline QColor pick(Row row, bool dark) { return QColor::fromRgba(dark ? row.dark : row.light); }

inline StoreColours build(bool dark) {
  const auto c = [dark](QRgb light, QRgb darkValue) { return pick({light, darkValue}, dark); };
  StoreColours s;
  s.headerFill = c(0xFFFFFFFF, 0xFF141419);
  s.headerScrolled = c(0xFF000000, 0xFF141419);
  s.whatsappStart = c(0xFFEEF6DD, 0xFFEEF6DD);
  s.whatsappEnd = c(0xFFD6F0D2, 0xFFD6F0D2);
  s.whatsappMark = c(0xFF25D366, 0xFF25D366);
  s.whatsappDeep = c(0xFF128C7E, 0xFF128C7E);
  s.postUtmeStart = c(0xFFECF5F9, 0xFF22222A);
  s.postUtmeEnd = c(0xFFECECF9, 0xFF22222A);
  s.materialsStart = c(0xFFFDF5FF, 0xFF22222A);
  s.materialsEnd = c(0xFFECEBFF, 0xFF22222A);
  s.placeholder = c(0xFFE9E9ED, 0xFF3D3D4C);
  s.totalFill = c(0xFFE9E9ED, 0xFF32323E);
  // The terms notice follows the look: a card of the dark page in the dark one.
  s.termsFill = c(0xFFF4F4F6, 0xFF22222A);
  s.termsBorder = c(0xFFE9E9ED, 0xFF32323E);
  s.termsText = c(0xFF55556D, 0xFFA1A1B2);
  s.termsStrong = c(0xFF4A4A5E, 0xFFFAFAFA);
  s.cartCardStart = c(0xFFFFECEB, 0xFFFFECEB);
  s.cartCardEnd = c(0xFFFFFBDB, 0xFFFFFBDB);
  s.cartCardText = c(0xFF141419, 0xFF141419);
  s.cartCardLine = c(0xFF55556D, 0xFF55556D);
  s.cartButton = c(0xFF141419, 0xFF141419);
  s.artBlue = c(0xFF2F6FED, 0xFF2F6FED);
  s.artAmber = c(0xFFF5A623, 0xFFF5A623);
  s.artViolet = c(0xFF7B61FF, 0xFF7B61FF);
  s.cardDark = c(0xFF22222A, 0xFF22222A);
  s.payTeal = c(0xFF0BA4DB, 0xFF0BA4DB);
  s.payOrange = c(0xFFF5A623, 0xFFF5A623);
  s.mtnYellow = c(0xFFFFCB05, 0xFFFFCB05);
  return s;
}

}  // namespace store_colours_detail

// The store's colours of the light or the dark look.
inline const StoreColours& storeColours(bool dark) {
  static const StoreColours light = store_colours_detail::build(false);
  static const StoreColours darkLook = store_colours_detail::build(true);
  return dark ? darkLook : light;
}
