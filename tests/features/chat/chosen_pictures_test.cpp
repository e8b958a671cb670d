// What a student may choose as a picture, through the real picture sheet of a conversation with the
// file dialog answered by the test: a device behind a link, a pipe, random bytes, a text named as
// a picture, a cut-off PNG, a PNG whose header claims a vast picture and a file over the size limit
// are each refused with the system's message while the sheet stays, no thumbnail shows and no
// picture goes out with the next message; a good JPEG shows as a thumbnail and goes out whole. The
// refusal and the thumbnail are shot in both looks.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QToolButton>

#include "chat_rig.h"
#include "core/common/widgets/fields/app_text_field.h"
#include "core/common/widgets/modal/photo_modal.h"
#include "core/common/widgets/overlay/overlay_host.h"
#include "core/theme/app_theme.h"
#include "core/utils/picture_limit.h"
#include "support/app_palette_guard.h"
#include "support/fake_file_selector.h"

namespace chosen_pictures_test {

QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QImage drawn(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(image.rect(), QColor(40, 120, 90));
  painter.fillRect(QRect(0, 0, width / 2, height / 2), QColor(230, 180, 40));
  return image;
}

// CRC-32 as PNG chunks carry it.
quint32 pngCrc(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= quint8(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void putBigEndian(QByteArray& bytes, int at, quint32 value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (24 - 8 * i));
}

// A small PNG whose header says it is `side` × `side`, with a valid checksum: the reader believes it.
QByteArray claimingPng(quint32 side) {
  QByteArray png = encoded(drawn(8, 8), "PNG");
  // The signature (8), the header chunk's length (4), "IHDR" (4), then width and height.
  putBigEndian(png, 16, side);
  putBigEndian(png, 20, side);
  putBigEndian(png, 29, pngCrc(png.mid(12, 17)));
  return png;
}

bool write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One chosen file and what the student is told of it.
struct Row {
  const char* name;
  QString file;
  QString told;
};

// A conversation with the demo partner open, its composer shown.
struct Conversation {
  ChatRig rig;
  ChatScreen* screen = nullptr;

  void open() {
    rig.signIn();
    screen = rig.openConversation(DemoChatRoutes::kBolaId);
    ASSERT_NE(screen, nullptr);
  }

  PhotoModal* shownSheet() const {
    auto* modal = rig.find<PhotoModal>();
    return modal && modal->isVisible() ? modal : nullptr;
  }

  // Chooses `file` from the gallery, as the student does: the picture button, then the sheet's row.
  void choose(FakeFileSelector& selector, const QString& file) {
    selector.file = file;
    if (!shownSheet()) {
      QTest::mouseClick(screen->pictureButton(), Qt::LeftButton);
      ASSERT_TRUE(eventually([&] { return shownSheet() != nullptr; }));
    }
    auto* gallery = shownSheet()->findChild<QWidget*>(QStringLiteral("galleryRow"));
    ASSERT_NE(gallery, nullptr);
    QTest::mouseClick(gallery, Qt::LeftButton, {}, gallery->rect().center());
  }

  // The picture parts of the messages sent so far.
  std::vector<RecordedPart> sentPictures() const {
    std::vector<RecordedPart> pictures;
    for (const RecordedRequest& request : rig.requests("POST", "/api/members/messages"))
      for (const RecordedPart& part : request.parts)
        if (part.name == "image") pictures.push_back(part);
    return pictures;
  }

  // Sends `text` and waits for the service's answer.
  void send(const QString& text) {
    QSignalSpy finished(screen, &ChatScreen::sendFinished);
    screen->field()->setText(text);
    QTest::mouseClick(screen->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return finished.count() == 1; }));
  }

  bool thumbnailShows() const {
    auto* image = screen->thumbnail()->findChild<QLabel*>();
    return !screen->thumbnail()->isHidden() && image && !image->pixmap().isNull();
  }
};

