/*
 * Lets the signed-in member edit their own record in three tabs that share the auth, app-data and
 * filter holders. ProfileEditPage builds all the tabs at once over a stack and asks for the
 * member's profile when it is not loaded yet. Each tab makes its fields, then its save button, and
 * then calls start(), which subscribes to the holders and runs the first fill. The profile comes
 * in through onAppData, which renews drop-down rows and fills the fields once. Saves go out as
 * auth events through send(), and onAuthState hands the answer to the tab whose saving_ flag is
 * set.
 */
#include "features/my_account/presentation/pages/profile_edit_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/cubits/own_profile.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/choice/dial_code_box.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/fields/custom_checkbox.h"
#include "core/common/widgets/fields/date_field.h"
#include "core/common/widgets/fields/label_field.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/modal/side_sheet.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/common/widgets/snack_bar.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "core/utils/date_utils.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/news/presentation/cubit/filterdata_cubit.h"

namespace {

// The side of the box in logical pixels. The corner radius and the camera drawn in paintEvent use
// fixed numbers, so they do not grow with it.
constexpr int kPhotoSide = 64;

// The label is optional: the phone field passes none because its caption is a separate LabelField
// above the whole row, dialling code included.
AuthField* textField(const QString& hint, std::optional<QString> label, const QString& type, bool required,
                     QWidget* parent) {
  auto* field = new AuthField({hint, std::move(label), type, false, required, true}, parent);
  return field;
}

// Takes out blanks inside the text as well as at its ends: "080 123 4567" becomes "0801234567".
// Names and other free text use trimmed() instead, which keeps the inner blanks.
QString withoutWhiteSpace(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// The picture box: the chosen picture; until one is chosen the member's current picture from the
// service, or a camera when there is none (or it cannot be had).
class PhotoBox : public QWidget {
 public:
  PhotoBox(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("profilePhotoBox"));
    // The fixed size comes before setGeometry(rect()) below: the image is in no layout, so it
    // keeps the rectangle read here.
    setFixedSize(kPhotoSide, kPhotoSide);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Change your picture"));
    current_ = new NetworkImage(this);
    current_->setObjectName(QStringLiteral("profileCurrentPhoto"));
    current_->setFit(NetworkImage::Fit::cover);
    current_->setCornerRadius(12);
    current_->setGeometry(rect());
    // The image covers the whole box, so without this it would be the target of the clicks that
    // mouseReleaseEvent waits for.
    current_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Until the picture is in, and if it never comes, the camera shows through.
    current_->hide();
    QObject::connect(current_, &NetworkImage::loaded, this, [this] { showCurrent(); });
    QObject::connect(current_, &NetworkImage::failed, this, [this] { showCurrent(); });
  }
  // Decoded off the UI thread at the box's size.
  void setPicture(const std::optional<QString>& path) {
    // The old picture goes first, so paintEvent draws the camera until the callback brings the new
    // one, and goes on drawing it if the image that comes is null. hasPicture() therefore tells
    // whether a decoded picture is there, while chosen_ tells whether a path was given. With no
    // path chosen_ turns false, and showCurrent() can bring the member's stored picture back.
    picture_ = QImage();
    chosen_ = path.has_value();
    loadChosenPicture(this, path.value_or(QString()), size(), [this](QImage image) {
      picture_ = std::move(image);
      showCurrent();
      update();
    });
    showCurrent();
    update();
  }
  // The file name of the member's picture in the service's member storage; empty: none.
  void setCurrent(const QString& image) {
    // Called on each change of the auth state, loading included, so an unchanged name must leave
    // the image alone: otherwise each change would hide the picture and request it again.
    if (image == currentName_) return;
    currentName_ = image;
    current_->hide();
    if (!image.isEmpty()) current_->setStoragePath(QStringLiteral("members"), image);
  }
  bool hasPicture() const { return !picture_.isNull(); }
  NetworkImage* current() const { return current_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath box;
    // The half-pixel inset puts the one-pixel border on pixel centres, so it stays sharp and is
    // not cut off at the widget's edge.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    if (!picture_.isNull()) {
      // Fills the square and keeps the proportions, cutting off what sticks out. A 200 x 100
      // picture scales to 128 x 64 in the 64 x 64 box and is drawn from x = (64 - 128) / 2 = -32,
      // so 32 pixels are lost on each side. The clip path trims them and rounds the corners.
      const QSize scaled = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
      painter.setClipPath(box);
      painter.drawImage(QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled),
                        picture_);
      return;
    }
    painter.fillPath(box, theme.roles.iconWell);
    painter.setPen(QPen(theme.roles.cardBorder, 1));
    painter.drawPath(box);
    // A camera: body, lens and the bump of the viewfinder.
    const QColor ink = theme.roles.mutedText;
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The offsets below are measured from the centre, (32, 32) in a box of 64. The body then spans
    // (19, 24) to (45, 42), the lens sits at (32, 33), the middle of the body, and the bump rises
    // from y = 24 to y = 20.
    const QPointF c = QRectF(rect()).center();
    painter.drawRoundedRect(QRectF(c.x() - 13, c.y() - 8, 26, 18), 3, 3);
    painter.drawEllipse(QPointF(c.x(), c.y() + 1), 5, 5);
    painter.drawLine(QPointF(c.x() - 5, c.y() - 8), QPointF(c.x() - 3, c.y() - 12));
    painter.drawLine(QPointF(c.x() - 3, c.y() - 12), QPointF(c.x() + 3, c.y() - 12));
    painter.drawLine(QPointF(c.x() + 3, c.y() - 12), QPointF(c.x() + 5, c.y() - 8));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The tap counts on release and only inside the box, so pressing and then dragging out cancels
    // it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
    QWidget::mouseReleaseEvent(event);
  }

 private:
  void showCurrent() {
    // A chosen picture takes the box at once, while it decodes too.
    current_->setVisible(!chosen_ && !currentName_.isEmpty() && current_->status() == NetworkImage::Status::loaded);
  }

  std::function<void()> onTap_;
  QImage picture_;
  bool chosen_ = false;
  // A child of the box, which Qt deletes with it. It lies over whatever paintEvent draws, so it
  // has to be hidden for the camera or a chosen picture to be seen.
  NetworkImage* current_;
  // Tested in showCurrent() along with the image's status, because an empty name starts no new
  // load and the status may still be that of the picture before.
  QString currentName_;
};

