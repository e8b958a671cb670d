/*
 * Collects a member's personal details and sends them as one profile event, then moves on to the
 * photo step. Two sources drive the page: the AuthBloc, answered in onAuthState(), and the
 * AppDataCubit, answered in onAppData(). The constructor asks the bloc for the stored member; the
 * resulting sign-in makes onAuthState() load that member's profile bundle, and the bundle lets
 * onAppData() fill and show the two relationship drop-downs. Drop-down choices are kept in the
 * page's own fields, which submit() reads, while the other entries are read from their widgets.
 */
#include "features/auth/presentation/pages/sign_up_profile_page_desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/common/cubits/app_data_cubit.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/choice/dial_code_box.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/choice/searchable_choice_sheet.h"
#include "core/common/widgets/fields/date_field.h"
#include "core/common/widgets/fields/label_field.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/snack_bar.h"
#include "core/router/navigation.h"
#include "core/router/route_names.h"
#include "core/state/start_detached.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/auth_page_parts.h"
#include "features/auth/presentation/widgets/sign_in_flow.h"
#include "features/auth/presentation/widgets/terms_and_condition.h"
#include "features/auth/presentation/widgets/wizard_heading.h"
#include "features/auth/presentation/widgets/wizard_pages.h"

namespace {

// A caption over a drop-down, as one row that can be hidden.
QWidget* labelled(const QString& caption, QWidget* field, QWidget* parent) {
  // The field moves from its old parent into the box, so hiding the returned box hides caption and
  // field together. onAppData() relies on this for the two relationship rows.
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new LabelField(caption, 14, box));
  field->setParent(box);
  column->addWidget(field);
  return box;
}

}  // namespace

