// Renders each shared view in the light and the dark look into PNG files under
// <build>/gallery/ for people to look at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>
#include <functional>

#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/fields/custom_checkbox.h"
#include "core/common/widgets/fields/custom_radio_button.h"
#include "core/common/widgets/fields/date_field.h"
#include "core/common/widgets/fields/label_field.h"
#include "core/common/widgets/fields/text_area_field.h"
#include "core/common/widgets/furniture/back_widget.h"
#include "core/common/widgets/furniture/close.h"
#include "core/common/widgets/furniture/html_data.h"
#include "core/common/widgets/furniture/html_text.h"
#include "core/common/widgets/furniture/loader.h"
#include "core/common/widgets/furniture/message_info_box.h"
#include "core/common/widgets/furniture/no_internet_page.h"
#include "core/common/widgets/modal/confirm_modal.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/modal/update_available.h"
#include "core/theme/app_theme.h"

namespace {

QString galleryDir() {
#ifdef KELVORA_BUILD_DIR
  return QStringLiteral(KELVORA_BUILD_DIR) + QStringLiteral("/gallery");
#else
  return QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
#endif
}

}  // namespace

TEST(ViewKitGallery, RendersEachViewLightAndDark) {
  using Make = std::function<QWidget*()>;
  const std::vector<std::pair<QString, Make>> views = {
      {"app_text_field_search", [] { return new AppTextField("Search Subject ", "search"); }},
      {"app_text_field_password", [] { return new AppTextField("Password", "password", true); }},
      {"app_text_field_error",
       [] {
         auto* f = new AppTextField("Email", "email");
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
      {"update_available", [] { return new UpdateAvailable({}, "5.2.0"); }},
      {"back_widget", [] { return new BackWidget; }},
      {"close", [] { return new Close({}); }},
      {"no_internet_page", [] { return new NoInternetPage({}); }},
      {"message_info_box", [] { return new MessageInfoBox("Your subscription ends in 3 days."); }},
      {"html_text", [] { return new HtmlText("<p>Read the <a href='https://x.example'>terms</a>.</p>"); }},
      {"html_data", [] { return new HtmlData(QStringLiteral("<h1>Title</h1><p>Body text</p>")); }},
      {"loader", [] { return new Loader; }},
  };
  ASSERT_TRUE(QDir().mkpath(galleryDir()));
  for (const bool dark : {false, true}) {
    const ThemeData theme = AppTheme::theme(dark);
    for (const auto& [name, make] : views) {
      QWidget frame;
      frame.setPalette(theme.palette);
      frame.setAutoFillBackground(true);
      auto* column = new QVBoxLayout(&frame);
      column->setContentsMargins(24, 24, 24, 24);
      QWidget* view = make();
      column->addWidget(view);
      frame.resize(frame.sizeHint().expandedTo(QSize(200, 80)));
      frame.show();
      QCoreApplication::processEvents();
      const QString path = galleryDir() + QStringLiteral("/%1_%2.png").arg(name, dark ? "dark" : "light");
      EXPECT_TRUE(frame.grab().save(path)) << path.toStdString();
      EXPECT_FALSE(view->objectName().isEmpty()) << name.toStdString();
    }
  }
}
