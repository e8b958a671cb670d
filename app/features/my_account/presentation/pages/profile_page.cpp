/*
 * Shows the signed-in member's profile as one of five stacked views, picked from the state of the
 * AppDataCubit. The constructor builds the stack, connects the cubit's changed signal to render
 * and renders once; after that, requestProfile starts a load whose answer comes back as a change
 * of that state. For a profile of this member, render calls showProfile, which drops the old
 * widget tree and lets buildProfile make a new one. The label and button pointers point into that
 * tree, so they are replaced on every build and nulled by clearProfile.
 */
#include "features/my_account/presentation/pages/profile_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/apis/service_address.h"
#include "core/common/cubits/app_data_cubit.h"
#include "core/common/cubits/own_profile.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loading_skeleton.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/info/info_list.h"
#include "core/common/widgets/info/section_header.h"
#include "core/common/widgets/network_image/network_image.h"
#include "core/di/provider_scope.h"
#include "core/state/start_detached.h"
#include "core/utils/date_utils.h"
#include "core/utils/text_styles.h"
#include "core/utils/text_utils.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/my_account/presentation/pages/profile_edit_page.h"

namespace {

const QString kNone = QStringLiteral("--");

// The row icons: 24 x 24 line drawings, tinted by the row.
QByteArray icon(const char* body) {
  // Built on the first call and reused afterwards; the caller supplies just the shapes inside the
  // svg element. The stroke is currentColor, so a drawing has no colour of its own. The first two
  // pieces must keep their trailing space, or the attributes would run together.
  static const QByteArray head(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" )"
                               R"(viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="1.6" )"
                               R"(stroke-linecap="round" stroke-linejoin="round">)");
  return head + QByteArray(body) + QByteArray("</svg>");
}
const char* const kPerson = R"(<circle cx="12" cy="8" r="4"/><path d="M4 21c0-4.4 3.6-7 8-7s8 2.6 8 7"/>)";
const char* const kCake =
    R"(<path d="M4 21h16v-8a2 2 0 0 0-2-2H6a2 2 0 0 0-2 2z"/><path d="M4 16c2 1.5 4 1.5 6 0s4-1.5 6 0 3 1 4 0"/>)"
    R"(<path d="M12 11V7M12 4.5v-.01"/>)";
const char* const kHearts = R"(<path d="M9 18s-6-3.6-6-8a3 3 0 0 1 6-1 3 3 0 0 1 6 1c0 4.4-6 8-6 8z"/>)"
                            R"(<path d="M16 6.5a2.6 2.6 0 0 1 5 .9c0 3.4-4.5 6.1-4.5 6.1"/>)";
const char* const kStars = R"(<path d="M9 3l1.8 3.9 4.2.5-3.1 2.9.8 4.2L9 12.4l-3.7 2.1.8-4.2L3 7.4l4.2-.5z"/>)"
                           R"(<path d="M18 13l1 2.2 2.4.3-1.8 1.6.5 2.4-2.1-1.2-2.1 1.2.5-2.4-1.8-1.6 2.4-.3z"/>)";
const char* const kEnvelope = R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3 7l9 6 9-6"/>)";
const char* const kPhone = R"(<rect x="7" y="2.5" width="10" height="19" rx="2"/><path d="M11 18.5h2"/>)";
const char* const kCap = R"(<path d="M2 9l10-5 10 5-10 5z"/><path d="M6 11v5c3 2 9 2 12 0v-5M22 9v6"/>)";

// Absent and empty text are treated alike, so a row keeps its place with "--" when the member left
// the value out.
QString orNone(const std::optional<QString>& text) { return text && !text->isEmpty() ? *text : kNone; }

// "+" with the dialling code and the number; the number alone when the code is missing.
QString mobilePhone(const FullUserModel& user) {
  // An absent number gives "--" whatever the code holds.
  if (!user.phone) return kNone;
  // Brings the code to bare digits first, so that it gets exactly one plus sign however it was
  // stored: " +44 " is trimmed to "+44", the loop leaves "44", and the result starts with "+44". A
  // stored "44" or "++44" ends the same way.
  QString code = user.phoneExt.value_or(QString()).trimmed();
  while (code.startsWith(QLatin1Char('+'))) code.remove(0, 1);
  // A code that is absent, blank or made of plus signs is empty by now; leaving here avoids a lone
  // "+" before the number.
  if (code.isEmpty()) return *user.phone;
  return QStringLiteral("+") + code + *user.phone;
}

QString interestName(const Profile& profile) {
  // The user record holds just the id, and the name comes from the options delivered in the same
  // profile. The first option with that id wins; an empty list or an id without an option falls
  // through to the fixed text below, not to "--".
  for (const RelationshipInterest& option : profile.relationshipInterests)
    if (option.id == profile.user.relationshipInterestId) return option.name;
  return QStringLiteral("No relationship interest");
}

// Takes a style function rather than a finished style, so font and colour can be worked out again
// from the label's own theme when the look callback runs.
QLabel* styledLabel(const QString& text, QWidget* parent, std::function<TextStyle(const QWidget*)> style) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  // The lambda copies the label pointer and the style function, because it may run after this
  // function has returned; capturing by reference would leave it with dead locals.
  kitFollowLook(label, [label, style] {
    const TextStyle s = style(label);
    label->setFont(s.font);
    // The palette is copied, changed in one role and set back, which leaves the label's other
    // colours as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, s.color);
    label->setPalette(palette);
  });
  return label;
}

