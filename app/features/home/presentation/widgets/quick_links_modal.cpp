/*
 * Builds the sheet in which quick links or simulators are selected and reordered; the kind chooses
 * the list, the texts, the limit and the cubit calls. Taps and drags do not edit the rows
 * themselves: they go to the quick link cubit, whose change signal makes rebuild recreate the rows
 * and the counter. A row's index doubles as its position in the cubit's list, so each item needs a
 * row even when it shows nothing. The static open functions put a sheet on the overlay host and
 * wire its close button to it.
 */
#include "features/home/presentation/widgets/quick_links_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/entities/quick_card_model.h"
#include "core/common/entities/simulator_content.h"
#include "core/common/widgets/cards/quick_link_cards.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/gates/feature_gate.h"
#include "core/common/widgets/lists/reorderable_column.h"
#include "core/common/widgets/modal/alert_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/di/provider_scope.h"
#include "core/utils/app_tables.h"
#include "core/utils/text_styles.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/home/presentation/cubit/quick_link_cubit.h"

namespace {

const QString kLinksLimit = QStringLiteral(
    "A maximum of four features can be displayed at a time. To add a new one, please remove an existing feature. "
    "You can also reorder them to change which appears first.");
const QString kSimulatorsLimit = QStringLiteral(
    "A maximum of two simulators can be displayed at a time. To add a new one, please remove an existing "
    "simulator. You can also reorder them to change which appears first.");

// The list's drag handle: three short lines at the row's right end.
class DragHandle : public QWidget {
 public:
  explicit DragHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dragHandle"));
    setFixedSize(40, 40);
    setToolTip(QStringLiteral("Drag to reorder"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(kitTheme(this).roles.secondaryText, 2);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // Lines at y 15, 20 and 25, from x 13 to 27, which centres them in the 40 by 40 square; the
    // area that can be grabbed is larger than the drawing.
    for (int i = -1; i <= 1; ++i) p.drawLine(QPointF(13, 20 + i * 5), QPointF(27, 20 + i * 5));
  }
};

// One entry of the sheet: the card with its handle over the card's right end, the whole row a
// tap target except the handle.
class EntryRow : public QWidget {
 public:
  EntryRow(CustomizeCard* card, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("quickLinkRow"));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(0);
    card->setParent(this);
    // Mouse events pass through the card to this row, whose release handler is what counts as the
    // tap.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(card);
    // Left out of the layout so that it can lie over the card; resizeEvent positions it.
    handle_ = new DragHandle(this);
  }
  QWidget* handle() const { return handle_; }

 protected:
  // The 4 taken off is the row's bottom margin, so the handle centres on the card and not on the
  // whole row: in a row 64 high it sits at (64 - 4 - 40) / 2 = 10.
  void resizeEvent(QResizeEvent*) override {
    handle_->move(width() - handle_->width(), (height() - 4 - handle_->height()) / 2);
    handle_->raise();
  }
  // A release outside the row cancels the tap. The callback comes last because it can lead to a
  // rebuild that clears this very row, so nothing here may use the row afterwards.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
  QWidget* handle_ = nullptr;
};

// Finds the feature that gates an entry, or none for an unknown id. Simulator ids are 1-based
// positions, so id 1 reads element 0, while 0 or an id past the size gives none. Link ids are
// searched for, so their order does not matter.
std::optional<MobileAppFeatured> featureOf(QuickLinksSheet::Kind kind, int id) {
  if (kind == QuickLinksSheet::Kind::simulators) {
    const QList<SimulatorContent>& simulators = simulatorContents();
    if (id < 1 || id > simulators.size()) return std::nullopt;
    return simulators[id - 1].feature;
  }
  for (const QuickCardModel& card : quickCardItems())
    if (card.id == id) return card.feature;
  return std::nullopt;
}

// Returns null without creating a sheet when `context` has no overlay host.
template <class Sheet>
Sheet* openSheet(QWidget* context) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) return nullptr;
  // Created with an empty close callback, as the real one needs the sheet's own pointer. `context`
  // becomes the parent because the constructor reads its cubits through it.
  auto* sheet = new Sheet({}, context);
  // Guarded pointers turn null when the host or the sheet is destroyed, so a late close does
  // nothing.
  QPointer<OverlayHost> owner(host);
  QPointer<Sheet> shown(sheet);
  sheet->setOnClose([owner, shown] {
    if (owner && shown) owner->close(shown);
  });
  host->showBottomSheet(sheet);
  return sheet;
}

}  // namespace