// A tab's form: a column in a scroll area, so long forms scroll inside the page.
QVBoxLayout* scrollingColumn(QWidget* tab) {
  auto* outer = new QVBoxLayout(tab);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(tab);
  scroll->setFrameShape(QFrame::NoFrame);
  // The body takes the viewport's width, so fields stretch with the page. With the horizontal bar
  // off, content wider than that could not be scrolled to.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 16, 12, 24);
  column->setSpacing(14);
  scroll->setWidget(body);
  // setWidget turns the body's own fill on; the fields stand on the page.
  body->setAutoFillBackground(false);
  outer->addWidget(scroll);
  // The callers get the body back through column->parentWidget() and make it the parent of their
  // fields, so that these scroll with the form.
  return column;
}

}  // namespace

ProfileEditHolders ProfileEditHolders::of(const QWidget* context) {
  // The order follows the struct's members: auth, app data, filter. The tabs test each holder
  // before using it, so a null one leaves its part of the form idle instead of crashing.
  return {read<AuthBloc>(context), read<AppDataCubit>(context), read<FilterdataCubit>(context)};
}

// ---- ProfileChoiceField

ProfileChoiceField::ProfileChoiceField(const QString& caption, const QString& placeholder, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new LabelField(caption, 14, this));
  dropdown_ = new SearchableChoiceDropdown(placeholder, QStringLiteral("Search..."), this);
  column->addWidget(dropdown_);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("choiceError"));
  error_->setWordWrap(true);
  error_->hide();
  column->addWidget(error_);
  kitFollowLook(this, [this] {
    QPalette palette = error_->palette();
    palette.setColor(QPalette::WindowText, kitTheme(this).brand());
    error_->setPalette(palette);
  });
}

// Shows or clears the message and gives ok back unchanged, so a caller can show the error and
// collect the result in one expression. The check itself is the caller's: the field does not know
// which keys count as missing.
bool ProfileChoiceField::check(bool ok, const QString& message) {
  error_->setText(ok ? QString() : message);
  error_->setVisible(!ok);
  return ok;
}

// isVisibleTo asks whether the label would show if this field did. isVisible() would be false for
// a field on a tab that is not open, and its error would be lost to the caller.
QString ProfileChoiceField::shownError() const { return error_->isVisibleTo(this) ? error_->text() : QString(); }

// ---- ProfileSettingsTab

ProfileSettingsTab::ProfileSettingsTab(ProfileEditHolders holders, QWidget* parent)
    : QWidget(parent), holders_(std::move(holders)) {}