TextStyle greySmall(const QWidget* context) {
  TextStyle s = textSm(context);
  s.color = kitTheme(context).roles.menuText;
  return s;
}

// The header card's frame: the card colour with a one-pixel outline, corners of 12.
class HeaderCard : public QFrame {
 public:
  explicit HeaderCard(QWidget* parent) : QFrame(parent) { setObjectName(QStringLiteral("profileHeaderCard")); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ThemeData& theme = kitTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.roles.cardBorder, 1));
    painter.setBrush(theme.card());
    // A one-pixel pen is centred on its path, so the rectangle is pulled in by half a pixel to
    // keep the outline inside the widget. For a card 300 wide the path runs from 0.5 to 299.5 and
    // the stroke covers 0 to 1 and 299 to 300.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

// The round picture well behind the member's picture.
class PictureWell : public QWidget {
 public:
  // The size has to match the geometry buildProfile gives the picture, which is placed by hand and
  // not by a layout.
  explicit PictureWell(QWidget* parent) : QWidget(parent) { setFixedSize(64, 64); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kitTheme(this).roles.pillFill);
    painter.drawEllipse(rect());
  }
};

}  // namespace

ProfilePage::ProfilePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ProfilePage"));
  // authBloc_ is tested for null where it is used, but appData_ is dereferenced without a test, so
  // the page needs an AppDataCubit to be provided.
  authBloc_ = read<AuthBloc>(this);
  appData_ = read<AppDataCubit>(this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 16, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget(scroll);
  body->setAutoFillBackground(false);
  // The order of the addWidget calls fixes the indices that render and showProfile use as plain
  // numbers: 0 nothing, 1 skeleton, 2 offline, 3 message, 4 profile. A view inserted in between
  // shifts the ones after it.
  stack_ = new QStackedLayout(body);
  nothing_ = new QWidget(body);
  stack_->addWidget(nothing_);
  auto* skeletonBox = new QWidget(body);
  auto* skeletonColumn = new QVBoxLayout(skeletonBox);
  skeletonColumn->setContentsMargins(24, 0, 24, 24);
  skeleton_ = new LoadingSkeletonProfileBox(skeletonBox);
  skeletonColumn->addWidget(skeleton_);
  skeletonColumn->addStretch(1);
  stack_->addWidget(skeletonBox);
  offline_ = new NoInternetPage([this] { requestProfile(); }, body);
  stack_->addWidget(offline_);
  message_ = new QLabel(body);
  message_->setObjectName(QStringLiteral("profileMessage"));
  // Failure texts are shown literally; with the label's default format, text that looks like
  // markup would be rendered as rich text.
  message_->setTextFormat(Qt::PlainText);
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  stack_->addWidget(message_);
  profileHolder_ = new QWidget(body);
  auto* holderColumn = new QVBoxLayout(profileHolder_);
  holderColumn->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(profileHolder_);
  scroll->setWidget(body);
  outer->addWidget(scroll);

  connect(appData_.get(), &StateNotifier::changed, this, &ProfilePage::render);
  // The signal reports later changes, so the state the cubit already has must be read once here;
  // otherwise a profile loaded earlier would not appear until the next change.
  render();
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored, and do not start a new request.
void ProfilePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Each time the page comes up it asks again; what the holder has is shown meanwhile.
  if (!event->spontaneous()) requestProfile();
}

