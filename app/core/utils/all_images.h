/*
 * Keeps the image paths in constant members, so code refers to a picture by member and a moved
 * file is corrected in one place. Each value is set by its initialiser when the object is built
 * and cannot be reassigned afterwards. The members hold text only: nothing here opens a file or
 * checks that it exists, so a misspelt path still compiles. A new image needs its member here and,
 * to keep the promise of all(), its place in that list too.
 */
#pragma once

#include <QString>
#include <QStringList>

// The registry of the image assets: one shared instance whose members hold asset paths, each
// named after its file in lower camel case ("logo-light.png" is logoLight).
class AllImages {
 public:
  // The default constructor is private, so other code obtains the registry here. Binding the
  // result to a reference avoids copying every string.
  static const AllImages& instance();

  // Every member in declaration order, the leading "image" included.
  QStringList all() const;

  // The one value that is a bare word rather than a path; code that loads everything all() returns
  // has to allow for it.
  const QString image = QStringLiteral("image");
  const QString kelvora = QStringLiteral("assets/images/kelvora.png");
  const QString logoLight = QStringLiteral("assets/images/logo-light.png");
  const QString logoDark = QStringLiteral("assets/images/logo-dark.png");
  const QString kelvoraWhite = QStringLiteral("assets/images/kelvora_white.png");
  const QString google = QStringLiteral("assets/images/google.png");
  const QString completed = QStringLiteral("assets/images/completed.png");
  const QString bgBlur = QStringLiteral("assets/images/bg-blur.png");
  const QString bgBlur2 = QStringLiteral("assets/images/bg-blur2.png");
  const QString bgBlur3 = QStringLiteral("assets/images/bg-blur3.png");
  // File names separate their number in different ways: "overlay-1.png" here, "bg-blur2.png" and
  // "screen_bg_2.png" elsewhere. A path therefore cannot be worked out from the member's name.
  const QString overlay1 = QStringLiteral("assets/images/overlay-1.png");
  const QString bgCustom = QStringLiteral("assets/images/bg-custom.png");
  const QString bgJamb = QStringLiteral("assets/images/bg-jamb.png");
  const QString bgCustomDark = QStringLiteral("assets/images/bg-custom-dark.png");
  const QString bgJambDark = QStringLiteral("assets/images/bg-jamb-dark.png");
  const QString jambSimulator = QStringLiteral("assets/images/jamb-simulator.png");
  const QString customSimulator = QStringLiteral("assets/images/custom-simulator.png");
  const QString waecSimulator = QStringLiteral("assets/images/waec-simulator.png");
  const QString necoSimulator = QStringLiteral("assets/images/neco-simulator.png");
  const QString challengeSimulator = QStringLiteral("assets/images/challenge-simulator.png");
  // The capital A belongs to the file name and matters wherever paths are case-sensitive, as Qt
  // resource paths are.
  const QString whatsApp = QStringLiteral("assets/images/whatsApp.png");
  const QString postUtme = QStringLiteral("assets/images/post-utme.png");
  const QString screenBg = QStringLiteral("assets/images/screen_bg.png");
  const QString screenBg2 = QStringLiteral("assets/images/screen_bg_2.png");
  const QString video = QStringLiteral("assets/images/video.png");
  const QString ipattern = QStringLiteral("assets/images/ipattern.png");
  // SVG and PNG files are mixed in this registry, so a loader must handle both formats; the
  // member's name does not tell which one it holds.
  const QString gold = QStringLiteral("assets/images/gold.svg");
  const QString silver = QStringLiteral("assets/images/silver.svg");
  const QString bronze = QStringLiteral("assets/images/bronze.svg");
  const QString user = QStringLiteral("assets/images/user.png");
  const QString project = QStringLiteral("assets/images/project.png");
  const QString videoLesson = QStringLiteral("assets/images/video_lesson.png");
  const QString bgWhatsapp = QStringLiteral("assets/images/bg-whatsapp.png");
  const QString bgJamb2 = QStringLiteral("assets/images/bg-jamb2.png");
  const QString bgJamb3 = QStringLiteral("assets/images/bg-jamb3.png");
  const QString pdf = QStringLiteral("assets/images/pdf.png");
  const QString doc = QStringLiteral("assets/images/doc.png");
  const QString paystack = QStringLiteral("assets/images/paystack.svg");
  const QString flutterwave = QStringLiteral("assets/images/flutterwave.svg");
  const QString mtn = QStringLiteral("assets/images/mtn.png");
  // A separate picture from mtn, with a hyphen before the digit that bgJamb2's file lacks.
  const QString mtn2 = QStringLiteral("assets/images/mtn-2.png");
  const QString bank = QStringLiteral("assets/images/bank.svg");
  const QString empty = QStringLiteral("assets/images/empty.svg");
  const QString emptySub = QStringLiteral("assets/images/empty-sub.svg");
  const QString offline = QStringLiteral("assets/images/offline.png");
  const QString device = QStringLiteral("assets/images/device.svg");
  const QString screenDark = QStringLiteral("assets/images/screen-dark.png");
  const QString googlePay = QStringLiteral("assets/images/google-pay.svg");
  const QString screen1 = QStringLiteral("assets/images/screen1.png");
  const QString screen2 = QStringLiteral("assets/images/screen2.png");
  const QString screen3 = QStringLiteral("assets/images/screen3.png");
  const QString screen4 = QStringLiteral("assets/images/screen4.png");

 private:
  AllImages() = default;
};
