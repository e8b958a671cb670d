#pragma once

// The account set-up steps' shared column, and the registration of the welcome slides and the
// set-up pages with the router.

class AppRouter;
class QVBoxLayout;
class QWidget;

// Fills `page` with a scroll area whose content is a column of `width` at the top left, inside a
// 24-pixel margin; returns the column's layout.
QVBoxLayout* wizardColumn(QWidget* page, int width = 331);

// Lays the column of `page` out again at once after rows were shown or hidden, and lets its scroll
// area make room for it: left to the queued layout requests, the form stays squeezed into its
// earlier height.
void refitWizardColumn(QWidget* page);

// Installs the builders of the welcome slides, the three set-up steps and the page that ends them.
void registerWizardPages(AppRouter& router);