std::optional<qint64> ProfileSettingsTab::memberId() const {
  // None without a holder or a signed-in user. The user's own userId is optional as well, so a
  // signed-in user can still give none.
  if (!holders_.auth || !holders_.auth->signedInUser()) return std::nullopt;
  return holders_.auth->signedInUser()->userId;
}

const Profile* ProfileSettingsTab::ownProfile() const {
  if (!holders_.appData) return nullptr;
  // The leading :: is needed: without it the name would find this method, which takes no
  // arguments, and not the free function.
  return ::ownProfile(holders_.appData->state(), memberId());
}

// Must come after the last field, since the closing stretch takes the spare height and keeps the
// form at the top. It must also come before start(), which uses save_ without testing it.
void ProfileSettingsTab::addSaveButton(QVBoxLayout* column, const QString& label) {
  save_ = new Button(
      label, [this] { save(); }, this);
  save_->setObjectName(QStringLiteral("profileSaveButton"));
  column->addSpacing(8);
  column->addWidget(save_);
  column->addStretch(1);
}

template <class Event>
void ProfileSettingsTab::send(Event event) {
  // The auth holder is shared, so a save under way in another tab also makes this button load, and
  // a second save is dropped here without a message.
  if (!holders_.auth || save_->isLoading()) return;
  // Set before the event is added, so that an answer arriving while add() still runs is recognised
  // as this tab's.
  saving_ = true;
  holders_.auth->add(std::move(event));
}

// Called last in each tab's constructor, not from the base constructor: onAppData() reaches fill()
// and onProfileState() of the derived tab, and these need its fields and save button. Since it
// runs onAppData() at once, a profile that is already loaded fills the form without waiting for a
// change.
void ProfileSettingsTab::start() {
  if (holders_.auth) connect(holders_.auth.get(), &StateNotifier::changed, this, &ProfileSettingsTab::onAuthState);
  if (holders_.appData) connect(holders_.appData.get(), &StateNotifier::changed, this, &ProfileSettingsTab::onAppData);
  if (holders_.auth) save_->setIsLoading(std::holds_alternative<AuthLoading>(holders_.auth->state()));
  onAppData();
}

void ProfileSettingsTab::onAppData() {
  const Profile* own = ownProfile();
  // Without the member's own profile there is nothing to edit, so the button stays hidden and no
  // half-empty form can be sent.
  save_->setVisible(own != nullptr);
  // The choices' rows first, so that the values filled below find their rows.
  onProfileState();
  // The values are read from the member's profile once, not again after a save reloads it.
  if (own && !filled_) {
    // The flag is set before filling, so a change of the app data during fill() cannot start a
    // second one. Later changes still renew the rows above but leave what the member has typed.
    filled_ = true;
    fill(*own);
  }
}

void ProfileSettingsTab::onAuthState() {
  // A copy, not a reference: failure and success below point into it, and the reload and
  // AuthLoadInitial may change the holder's state while they are in use.
  const AuthState state = holders_.auth->state();
  save_->setIsLoading(std::holds_alternative<AuthLoading>(state));
  // The other tabs' saves are theirs to answer.
  if (!saving_) return;
  if (const auto* failure = std::get_if<AuthFailure>(&state)) {
    saving_ = false;
    showSnackBar(this, failure->message, MessageType::error);
  } else if (const auto* success = std::get_if<AuthProfileSuccess>(&state)) {
    // Cleared before AuthLoadInitial is added below, so the states that event brings return early
    // above and do not show the success message again. States that are neither failure nor
    // success, such as AuthLoading, leave the flag set and the tab goes on waiting.
    saving_ = false;
    const qint64 userId = success->userId;
    if (holders_.appData)
      startDetached(holders_.appData->getProfile(userId), holders_.appData.get(),
                    QStringLiteral("reloading the member's profile"));
    showSnackBar(this, successText());
    // The member is still signed in: the stored session (with the saved record) is the signed-in
    // state again, so no view takes the member for a guest after a save.
    holders_.auth->add(AuthLoadInitial{});
  }
}

// ---- PersonalSettings

