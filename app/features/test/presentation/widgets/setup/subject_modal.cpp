#include "features/test/presentation/widgets/setup/subject_modal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/furniture/focus_mark.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/utils/app_tables.h"
#include "features/test/presentation/cubit/classroom_cubit.h"

namespace {

constexpr int kPillGap = 8;

bool isJambLikeSimulator(Simulator simulator) {
  return simulator == Simulator::jamb || simulator == Simulator::challenge;
}

}  // namespace

SubjectWidget::SubjectWidget(QString title, qint64 id, bool selected, std::function<void()> onRemove,
                             std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), id_(id), selected_(selected), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("subjectPill"));
  setCursor(Qt::PointingHandCursor);
  setProperty("focusRadius", 200);
  tapsOnKeys(this, [this] {
    if (onTap_) onTap_();
  });
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 8, selected_ ? 8 : 14, 8);
  auto* label = new QLabel(title_, this);
  row->addWidget(label);
  if (selected_) {
    remove_ = new QToolButton(this);
    remove_->setObjectName(QStringLiteral("removePill"));
    remove_->setText(QStringLiteral("\u2297"));
    remove_->setAutoRaise(true);
    remove_->setProperty("focusRadius", 200);
    connect(remove_, &QToolButton::clicked, this, [onRemove = std::move(onRemove)] {
      if (onRemove) onRemove();
    });
    row->addWidget(remove_);
  }
  // The inks follow a look switched while the sheet is open, as the pill's fill does.
  kitFollowLook(this, [this, label] {
    const ThemeData& theme = kitTheme(this);
    const QString ink = selected_ ? theme.roles.offWhite.name() : theme.textColor.name();
    label->setStyleSheet(QStringLiteral("color:%1;font-weight:500;background:transparent;").arg(ink));
    // Its own fill and padding: the app sheet's outlined tool-button look would hide the white glyph.
    if (remove_)
      remove_->setStyleSheet(
          QStringLiteral("QToolButton{color:%1;border:none;font-size:16px;background:transparent;padding:0;}")
              .arg(theme.roles.onColour.name()));
  });
}

void SubjectWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const ThemeData& theme = kitTheme(this);
  p.setBrush(selected_ ? theme.roles.ink : theme.roles.pillFill);
  const qreal radius = height() / 2.0;
  p.drawRoundedRect(QRectF(rect()), radius, radius);
}

void SubjectWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
}

