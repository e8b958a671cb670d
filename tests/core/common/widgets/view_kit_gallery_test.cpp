// Renders each shared view in the light and the dark look into PNG files under
// <build>/gallery/ for people to look at, and looks at each as a student would: readable text,
// icon buttons that show something, controls in reach.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>

#include "core/common/entities/quick_card_model.h"
#include "core/common/widgets/button.h"
#include "core/common/widgets/cards/quick_link_cards.h"
#include "core/common/widgets/choice/searchable_choice_dropdown.h"
#include "core/common/widgets/choice/searchable_choice_sheet.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/fields/custom_checkbox.h"
#include "core/common/widgets/fields/custom_radio_button.h"
#include "core/common/widgets/fields/date_field.h"
#include "core/common/widgets/fields/label_field.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/classified_ad_card.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/empty_box.h"
#include "core/common/widgets/furniture/emptyicon.h"
#include "core/common/widgets/furniture/gradient_text.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/html_text.h"
#include "core/common/widgets/furniture/list_action.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/loading_skeleton.h"
#include "core/common/widgets/furniture/message_info_box.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/furniture/page_header.h"
#include "core/common/widgets/furniture/pill_tab_bar.h"
#include "core/common/widgets/furniture/round_icon_button.h"
#include "core/common/widgets/furniture/simple_flexible.h"
#include "core/common/widgets/furniture/text_tab.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/modal/hero_photo_view_route_wrapper.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/modal/rating_modal.h"
#include "core/common/widgets/modal/update_available.h"
#include "core/theme/app_theme.h"
#include "core/utils/app_tables.h"
#include "core/utils/text_styles.h"
#include "features/auth/presentation/widgets/auth_field.h"
#include "features/auth/presentation/widgets/code_entry.h"
#include "features/home/presentation/widgets/auth_card.h"
#include "features/home/presentation/widgets/material_feeds.h"
#include "support/look_check.h"
#include "support/settle.h"
#include "support/test_paths.h"