PersonalSettings::PersonalSettings(ProfileEditHolders holders, QWidget* parent)
    : ProfileSettingsTab(std::move(holders), parent) {
  setObjectName(QStringLiteral("PersonalSettings"));
  column_ = scrollingColumn(this);
  QWidget* body = column_->parentWidget();
  photoBox_ = new PhotoBox([this] { openPhotoSheet(); }, body);
  column_->addWidget(photoBox_, 0, Qt::AlignLeft);
  // The session's picture stands in the box until another is chosen; it follows the session (a
  // save that sent a new picture stores the member's new record).
  auto showSessionPhoto = [this] {
    // Two cases give an empty name: no holder (null pointer) and a holder without a signed-in user
    // (empty optional). Both leave the camera in the box.
    const std::optional<User>* user = holders_.auth ? &holders_.auth->signedInUser() : nullptr;
    static_cast<PhotoBox*>(photoBox_)->setCurrent(user && *user ? (*user)->image : QString());
  };
  // The connection takes its own copy of the lambda, so it outlives this constructor. With the tab
  // as context it ends when the tab is destroyed, even if the shared holder lives on.
  if (holders_.auth) connect(holders_.auth.get(), &StateNotifier::changed, this, showSessionPhoto);
  showSessionPhoto();

  firstName_ =
      textField(QStringLiteral("Your First name"), QStringLiteral("First Name"), QStringLiteral("text"), true, body);
  lastName_ =
      textField(QStringLiteral("Your Last name"), QStringLiteral("Last Name"), QStringLiteral("text"), true, body);
  username_ = textField(QStringLiteral("Username"), QStringLiteral("Username"), QStringLiteral("text"), true, body);
  for (AuthField* field : {firstName_, lastName_, username_}) {
    field->setValidateOnEdit(true);
    column_->addWidget(field);
  }
  aboutMe_ = new TextAreaField(QStringLiteral("About me"), QStringLiteral("About me"), body);
  connect(aboutMe_->textEdit(), &QPlainTextEdit::textChanged, aboutMe_, [this] { aboutMe_->validate(); });
  column_->addWidget(aboutMe_);
  // Until the profile says otherwise the member has no date of birth: the picker starts in 1970.
  placeDateField(QDateTime::fromSecsSinceEpoch(0));

  gender_ = new ProfileChoiceField(QStringLiteral("Gender"), QStringLiteral("Select Gender"), body);
  gender_->dropdown()->setRows({ChoiceItem{QStringLiteral("male"), QStringLiteral("Male")},
                                ChoiceItem{QStringLiteral("female"), QStringLiteral("Female")}});
  connect(gender_->dropdown(), &SearchableChoiceDropdown::changed, this,
          [this](const QString& key) { gender_->check(!key.isEmpty(), QStringLiteral("Gender is missing!")); });
  column_->addWidget(gender_);

  status_ = new ProfileChoiceField(QStringLiteral("Current Relationship"), QStringLiteral("Select Relationship"), body);
  connect(status_->dropdown(), &SearchableChoiceDropdown::changed, this,
          [this](const QString& key) { status_->check(!key.isEmpty(), QStringLiteral("Relationship is missing!")); });
  column_->addWidget(status_);

  interest_ = textField(QStringLiteral("Enter your Interest"), QStringLiteral("My Interest"), QStringLiteral("text"),
                        true, body);
  interest_->setValidateOnEdit(true);
  column_->addWidget(interest_);

  interestId_ = new ProfileChoiceField(QStringLiteral("Interested In"), QStringLiteral("Select Interest"), body);
  // Keys are text, but the service's ids are numbers. Key "3" gives 3 and passes; an empty or
  // non-numeric key gives 0, which stands for no choice, and shows the error.
  connect(interestId_->dropdown(), &SearchableChoiceDropdown::changed, this, [this](const QString& key) {
    interestId_->check(key.toLongLong() != 0, QStringLiteral("Interest is missing!"));
  });
  column_->addWidget(interestId_);

  hobbies_ =
      textField(QStringLiteral("Hubby"), QStringLiteral("Enter your hobbies"), QStringLiteral("text"), true, body);
  hobbies_->setValidateOnEdit(true);
  column_->addWidget(hobbies_);

  auto* networkingRow = new QHBoxLayout;
  networkingRow->setSpacing(10);
  networking_ = new CustomCheckbox(
      false, [this](bool value) { networking_->setValue(value); }, QColor::fromRgba(AppTheme::kSeed),
      AppTheme::roles(false).onColour, 22, body);
  networking_->setObjectName(QStringLiteral("networkingBox"));
  auto* networkingText =
      new QLabel(QStringLiteral("Enable Zarvo and allow my profile to be viewed so people can zarvo:"), body);
  networkingText->setObjectName(QStringLiteral("networkingText"));
  networkingText->setWordWrap(true);
  networkingText->setCursor(Qt::PointingHandCursor);
  networkingRow->addWidget(networking_, 0, Qt::AlignTop);
  networkingRow->addWidget(networkingText, 1);
  column_->addLayout(networkingRow);
  // A tap on the text turns the flag over as the box does.
  struct TextTap : QObject {
    CustomCheckbox* box;
    explicit TextTap(CustomCheckbox* b, QObject* parent) : QObject(parent), box(b) {}
    bool eventFilter(QObject*, QEvent* event) override {
      // Returning false lets the label handle the event too. The filter belongs to the label, so
      // both go together.
      if (event->type() == QEvent::MouseButtonRelease) box->setValue(!box->value());
      return false;
    }
  };
  networkingText->installEventFilter(new TextTap(networking_, networkingText));

  addSaveButton(column_, QStringLiteral("Save Changes"));
  start();
}

