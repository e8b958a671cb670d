#pragma once

#include <QString>

class QLabel;
class QWidget;

// The bold heading of a settings page, in the look's title colour; it follows a change of look.
QLabel* settingsHeading(const QString& text, QWidget* parent, int pixelSize = 22);

class QVBoxLayout;
template <class T>
class QPointer;

// Makes `page` scroll as one: a frameless scroll area that lets the page's ground show, holding the
// column that is returned.
QVBoxLayout* scrollingColumn(QWidget* page);

// For a page that rebuilds its content from state: drops the content shown (`content`), puts a
// fresh one named `name`, at most `maxWidth` wide, at the top of `column` and returns its layout.
QVBoxLayout* freshContent(QVBoxLayout* column, QPointer<QWidget>& content, const QString& name, int maxWidth);