namespace view_kit_gallery_test {

// A drawing held in the code, so the three rows that use it (both page headers and the empty icon)
// need no picture file. Its fill #B70C01 is the same red that opens the ramp below and fills the
// sample photo.
const QByteArray kStarSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'><path fill='#B70C01' "
    "d='M12 2l3 7h7l-5.5 4.5 2 7.5-6.5-4.5-6.5 4.5 2-7.5L2 9h7z'/></svg>";

// The ramp runs left to right over a span of one unit and sets no coordinate mode. Whoever paints
// with it has to stretch that span over the text, because in Qt's default logical mode the whole
// change of colour would fit into a single pixel.
QLinearGradient redToOrange() {
  QLinearGradient ramp(0, 0, 1, 0);
  ramp.setColorAt(0, QColor(0xB7, 0x0C, 0x01));
  ramp.setColorAt(1, QColor(0xFF, 0x98, 0x00));
  return ramp;
}

// Built from the build folder and not the working directory, so the pictures land in the same
// place wherever the test is started from. The folder is not created here; the test does that
// before it saves anything.
QString galleryDir() { return QString::fromUtf8(buildFolder()) + QStringLiteral("/gallery"); }

// Each row of the table is built twice, once per look, and goes through the same steps: set the
// look, build, put in a frame, show, settle, save, check. What the look check finds is only
// collected on the way and judged once at the end, so one run can report the faults of many views.
// To add a view, add a row.
TEST(ViewKitGallery, RendersEachViewLightAndDark) {
  using Make = std::function<QWidget*()>;
  // The table holds makers and not widgets, because a view has to be built after the application
  // palette for its look is set, and afresh for the second look. Each maker returns a new widget
  // without a parent, which the frame takes over. The name becomes part of the file name, so it
  // has to be unique: two rows with one name would write to the same picture.
  const std::vector<std::pair<QString, Make>> views = {
      {"app_text_field_search", [] { return new AppTextField("Search Subject ", "search"); }},
      {"app_text_field_password", [] { return new AppTextField("Password", "password", true); }},
      {"app_text_field_error",
       [] {
         auto* f = new AppTextField("Email", "email");
         // Validated with nothing typed in, to bring out the error state without any input.
         f->validate();
         return f;
       }},
      {"label_field", [] { return new LabelField(QStringLiteral("First name")); }},
      {"text_area_field", [] { return new TextAreaField("Write your message", QStringLiteral("Message")); }},
      {"date_field", [] { return new DateField("dd-mm-yyyy", "Date of birth"); }},
      {"custom_checkbox_on", [] { return new CustomCheckbox(true, {}); }},
      {"custom_radio_button_on", [] { return new CustomRadioButton(true, {}); }},
      {"custom_radio_button_off", [] { return new CustomRadioButton(false, {}); }},
      {"confirm_modal", [] { return new ConfirmModal({}, {}, "Do you want to delete this?", "Delete"); }},
      {"confirm_modal_no_icon",
       [] { return new ConfirmModal({}, {}, "Leave the exam?", "Yes", QStringLiteral("Stay"), std::nullopt, false); }},
      {"photo_modal", [] { return new PhotoModal({}, {}); }},
      {"hero_photo_view",
       [] {
         // The address is empty and the picture is handed over below, so this row doesn't depend
         // on a download.
         auto* view = new HeroPhotoViewRouteWrapper(QUrl());
         view->setMinimumSize(360, 240);
         // A new QImage has undefined pixels, so the fill is needed for the same picture on every
         // run. At 300 by 150 it is twice as wide as high, while the view's minimum is 3 to 2, so
         // the two shapes differ.
         QImage photo(300, 150, QImage::Format_RGB32);
         photo.fill(QColor(0xB7, 0x0C, 0x01));
         view->setImage(photo);
         return view;
       }},
      {"rating_modal", [] { return new RatingModal({}); }},
      {"update_available", [] { return new UpdateAvailable({}, "5.2.0"); }},
      {"back_widget", [] { return new BackWidget; }},
      {"button", [] { return new Button(QStringLiteral("Login"), [] {}); }},
      {"button_loading",
       [] {
         auto* button = new Button(QStringLiteral("Login"), [] {});
         button->setIsLoading(true);
         return button;
       }},
      {"auth_field_email",
       [] {
         return new AuthField(
             AuthFieldOptions{QStringLiteral("Email"), QStringLiteral("Email"), QStringLiteral("email")});
       }},
      {"auth_field_password",
       [] {
         return new AuthField(AuthFieldOptions{QStringLiteral("Password"), QStringLiteral("Password"),
                                               QStringLiteral("password"), true});
       }},
      {"code_entry",
       [] {
         auto* entry = new CodeEntry;
         entry->setText(QStringLiteral("123"));
         return entry;
       }},
      {"close", [] { return new Close({}); }},
      {"round_icon_button",
       [] {
         auto* button = new RoundIconButton(KitGlyph::cross, 34);
         // The loop below expects a name on every view it builds, and this row supplies one
         // itself.
         button->setObjectName(QStringLiteral("roundIconButton"));
         return button;
       }},
      {"no_internet_page", [] { return new NoInternetPage({}); }},
      {"message_info_box", [] { return new MessageInfoBox("Your subscription ends in 3 days."); }},
      {"html_text", [] { return new HtmlText("<p>Read the <a href='https://x.example'>terms</a>.</p>"); }},
      {"html_data", [] { return new HtmlData(QStringLiteral("<h1>Title</h1><p>Body text</p>")); }},
      {"loader", [] { return new Loader; }},
      {"page_header",
       [] { return new PageHeader("Leaderboard", "See how you rank", kStarSvg, false, QColor(0xFC, 0xF4, 0xF3)); }},
      {"page_header_bordered",
       [] { return new PageHeader("Leaderboard", "See how you rank", kStarSvg, true, QColor(Qt::white)); }},
      {"empty_box", [] { return new EmptyBox("No results", QStringLiteral("Try another search")); }},
      {"empty_box_title_only", [] { return new EmptyBox("Nothing here yet"); }},
      {"emptyicon", [] { return new Emptyicon(kStarSvg); }},
      {"gradient_text", [] { return new GradientText("Top of the class", textDisplayLg(), redToOrange()); }},
      {"list_action", [] { return new ListAction("Change password", "Keep your account safe", {}); }},
      {"simple_flexible_expanded",
       [] {
         auto* bar = new SimpleFlexible("Leaderboard");
         bar->setMinimumSize(360, 140);
         // This row and the next differ in the first value: 200 equals the upper extent here, and
         // 56 equals the lower one there. Together they show the two ends of the range.
         bar->setExtents(200, 56, 200);
         return bar;
       }},
      {"simple_flexible_collapsed",
       [] {
         auto* bar = new SimpleFlexible("Leaderboard");
         bar->setMinimumSize(360, 56);
         bar->setExtents(56, 56, 200);
         return bar;
       }},
      {"text_tab", [] { return new TextTab(new QLabel(QStringLiteral("All subjects"))); }},
      {"pill_tab_bar_counts",
       [] {
         auto* bar = new PillTabBar;
         bar->addTab(QStringLiteral("Followers"));
         bar->addTab(QStringLiteral("Following"));
         // Tabs are counted from 0 in the order they were added, so a count can only be set once
         // its tab exists. The counts 128 and 7 show a wide and a narrow number side by side.
         bar->setTabCount(0, 128);
         bar->setTabCount(1, 7);
         return bar;
       }},
      {"pill_tab_bar_expanding",
       [] {
         auto* bar = new PillTabBar;
         bar->addTab(QStringLiteral("Description"));
         bar->addTab(QStringLiteral("Features"));
         bar->setExpanding(true);
         bar->setCurrentIndex(1);
         // Gives the two tabs width to spread into; without it the frame would be sized from the
         // bar's own hint.
         bar->setMinimumWidth(480);
         return bar;
       }},
      {"pill_tab_bar_scrolling",
       [] {
         auto* bar = new PillTabBar;
         for (const char* subject : {"Mathematics", "English Language", "Physics", "Chemistry", "Biology"})
           bar->addTab(QString::fromLatin1(subject));
         bar->setTabCount(2, 40);
         // Five subjects share 360 pixels, 72 each on average, which is tight for a name such as
         // "English Language". The fixed width keeps the layout from widening the bar to fit them.
         bar->setFixedWidth(360);
         return bar;
       }},
      {"pill_tab_bar_underline",
       [] {
         auto* bar = new PillTabBar(PillTabBar::Shape::underline);
         bar->addTab(QStringLiteral("Followers"));
         bar->addTab(QStringLiteral("Following"));
         bar->addTab(QStringLiteral("Groups"));
         bar->setTabCount(1, 12);
         // Tab 1 is also the one with the count of 12, so the picture shows a count on the chosen
         // tab.
         bar->setCurrentIndex(1);
         return bar;
       }},
      {"classified_ad_card",
       [] {
         auto* card = new ClassifiedAdCard("Used physics and chemistry textbooks, good as new, both volumes", 4500,
                                           "Yaba, Lagos", "12 Mar 2025");
         // The long title has to cope with a narrow card; without a fixed width the card could
         // grow to suit the text.
         card->setFixedWidth(240);
         return card;
       }},
      {"loading_skeleton_list_card", [] { return new LoadingSkeletonListCard; }},
      {"loading_skeleton_profile_box", [] { return new LoadingSkeletonProfileBox; }},
      {"loading_skeleton_video_box", [] { return new LoadingSkeletonVideoBox; }},
      {"loading_skeleton_list_action_card", [] { return new LoadingSkeletonListActionCard; }},
      {"searchable_choice_list",
       [] {
         auto* list = new SearchableChoiceList(QStringLiteral("Start typing to search"), QStringLiteral("Search"));
         list->setFavourites({"NG", "GH"});
         QList<ChoiceItem> rows = countryChoices();
         // The test is negated: a row goes unless its key is one of the four. AF and AL stay as
         // ordinary rows beside the two favourites, GH and NG, so a change to the favourites above
         // has to be matched here.
         rows.removeIf([](const ChoiceItem& item) { return !QStringList{"AF", "AL", "GH", "NG"}.contains(item.key); });
         list->setRows(rows);
         list->setCurrentKey(QStringLiteral("GH"));
         list->setFixedSize(420, 340);
         return list;
       }},
      {"auth_card", [] { return new AuthCard(AuthCard::kMessage, [] {}); }},
      {"customize_card_selected", [] { return new CustomizeCard(true, QStringLiteral("Study Past Question")); }},
      {"customize_card", [] { return new CustomizeCard(false, QStringLiteral("JAMB Syllabus")); }},
      {"quick_box_card",
       [] {
         const QuickCardModel& card = quickCardItems().front();
         auto* box = new QuickBoxCard(card.label, card.iconColor, card.startColor, card.endColor, card.icon);
         box->setFixedWidth(220);
         return box;
       }},
      {"material_feeds_loaded",
       [] {
         HomeFeed feed;
         for (qint64 id : {11, 12, 13, 14}) {
           Material material;
           material.id = id;
           material.title = QStringLiteral("Effect of Exchange Rate on Agricultural Export in Nigeria (1990-2020)");
           material.institution.title = QStringLiteral("University of Lagos");
           // Prices come out as 2511 to 2514, which tells the four cards apart although they share
           // one long title.
           material.price = 2500 + id;
           feed.materials.append(material);
         }
         auto* strip = new MaterialFeeds(HomePageFeedLoaded{feed}, QStringLiteral("materials"), [] {});
         strip->setFixedWidth(900);
         return strip;
       }},
      {"material_feeds_offline",
       [] {
         auto* strip = new MaterialFeeds(HomePageFeedError{QStringLiteral("No internet connection")},
                                         QStringLiteral("materials"), [] {});
         // The same width as the loaded strip, so the two states can be compared picture to
         // picture.
         strip->setFixedWidth(900);
         return strip;
       }},
      {"empty_slot",
       [] {
         auto* slot = new EmptySlot;
         slot->setFixedWidth(220);
         return slot;
       }},
      {"searchable_choice_dropdown", [] { return new SearchableChoiceDropdown(QStringLiteral("Select Institution")); }},
      {"searchable_choice_dropdown_chosen",
       [] {
         auto* dropdown = new SearchableChoiceDropdown(QStringLiteral("Select country"));
         // The rows go in before the key, so that NG already has a row to refer to when it is
         // chosen.
         dropdown->setRows(countryChoices());
         dropdown->setCurrentKey(QStringLiteral("NG"));
         return dropdown;
       }},
  };
  // Also succeeds when the folder is there from an earlier run. The test stops here on failure,
  // since no picture could be saved.
  ASSERT_TRUE(QDir().mkpath(galleryDir()));
  std::vector<LookFinding> findings;
  // Kept because the loop changes the palette of the whole application, which later tests in the
  // same process share.
  const QPalette appPalette = QApplication::palette();
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    // Views pick their look from where they are built; these are built before they have a
    // parent, so the application carries the look, as it does in the program without a root.
    QApplication::setPalette(theme.palette);
    for (const auto& [name, make] : views) {
      // Lives for one turn of the loop. When it goes, it deletes the view inside it, so no maker's
      // widget has to be freed by hand.
      QWidget frame;
      // As the program puts a look on its root: palette, font and the one style sheet.
      frame.setPalette(theme.palette);
      frame.setFont(theme.font);
      frame.setStyleSheet(theme.styleSheet);
      frame.setAutoFillBackground(true);
      auto* column = new QVBoxLayout(&frame);
      column->setContentsMargins(24, 24, 24, 24);
      QWidget* view = make();
      // Makes the frame the view's parent, and so its owner. From here on the frame's font and
      // style sheet reach the view too, which is why they are set beforehand.
      column->addWidget(view);
      // Takes the larger value in each direction: a hint of 90 by 70 becomes 200 by 80, and one of
      // 500 by 70 becomes 500 by 80. The hint includes the 24 pixel margins, so a strip fixed at
      // 900 gives a frame 948 wide.
      frame.resize(frame.sizeHint().expandedTo(QSize(200, 80)));
      frame.show();
      // Has to come between showing and grabbing, so that the picture and the look check see the
      // finished layout. A frame that doesn't settle ends the whole test, while the checks below
      // let the remaining views go on.
      ASSERT_TRUE(settled(&frame)) << name.toStdString();
      // The close row, for example, gives close_light.png on the first pass and close_dark.png on
      // the second. The ending also selects the PNG format when the picture is saved.
      const QString path = galleryDir() + QStringLiteral("/%1_%2.png").arg(name, dark ? "dark" : "light");
      EXPECT_TRUE(frame.grab().save(path)) << path.toStdString();
      EXPECT_FALSE(view->objectName().isEmpty()) << name.toStdString();
      // Taken by copy, because the view and look are added to its text below. By the time the
      // findings are printed the frame is gone, and that text is what leads back to the picture.
      for (LookFinding found : lookCheck(&frame)) {
        found.detail += QStringLiteral(", %1 %2").arg(name, dark ? "dark" : "light");
        findings.push_back(found);
      }
    }
  }
  // Put back before the final check, so the palette is restored even when there are findings to
  // report.
  QApplication::setPalette(appPalette);
  EXPECT_TRUE(findings.empty()) << describe(findings).toStdString();
}

}  // namespace view_kit_gallery_test