// The picker's start date is given only in DateField's constructor, so changing it means putting a
// new field in the old one's place. Text already shown is carried over.
void PersonalSettings::placeDateField(const QDateTime& start) {
  const QString text = dob_ ? dob_->text() : QString();
  auto* field = new DateField(QStringLiteral("24th June, 2009"), QStringLiteral("Date of Birth"), start, false,
                              column_->parentWidget());
  field->setObjectName(QStringLiteral("dateOfBirthField"));
  field->setText(text);
  if (dob_) {
    // The date is item 5 of the column, after the picture, three text fields and the about-me box.
    // The new field goes in at 5 and moves the old one to 6, so the order on the page stays. The
    // old one is hidden at once because deleteLater() removes it only when control returns to the
    // event loop.
    const int at = column_->indexOf(dob_);
    column_->insertWidget(at, field);
    dob_->hide();
    dob_->deleteLater();
  } else {
    column_->addWidget(field);
  }
  dob_ = field;
}

void PersonalSettings::fill(const Profile& profile) {
  const FullUserModel& user = profile.user;
  firstName_->setText(user.firstName.value_or(QString()));
  lastName_->setText(user.lastName.value_or(QString()));
  username_->setText(user.username.value_or(QString()));
  aboutMe_->setText(user.aboutMe.value_or(QString()));
  hobbies_->setText(user.hobbies.value_or(QString()));
  interest_->setText(user.interest.value_or(QString()));
  // The picker opens on the member's birthday's default (today), or on 1970 without one.
  placeDateField(user.dob ? QDateTime::currentDateTime() : QDateTime::fromSecsSinceEpoch(0));
  // Must follow placeDateField(), which replaces dob_: text set earlier would only be carried over
  // from the old field.
  dob_->setText(formatFormDate(user.dob.value_or(0)));
  gender_->dropdown()->setCurrentKey(user.gender.value_or(QString()));
  status_->dropdown()->setCurrentKey(user.relationshipStatus);
  // An id of 0 means no interest and becomes an empty key rather than "0", so the drop-down is not
  // asked for a row with that key.
  interestId_->dropdown()->setCurrentKey(user.relationshipInterestId ? QString::number(user.relationshipInterestId)
                                                                     : QString());
  networking_->setValue(user.member && user.member->enableZrv);
}

void PersonalSettings::onProfileState() {
  const Profile* own = ownProfile();
  status_->setVisible(own != nullptr);
  interestId_->setVisible(own != nullptr);
  if (!own) return;
  QList<ChoiceItem> statuses;
  for (const RelationshipStatus& option : own->relationshipStatuses)
    statuses.append(ChoiceItem{option.id, option.name});
  QList<ChoiceItem> interests;
  for (const RelationshipInterest& option : own->relationshipInterests)
    interests.append(ChoiceItem{QString::number(option.id), option.name});
  // The choices made stay; the drop-downs show them again over the new rows.
  const QString status = status_->dropdown()->currentKey();
  const QString interest = interestId_->dropdown()->currentKey();
  status_->dropdown()->setRows(statuses);
  status_->dropdown()->setCurrentKey(status);
  interestId_->dropdown()->setRows(interests);
  interestId_->dropdown()->setCurrentKey(interest);
}

void PersonalSettings::setPhoto(std::optional<QString> path) {
  // An empty path is treated as no picture, so photo_ is either none or a real path and save() can
  // pass it on as it is.
  if (path && path->isEmpty()) path.reset();
  photo_ = std::move(path);
  // photoBox_ is held as a plain widget because PhotoBox is known only in this source file. The
  // cast holds as long as the constructor creates it as a PhotoBox.
  static_cast<PhotoBox*>(photoBox_)->setPicture(photo_);
}

NetworkImage* PersonalSettings::currentPhoto() const { return static_cast<PhotoBox*>(photoBox_)->current(); }