// Both cubits are read through `parent`, which therefore has to sit below a scope that provides
// them.
QuickLinksSheet::QuickLinksSheet(Kind kind, std::function<void()> onClose, QWidget* parent)
    : SheetSurface(false, parent), kind_(kind), onClose_(std::move(onClose)), links_(read<QuickLinkCubit>(parent)) {
  setObjectName(kind_ == Kind::links ? QStringLiteral("quickLinksModal") : QStringLiteral("simulatorQuickLinksModal"));
  setFixedWidth(kWidth);
  auto customization = read<AppCustomizationCubit>(parent);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 0);
  column->setSpacing(4);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  // The callback is checked at each click rather than here, which lets openSheet supply it after
  // construction.
  top->addWidget(new Close(
      [this] {
        if (onClose_) onClose_();
      },
      this));
  column->addLayout(top);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(10);
  auto* title = new QLabel(
      kind_ == Kind::links ? QStringLiteral("Customize Quicklinks") : QStringLiteral("Customize Simulators"), this);
  title->setObjectName(QStringLiteral("quickLinksTitle"));
  title->setFont(textBoldLg(this).font);
  titleRow->addWidget(title);
  titleRow->addStretch(1);
  counter_ = new QLabel(this);
  counter_->setObjectName(QStringLiteral("quickLinksCounter"));
  counter_->setAlignment(Qt::AlignCenter);
  counter_->setMinimumWidth(56);
  titleRow->addWidget(counter_);
  column->addLayout(titleRow);
  auto* hint = new QLabel(kind_ == Kind::links ? QStringLiteral("Select 4 most used quicklinks")
                                               : QStringLiteral("Select 2 most used simulators"),
                          this);
  hint->setObjectName(QStringLiteral("quickLinksHint"));
  column->addWidget(hint);
  column->addSpacing(12);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("quickLinksScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rows_ = new ReorderableColumn;
  scroll->setWidget(rows_);
  scroll->viewport()->setAutoFillBackground(false);
  // Has to follow setWidget, which switches the background fill on for the widget it takes.
  rows_->setAutoFillBackground(false);
  column->addWidget(scroll, 1);
  column->addSpacing(16);
  customization_ = std::move(customization);

  kitFollowLook(this, [this, title, hint] {
    const ThemeData& theme = kitTheme(this);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(kitCss(theme.roles.titleInk)));
    hint->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(kitCss(theme.roles.secondaryText)));
    // A pale wash of the accent under the count, the count in the accent as it reads on the wash.
    const QColor& card = theme.cardColor;
    const QColor& red = theme.roles.deepRed;
    // Mixes 88% card colour with 12% red per channel: 1.0 on the card and 0.5 in the red give 0.88
    // + 0.06 = 0.94. The text colour is then worked out against this mix, not against the bare
    // card.
    const QColor washed =
        QColor::fromRgbF(card.redF() * 0.88f + red.redF() * 0.12f, card.greenF() * 0.88f + red.greenF() * 0.12f,
                         card.blueF() * 0.88f + red.blueF() * 0.12f);
    counter_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 9px; padding: 3px 10px;"
                                           "font-size: 12px; font-weight: 600;")
                                .arg(kitCss(washed), kitCss(kitReadableOn(theme.roles.deepRed, washed))));
  });

  // Connected before the load at the end of the constructor, so that a change announced during
  // that call already builds the rows. With the sheet as context object, the connection ends when
  // the sheet is destroyed.
  connect(links_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  // The row positions are handed on unchanged, which works only while rows and list items match
  // one to one.
  connect(rows_, &ReorderableColumn::moved, this, [this](int from, int drop) {
    if (kind_ == Kind::links)
      links_->updateSort(from, drop);
    else
      links_->updateSSort(from, drop);
  });
  // The sheet shows what is stored, whatever another view made of the holder meanwhile.
  if (kind_ == Kind::links)
    links_->getLinks();
  else
    links_->getSimulatorLinks();
}

