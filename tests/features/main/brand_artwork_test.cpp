// The application's own artwork and sounds: every picture the image registry names ships in the
// resources and loads, the download's completion sound is a short valid WAV where the audio player
// looks for it, the sidebar shows the logo and the simulators' pictures rather than words, and no
// emoji stands in for an icon in the application's sources (no font is sure to draw them).
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtEndian>
#include <algorithm>

#include "core/common/widgets/furniture/asset_picture.h"
#include "core/common/widgets/sidebars/menu_icon.h"
#include "core/utils/all_images.h"
#include "core/utils/app_tables.h"
#include "features/main/presentation/download/download_announcer.h"
#include "frame_fixture.h"
#include "support/test_paths.h"

namespace brand_artwork_test {

// The resource path a registry or asset path is shipped under.
QString resource(const QString& asset) { return QStringLiteral(":/") + asset; }

TEST(BrandArtwork, EveryPictureTheRegistryNamesShipsAndLoads) {
  const QStringList all = AllImages::instance().all();
  ASSERT_GT(all.size(), 1);
  for (const QString& path : all.mid(1)) {  // the first member is the word "image", no path
    SCOPED_TRACE(path.toStdString());
    ASSERT_TRUE(QFile(resource(path)).exists());
    if (path.endsWith(QLatin1String(".svg"))) {
      QSvgRenderer renderer(resource(path));
      ASSERT_TRUE(renderer.isValid());
      EXPECT_FALSE(renderer.defaultSize().isEmpty());
    } else {
      const QImage image(resource(path));
      ASSERT_FALSE(image.isNull());
      EXPECT_GE(std::min(image.width(), image.height()), 40);  // drawn large enough for the views
    }
    // The views' loader gives a picture at the size they ask for, whatever the file's kind.
    const QPixmap shown = assetPicture(path, QSize(48, 48));
    ASSERT_FALSE(shown.isNull());
    EXPECT_LE(shown.deviceIndependentSize().width(), 48.0);
    EXPECT_LE(shown.deviceIndependentSize().height(), 48.0);
  }
}

TEST(BrandArtwork, APathThatShipsNothingGivesNoPicture) {
  EXPECT_TRUE(assetPicture(QStringLiteral("assets/images/none.png"), QSize(48, 48)).isNull());
  EXPECT_TRUE(assetPicture(QStringLiteral("assets/images/none.svg"), QSize(48, 48)).isNull());
}

// The fields of a RIFF WAVE file the player relies on.
struct WaveFacts {
  bool riff = false;
  int format = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  qint64 dataBytes = -1;
};

WaveFacts readWave(const QByteArray& bytes) {
  WaveFacts facts;
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return facts;
  facts.riff = qFromLittleEndian<quint32>(bytes.constData() + 4) == quint32(bytes.size() - 8);
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray id = bytes.mid(at, 4);
    const qint64 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
    const char* body = bytes.constData() + at + 8;
    if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) {
      facts.format = qFromLittleEndian<quint16>(body);
      facts.channels = qFromLittleEndian<quint16>(body + 2);
      facts.rate = int(qFromLittleEndian<quint32>(body + 4));
      facts.bits = qFromLittleEndian<quint16>(body + 14);
    } else if (id == "data") {
      facts.dataBytes = at + 8 + size <= bytes.size() ? size : -1;
    }
    at += 8 + size + (size & 1);
  }
  return facts;
}

TEST(BrandArtwork, TheDownloadsCompletionSoundIsAShortWaveWhereThePlayerLooks) {
  // The audio player reads "asset:<path>" from the resources under that path.
  const QString source = DownloadAnnouncer::kDoneSound;
  ASSERT_TRUE(source.startsWith(QLatin1String("asset:")));
  QFile file(resource(source.mid(6)));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << source.toStdString();
  const WaveFacts wave = readWave(file.readAll());
  EXPECT_TRUE(wave.riff);
  EXPECT_EQ(wave.format, 1);  // plain PCM, which every audio back end plays
  EXPECT_EQ(wave.channels, 1);
  EXPECT_EQ(wave.bits, 16);
  ASSERT_GT(wave.rate, 0);
  ASSERT_GT(wave.dataBytes, 0);
  const double seconds = double(wave.dataBytes) / (wave.rate * wave.channels * wave.bits / 8);
  EXPECT_GE(seconds, 0.2);
  EXPECT_LE(seconds, 1.0);
}