void PersonalSettings::openPhotoSheet() {
  // One sheet at a time: further taps on the box do nothing until the open sheet is closed.
  if (photoSheet_ && !photoSheet_->isClosed()) return;
  photoSheet_ = showPhotoSheet(this, [this](QString path) { setPhoto(std::move(path)); });
}

QString PersonalSettings::successText() const { return QStringLiteral("Profile information updated"); }

void PersonalSettings::save() {
  // Every field reports its error; the first one in the column is brought into view, since the
  // save button lies far below the first fields.
  const std::pair<QWidget*, bool> checks[] = {
      {firstName_, firstName_->validate()},
      {lastName_, lastName_->validate()},
      {username_, username_->validate()},
      {aboutMe_, aboutMe_->validate()},
      {gender_, gender_->check(!gender_->dropdown()->currentKey().isEmpty(), QStringLiteral("Gender is missing!"))},
      {status_,
       status_->check(!status_->dropdown()->currentKey().isEmpty(), QStringLiteral("Relationship is missing!"))},
      {interest_, interest_->validate()},
      {hobbies_, hobbies_->validate()},
      {interestId_, interestId_->check(interestId_->dropdown()->currentKey().toLongLong() != 0,
                                       QStringLiteral("Interest is missing!"))},
  };
  // The checks have all run by now, since building the table called each of them, so each failing
  // field shows its message. The loop only picks the first failing entry to scroll to and sends
  // nothing.
  for (const auto& [field, ok] : checks) {
    if (ok) continue;
    for (QWidget* above = field->parentWidget(); above; above = above->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(above)) {
        // The climb is needed because the field's parent is the form's body, inside the viewport
        // of the scroll area. The 24 pixels keep the field off the viewport's edge.
        area->ensureWidgetVisible(field, 0, 24);
        break;
      }
    return;
  }
  // Reached only when each entry in the table passed, so the three choices have a key and the
  // interest id is not 0.
  AuthSetPersonalProfile event;
  event.aboutMe = aboutMe_->text().trimmed();
  event.dob = dob_->text().trimmed();
  event.interest = interest_->text().trimmed();
  event.hobbies = hobbies_->text().trimmed();
  event.username = username_->text().trimmed();
  event.firstName = firstName_->text().trimmed();
  event.lastName = lastName_->text().trimmed();
  event.gender = gender_->dropdown()->currentKey();
  event.relationshipStatus = status_->dropdown()->currentKey();
  event.relationshipInterestId = interestId_->dropdown()->currentKey().toLongLong();
  event.enableZrv = networking_->value();
  event.image = photo_;
  // Phone and dialling code stay none: the holder keeps the stored ones.
  send(std::move(event));
}

// ---- ContactSettings

ContactSettings::ContactSettings(ProfileEditHolders holders, QWidget* parent)
    : ProfileSettingsTab(std::move(holders), parent) {
  setObjectName(QStringLiteral("ContactSettings"));
  QVBoxLayout* column = scrollingColumn(this);
  QWidget* body = column->parentWidget();
  email_ = textField(QStringLiteral("Enter Email"), QStringLiteral("Email"), QStringLiteral("email"), true, body);
  email_->setObjectName(QStringLiteral("contactEmailField"));
  column->addWidget(email_);
  column->addWidget(new LabelField(QStringLiteral("Phone Number"), 14, body));
  auto* phoneRow = new QHBoxLayout;
  phoneRow->setSpacing(0);
  dialBox_ = new DialCodeBox(body);
  phoneRow->addWidget(dialBox_, 0, Qt::AlignTop);
  // The one text field made as not required.
  phone_ = textField(QStringLiteral("Enter Phone number"), std::nullopt, QStringLiteral("phone"), false, body);
  phone_->setObjectName(QStringLiteral("contactPhoneField"));
  phoneRow->addWidget(phone_, 1);
  column->addLayout(phoneRow);
  addSaveButton(column, QStringLiteral("Proceed"));
  start();
}

void ContactSettings::fill(const Profile& profile) {
  email_->setText(profile.user.email.value_or(QString()));
  phone_->setText(profile.user.phone.value_or(QString()));
  // A member record without a dialling code keeps Nigeria's.
  if (profile.user.phoneExt && !profile.user.phoneExt->trimmed().isEmpty())
    dialBox_->setDialCode(*profile.user.phoneExt);
}

QString ContactSettings::successText() const { return QStringLiteral("   information updated"); }

