/*
 * Draws a dashed placeholder that opens a subject picker on a click or a key. open() builds the
 * SubjectModal, ties it to the slot's action and to the subjects cubit, and gives it to the
 * overlay host. The picker's callbacks hold copies and guarded pointers, not the slot, so they
 * still work if the slot is destroyed meanwhile.
 */
#include "features/test/presentation/widgets/setup/slot.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/common/cubits/subjects_cubit.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "features/test/presentation/widgets/setup/subject_modal.h"

Slot::Slot(QString label, std::function<void()> onSelected, std::shared_ptr<SubjectsCubit> subjects,
           std::shared_ptr<ClassroomCubit> classroom, QWidget* parent)
    : QWidget(parent),
      label_(std::move(label)),
      onSelected_(std::move(onSelected)),
      subjects_(std::move(subjects)),
      classroom_(std::move(classroom)) {
  setObjectName(QStringLiteral("subjectSlot"));
  setFixedHeight(56);
  setCursor(Qt::PointingHandCursor);
  setProperty("focusRadius", 12);
  tapsOnKeys(this, [this] { open(); });
}

SubjectModal* Slot::open() {
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return nullptr;
  QPointer<OverlayHost> owner(host);
  // Made without an action, because the action has to close this very modal and so needs its
  // pointer first.
  auto* modal = new SubjectModal({}, subjects_->state().subjects, classroom_);
  QPointer<SubjectModal> shown(modal);
  // The slot may be rebuilt away by the addition itself: the action it runs is copied here.
  auto onSelected = onSelected_;
  modal->setOnSelected([owner, shown, onSelected] {
    if (onSelected) onSelected();
    // Checked after the action, which may itself have brought down the host or the picker.
    if (owner && shown) owner->close(shown);
  });
  // Subjects that arrive while the picker is open replace its list; the connection ends with the
  // modal.
  connect(subjects_.get(), &StateNotifier::changed, modal,
          [modal, subjects = subjects_] { modal->setSubjects(subjects->state().subjects); });
  host->showBottomSheet(modal, true);
  return modal;
}

void Slot::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
}

void Slot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor grey = kitTheme(this).roles.slotText;
  p.setBrush(kitTheme(this).surface());
  QPen dashed(grey, 1);
  // Dash lengths count in pen widths, so at width 1 they are 8 pixels drawn and 4 left open.
  dashed.setDashPattern({8, 4});
  p.setPen(dashed);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  QFont text = font();
  text.setWeight(QFont::DemiBold);
  p.setFont(text);
  p.setPen(grey);
  p.drawText(QRectF(rect()), Qt::AlignCenter, label_);
}
