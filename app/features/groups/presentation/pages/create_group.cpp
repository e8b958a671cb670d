/*
 * Builds the form for a new group and sends what was entered to the shared GroupBloc as one
 * GroupCreateEvent. The picture, institution and group type are kept in members as the user picks
 * them, while the texts and switches are read from their widgets at submit. The outcome comes back
 * through the bloc's change signal: render acts on it only while sending_ is set and only when the
 * state's target is a create. Success reloads the member's groups and closes the page; failure
 * shows the message and leaves the form as it was. The institution choice is visible only while
 * FilterdataCubit holds a list that is not empty.
 */
#include "features/groups/presentation/pages/create_group.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <variant>

#include "core/common/widgets/button.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/choice/searchable_choice_list.h"
#include "core/common/widgets/fields/custom_radio_button.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_glyph.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/router/navigation.h"
#include "core/state/start_detached.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/groups/presentation/bloc/group_bloc.h"
#include "features/my_account/presentation/cubit/member_account_cubit.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"

namespace {

// The round picture area: the chosen picture cut to the circle, or a placeholder with an icon.
class PictureArea : public QWidget {
 public:
  explicit PictureArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CreateGroupPicture"));
    setFixedSize(groups::CreateGroup::kPictureSide, groups::CreateGroup::kPictureSide);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Add a picture"));
  }
  // Decoded off the UI thread at the area's size.
  void setPicture(const std::optional<QString>& path) {
    // The old picture is dropped before the new one is asked for, so the placeholder shows until
    // the callback delivers an image, and stays if the path is none.
    picture_ = QImage();
    loadChosenPicture(this, path.value_or(QString()), size(), [this](QImage image) {
      picture_ = std::move(image);
      update();
    });
    update();
  }
  bool hasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    // The half-pixel inset keeps the 1 px outline, which is centred on the path, inside the widget
    // instead of being cut at its edge.
    circle.addEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (picture_.isNull()) {
      painter.fillPath(circle, theme.roles.iconWell);
      painter.setPen(QPen(theme.roles.cardBorder, 1));
      painter.drawPath(circle);
      const QRectF glyph(width() / 2.0 - 14, height() / 2.0 - 14, 28, 28);
      paintKitGlyph(painter, KitGlyph::person, glyph, theme.roles.mutedText);
      return;
    }
    // Cropped to fill the circle.
    const QSize scaled = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    // The scaled picture covers the area and overhangs on one axis, so the offset there is zero or
    // negative. In an area of 100 by 100, a picture of 400 by 200 scales to 200 by 100 and is
    // drawn from x = (100 - 200) / 2 = -50; the clip then removes what lies outside the circle.
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.setClipPath(circle);
    painter.drawImage(target, picture_);
  }

 private:
  QImage picture_;
};

QLabel* sectionLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // As the fields' own labels.
  QFont font = label->font();
  font.setPixelSize(14);
  font.setWeight(QFont::Medium);
  label->setFont(font);
  return label;
}

// A whole tappable box: the radio mark, the type's title and its line of explanation.
QWidget* typeBox(const QString& boxName, const QString& title, const QString& line, std::function<void()> onTap,
                 CustomRadioButton** radio, QWidget* parent) {
  // The radio goes back to the caller through the out parameter, but it stays a child of the box,
  // and setGroupType relies on that to find it.
  auto* box = new QFrame(parent);
  box->setObjectName(boxName);
  box->setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  *radio = new CustomRadioButton(
      false, [onTap](bool) { onTap(); }, box);
  row->addWidget(*radio, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* name = new QLabel(title, box);
  QFont font = name->font();
  font.setWeight(QFont::DemiBold);
  name->setFont(font);
  auto* explanation = new QLabel(line, box);
  explanation->setWordWrap(true);
  texts->addWidget(name);
  texts->addWidget(explanation);
  row->addLayout(texts, 1);
  kitFollowLook(box, [box, explanation] {
    const ThemeData& theme = kitTheme(box);
    // The selector names this one frame because QLabel is itself a QFrame: a plain QFrame rule
    // would also draw the border around the title and the explanation. The box therefore needs its
    // object name before this runs.
    box->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 12px; }")
                           .arg(box->objectName(), kitCss(theme.roles.cardBorder)));
    QPalette palette = explanation->palette();
    palette.setColor(QPalette::WindowText, theme.roles.secondaryText);
    explanation->setPalette(palette);
  });
  return box;
}