void ContactSettings::save() {
  // Both fields must pass, so an invalid e-mail stops the save even when only the phone was
  // changed.
  if (!validateFields({email_, phone_})) return;
  // The e-mail is checked but not sent: the service changes it elsewhere.
  send(AuthSetContent{withoutWhiteSpace(phone_->text()), dialBox_->dialCode()});
}

// ---- SchoolSettings

SchoolSettings::SchoolSettings(ProfileEditHolders holders, QWidget* parent)
    : ProfileSettingsTab(std::move(holders), parent) {
  setObjectName(QStringLiteral("SchoolSettings"));
  QVBoxLayout* column = scrollingColumn(this);
  QWidget* body = column->parentWidget();
  school_ = new ProfileChoiceField(QStringLiteral("School"), QStringLiteral("Select Institution"), body);
  // schoolId_ and levelId_ hold the choices apart from the drop-downs, because the rows come from
  // two sources at different times. A profile with institution 12 may be filled before the schools
  // load: schoolId_ keeps 12, and onFormData() selects "12" once the rows are there.
  connect(school_->dropdown(), &SearchableChoiceDropdown::changed, this,
          [this](const QString& key) { schoolId_ = key.toLongLong(); });
  column->addWidget(school_);
  level_ = new ProfileChoiceField(QStringLiteral("Level"), QStringLiteral("Select Level"), body);
  connect(level_->dropdown(), &SearchableChoiceDropdown::changed, this,
          [this](const QString& key) { levelId_ = key.toLongLong(); });
  column->addWidget(level_);
  department_ =
      textField(QStringLiteral("Department"), QStringLiteral("Department"), QStringLiteral("text"), true, body);
  column->addWidget(department_);
  addSaveButton(column, QStringLiteral("Save Changes"));
  if (holders_.filter) connect(holders_.filter.get(), &StateNotifier::changed, this, &SchoolSettings::onFormData);
  onFormData();
  start();
}

void SchoolSettings::showEvent(QShowEvent* event) {
  ProfileSettingsTab::showEvent(event);
  // The schools are asked for when the tab first opens.
  if (asked_ || !holders_.filter) return;
  // All three tabs are built with the page, but the stack shows only the current one, so the
  // request waits until this tab is opened. The flag is set before the request, so later openings
  // do not repeat it.
  asked_ = true;
  startDetached(holders_.filter->getData(), holders_.filter.get(), QStringLiteral("loading the schools"));
}

void SchoolSettings::onFormData() {
  // Any other state of the filter holder, or no holder, hides the school field until the list is
  // there.
  const auto* loaded = holders_.filter ? std::get_if<FormdataInitial>(&holders_.filter->state()) : nullptr;
  school_->setVisible(loaded != nullptr);
  if (!loaded) return;
  QList<ChoiceItem> rows;
  for (const Institution& institution : loaded->institutions)
    if (institution.id != 0) rows.append(ChoiceItem{QString::number(institution.id), institution.title});
  school_->dropdown()->setRows(rows);
  school_->dropdown()->setCurrentKey(schoolId_ ? QString::number(schoolId_) : QString());
}

void SchoolSettings::fill(const Profile& profile) {
  department_->setText(profile.user.dept.value_or(QString()));
  levelId_ = profile.user.schoolingStatusId;
  schoolId_ = profile.user.institutionId.value_or(0);
  school_->dropdown()->setCurrentKey(schoolId_ ? QString::number(schoolId_) : QString());
  level_->dropdown()->setCurrentKey(levelId_ ? QString::number(levelId_) : QString());
}

void SchoolSettings::onProfileState() {
  const Profile* own = ownProfile();
  level_->setVisible(own != nullptr);
  if (!own) return;
  QList<ChoiceItem> rows;
  for (const SchoolingStatus& option : own->schoolingStatuses)
    rows.append(ChoiceItem{QString::number(option.id), option.name});
  level_->dropdown()->setRows(rows);
  // Selects from levelId_, not from the drop-down's own key, so a level chosen since the fill
  // survives each reload of the profile.
  level_->dropdown()->setCurrentKey(levelId_ ? QString::number(levelId_) : QString());
}

QString SchoolSettings::successText() const { return QStringLiteral("Schooling information updated"); }