int QuickLinksSheet::limit() const {
  return kind_ == Kind::links ? QuickLinkCubit::kMaxLinks : QuickLinkCubit::kMaxSimulators;
}

QWidget* QuickLinksSheet::row(int index) const { return rows_->row(index); }

// A share of the window's height, or 576 when there is no parent to take a window from.
QSize QuickLinksSheet::sizeHint() const {
  const QWidget* top = parentWidget() ? parentWidget()->window() : nullptr;
  const int height = top ? qRound(top->height() * kHeight) : 576;
  return {kWidth, height};
}

// Fixes the height from the window the sheet is really shown in, which need not be the one its
// parent had when the hint was computed.
void QuickLinksSheet::showEvent(QShowEvent* event) {
  SheetSurface::showEvent(event);
  if (const QWidget* top = window()) setFixedHeight(qRound(top->height() * kHeight));
}

// Starts over from the cubit's current state instead of patching rows, so selection, order and
// counter cannot drift apart.
void QuickLinksSheet::rebuild() {
  const QuickLinkInitial& state = links_->current();
  const QList<QuickModel>& items = kind_ == Kind::links ? state.items : state.simulatorItems;
  const int selected = kind_ == Kind::links ? links_->count() : links_->sCount();
  counter_->setText(QStringLiteral("%1 of %2").arg(selected).arg(limit()));
  rows_->clear();
  for (int i = 0; i < items.size(); ++i) {
    const QuickModel& item = items[i];
    auto* card = new CustomizeCard(item.isSelected, item.label);
    // The captured index stays right because a change of the list replaces the rows together with
    // their callbacks. The entry has no parent yet: the gate or the row list below receives it.
    auto* entry = new EntryRow(
        card, [this, i] { tap(i); }, nullptr);
    const std::optional<MobileAppFeatured> feature = featureOf(kind_, item.id);
    QWidget* row = nullptr;
    if (feature) {
      row = new FeatureGate(*feature, entry, rows_, customization_);
    } else {
      // An entry this version has no card for (a list written by another version): it keeps its
      // place, so the positions around it stay right, but shows nothing.
      row = entry;
      row->setParent(rows_);
      row->hide();
    }
    row->setObjectName(QStringLiteral("quickLinkEntry"));
    // The outer widget is what gets moved, while the handle inside the entry is what starts the
    // drag.
    rows_->addRow(row, entry->handle());
  }
}

// The count is read after the toggle, so the alert opens on a tap that leaves it at the limit:
// with a limit of 4, going from 3 to 4 opens it too. The alert hangs on the sheet and not on the
// tapped row, which the toggle may already have replaced.
void QuickLinksSheet::tap(int index) {
  if (kind_ == Kind::links)
    links_->updateToggle(index);
  else
    links_->updateSToggle(index);
  const int selected = kind_ == Kind::links ? links_->count() : links_->sCount();
  if (selected == limit())
    AlertModal::open(this, QStringLiteral("Limit Reached"), kind_ == Kind::links ? kLinksLimit : kSimulatorsLimit);
}

QuickLinksModal::QuickLinksModal(std::function<void()> onClose, QWidget* parent)
    : QuickLinksSheet(Kind::links, std::move(onClose), parent) {}

SimulatorQuickLinksModal::SimulatorQuickLinksModal(std::function<void()> onClose, QWidget* parent)
    : QuickLinksSheet(Kind::simulators, std::move(onClose), parent) {}

// Null when `context` has no overlay host, so callers must check before using the sheet.
QuickLinksModal* QuickLinksModal::open(QWidget* context) { return openSheet<QuickLinksModal>(context); }

SimulatorQuickLinksModal* SimulatorQuickLinksModal::open(QWidget* context) {
  return openSheet<SimulatorQuickLinksModal>(context);
}