void ProfilePage::requestProfile() {
  // The order of the tests matters: the bloc must exist before it is asked, and the user must be
  // signed in before the id is read. A guest leaves here with askedForOwn_ untouched.
  if (!authBloc_ || !authBloc_->isSignedIn() || !authBloc_->signedInUser()->userId) return;
  // Set before the load starts: should the load change the state at once, render runs inside this
  // call and must already see the flag, or it could ask a second time.
  askedForOwn_ = true;
  startDetached(appData_->getProfile(*authBloc_->signedInUser()->userId), appData_.get(),
                QStringLiteral("loading the member's profile"));
}

void ProfilePage::render() {
  const AppDataState& state = appData_->state();
  // Stays empty without a bloc or a signed-in user; ownProfile then has no member id to match the
  // loaded profile against.
  const std::optional<qint64> member =
      authBloc_ && authBloc_->signedInUser() ? authBloc_->signedInUser()->userId : std::nullopt;
  if (const auto* loaded = std::get_if<AppUserProfile>(&state)) {
    if (ownProfile(state, member)) {
      // The request has been answered, so the next foreign profile in the shared cubit may start a
      // new one.
      askedForOwn_ = false;
      showProfile(loaded->profile);
      return;
    }
    // Another member's profile (from a member's page): never shown here as the member's own.
    shows_ = Shows::skeleton;
    stack_->setCurrentIndex(1);
    // The flag keeps this from asking again on every render. If member 7 is signed in and the
    // state holds member 12, the first render asks and sets the flag, further foreign states just
    // show the skeleton, and the arrival of 7 clears it. A hidden page does not ask here, since
    // showEvent will.
    if (!askedForOwn_ && isVisible()) requestProfile();
    return;
  }
  if (std::holds_alternative<AppDataLoading>(state)) {
    shows_ = Shows::skeleton;
    stack_->setCurrentIndex(1);
  } else if (const auto* failure = std::get_if<AppDataFailure>(&state)) {
    // Network errors get the view with a retry; other failures show their own text, which has no
    // retry button.
    if (isNetworkError(failure->message)) {
      shows_ = Shows::offline;
      stack_->setCurrentIndex(2);
    } else {
      shows_ = Shows::message;
      message_->setText(failure->message);
      stack_->setCurrentIndex(3);
    }
  } else {
    // As in the other branches without an own profile, the tree built earlier is not cleared. It
    // stays hidden in the stack, and names(), row() and the like still read it until the next
    // build.
    shows_ = Shows::nothing;
    stack_->setCurrentIndex(0);
  }
}

void ProfilePage::showProfile(const Profile& profile) {
  // Must come before the build, because buildProfile writes the same member pointers that
  // clearProfile nulls; the other way round the new ones would be lost.
  clearProfile();
  profileView_ = buildProfile(profile);
  profileHolder_->layout()->addWidget(profileView_);
  shows_ = Shows::profile;
  stack_->setCurrentIndex(4);
}

void ProfilePage::clearProfile() {
  if (!profileView_) return;
  // Deletion is put off to the event loop, since a render may have been set off from inside one of
  // these widgets. Hiding it at once keeps the old view from showing beside the new one until
  // then.
  profileView_->hide();
  profileView_->deleteLater();
  profileView_ = nullptr;
  editProfile_ = nullptr;
  schooling_ = nullptr;
  names_ = username_ = about_ = followers_ = following_ = nullptr;
}

