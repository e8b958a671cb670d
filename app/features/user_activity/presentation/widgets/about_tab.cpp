/*
 * Turns the profile held by the shared AppDataCubit into a column of headed information rows. Each
 * change of the holder runs render(), which drops the old content widget and, when the held
 * profile is this member's, builds a new one from scratch. The rows hang on that single widget, so
 * removing it removes them together. The static helpers turn ids and missing values into display
 * text, with "--" standing for nothing to show.
 */
#include "features/user_activity/presentation/widgets/about_tab.h"

#include <QVBoxLayout>

#include "core/common/cubits/app_data_cubit.h"
#include "core/common/widgets/info/info_list.h"
#include "core/common/widgets/info/section_header.h"
#include "core/utils/date_utils.h"

namespace {

// Splices the shapes into the SVG as they are, so `body` must be well-formed markup drawn for a 24
// by 24 box.
QByteArray aboutIcon(const char* body) {
  return QByteArray(
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='black' "
             "stroke-width='1.6' stroke-linecap='round' stroke-linejoin='round'>") +
         body + "</svg>";
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid; the other icons work the same way.
const QByteArray& capIcon() {
  static const QByteArray svg = aboutIcon(
      "<path d='M2 9l10-5 10 5-10 5z'/><path d='M6 11v5c3 2 9 2 12 0v-5'/>"
      "<path d='M22 9v6'/>");
  return svg;
}
const QByteArray& personIcon() {
  static const QByteArray svg = aboutIcon("<circle cx='12' cy='8' r='4'/><path d='M4 21c1-4 4-6 8-6s7 2 8 6'/>");
  return svg;
}
const QByteArray& cakeIcon() {
  static const QByteArray svg = aboutIcon(
      "<path d='M4 21h16v-8H4z'/><path d='M4 16c2 1.5 4 1.5 6 0s4-1.5 6 0 3 1 4 0'/>"
      "<path d='M12 13V9'/><path d='M12 6c-1-1 0-3 0-3s1 2 0 3z'/>");
  return svg;
}
const QByteArray& heartsIcon() {
  static const QByteArray svg = aboutIcon(
      "<path d='M9 19s-6-3.5-6-8a3.5 3.5 0 0 1 6-2.5A3.5 3.5 0 0 1 15 11c0 4.5-6 8-6 8z'/>"
      "<path d='M16 5.5A3 3 0 0 1 21 8c0 3-4 5.5-4 5.5'/>");
  return svg;
}
const QByteArray& starsIcon() {
  static const QByteArray svg = aboutIcon(
      "<path d='M9 3l1.8 4.2L15 9l-4.2 1.8L9 15l-1.8-4.2L3 9l4.2-1.8z'/>"
      "<path d='M17 13l1 2.5 2.5 1-2.5 1-1 2.5-1-2.5-2.5-1 2.5-1z'/>");
  return svg;
}

// An unset and an empty text both give "--"; the set test comes first because the text is read
// through the optional.
QString orDashes(const std::optional<QString>& text) { return text && !text->isEmpty() ? *text : QStringLiteral("--"); }

}  // namespace

AboutTab::AboutTab(std::shared_ptr<AppDataCubit> appData, qint64 memberId, QWidget* parent)
    : QWidget(parent), appData_(std::move(appData)), memberId_(memberId) {
  setObjectName(QStringLiteral("AboutTab"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 8, 0, 24);
  column_->setSpacing(0);
  // The stretch stays the last item, so content inserted at index 0 keeps to the top.
  column_->addStretch(1);
  // With `this` as the context, Qt drops the connection when the tab is destroyed, although the
  // shared holder may live on.
  if (appData_) connect(appData_.get(), &StateNotifier::changed, this, [this] { render(); });
  // The holder may already have the profile, in which case no change need follow to trigger the
  // first drawing.
  render();
}

// A status id of 0 counts as not set and skips the lookup: with no department either, the caption
// reads "--, Department of --".
QString AboutTab::schoolingCaption(const AppUserProfile& loaded) {
  const FullUserModel& user = loaded.profile.user;
  const QString status = user.schoolingStatusId == 0 ? QStringLiteral("--") : loaded.schoolStatus();
  return status + QStringLiteral(", Department of ") + orDashes(user.dept);
}

// Looks the id up in the list that came with the profile; an id of 0 or one the list lacks gives
// "--".
QString AboutTab::interestName(const AppUserProfile& loaded) {
  const qint64 id = loaded.profile.user.relationshipInterestId;
  if (id == 0) return QStringLiteral("--");
  for (const RelationshipInterest& interest : loaded.profile.relationshipInterests)
    if (interest.id == id) return interest.name;
  return QStringLiteral("--");
}

// findChildren follows the order of creation, so render() must create the rows in the order it
// lays them out. Section headers are left out by their type.
QList<InfoList*> AboutTab::rows() const {
  return content_ ? content_->findChildren<InfoList*>(QString(), Qt::FindDirectChildrenOnly) : QList<InfoList*>{};
}

// The widget is hidden at once but deleted from the event loop, so code still running in one of
// its rows is not cut off. Nulling the pointer makes rows() empty straight away.
void AboutTab::clear() {
  if (!content_) return;
  column_->removeWidget(content_);
  content_->hide();
  content_->deleteLater();
  content_ = nullptr;
}

void AboutTab::render() {
  clear();
  const auto* loaded = appData_ ? std::get_if<AppUserProfile>(&appData_->state()) : nullptr;
  // Returning here leaves the tab blank, since the old rows are already gone: another member's
  // details never stay on screen.
  if (!loaded || loaded->profile.user.id != memberId_) return;
  const FullUserModel& user = loaded->profile.user;
  content_ = new QWidget(this);
  auto* rows = new QVBoxLayout(content_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(12);
  rows->addWidget(new SectionHeader(QStringLiteral("Schooling Information"), nullptr, content_));
  rows->addWidget(new InfoList(capIcon(), user.institution, schoolingCaption(*loaded), content_));
  rows->addSpacing(12);
  rows->addWidget(new SectionHeader(QStringLiteral("Personal Information"), nullptr, content_));
  rows->addWidget(new InfoList(personIcon(), orDashes(user.gender), QStringLiteral("Gender"), content_));
  rows->addWidget(new InfoList(cakeIcon(), user.dob ? formatDate(*user.dob) : QStringLiteral("--"),
                               QStringLiteral("Date of Birth"), content_));
  rows->addWidget(
      new InfoList(heartsIcon(), user.relationshipStatus, QStringLiteral("Current Relationship"), content_));
  rows->addWidget(
      new InfoList(heartsIcon(), interestName(*loaded), QStringLiteral("Interested Relationship"), content_));
  rows->addWidget(new InfoList(starsIcon(), orDashes(user.hobbies), QStringLiteral("Hobbies"), content_));
  rows->addWidget(new InfoList(starsIcon(), orDashes(user.interest), QStringLiteral("My Interests"), content_));
  column_->insertWidget(0, content_);
}