SignUpProfilePageDesktop::SignUpProfilePageDesktop(QWidget* parent, std::shared_ptr<AuthBloc> bloc,
                                                   std::shared_ptr<AppDataCubit> appData)
    : QWidget(parent), bloc_(std::move(bloc)), appData_(std::move(appData)) {
  setObjectName(QStringLiteral("signUpProfilePage"));
  const QWidget* context = parent ? parent : this;
  if (!bloc_) bloc_ = authBlocFor(context);
  if (!appData_) appData_ = lookUp<AppDataCubit>(context);

  QVBoxLayout* column = wizardColumn(this);
  column->addWidget(new WizardHeading(
      WizardHeading::Badge::person, 1, QStringLiteral("Set up your account"),
      QStringLiteral("Enjoy connection and communication with likeminds, set up your profile to connect with a "
                     "friend/group"),
      this));

  aboutMe_ = new TextAreaField(QStringLiteral("About me"), QStringLiteral("About me"), this);
  aboutMe_->setObjectName(QStringLiteral("aboutMeField"));
  // Validates on each text change, as setValidateOnEdit() asks of the other fields. With the field
  // itself as context, the connection ends when the field is destroyed.
  connect(aboutMe_->textEdit(), &QPlainTextEdit::textChanged, aboutMe_, [this] { aboutMe_->validate(); });
  column->addWidget(aboutMe_);

  column->addWidget(new LabelField(QStringLiteral("Phone Number"), 14, this));
  auto* phoneRow = new QHBoxLayout;
  phoneRow->setSpacing(0);
  dialBox_ = new DialCodeBox(this);
  phoneRow->addWidget(dialBox_, 0, Qt::AlignTop);
  phone_ = new AuthField(
      {QStringLiteral("Enter Phone number"), std::nullopt, QStringLiteral("phone"), false, true, true}, this);
  phone_->setObjectName(QStringLiteral("phoneField"));
  phone_->setValidateOnEdit(true);
  phoneRow->addWidget(phone_, 1);
  column->addLayout(phoneRow);

  dob_ = new DateField(QStringLiteral("24th June, 2009"), QStringLiteral("Date of Birth"), QDateTime::currentDateTime(),
                       false, this);
  dob_->setObjectName(QStringLiteral("dateOfBirthField"));
  column->addWidget(dob_);

  gender_ = new SearchableChoiceDropdown(QStringLiteral("Select"), QStringLiteral("Search..."), this);
  gender_->setObjectName(QStringLiteral("genderDropdown"));
  gender_->setRows({ChoiceItem{QStringLiteral("male"), QStringLiteral("Male")},
                    ChoiceItem{QStringLiteral("female"), QStringLiteral("Female")}});
  // An empty key means that nothing is chosen and becomes nullopt, which makes submit() stop
  // before sending.
  connect(gender_, &SearchableChoiceDropdown::changed, this,
          [this](const QString& key) { genderValue_ = key.isEmpty() ? std::nullopt : std::optional<QString>(key); });
  column->addWidget(labelled(QStringLiteral("Gender"), gender_, this));

  status_ = new SearchableChoiceDropdown(QStringLiteral("Select"), QStringLiteral("Search..."), this);
  status_->setObjectName(QStringLiteral("relationshipStatusDropdown"));
  connect(status_, &SearchableChoiceDropdown::changed, this, [this](const QString& key) { relationshipStatus_ = key; });
  statusRow_ = labelled(QStringLiteral("Current Relationship"), status_, this);
  statusRow_->setObjectName(QStringLiteral("relationshipStatusRow"));
  column->addWidget(statusRow_);

  interestId_ = new SearchableChoiceDropdown(QStringLiteral("Select"), QStringLiteral("Search..."), this);
  interestId_->setObjectName(QStringLiteral("relationshipInterestDropdown"));
  // Keys are text while the event wants a number: "12" gives 12, but an empty or non-numeric key
  // fails the conversion and clears the choice. onAppData() builds these keys with
  // QString::number, so they convert back to the same id.
  connect(interestId_, &SearchableChoiceDropdown::changed, this, [this](const QString& key) {
    bool ok = false;
    const qint64 id = key.toLongLong(&ok);
    relationshipInterestId_ = ok ? std::optional<qint64>(id) : std::nullopt;
  });
  interestRow_ = labelled(QStringLiteral("Interested In"), interestId_, this);
  interestRow_->setObjectName(QStringLiteral("relationshipInterestRow"));
  column->addWidget(interestRow_);

  hobbies_ = new AuthField(
      {QStringLiteral("Enter your hobbies"), QStringLiteral("Hobbies"), QStringLiteral("text"), false, true, true},
      this);
  hobbies_->setObjectName(QStringLiteral("hobbiesField"));
  hobbies_->setValidateOnEdit(true);
  column->addWidget(hobbies_);
  interest_ = new AuthField({QStringLiteral("Enter your Interest"), QStringLiteral("My Interest"),
                             QStringLiteral("text"), false, false, true},
                            this);
  interest_->setObjectName(QStringLiteral("interestField"));
  interest_->setValidateOnEdit(true);
  column->addWidget(interest_);

  proceed_ = new Button(
      QStringLiteral("Proceed"), [this] { submit(); }, this);
  proceed_->setObjectName(QStringLiteral("proceedButton"));
  column->addWidget(proceed_);
  column->addWidget(new TermsAndCondition(QStringLiteral("creating an account"), this));

  // Runs once by hand because a bundle loaded earlier would send no further signal. It must follow
  // the creation of both relationship rows, since it shows or hides them.
  onAppData();
  if (appData_) connect(appData_.get(), &StateNotifier::changed, this, &SignUpProfilePageDesktop::onAppData);
  if (bloc_) {
    // Connected before AuthLoadInitial is added below, so that even an immediate answer reaches
    // onAuthState().
    connect(bloc_.get(), &StateNotifier::changed, this, &SignUpProfilePageDesktop::onAuthState);
    proceed_->setIsLoading(std::holds_alternative<AuthLoading>(bloc_->state()));
    // The stored member answers with a sign-in, which loads the profile bundle.
    bloc_->add(AuthLoadInitial{});
  }
}

// The country choice lives in the dial-code box alone. This method and the next four lines of
// forwarding keep no copy, so what they report is what submit() sends.
QString SignUpProfilePageDesktop::dialCode() const { return dialBox_->dialCode(); }

QString SignUpProfilePageDesktop::flag() const { return dialBox_->flag(); }

QString SignUpProfilePageDesktop::dialCodeText() const { return dialBox_->text(); }

SearchableChoiceSheet* SignUpProfilePageDesktop::openCountries() { return dialBox_->openCountries(); }

void SignUpProfilePageDesktop::chooseCountry(const QString& code) { dialBox_->chooseCountry(code); }

