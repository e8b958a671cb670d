#include "core/common/widgets/modal/filters/filter_sheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/button.h"
#include "core/common/widgets/fields/custom_radio_button.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/sheet_surface.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/filters/filter_choices.h"

FilterSheet::FilterSheet(std::shared_ptr<FilterChoices> cubit, FilterSheetSize size, QWidget* parent)
    : QWidget(parent), cubit_(std::move(cubit)), size_(size) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(size_.margin, size_.margin, size_.margin, size_.margin);
  surface_ = new SheetSurface(size_.width == 0, this);
  outer->addWidget(surface_);
  column_ = new QVBoxLayout(surface_);
  column_->setContentsMargins(20, 16, 20, 20);
  column_->setSpacing(12);
  // A card of fixed width stands centred on the window; a full-width one runs along its bottom.
  if (size_.width > 0) setMaximumWidth(size_.width);
}

QSize FilterSheet::sizeHint() const {
  // The sheet lives in an overlay layer, whose parent is the window it covers.
  const QWidget* top = window();
  const int height = top && top != this ? top->height() : 720;
  return {size_.width > 0 ? size_.width : 600, static_cast<int>(height * size_.heightShare)};
}

void FilterSheet::start() {
  buildTop(column_);
  rebuild();
  connect(cubit_.get(), &StateNotifier::changed, this, &FilterSheet::rebuild);
}

void FilterSheet::rebuild() {
  QWidget* old = body_;
  auto* body = new QWidget(surface_);
  body->setObjectName(QStringLiteral("filterSheetBody"));
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  const bool loaded = std::holds_alternative<FormdataInitial>(cubit_->state());
  buildBody(layout, loaded, cubit_->current());
  // An empty body (a picker whose list sits in its top) leaves the room to the top.
  column_->addWidget(body, layout->isEmpty() ? 0 : 1);
  body_ = body;
  if (!old) return;
  // Shown at once, not on the next turn: the sheet never paints a frame without its body.
  if (surface_->isVisible()) body->show();
  // The control that held the keyboard (the row just tapped, or reached by Tab) hands it to its
  // namesake in the new body. Hidden with the keyboard, the old body would pass it on as Tab does,
  // and ring the next control after a mere click.
  QWidget* focus = QApplication::focusWidget();
  if (focus && old->isAncestorOf(focus)) {
    const qsizetype held = keyboardStops(old).indexOf(focus);
    const QList<QWidget*> stops = keyboardStops(body);
    if (held >= 0 && held < stops.size() && body->isVisible()) {
      stops[held]->setFocus(Qt::OtherFocusReason);
    } else {
      surface_->setFocus(Qt::OtherFocusReason);
    }
  }
  // The old body may be the very row whose tap led here: it goes once its event is over.
  old->hide();
  column_->removeWidget(old);
  old->deleteLater();
}

void addFilterHeader(QVBoxLayout* column, FilterSheet* sheet) {
  const ThemeData& theme = kitTheme(sheet);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(new Close([sheet] { emit sheet->closeRequested(); }, sheet));
  column->addLayout(closeRow);

  auto* row = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("Filter by"), sheet);
  title->setObjectName(QStringLiteral("filterTitle"));
  QFont bold = theme.bodyLarge().font;
  bold.setWeight(QFont::Bold);
  title->setFont(bold);
  row->addWidget(title, 1);
  auto* reset =
      new QLabel(QStringLiteral("<a href=\"reset\" style=\"text-decoration:none; color:%1;\">Reset filter</a>")
                     .arg(theme.brandOnCard().name()),
                 sheet);
  reset->setObjectName(QStringLiteral("resetFilter"));
  reset->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  reset->setCursor(Qt::PointingHandCursor);
  QObject::connect(reset, &QLabel::linkActivated, sheet, [sheet] { sheet->cubit().resetFilter(); });
  row->addWidget(reset);
  column->addLayout(row);

  auto* divider = new QWidget(sheet);
  divider->setFixedHeight(1);
  divider->setAttribute(Qt::WA_StyledBackground);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(kitCss(theme.divider())));
  column->addWidget(divider);
}

void addPickerHeader(QVBoxLayout* column, FilterSheet* sheet, const QString& title) {
  const ThemeData& theme = kitTheme(sheet);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(title, sheet);
  label->setObjectName(QStringLiteral("pickerTitle"));
  QFont bold = theme.bodyLarge().font;
  bold.setWeight(QFont::Bold);
  label->setFont(bold);
  row->addWidget(label, 1);
  row->addWidget(new Close([sheet] { emit sheet->closeRequested(); }, sheet));
  column->addLayout(row);
  auto* divider = new QWidget(sheet);
  divider->setFixedHeight(1);
  divider->setAttribute(Qt::WA_StyledBackground);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(kitCss(theme.divider())));
  column->addWidget(divider);
}

FilterRadioRow::FilterRadioRow(const QString& label, bool selected, QWidget* parent)
    : QWidget(parent), selected_(selected) {
  setObjectName(QStringLiteral("filterRadioRow"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  // Room for the keyboard's ring, which is drawn inside the row, clear of the text and the circle.
  row->setContentsMargins(6, 3, 6, 3);
  setProperty("focusRadius", 8);
  auto* text = new QLabel(label, this);
  text->setObjectName(QStringLiteral("radioLabel"));
  QFont font = kitTheme(this).bodyMedium().font;
  font.setWeight(QFont::Bold);
  text->setFont(font);
  row->addWidget(text, 1);
  row->addWidget(new CustomRadioButton(
      selected, [this](bool) { emit tapped(); }, this));
  // A student on the keys chooses with Tab and Space as with a click.
  tapsOnKeys(this, [this] { emit tapped(); });
}

QString FilterRadioRow::label() const { return findChild<QLabel*>(QStringLiteral("radioLabel"))->text(); }

void FilterRadioRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit tapped();
}

QWidget* filterSectionTitle(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("sectionTitle"));
  QFont font = kitTheme(parent).bodyLarge().font;
  font.setWeight(QFont::Bold);
  label->setFont(font);
  return label;
}

FilterSheet* showFilterSheet(QWidget* context, FilterSheet* sheet) {
  OverlayHost* host = context ? OverlayHost::of(context) : nullptr;
  if (!host || !host->window()) {
    delete sheet;
    return nullptr;
  }
  host->showBottomSheet(sheet, true);
  QPointer<FilterSheet> guarded(sheet);
  QObject::connect(sheet, &FilterSheet::closeRequested, host, [host, guarded] {
    if (guarded) host->close(guarded);
  });
  return sheet;
}

QWidget* filterApplyButton(FilterSheet* sheet, std::function<void()> onApply) {
  auto* button = new Button(QStringLiteral("Apply Filter"), std::move(onApply), sheet);
  button->setObjectName(QStringLiteral("applyFilter"));
  button->setButtonHeight(56);
  button->setRadius(200);
  button->setIsDisabled(!sheet->cubit().canApply());
  return button;
}

QVBoxLayout* addScrollingColumn(QVBoxLayout* body) {
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("filterScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The rows stand on the sheet's own card. No transparent style: it would darken the palette
  // the rows read their look from.
  auto* inner = new QWidget;
  inner->setObjectName(QStringLiteral("filterColumn"));
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  scroll->setWidget(inner);
  // After setWidget, which turns the column's own fill on.
  scroll->viewport()->setAutoFillBackground(false);
  inner->setAutoFillBackground(false);
  body->addWidget(scroll, 1);
  return column;
}