// A label with its switch at the right.
QWidget* switchRow(const QString& text, groups::GroupSwitch* toggle, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 4, 0, 4);
  row->addWidget(new QLabel(text, holder), 1);
  // The switches are created without a parent, so the holder takes ownership of the one it is
  // given here.
  toggle->setParent(holder);
  row->addWidget(toggle);
  return holder;
}

}  // namespace

namespace groups {

GroupSwitch::GroupSwitch(bool on, QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  // This has to follow setCheckable, as a button that is not checkable ignores setChecked.
  setChecked(on);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

void GroupSwitch::paintEvent(QPaintEvent*) {
  const ThemeData& theme = kitTheme(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  painter.setPen(Qt::NoPen);
  painter.setBrush(isChecked() ? theme.primary() : theme.roles.neutralGrey);
  painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  // The knob keeps a margin of 2 inside the track. In a widget of 44 by 24, for instance, the
  // track is 42 by 22 starting at 1, the knob is 18 wide, and its x is 43 - 2 - 18 = 23 when on
  // and 1 + 2 = 3 when off.
  const qreal knob = track.height() - 4;
  const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
  painter.setBrush(theme.roles.onColour);
  painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
  // The outline tells a keyboard user which switch has the focus; it is drawn last so that it lies
  // over the track.
  if (hasFocus()) {
    painter.setPen(QPen(theme.primary(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
  }
}

// An argument that is null is replaced by what the parent's scope provides. The bloc is needed
// throughout and used without a check; without the filter cubit the institution choice stays
// hidden, and without the account cubit a success reloads nothing.
CreateGroup::CreateGroup(QWidget* parent, std::shared_ptr<GroupBloc> bloc, std::shared_ptr<FilterdataCubit> filter,
                         std::shared_ptr<MemberAccountCubit> account)
    : QWidget(parent),
      bloc_(bloc ? std::move(bloc) : read<GroupBloc>(parent)),
      filter_(filter ? std::move(filter) : read<FilterdataCubit>(parent)),
      account_(account ? std::move(account) : read<MemberAccountCubit>(parent)) {
  setObjectName(QStringLiteral("CreateGroup"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(24, 24, 24, 12);
  header->setSpacing(12);
  header->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this));
  auto* heading = new QLabel(QStringLiteral("Create Group"), this);
  heading->setObjectName(QStringLiteral("CreateGroupTitle"));
  QFont headingFont = heading->font();
  headingFont.setPixelSize(20);
  headingFont.setWeight(QFont::Bold);
  heading->setFont(headingFont);
  header->addWidget(heading, 1);
  column->addLayout(header);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("CreateGroupScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* form = new QWidget(scroll);
  form->setObjectName(QStringLiteral("CreateGroupForm"));
  auto* fields = new QVBoxLayout(form);
  fields->setContentsMargins(24, 12, 24, 24);
  fields->setSpacing(16);

  auto* picture = new PictureArea(form);
  // The member holds the area as a plain widget, and setImage casts it back to PictureArea, so no
  // other kind of widget may be stored here.
  pictureArea_ = picture;
  // The area has no click signal of its own; eventFilter turns a left-button release on it into
  // opening the picture sheet.
  pictureArea_->installEventFilter(this);
  remove_ = new QToolButton(pictureArea_);
  remove_->setObjectName(QStringLiteral("CreateGroupRemovePicture"));
  remove_->setToolTip(QStringLiteral("Remove picture"));
  remove_->setFixedSize(24, 24);
  // Centred over the picture. The button takes its own clicks, so removing a picture does not also
  // reach the area below and open the sheet.
  remove_->move((kPictureSide - 24) / 2, (kPictureSide - 24) / 2);
  remove_->setCursor(Qt::PointingHandCursor);
  remove_->setIconSize({14, 14});
  kitFollowLook(remove_, [this] {
    const ThemeData& theme = kitTheme(remove_);
    remove_->setIcon(QIcon(kitGlyphPixmap(KitGlyph::cross, 14, theme.roles.ink)));
    remove_->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 12px; }")
                               .arg(kitCss(theme.roles.paleFill)));
  });
  remove_->hide();
  connect(remove_, &QToolButton::clicked, this, [this] { setImage(std::nullopt); });
  fields->addWidget(pictureArea_, 0, Qt::AlignLeft);

  title_ = new AuthField(
      {QStringLiteral("Name your Group"), QStringLiteral("Title"), QStringLiteral("text"), false, true, true}, form);
  title_->setObjectName(QStringLiteral("CreateGroupName"));
  fields->addWidget(title_);
  description_ = new TextAreaField(QStringLiteral("What\u2019s the group about?"), QStringLiteral("Description"), form);
  description_->setObjectName(QStringLiteral("CreateGroupDescription"));
  fields->addWidget(description_);

  auto* institutionBox = new QVBoxLayout;
  institutionBox->setSpacing(8);
  institutionBox->addWidget(sectionLabel(QStringLiteral("Target Institution"), form));
  institution_ = new SearchableChoiceDropdown(QStringLiteral("Select Institution"),
                                              QStringLiteral("Search by acronym or title..."), form);
  institution_->setObjectName(QStringLiteral("CreateGroupInstitution"));
  // A school is found by its acronym or its title, in any letter case.
  institution_->list()->setMatcher([](const ChoiceItem& item, const QString& query) {
    // Rows read "acronym-title" as renderInstitutions builds them, and the first dash separates
    // the two. "ABC-North-East College" gives "ABC" and "North-East College", so dashes within the
    // title do no harm; a text without a dash is all title.
    const int dash = item.text.indexOf(QLatin1Char('-'));
    const QString acronym = dash < 0 ? QString() : item.text.left(dash);
    const QString title = dash < 0 ? item.text : item.text.mid(dash + 1);
    return acronym.contains(query, Qt::CaseInsensitive) || title.contains(query, Qt::CaseInsensitive);
  });
  institution_->hide();
  connect(institution_, &SearchableChoiceDropdown::changed, this, [this](const QString& key) {
    bool ok = false;
    // The key is the id in decimal, as renderInstitutions wrote it. "12" gives 12, while an empty
    // key, one that is no number, one too large for 64 bits or "0" all mean no institution.
    const qint64 id = key.toLongLong(&ok);
    institutionId_ = ok && id != 0 ? std::optional<qint64>(id) : std::nullopt;
  });
  institutionBox->addWidget(institution_);
  fields->addLayout(institutionBox);

  fields->addWidget(sectionLabel(QStringLiteral("Group Type"), form));
  CustomRadioButton* openRadio = nullptr;
  CustomRadioButton* closedRadio = nullptr;
  openBox_ = typeBox(
      QStringLiteral("CreateGroupOpen"), QStringLiteral("Open"),
      QStringLiteral("Users see discussions but must join the group to post"),
      [this] { setGroupType(GroupType::open); }, &openRadio, form);
  closedBox_ = typeBox(
      QStringLiteral("CreateGroupClosed"), QStringLiteral("Closed"),
      QStringLiteral("Users must join the group to see or post discussions"),
      [this] { setGroupType(GroupType::closed); }, &closedRadio, form);
  // The labels inside a box ignore mouse events, which then travel up to the box, so a click on
  // the title or the explanation selects the type as well as one on the radio.
  openBox_->installEventFilter(this);
  closedBox_->installEventFilter(this);
  fields->addWidget(openBox_);
  fields->addWidget(closedBox_);

  // Both switches start on, unlike the defaults in GroupCreateEvent; submit passes their actual
  // positions, so those defaults do not apply here.
  email_ = new GroupSwitch(true);
  email_->setObjectName(QStringLiteral("CreateGroupShowEmail"));
  phone_ = new GroupSwitch(true);
  phone_->setObjectName(QStringLiteral("CreateGroupShowPhone"));
  fields->addWidget(switchRow(QStringLiteral("Show my Email Address"), email_, form));
  fields->addWidget(switchRow(QStringLiteral("Show my Phone Number"), phone_, form));
  fields->addStretch(1);
  scroll->setWidget(form);
  column->addWidget(scroll, 1);

  // The footer stays below the scrolling form, a thin line along its top.
  auto* footer = new QFrame(this);
  footer->setObjectName(QStringLiteral("CreateGroupFooter"));
  auto* footerColumn = new QVBoxLayout(footer);
  footerColumn->setContentsMargins(0, 0, 0, 0);
  footerColumn->setSpacing(0);
  auto* line = new QFrame(footer);
  line->setFixedHeight(1);
  // The divider is nothing but its background, filled with the palette's Window colour that is set
  // below.
  line->setAutoFillBackground(true);
  kitFollowLook(line, [line] {
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, kitTheme(line).dividerColor);
    line->setPalette(palette);
  });
  footerColumn->addWidget(line);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setContentsMargins(24, 16, 24, 16);
  submit_ = new Button(
      QStringLiteral("Submit"), [this] { submit(); }, footer);
  submit_->setObjectName(QStringLiteral("CreateGroupSubmit"));
  submit_->setButtonHeight(56);
  buttonRow->addWidget(submit_);
  footerColumn->addLayout(buttonRow);
  column->addWidget(footer);

  openRadio->setObjectName(QStringLiteral("CreateGroupOpenRadio"));
  closedRadio->setObjectName(QStringLiteral("CreateGroupClosedRadio"));
  // Both boxes must exist by now, since this marks one radio and clears the other; the radios were
  // created unselected.
  setGroupType(GroupType::open);

  // The page is the receiver, so Qt drops the connection when the page is destroyed, even though
  // the bloc lives on.
  connect(bloc_.get(), &StateNotifier::changed, this, &CreateGroup::render);
  if (filter_) {
    connect(filter_.get(), &StateNotifier::changed, this, &CreateGroup::renderInstitutions);
    // The cubit may already hold a list, which is shown at once; whatever the request below brings
    // arrives through the signal connected above.
    renderInstitutions();
    startDetached(filter_->getData(), this, QStringLiteral("loading the institutions"));
  }
  // An action may already be running in the shared bloc, in which case the button has to start out
  // as loading.
  render();
}

CreateGroup* CreateGroup::open(QWidget* context) {
  if (!context) return nullptr;
  // The page has no parent yet and so no scope to search, which is why its shared objects are read
  // from the context and handed in.
  auto* page = new CreateGroup(nullptr, read<GroupBloc>(context), read<FilterdataCubit>(context),
                               read<MemberAccountCubit>(context));
  startDetached(showSideSheet(context, page, kitTheme(context).surface()), context,
                QStringLiteral("opening the create-group page"));
  return page;
}

PhotoModal* CreateGroup::photoModal() const { return photo_; }

// The one place where the type changes, whether by radio, by box or at the start, so that
// groupType_ and the two radios agree and exactly one is selected.
void CreateGroup::setGroupType(GroupType type) {
  groupType_ = type;
  if (auto* radio = openBox_->findChild<CustomRadioButton*>()) radio->setSelected(type == GroupType::open);
  if (auto* radio = closedBox_->findChild<CustomRadioButton*>()) radio->setSelected(type == GroupType::closed);
}

void CreateGroup::setImage(std::optional<QString> path) {
  // An empty path counts as no picture, so image_ is either none or a real path, and the remove
  // button shows exactly when there is one to send.
  if (path && path->isEmpty()) path.reset();
  image_ = std::move(path);
  static_cast<PictureArea*>(pictureArea_)->setPicture(image_);
  remove_->setVisible(image_.has_value());
}

void CreateGroup::openPictureSheet() {
  // One picture sheet at a time; a closed one may linger until it is deleted.
  if (photoSheet_ && !photoSheet_->isClosed()) return;
  // The sheet's answer replaces the picture: a cancelled pick leaves none.
  photoSheet_ = showPhotoSheet(
      this, [this](std::optional<QString> path) { setImage(std::move(path)); }, PhotoAnswers::all);
  photo_ = photoSheet_ ? qobject_cast<PhotoModal*>(photoSheet_->content()) : nullptr;
}

void CreateGroup::submit() {
  // Both fields are validated before either result is looked at, so a bad title does not keep the
  // description from being checked in the same attempt.
  const bool titleOk = title_->validate();
  const bool descriptionOk = description_->validate();
  if (!titleOk || !descriptionOk) return;
  // The bloc is shared, so a join under way elsewhere also holds a create back until it has ended.
  if (std::holds_alternative<GroupActionLoading>(bloc_->state())) return;
  // Set before the event is added, because render passes over the outcome of a create while this
  // is false.
  sending_ = true;
  // The values are matched to the event's fields by position, so their order must follow the
  // struct. Only the title is trimmed; the description goes as typed.
  bloc_->add(GroupCreateEvent{title_->text().trimmed(), description_->text(), institutionId_, groupType_,
                              email_->isChecked(), phone_->isChecked(), image_});
}

void CreateGroup::render() {
  const GroupState& state = bloc_->state();
  // The button shows as loading for any running action, joins included, which matches the check in
  // submit.
  submit_->setIsLoading(std::holds_alternative<GroupActionLoading>(state));
  if (!sending_) return;
  const std::optional<GroupActionTarget> target = groupActionTarget(state);
  // States of the directory and of joins arrive here too; they leave sending_ set, so the page
  // goes on waiting for its own answer.
  if (!target || !target->isCreate()) return;
  if (std::holds_alternative<GroupActionSuccess>(state)) {
    // Cleared first, so that a further change of state cannot reload and close a second time.
    sending_ = false;
    // The reload is tied to the account cubit and not to this page, which is about to go.
    if (account_) startDetached(account_->getGroups(true), account_.get(), QStringLiteral("reloading the groups"));
    close();
  } else if (const auto* failed = std::get_if<GroupActionFailure>(&state)) {
    // The form keeps its contents, and the user can submit again.
    sending_ = false;
    showSnackBar(this, failed->message);
  }
}

void CreateGroup::renderInstitutions() {
  const auto* loaded = std::get_if<FormdataInitial>(&filter_->state());
  const bool shown = loaded && !loaded->institutions.isEmpty();
  // Rows are filled only when the list goes from hidden to shown. Later changes of the cubit while
  // it is shown leave the rows and the user's choice alone.
  if (shown && !institutionsShown_) {
    QList<ChoiceItem> rows;
    rows.reserve(loaded->institutions.size());
    for (const Institution& school : loaded->institutions) {
      // Placeholders and nameless rows are nothing to choose.
      if (school.id == 0 || school.title.trimmed().isEmpty()) continue;
      // An id of 7 with "ABC" and "North College" becomes key "7" and text "ABC-North College".
      // The dash is written even without an acronym, giving "-North College", because the matcher
      // splits there.
      rows.append(ChoiceItem{QString::number(school.id),
                             school.acronym.value_or(QString()) + QStringLiteral("-") + school.title});
    }
    institution_->setRows(std::move(rows));
    if (institutionId_) institution_->setCurrentKey(QString::number(*institutionId_));
  }
  institutionsShown_ = shown;
  institution_->setVisible(shown);
  // Without the list there is no choice to send.
  if (!shown) institutionId_.reset();
}

void CreateGroup::close() {
  // In a side sheet the sheet goes; on its own route the route does.
  OverlayHost* host = OverlayHost::of(this);
  // The host answers false when it did not close this page, and only then is the route popped.
  if (host && host->close(this)) return;
  Navigation& router = navigationOf(this);
  // The check keeps the last remaining route in place.
  if (router.canPop()) router.pop();
}

bool CreateGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The cast holds because the filter is installed only on the picture area and the two type
    // boxes, all of them widgets.
    auto* widget = static_cast<QWidget*>(watched);
    // Only a left-button release inside the widget counts, so a press can be called off by sliding
    // away before letting go.
    if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
      if (watched == pictureArea_) {
        openPictureSheet();
        return true;
      }
      if (watched == openBox_) {
        setGroupType(GroupType::open);
        return true;
      }
      if (watched == closedBox_) {
        setGroupType(GroupType::closed);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CreateGroup::mousePressEvent(QMouseEvent* event) {
  // A tap outside a field puts the keyboard away.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

}  // namespace groups
