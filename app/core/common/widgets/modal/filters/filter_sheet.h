#pragma once

// The common frame of the filter and picker sheets: a rounded card in the theme's card colour,
// sized as a share of its window's height, whose body is built afresh on every state of the
// filter choices it is given. The sheets know the choices only through their core interface, so
// every feature opens the same sheets.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class FilterChoices;
struct FormdataInitial;
class QVBoxLayout;
class SheetSurface;

// How a sheet sits in its window: `width` 0 runs along the window's bottom edge at full width;
// otherwise a card `width` wide (its margin included) centred on the window.
struct FilterSheetSize {
  int width = 0;
  double heightShare = 0.7;
  int margin = 0;
};

class FilterSheet : public QWidget {
  Q_OBJECT

 public:
  FilterSheet(std::shared_ptr<FilterChoices> cubit, FilterSheetSize size, QWidget* parent = nullptr);

  FilterChoices& cubit() const { return *cubit_; }
  const std::shared_ptr<FilterChoices>& sharedCubit() const { return cubit_; }
  const FilterSheetSize& sheetSize() const { return size_; }
  // The body as last built; the one before it goes once the event loop runs.
  QWidget* body() const { return body_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }
  // Its height is its share of the window whatever the width: the rows scroll.
  bool hasHeightForWidth() const override { return false; }

 signals:
  // The sheet's close button, or a pick in a picker: the opener closes the sheet.
  void closeRequested();

 protected:
  // Lays out the fixed top of the sheet; called once by the subclass's constructor.
  virtual void buildTop(QVBoxLayout* column) = 0;
  // Fills a fresh body for the current state.
  virtual void buildBody(QVBoxLayout* body, bool loaded, const FormdataInitial& state) = 0;
  // Builds the top, the first body, and rebuilds the body on every state from now on.
  void start();

  SheetSurface* surface() const { return surface_; }

 private:
  void rebuild();

  std::shared_ptr<FilterChoices> cubit_;
  FilterSheetSize size_;
  SheetSurface* surface_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QPointer<QWidget> body_;
};

// The header of the three filter sheets: the close button, then "Filter by" with "Reset filter",
// which resets the chosen category and school, then a divider.
void addFilterHeader(QVBoxLayout* column, FilterSheet* sheet);
// The header of the pickers: the title and the close button, then a divider.
void addPickerHeader(QVBoxLayout* column, FilterSheet* sheet, const QString& title);

// A radio row: the label at the left, the round mark at the right; a tap on either reports it.
class FilterRadioRow : public QWidget {
  Q_OBJECT

 public:
  FilterRadioRow(const QString& label, bool selected, QWidget* parent = nullptr);
  QString label() const;
  bool isSelected() const { return selected_; }

 signals:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool selected_;
};

// A small bold section title ("Sort by", "Question Type").
QWidget* filterSectionTitle(const QString& text, QWidget* parent);

// Opens `sheet` over the window of `context` (on top of any sheet open there), closed when it
// asks; returns it (null without a window).
FilterSheet* showFilterSheet(QWidget* context, FilterSheet* sheet);

// The shared "Apply Filter" button of the three filter sheets: full width, 56 high, fully round;
// disabled only when the holder says no, which it never does.
QWidget* filterApplyButton(FilterSheet* sheet, std::function<void()> onApply);

// A picker row: a label to pick. Only taps on the row report.
QWidget* filterPickRow(const QString& label, QWidget* parent);

// A column that scrolls when the sheet is too low for it; returns the column's layout.
QVBoxLayout* addScrollingColumn(QVBoxLayout* body);