// Makes the whole tree as a child of profileHolder_ and fills the label pointers on the way;
// adding it to the holder's layout is left to showProfile.
QWidget* ProfilePage::buildProfile(const Profile& profile) {
  const FullUserModel& user = profile.user;
  auto* view = new QWidget(profileHolder_);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(24, 0, 24, 24);
  column->setSpacing(0);

  auto* card = new HeaderCard(view);
  auto* cardColumn = new QVBoxLayout(card);
  cardColumn->setContentsMargins(12, 12, 12, 12);
  cardColumn->setSpacing(0);
  auto* well = new PictureWell(card);
  auto* picture = new NetworkImage(well);
  picture->setObjectName(QStringLiteral("profilePicture"));
  picture->setGeometry(0, 0, 64, 64);
  picture->setFit(NetworkImage::Fit::cover);
  // Half of the 64-pixel side, which turns the square picture into a circle that covers the well.
  picture->setCornerRadius(32);
  picture->setErrorWidget(new QWidget);
  // The address comes from data: only the service's own pictures are fetched.
  const QUrl url(user.imageUrl.value_or(QString()));
  // An absent address gives an empty QUrl, whose scheme fails the test, and so does a "file"
  // address. A web address must also pass isServiceUrl; whatever fails is replaced by an empty
  // address below.
  const bool fromService = (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
                           ServiceAddress::isServiceUrl(url);
  picture->setUrl(fromService ? url : QUrl());
  cardColumn->addWidget(well, 0, Qt::AlignLeft);
  cardColumn->addSpacing(8);
  // The two names fall back separately, so a missing last name reads "Ada --".
  names_ = styledLabel(orNone(user.firstName) + QLatin1Char(' ') + orNone(user.lastName), card, [](const QWidget* c) {
    TextStyle s = textBoldLg(c);
    s.font.setWeight(QFont::DemiBold);
    s.color = kitTheme(c).roles.strongText;
    return s;
  });
  names_->setObjectName(QStringLiteral("profileNames"));
  cardColumn->addWidget(names_);
  cardColumn->addSpacing(2);
  username_ = styledLabel(QStringLiteral("@") + orNone(user.username), card, greySmall);
  username_->setObjectName(QStringLiteral("profileUsername"));
  cardColumn->addWidget(username_);
  cardColumn->addSpacing(12);
  about_ = styledLabel(orNone(user.aboutMe), card, greySmall);
  about_->setObjectName(QStringLiteral("profileAbout"));
  cardColumn->addWidget(about_);
  cardColumn->addSpacing(12);
  auto* counts = new QHBoxLayout;
  counts->setSpacing(0);
  // Takes the address of a member pointer so one lambda can fill followers_ and following_. The
  // row has no spacing, so the gap before the word is the space appended to the figure: 12 becomes
  // "12 ", and followers() trims it again. Wrapping, which styledLabel turns on, is switched off
  // to keep figure and word on one line.
  const auto count = [&](qint64 number, const QString& word, QLabel** figure) {
    *figure = styledLabel(QString::number(number) + QLatin1Char(' '), card, [](const QWidget* c) {
      TextStyle s = textBoldMd(c, 600);
      s.color = kitTheme(c).roles.strongText;
      return s;
    });
    (*figure)->setWordWrap(false);
    counts->addWidget(*figure);
    auto* label = styledLabel(word, card, greySmall);
    label->setWordWrap(false);
    counts->addWidget(label);
  };
  count(profile.follower, QStringLiteral("Follower"), &followers_);
  counts->addSpacing(12);
  auto* dot = new QWidget(card);
  dot->setFixedSize(4, 4);
  // A plain QWidget draws nothing of its own, so the dot appears through its filled Window colour,
  // set in the callback below.
  dot->setAutoFillBackground(true);
  kitFollowLook(dot, [dot] {
    QPalette palette = dot->palette();
    palette.setColor(QPalette::Window, kitTheme(dot).roles.menuText);
    dot->setPalette(palette);
  });
  counts->addWidget(dot, 0, Qt::AlignVCenter);
  counts->addSpacing(12);
  count(profile.following, QStringLiteral("Following"), &following_);
  counts->addStretch(1);
  cardColumn->addLayout(counts);
  cardColumn->addSpacing(16);
  auto* edit = new Button(
      QStringLiteral("Edit Profile"), [this] { ProfileEditPage::open(this, QStringLiteral("0")); }, card);
  edit->setObjectName(QStringLiteral("editProfileButton"));
  edit->setButtonWidth(106);
  edit->setRadius(200);
  kitFollowLook(edit, [edit] {
    const ThemeRoles& roles = kitTheme(edit).roles;
    edit->setColor(roles.ink);
    edit->setTextColor(roles.onColour);
    edit->setBorderColor(Qt::transparent);
  });
  editProfile_ = edit;
  cardColumn->addWidget(edit, 0, Qt::AlignLeft);
  column->addWidget(card);

  // The gap is added before the header, so each section stands 24 below what came before it, and
  // the order of the calls is the order on the page.
  const auto section = [&](SectionHeader* header, const std::vector<InfoList*>& rows) {
    column->addSpacing(24);
    auto* box = new QVBoxLayout;
    box->setSpacing(12);
    box->addWidget(header);
    for (InfoList* row : rows) box->addWidget(row);
    column->addLayout(box);
  };
  const auto info = [&](const char* svg, const QString& value, const QString& label) {
    auto* row = new InfoList(icon(svg), value, label, view);
    // The label doubles as the object name, which is the key row() searches by; rewording a label
    // changes what callers must pass there.
    row->setObjectName(label);
    return row;
  };
  // The "0" here, like "1" and "2" in the sections below, is the tab text that
  // ProfileEditPage::tabIndex understands, so it must follow the order of the tabs there.
  section(new SectionHeader(QStringLiteral("Personal Information"), QStringLiteral("Edit"),
                            QStringLiteral("profile-edit"), nullptr, QStringLiteral("0"), view),
          {info(kPerson, orNone(user.gender), QStringLiteral("Gender")),
           info(kCake, formatDate(user.dob.value_or(0)), QStringLiteral("Date of Birth")),
           info(kHearts, user.relationshipStatus, QStringLiteral("Current Relationship")),
           info(kHearts, interestName(profile), QStringLiteral("Interested Relationship")),
           info(kStars, orNone(user.hobbies), QStringLiteral("Hobbies")),
           info(kStars, orNone(user.interest), QStringLiteral("My Interests"))});
  auto* contactIcon = new QLabel(view);
  contactIcon->setPixmap(renderSvg(icon(kEnvelope), QSize(16, 16), svgColor(kitTheme(view).brand())));
  section(new SectionHeader(QStringLiteral("Contact Information"), QStringLiteral("Edit"),
                            QStringLiteral("profile-edit"), contactIcon, QStringLiteral("1"), view),
          {info(kEnvelope, orNone(user.email), QStringLiteral("Email")),
           info(kPhone, mobilePhone(user), QStringLiteral("Mobile Phone"))});
  // The profile is wrapped in a temporary state object just to reuse its schoolStatus text.
  const QString schoolStatus = AppUserProfile{profile}.schoolStatus();
  // The row's label, and so its object name, depends on the data: without a department it ends in
  // ", Department of --". The pointer is kept because no fixed text would find this row.
  schooling_ = info(kCap, user.institution, schoolStatus + QStringLiteral(", Department of ") + orNone(user.dept));
  section(new SectionHeader(QStringLiteral("Schooling Information"), QStringLiteral("Edit"),
                            QStringLiteral("profile-edit"), nullptr, QStringLiteral("2"), view),
          {schooling_});
  column->addSpacing(24);
  column->addStretch(1);
  return view;
}

QString ProfilePage::message() const { return message_->text(); }

InfoList* ProfilePage::row(const QString& label) const {
  // The search goes through the whole tree and needs the exact label; without a built profile, or
  // with an unknown label, the result is null.
  return profileView_ ? profileView_->findChild<InfoList*>(label) : nullptr;
}

// The text getters give an empty string before the first profile is built, which differs from the
// "--" shown for a missing value.
QString ProfilePage::names() const { return names_ ? names_->text() : QString(); }
QString ProfilePage::username() const { return username_ ? username_->text() : QString(); }
QString ProfilePage::about() const { return about_ ? about_->text() : QString(); }
QString ProfilePage::followers() const { return followers_ ? followers_->text().trimmed() : QString(); }
QString ProfilePage::following() const { return following_ ? following_->text().trimmed() : QString(); }
