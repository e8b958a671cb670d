/*
 * Shows the app's about text and contact rows, redrawn from two state holders whenever either
 * changes. The constructor subscribes to both, draws what they already hold, then starts a fresh
 * read of each, whose results arrive through the same redraw. The customisation decides the
 * content: a loader while it is loading, the service's text if there is one, else the built-in
 * text with the app data's contacts. The lookups at the end search the widgets of the latest
 * redraw by object name, type or label.
 */
#include "features/settings/presentation/pages/about.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/common/widgets/furniture/kit_theme.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/info/info_list.h"
#include "core/common/widgets/info/section_header.h"
#include "core/state/start_detached.h"
#include "core/utils/app_tables.h"
#include "features/customization/presentation/cubit/app_customization_cubit.h"
#include "features/settings/presentation/widgets/settings_parts.h"
#include "features/settings/presentation/widgets/social_icon.h"

namespace {

constexpr int kMaxContentWidth = 720;

// Plain text keeps markup in the service's wording from being interpreted. The colour is looked up
// inside the callback, so each run takes the theme of that moment.
QLabel* paragraph(const QString& value, QWidget* parent) {
  auto* label = new QLabel(value, parent);
  label->setObjectName(QStringLiteral("aboutText"));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  kitFollowLook(label, [label] {
    label->setStyleSheet(QStringLiteral("font-size:15px;color:%1;").arg(kitCss(kitTheme(label).roles.readingText)));
  });
  return label;
}

}  // namespace

About::About(QWidget* parent, ContactServices services)
    : QWidget(parent), services_(ContactServices::of(parent, std::move(services))) {
  setObjectName(QStringLiteral("About"));
  column_ = scrollingColumn(this);

  // Both subscriptions come before the reads start, so that no change is missed. column_ must be
  // set by then, as render() fills it.
  connect(services_.customization.get(), &StateNotifier::changed, this, &About::render);
  connect(services_.appData.get(), &StateNotifier::changed, this, &About::render);
  render();
  startDetached(services_.customization->getCustomization(), this, QStringLiteral("reading the customisation"));
  startDetached(services_.appData->getData(), this, QStringLiteral("reading the app data"));
}

void About::render() {
  // Rebuilt whole: the holders change what is shown, never often.
  QVBoxLayout* column = freshContent(column_, content_, QStringLiteral("aboutContent"), kMaxContentWidth);
  QWidget* content = content_;

  const auto& custom = std::get<AppCustomizationInitial>(services_.customization->state());
  if (custom.loading) {
    column->addWidget(new Loader(content), 0, Qt::AlignHCenter);
    return;
  }
  QLabel* title = settingsHeading(
      QStringLiteral("About ") + (custom.customization ? custom.customization->appName : QString()), content, 26);
  title->setObjectName(QStringLiteral("aboutTitle"));
  column->addWidget(title);
  // A customisation ends the page in this branch: neither app data nor social buttons appear, so a
  // later app data change redraws the same content.
  if (custom.customization) {
    column->addWidget(paragraph(custom.customization->about, content));
    column->addWidget(new SectionHeader(QStringLiteral("Contact Information"), nullptr, content));
    column->addWidget(new InfoList(mailIcon(), custom.customization->emails.join(QLatin1Char('\n')),
                                   QStringLiteral("Email"), content));
    column->addWidget(new InfoList(phoneIcon(), custom.customization->phones.join(QLatin1Char('\n')),
                                   QStringLiteral("Mobile Phone"), content));
    return;
  }
  for (const QString& text : {kFirstParagraph, kSecondParagraph, kThirdParagraph})
    column->addWidget(paragraph(text, content));
  const AppDataState& data = services_.appData->state();
  column->addWidget(new SectionHeader(QStringLiteral("Contact Information-"), nullptr, content));
  column->addWidget(
      new InfoList(mailIcon(), contactEmail(data).value_or(QStringLiteral("--")), QStringLiteral("Email"), content));
  // No value shows "-", but a list that is present and empty joins to blank text. Two numbers
  // stand on two lines.
  const std::optional<QStringList> numbers = hotlineNumbers(data);
  column->addWidget(new InfoList(phoneIcon(), numbers ? numbers->join(QLatin1Char('\n')) : QStringLiteral("-"),
                                 QStringLiteral("Mobile Phone"), content));
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  for (const Social& social : socials()) {
    auto* button = new SocialIcon(social.icon, social.url, content);
    button->setToolTip(social.name);
    row->addWidget(button);
  }
  row->addStretch(1);
  column->addLayout(row);
}

// Empty while loading, since that branch of render() returns before the title is made.
QString About::titleText() const {
  auto* title = content_ ? content_->findChild<QLabel*>(QStringLiteral("aboutTitle")) : nullptr;
  return title ? title->text() : QString();
}

// The label must match exactly, as "Email" does, and the first matching row wins.
QString About::infoValue(const QString& label) const {
  if (!content_) return {};
  for (InfoList* row : content_->findChildren<InfoList*>())
    if (row->label() == label) return row->value();
  return {};
}

// Zero while loading or with a customisation, as both leave render() before the buttons are added.
int About::socialButtons() const { return content_ ? int(content_->findChildren<SocialIcon*>().size()) : 0; }