TEST(ChosenPictures, OnlyAPictureWithinTheLimitsIsTakenAndSent) {
  Conversation conversation;
  ASSERT_NO_FATAL_FAILURE(conversation.open());
  ChatRig& rig = conversation.rig;
  ChatScreen* screen = conversation.screen;
  const QString zero = rig.dir.filePath(QStringLiteral("zero.png"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
  const QString pipe = rig.dir.filePath(QStringLiteral("pipe.jpg"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString noise = rig.dir.filePath(QStringLiteral("noise.jpg"));
  QByteArray randomBytes(4096, Qt::Uninitialized);
  QRandomGenerator generator(7);
  for (char& c : randomBytes) c = char(generator.bounded(256));
  ASSERT_TRUE(write(noise, randomBytes));
  const QString text = rig.dir.filePath(QStringLiteral("notes.png"));
  ASSERT_TRUE(write(text, "The working for question 4 is on page 3.\n"));
  const QString truncated = rig.dir.filePath(QStringLiteral("half.png"));
  const QByteArray png = encoded(drawn(320, 240), "PNG");
  ASSERT_TRUE(write(truncated, png.left(png.size() / 2)));
  const QString vast = rig.dir.filePath(QStringLiteral("vast.png"));
  ASSERT_TRUE(write(vast, claimingPng(30000)));
  const QString over = rig.dir.filePath(QStringLiteral("over.png"));
  {
    // A real picture padded past the limit: readers stop at its end.
    ASSERT_TRUE(write(over, png));
    QFile file(over);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(kMaxPictureBytes + 1));
  }
  const Row refused[] = {
      {"a link to a device", zero, kNotAPicture},
      {"a pipe", pipe, kNotAPicture},
      {"random bytes", noise, kNotAPicture},
      {"a text named as a picture", text, kNotAPicture},
      {"a cut-off PNG", truncated, kNotAPicture},
      {"a PNG claiming 30000 x 30000", vast, kPictureTooManyPixels},
      {"a file over the limit", over, kPictureTooLarge},
  };

  FakeFileSelector selector;
  for (const Row& row : refused) {
    SCOPED_TRACE(row.name);
    if (SnackBar::current()) SnackBar::current()->dismiss();
    conversation.choose(selector, row.file);
    ASSERT_TRUE(eventually([&] { return rig.snack() == row.told; })) << rig.snack().toStdString();
    // The sheet stays for another pick; the conversation has no picture.
    EXPECT_NE(conversation.shownSheet(), nullptr);
    EXPECT_FALSE(screen->pickedPicture().has_value());
    EXPECT_TRUE(screen->thumbnail()->isHidden());
    EXPECT_FALSE(screen->pictureButton()->isHidden());
  }
  OverlayHost::of(screen)->closeTop();
  ASSERT_TRUE(eventually([&] { return conversation.shownSheet() == nullptr; }));
  conversation.send(QStringLiteral("No picture after all"));
  EXPECT_TRUE(conversation.sentPictures().empty());

  // A good photo: the sheet closes, the thumbnail shows it, and it goes out whole.
  const QString photo = rig.dir.filePath(QStringLiteral("photo.jpg"));
  const QByteArray jpeg = encoded(drawn(1600, 1200), "JPG");
  ASSERT_TRUE(write(photo, jpeg));
  conversation.choose(selector, photo);
  ASSERT_TRUE(eventually([&] { return conversation.shownSheet() == nullptr; }));
  EXPECT_EQ(screen->pickedPicture(), photo);
  ASSERT_TRUE(eventually([&] { return conversation.thumbnailShows(); }));
  conversation.send(QStringLiteral("My graph"));
  const std::vector<RecordedPart> pictures = conversation.sentPictures();
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures.front().fileName, "photo.jpg");
  EXPECT_EQ(QByteArray::fromStdString(pictures.front().content), jpeg);
}

// The refusal over the picture sheet and a chosen picture's thumbnail, as the student sees them in
// both looks; the refusal also in a small window.
TEST(ChosenPictureLooks, TheRefusalAndTheThumbnailReadLightAndDark) {
  const AppPaletteGuard restore;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const ThemeData theme = AppTheme::theme(dark);
    QApplication::setPalette(theme.palette);
    Conversation look;
    look.rig.window->setStyleSheet(theme.styleSheet);
    ASSERT_NO_FATAL_FAILURE(look.open());
    const QString text = look.rig.dir.filePath(QStringLiteral("notes.png"));
    ASSERT_TRUE(write(text, "The working for question 4 is on page 3.\n"));
    FakeFileSelector selector;
    look.choose(selector, text);
    ASSERT_TRUE(eventually([&] { return look.rig.snack() == kNotAPicture; }));
    look.rig.shoot(QStringLiteral("chosen-picture-refused"), dark);
    look.rig.window->resize(1024, 600);
    look.rig.shoot(QStringLiteral("chosen-picture-refused-1024x600"), dark);
    look.rig.window->resize(1280, 720);
    SnackBar::current()->dismiss();

    const QString photo = look.rig.dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(write(photo, encoded(drawn(1600, 1200), "JPG")));
    look.choose(selector, photo);
    ASSERT_TRUE(eventually([&] { return look.thumbnailShows(); }));
    look.screen->field()->setText(QStringLiteral("My graph"));
    look.rig.shoot(QStringLiteral("chosen-picture-thumbnail"), dark);
  }
}

}  // namespace chosen_pictures_test