TEST(BrandArtwork, TheFiveSimulatorEntriesDrawTheirPictures) {
  const QStringList simulators = {AllImages::instance().customSimulator, AllImages::instance().jambSimulator,
                                  AllImages::instance().waecSimulator, AllImages::instance().necoSimulator,
                                  AllImages::instance().challengeSimulator};
  for (const QString& path : simulators) {
    SCOPED_TRACE(path.toStdString());
    const QPixmap icon = menuIcon(path);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(20, 20));
  }
  // And the sidebar shows them: each simulator entry's icon label holds a picture.
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  ASSERT_NE(f.sidebar(), nullptr);
  for (const char* label :
       {"CBT Simulator", "JAMB CBT Simulator", "WAEC CBT Simulator", "NECO CBT Simulator", "Challenge Simulator"}) {
    SCOPED_TRACE(label);
    DrawerItem* item = f.item(QString::fromLatin1(label));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(simulators.contains(item->fields().icon));
    bool pictured = false;
    for (const QLabel* shown : item->findChildren<QLabel*>()) pictured |= !shown->pixmap().isNull();
    EXPECT_TRUE(pictured);
  }
}

TEST(BrandArtwork, TheSidebarShowsTheLogoPictureNotTheWord) {
  FrameFixture f;
  f.router.go(QStringLiteral("/main/0"));
  ASSERT_NE(f.sidebar(), nullptr);
  auto* logo = qobject_cast<QLabel*>(f.sidebar()->logo());
  ASSERT_NE(logo, nullptr);
  EXPECT_FALSE(logo->pixmap().isNull());
  EXPECT_TRUE(logo->text().isEmpty());
}

// Emoji and pictographic symbols: the colour emoji font draws them, and a student's PC may have none.
bool isPictograph(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF)   // emoji pictographs, emoticons, symbols
         || (c >= 0x2600 && c <= 0x27BF)  // miscellaneous symbols and dingbats
         || (c >= 0x2300 && c <= 0x23FF)  // technical symbols: keyboard, alarm clock
         || (c >= 0x2B00 && c <= 0x2BFF)  // arrows and stars of the emoji set
         || c == 0xFE0F;                  // the emoji presentation selector
}

// Where such a character is data, not an icon on screen: the calculator's backspace key is named by
// its sign and drawn by the kit.
const QStringList kNotIcons = {QStringLiteral("calculator_state"), QStringLiteral("calculator_modal")};

TEST(BrandArtwork, NoEmojiStandsInForAnIconInTheApplicationsSources) {
  QStringList found;
  QDirIterator files(QString::fromUtf8(sourceFolder()) + QStringLiteral("/app"), {"*.cpp", "*.h"}, QDir::Files,
                     QDirIterator::Subdirectories);
  int scanned = 0;
  while (files.hasNext()) {
    const QString path = files.next();
    const QString stem = QFileInfo(path).completeBaseName();
    if (kNotIcons.contains(stem)) continue;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ++scanned;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
      const QString code = lines[n].section(QStringLiteral("//"), 0, 0);  // comments may name a sign
      // Written out as characters, or as \U0001F… / \u2… escapes in a string.
      bool hit = false;
      for (const char32_t c : code.toUcs4()) hit |= isPictograph(c);
      static const QRegularExpression escape(QStringLiteral(R"(\\U0001F[0-9A-Fa-f]{3}|\\u2[367Bb][0-9A-Fa-f]{2})"));
      hit |= escape.match(code).hasMatch();
      if (hit) found << QFileInfo(path).fileName() + QLatin1Char(':') + QString::number(n + 1);
    }
  }
  EXPECT_GT(scanned, 100);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char(' ')).toStdString();
}

}  // namespace brand_artwork_test