void SignUpProfilePageDesktop::submit() {
  // While a request runs, a further press is dropped before it validates anything.
  if (!bloc_ || proceed_->isLoading()) return;
  // Both checks run before either result is tested, so a bad "About me" text doesn't keep the
  // other fields from being validated in the same press.
  const bool aboutValid = aboutMe_->validate();
  const bool fieldsValid = validateFields({phone_, hobbies_, interest_});
  if (!aboutValid || !fieldsValid) return;
  // Without a gender or a relationship interest (none can be chosen while the profile bundle is
  // missing) nothing is sent.
  if (!genderValue_ || !relationshipInterestId_) return;
  // From here both optionals are known to hold a value, which the dereferences below need. The
  // dial code travels apart from the phone number, in phoneExt.
  AuthSetPersonalProfile event;
  event.aboutMe = aboutMe_->text().trimmed();
  event.dob = dob_->text().trimmed();
  event.phone = phone_->text().trimmed();
  event.phoneExt = dialBox_->dialCode();
  event.gender = *genderValue_;
  event.relationshipStatus = relationshipStatus_;
  event.relationshipInterestId = *relationshipInterestId_;
  event.interest = interest_->text().trimmed();
  event.hobbies = hobbies_->text().trimmed();
  bloc_->add(std::move(event));
}

void SignUpProfilePageDesktop::onAuthState() {
  const AuthState state = bloc_->state();
  proceed_->setIsLoading(std::holds_alternative<AuthLoading>(state));
  // Handled ahead of the isShownPage() test, so the bundle is loaded even if the sign-in is
  // answered while the page isn't on show. A member without a userId, or a page without app data,
  // loads nothing.
  if (const auto* success = std::get_if<AuthSuccess>(&state)) {
    if (appData_ && success->user.userId)
      startDetached(appData_->getProfile(*success->user.userId, GetProfileOptions{true, std::nullopt}), this,
                    QStringLiteral("load the member's profile bundle"));
    return;
  }
  // Past this point a state leads to a message or a page change, which only the page on show may
  // cause.
  if (!isShownPage(this)) return;
  if (const auto* failure = std::get_if<AuthFailure>(&state)) {
    // Every entry stays as it was.
    showSnackBar(this, failure->message);
  } else if (std::holds_alternative<AuthProfileSuccess>(state)) {
    // The page has left: nothing more reaches it while it is taken down.
    disconnect(bloc_.get(), nullptr, this, nullptr);
    disconnect(appData_.get(), nullptr, this, nullptr);
    // The photo step takes this page's place instead of being pushed over it.
    navigationOf(this).replaceNamed(routes::kPhotoUploadView);
  }
}

void SignUpProfilePageDesktop::onAppData() {
  const AppUserProfile* loaded = appData_ ? std::get_if<AppUserProfile>(&appData_->state()) : nullptr;
  // isVisibleTo() ignores whether the page itself is on show; isVisible() would be false for both
  // rows during construction. On the first call without a bundle the row counts as visible, true
  // differs from false, and both rows are hidden and the column refitted. With a bundle already
  // there, nothing changes. The status row can speak for both because they are always switched
  // together.
  if (statusRow_->isVisibleTo(this) != (loaded != nullptr)) {
    statusRow_->setVisible(loaded != nullptr);
    interestRow_->setVisible(loaded != nullptr);
    refitWizardColumn(this);
  }
  // Without a bundle the drop-downs keep their rows and the page keeps its choices; the two rows
  // are merely hidden.
  if (!loaded) return;
  QList<ChoiceItem> statuses;
  for (const RelationshipStatus& option : loaded->profile.relationshipStatuses)
    statuses.append(ChoiceItem{option.id, option.name});
  QList<ChoiceItem> interests;
  for (const RelationshipInterest& option : loaded->profile.relationshipInterests)
    interests.append(ChoiceItem{QString::number(option.id), option.name});
  // The choices made stay in the page; the drop-downs show them again.
  status_->setRows(statuses);
  // Selected only after setRows(), since the key refers to one of the new rows. For the interest
  // below, no choice is passed as an empty key.
  status_->setCurrentKey(relationshipStatus_);
  interestId_->setRows(interests);
  interestId_->setCurrentKey(relationshipInterestId_ ? QString::number(*relationshipInterestId_) : QString());
}