SubjectModal::SubjectModal(std::function<void()> onSelected, QList<Subject> subjects,
                           std::shared_ptr<ClassroomCubit> classroom, QWidget* parent)
    : SheetSurface(false, parent), onSelected_(std::move(onSelected)), classroom_(std::move(classroom)) {
  setObjectName(QStringLiteral("subjectModal"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(10);
  auto* title = new QLabel(QStringLiteral("Select Subjects"), this);
  title->setObjectName(QStringLiteral("subjectModalTitle"));
  title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:600;"));
  column->addWidget(title);
  subtitle_ = new QLabel(this);
  subtitle_->setObjectName(QStringLiteral("subjectModalSubtitle"));
  column->addWidget(subtitle_);
  search_ = new AppTextField(QStringLiteral("Search Subjects "), QStringLiteral("search"), false, std::nullopt,
                             [this](const QString&) { rebuild(); });
  search_->setParent(this);
  column->addWidget(search_);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Tab goes from the search to the pills, each coming into view: the list is no stop of its own.
  scroll->setFocusPolicy(Qt::NoFocus);
  // The pills stand on the sheet's own surface.
  scroll->viewport()->setAutoFillBackground(false);
  grid_ = new QWidget(scroll);
  grid_->setAutoFillBackground(false);
  rowsLayout_ = new QVBoxLayout(grid_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(kPillGap);
  scroll->setWidget(grid_);
  // setWidget turns the background on; the pills stand on the card.
  grid_->setAutoFillBackground(false);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(scroll, 1);
  setMinimumHeight(480);
  setFixedWidth(kWidth);
  connect(classroom_.get(), &StateNotifier::changed, this, [this] { rebuild(); });
  setSubjects(std::move(subjects));
}

QSize SubjectModal::sizeHint() const {
  const QWidget* top = window();
  const int height = top && top != this ? top->height() * 9 / 10 : QWidget::sizeHint().height();
  return {kWidth, height};
}

void SubjectModal::setSubjects(QList<Subject> subjects) {
  subjects_.clear();
  if (subjects.isEmpty()) {
    for (const SubjectModel& subject : ::subjects()) subjects_.append(subject);
  } else {
    subjects_ = std::move(subjects);
  }
  rebuild();
}

QString SubjectModal::subtitle() const { return subtitle_->text(); }

bool SubjectModal::fixedEnglish(const Subject& subject) const {
  return isJambLikeSimulator(classroom_->setUp().currentSimulator) && subject.id() == English().id();
}

void SubjectModal::pick(const Subject& subject) {
  if (fixedEnglish(subject)) return;
  if (classroom_->addSubject(subject) && onSelected_) onSelected_();
}

void SubjectModal::remove(const Subject& subject) {
  if (fixedEnglish(subject)) return;
  const QList<Subject>& active = classroom_->setUp().activeSubjects();
  classroom_->removeSubject(static_cast<int>(active.indexOf(subject)));
}

QList<SubjectWidget*> SubjectModal::pills() const {
  QList<SubjectWidget*> list;
  for (SubjectWidget* pill : pills_) list.append(pill);
  return list;
}

SubjectWidget* SubjectModal::pill(qint64 id) const {
  for (SubjectWidget* pill : pills())
    if (pill->id() == id) return pill;
  return nullptr;
}

void SubjectModal::rebuild() {
  const ClassroomInitial& setUp = classroom_->setUp();
  subtitle_->setText(setUp.freeSlots == 1
                         ? QStringLiteral("Select 1 other subject of your choice.")
                         : QStringLiteral("Select %1 other subjects of your choice.").arg(setUp.freeSlots));
  // The keyboard stays with its subject: a pill or its remove button rebuilt by the very key that
  // chose or removed the subject keeps it, on the new pill (or its button while it has one).
  std::optional<qint64> focusedSubject;
  bool onRemove = false;
  QWidget* focus = QApplication::focusWidget();
  for (SubjectWidget* pill : pills_) {
    if (focus && (focus == pill || pill->isAncestorOf(focus))) {
      focusedSubject = pill->id();
      onRemove = focus == pill->removeButton();
      setFocus(Qt::OtherFocusReason);
    }
  }
  // Pills are taken out at once but deleted later: the tap that led here may still be running in one.
  for (SubjectWidget* pill : pills_) {
    pill->hide();
    pill->deleteLater();
  }
  pills_.clear();
  while (QLayoutItem* item = rowsLayout_->takeAt(0)) delete item;  // the row layouts, now empty
  // Pills flow into rows as wide as the card's content (its margins and a scroll bar aside).
  const int available = kWidth - 2 * 24 - 12;
  const QString query = search_->text().trimmed().toLower();
  QHBoxLayout* row = nullptr;
  int used = 0;
  for (const Subject& subject : subjects_) {
    if (!query.isEmpty() && !subject.title().toLower().contains(query)) continue;
    const bool chosen = classroom_->getSubjectById(subject.id()).has_value() || fixedEnglish(subject);
    auto* pill = new SubjectWidget(
        subject.title(), subject.id(), chosen, [this, subject] { remove(subject); }, [this, subject] { pick(subject); },
        grid_);
    const int width = pill->sizeHint().width();
    if (!row || used + kPillGap + width > available) {
      if (row) row->addStretch(1);
      row = new QHBoxLayout;
      row->setSpacing(kPillGap);
      rowsLayout_->addLayout(row);
      used = -kPillGap;
    }
    row->addWidget(pill);
    used += kPillGap + width;
    pills_.append(pill);
  }
  if (row) row->addStretch(1);
  rowsLayout_->addStretch(1);
  if (SubjectWidget* pill = focusedSubject ? this->pill(*focusedSubject) : nullptr) {
    QWidget* control = onRemove && pill->removeButton() ? static_cast<QWidget*>(pill->removeButton()) : pill;
    // On show at once (a layout shows what it is given a turn later): the keyboard holds only there.
    pill->show();
    control->setFocus(Qt::OtherFocusReason);
  }
}