void SchoolSettings::save() {
  // The results are stored first and joined afterwards: chaining the calls with && would stop at
  // the first failure and leave the other errors unshown.
  const bool schoolOk = school_->check(schoolId_ != 0, QStringLiteral("School is missing!"));
  const bool levelOk = level_->check(levelId_ != 0, QStringLiteral("Level is missing!"));
  const bool departmentOk = department_->validate();
  if (!schoolOk || !levelOk || !departmentOk) return;
  // Trimmed only: a department's name has blanks inside it ("Computer Science").
  send(AuthSetSchooling{department_->text().trimmed(), schoolId_, levelId_});
}

// ---- ProfileEditPage

ProfileEditPage::ProfileEditPage(std::optional<QString> tab, QWidget* parent, ProfileEditHolders holders)
    : QWidget(parent), holders_(std::move(holders)) {
  setObjectName(QStringLiteral("ProfileEditPage"));
  // Without an auth holder the whole set is looked up again, which also replaces any other holder
  // that was passed in. The parent is asked first, as the place where the page is going to stand.
  if (!holders_.auth) holders_ = ProfileEditHolders::of(parent ? parent : this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 12, 0);
  column->setSpacing(14);
  column->addWidget(new BackWidget(std::nullopt, std::nullopt, std::nullopt, this), 0, Qt::AlignLeft);
  auto* title = new QLabel(QStringLiteral("Profile Edit "), this);
  title->setObjectName(QStringLiteral("profileEditTitle"));
  QFont font = title->font();
  font.setPixelSize(20);
  font.setWeight(QFont::DemiBold);
  title->setFont(font);
  column->addWidget(title);
  tabBar_ = new PillTabBar(PillTabBar::Shape::pill, this);
  tabBar_->setObjectName(QStringLiteral("profileEditTabs"));
  // The labels, the order of addWidget() below and the range 0 to 2 in tabIndex() must agree,
  // since a tab is known only by its position. A new tab needs all three changed.
  for (const char* label : {"Personal Info", "Contact Info", "Schooling Info"})
    tabBar_->addTab(QString::fromUtf8(label));
  column->addWidget(tabBar_, 0, Qt::AlignLeft);

  stack_ = new QStackedWidget(this);
  personal_ = new PersonalSettings(holders_, stack_);
  contact_ = new ContactSettings(holders_, stack_);
  school_ = new SchoolSettings(holders_, stack_);
  stack_->addWidget(personal_);
  stack_->addWidget(contact_);
  stack_->addWidget(school_);
  column->addWidget(stack_, 1);
  connect(tabBar_, &PillTabBar::currentChanged, stack_, &QStackedWidget::setCurrentIndex);
  const int first = tabIndex(tab);
  tabBar_->setCurrentIndex(first);
  // Set directly as well, so the right form shows even if the bar sends no signal, for example
  // because the index was already current.
  stack_->setCurrentIndex(first);

  kitFollowLook(this, [this, title] {
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, kitTheme(this).roles.titleInk);
    title->setPalette(palette);
  });

  // Without the member's own profile (none yet, or another member's from a member's page) the
  // page asks for it; the tabs fill their values when it comes.
  const std::optional<User>& member = holders_.auth ? holders_.auth->signedInUser() : std::nullopt;
  // Comes after the tabs are built: they are already listening through start(), so the profile
  // fills them whenever it arrives. With a profile already in the state they have filled
  // themselves and no request is sent.
  if (member && member->userId && holders_.appData && !::ownProfile(holders_.appData->state(), member->userId)) {
    startDetached(holders_.appData->getProfile(*member->userId), holders_.appData.get(),
                  QStringLiteral("loading the member's profile"));
  }
}

int ProfileEditPage::tabIndex(const std::optional<QString>& tab) {
  if (!tab) return 0;
  bool ok = false;
  const int index = tab->trimmed().toInt(&ok);
  // " 2 " gives 2, while "3", "-1" and "abc" fall back to 0, so a bad value in a route opens the
  // personal tab.
  return ok && index >= 0 && index <= 2 ? index : 0;
}

ProfileEditPage* ProfileEditPage::open(QWidget* context, const QString& tab) {
  if (!context) return nullptr;
  // The page starts without a parent, so it has no view tree to search; the holders are read from
  // the context here and passed in. A null context gives no page at all.
  auto* page = new ProfileEditPage(tab, nullptr, ProfileEditHolders::of(context));
  startDetached(showSideSheet(context, page, kitTheme(context).surface()), context,
                QStringLiteral("opening the profile editing page"));
  return page;
}

int ProfileEditPage::currentTab() const { return stack_->currentIndex(); }

void ProfileEditPage::mousePressEvent(QMouseEvent* event) {
  // A tap outside the fields takes the keyboard focus away.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  QWidget::mousePressEvent(event);
}
