#pragma once

class AppRouter;

// Puts the store front, the product page, the cart and the checkout page on their routes.
void registerStorePages(AppRouter& router);
